// The probe over [OpenSequences] and the import filter calls in their fixed order.
#include "import_session.h"

#include <signal.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "filter_entries.h"
#include "import_filter.h"
#include "input_file.h"
#include "letters.h"
#include "plugin_guard.h"
#include "plugin_library.h"

namespace qv {

size_t PreparedBlockBytes(const std::string& fileName)
{
    constexpr size_t kPrepareFrom = size_t(8) << 20;
    struct stat st {};
    if (::stat(fileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    const auto bytes = static_cast<size_t>(st.st_size);
    return bytes >= kPrepareFrom ? bytes + bytes / 32 : 0;
}

bool LongestLengthAccepted(long maxLength)
{
    return static_cast<double>(maxLength) * 1.3 <= static_cast<double>(MaxSeqLength);
}

void ImportedSeqs::Reserve(size_t rows, size_t letterBytes)
{
    offsets_.reserve(rows);
    nameOffsets_.reserve(rows);
    names_.reserve(rows * 16);
    if (letterBytes > block_.Capacity())
        Grow(letterBytes);  // which stops any preparing of the block it replaces
    else
        block_.WriteBegins(letterBytes);
}

void ImportedSeqs::PrepareBlock(size_t bytes)
{
    Clear();
    block_.Prepare(bytes);
}

void ImportedSeqs::StopPreparing()
{
    block_.StopPreparing();
}

void ImportedSeqs::Grow(size_t bytes)
{
    block_.Grow(bytes, size_);
}

char* ImportedSeqs::Slot(size_t room)
{
    if (block_.Capacity() - size_ < room)
        Grow(std::max(block_.Capacity() * 2, size_ + room));
    return block_.Data() + size_;
}

void ImportedSeqs::CommitSlot(size_t len)
{
    block_.Data()[size_ + len] = '\0';
    offsets_.push_back(size_);
    size_ += len + 1;
}

void ImportedSeqs::AddName(std::string_view name)
{
    nameOffsets_.push_back(names_.size());
    names_.insert(names_.end(), name.begin(), name.end());
    names_.push_back('\0');
}

void ImportedSeqs::ReleaseUnused()
{
    block_.ReleaseBeyond(size_);
}

void ImportedSeqs::SetRowAnnotations(int i, std::string_view text)
{
    if (i < 0 || text.empty())
        return;
    if (rowAnnotations_.size() <= static_cast<size_t>(i))
        rowAnnotations_.resize(static_cast<size_t>(i) + 1);
    rowAnnotations_[static_cast<size_t>(i)] = text;
}

void ImportedSeqs::ClearRows()
{
    alignmentAnnotations_.clear();
    rowAnnotations_.clear();
    size_ = 0;
    offsets_.clear();
    names_.clear();
    nameOffsets_.clear();
}

void ImportedSeqs::Clear()
{
    block_.Reset();
    size_ = 0;
    offsets_ = {};
    names_ = {};
    nameOffsets_ = {};
    alignmentAnnotations_ = {};
    rowAnnotations_ = {};
}

std::vector<char*> ImportedSeqs::LetterList()
{
    std::vector<char*> list;
    list.reserve(offsets_.size() + 1);
    for (size_t off : offsets_)
        list.push_back(block_.Data() + off);
    list.push_back(nullptr);
    return list;
}

std::vector<char*> ImportedSeqs::NameList()
{
    std::vector<char*> list;
    list.reserve(nameOffsets_.size() + 1);
    for (size_t off : nameOffsets_)
        list.push_back(names_.data() + off);
    list.push_back(nullptr);
    return list;
}

namespace {

// CallPlugin for the calls of an import: a bus error while the file the filter reads was cut
// or rewritten is that file's fault, not the filter's. The mapping the filter read had lost
// its pages; the filter is reset by its FinishGetSeq and stays enabled, and the user is told
// that the file changed (what the abandoned call had allocated is lost).
template <class F>
bool CallFilter(const HostEnv& env, PluginLibrary& lib, const InputFile& input,
                const std::string& shownName, F&& f)
{
    const int signal = RunGuarded(std::forward<F>(f));
    if (signal == SIGBUS && input.Changed()) {
        WarnWith(env, MsgFileChanged, shownName.c_str());
        return false;
    }
    return PluginReturned(env, lib, signal);
}

// Finds the filter that accepts fileName. Returns 1 with lib loaded, -1 with or without a
// message when the search ends. A filter disabled after a crash is passed over, so the
// others still open their files.
int Probe(const HostEnv& env, const std::string& fileName, const InputFile& input,
          const std::string& shownName, PluginLibrary& lib, std::string* acceptedKey = nullptr)
{
    for (const FilterEntry& e : FilterEntries(env.settingsPath, OpenSection)) {
        if (!e.hasComma)
            return -1;  // the end of the usable list: silent
        if (e.library.empty())
            continue;
        if (!lib.Load(e.library, env.programDir)) {
            if (lib.RefusedAsDisabled())
                continue;
            env.Warn(MsgOpenFilterMissing);
            return -1;
        }
        auto isValidDll = lib.EntryAs<QvIsValidGetSeqDLLFn>("IsValidGetSeqDLL");
        auto isValidFile = lib.EntryAs<QvIsValidFileFn>("IsValidFile");
        int valid = 0;
        if (isValidDll && !CallPlugin(env, lib, [&] { valid = isValidDll(); }))
            return -1;
        if (valid == 0 || !isValidFile) {
            env.Warn(MsgOpenFilterInvalid);
            return -1;
        }
        int accepts = 0;
        if (!CallFilter(env, lib, input, shownName,
                        [&] { accepts = isValidFile(fileName.c_str(), env.frame); }))
            return -1;
        if (accepts == 1) {
            if (acceptedKey)
                *acceptedKey = e.key;
            return 1;
        }
        lib.Unload();
    }
    return -1;
}

// Returns the free pages of the C library's heap to the system (the heap keeps freed small
// blocks otherwise, which a dialog of 100,000 list items leaves by the tens of megabytes).
void GiveBackFreedMemory()
{
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

// Makes the block for every sequence of a large file ready beside the work that follows.
void PrepareBlockFor(const std::string& path, ImportedSeqs& out)
{
    const size_t prepared = PreparedBlockBytes(path);
    if (prepared && out.Capacity() < prepared)
        out.PrepareBlock(prepared);
}

int ReadSequences(const HostEnv& env, PluginLibrary& lib, const std::string& fileName,
                  const InputFile& input, const std::string& shownName, int mode, int limit,
                  const ImportMessages& msgs, ImportedSeqs& out, ImportOffer& offer)
{
    auto call = [&](auto&& f) { return CallFilter(env, lib, input, shownName, f); };
    // Whatever way this ends, no thread is left working on the block.
    struct StopPreparing {
        ImportedSeqs& seqs;
        ~StopPreparing() { seqs.StopPreparing(); }
    } stopPreparing{out};
    struct stat st {};
    const size_t fileBytes =
        ::stat(fileName.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) : 0;

    auto init = lib.EntryAs<QvInitGetSeqFn>("InitGetSeq");
    int initResult = -1;
    if (init && !call([&] { initResult = init(fileName.c_str(), env.frame, mode); }))
        return -1;
    if (initResult == -1) {
        env.Warn(msgs.initFailed);
        return -1;
    }
    if (initResult == 0)
        return 0;
    // The sequence list was up: the memory it freed (its items, the filter's list names) is
    // given back to the system before the block's pages are cleared beside the reading, so
    // that the list and the block never add up in the import's peak.
    if (mode != QV_GETSEQ_ALL) {
        GiveBackFreedMemory();
        PrepareBlockFor(fileName, out);
    }

    BusyScope busy(env, MsgLoading);
    auto maxLengthFn = lib.EntryAs<QvGetSeqMaxLengthFn>("GetSeqMaxLength");
    long maxLength = 0;
    if (maxLengthFn && !call([&] { maxLength = maxLengthFn(); }))
        return -1;
    offer.maxLength = maxLength;
    if (maxLength <= 0) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    if (!LongestLengthAccepted(maxLength)) {
        env.Warn(MsgSeqTooLong);
        return -1;
    }
    auto numSeqs = lib.EntryAs<QvGetSeqNumSeqsFn>("GetSeqNumSeqs");
    int count = 0;
    if (numSeqs && !call([&] { count = numSeqs(); }))
        return -1;
    offer.count = count;
    if (count <= 0) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    const int n = std::max(0, std::min({count, limit, MaxSeqCount}));

    auto byNum = lib.EntryAs<QvGetSeqByNumFn>("GetSeqByNum");
    if (!byNum) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    out.ClearRows();
    // Room for n rows of the longest length, but never more than the file could hold, plus
    // the room the last row's call needs.
    const size_t room = static_cast<size_t>(maxLength) + 1;
    out.Reserve(n,
                std::min(static_cast<size_t>(n) * room, fileBytes + static_cast<size_t>(n)) + room);
    // The filter writes at most maxLength letters and a NUL straight into the block.
    for (int i = 1; i <= n; ++i) {
        char* slot = out.Slot(room);
        slot[0] = '\0';
        if (!call([&] { byNum(i, slot); }))
            return -1;
        slot[maxLength] = '\0';
        const size_t len = ::strnlen(slot, MaxSeqLength);
        if (len == 0) {
            env.Warn(MsgFormatInvalid);
            return -1;
        }
        out.CommitSlot(len);
    }
    // Whole names where the filter offers them; the older entry may cut them to 80.
    auto nameByNum = lib.EntryAs<QvGetSeqFullNameByNumFn>("GetSeqFullNameByNum");
    if (!nameByNum)
        nameByNum = lib.EntryAs<QvGetSeqNameByNumFn>("GetSeqNameByNum");
    if (!nameByNum) {
        env.Warn(msgs.laterFailed);
        return -1;
    }
    for (int i = 1; i <= n; ++i) {
        const char* name = nullptr;
        if (!call([&] { name = nameByNum(i); }))
            return -1;
        if (!name || !*name) {
            env.Warn(MsgFormatInvalid);
            return -1;
        }
        out.AddName(name);
    }
    // Annotation lines where the filter offers them (newer filters of formats that hold them).
    if (auto alignmentLines = lib.EntryAs<QvGetAlignmentAnnotationsFn>("GetAlignmentAnnotations")) {
        const char* text = nullptr;
        if (!call([&] { text = alignmentLines(); }))
            return -1;
        out.SetAlignmentAnnotations(text ? text : "");
    }
    if (auto rowLines = lib.EntryAs<QvGetSeqAnnotationsByNumFn>("GetSeqAnnotationsByNum")) {
        for (int i = 1; i <= n; ++i) {
            const char* text = nullptr;
            if (!call([&] { text = rowLines(i); }))
                return -1;
            if (text && *text)
                out.SetRowAnnotations(i - 1, text);
        }
    }
    out.ReleaseUnused();
    return 1;
}

}  // namespace

int ImportViaFilters(const HostEnv& env, const std::string& fileName, int mode, int limit,
                     const ImportMessages& msgs, ImportedSeqs& out, ImportOffer* offer)
{
    ImportOffer unused;
    // Only a regular file reaches the filters; a compressed one as its unpacked copy.
    InputFile input;
    if (!input.Prepare(env, fileName)) {
        out.Clear();
        return -1;
    }
    const std::string& path = input.FilterPath();
    const GuardScope guard;
    // Every sequence of a large file: its block is made ready while the filters are probed
    // and the file is read (unless a block made earlier for it is large enough already).
    // The routes that ask make it ready once the sequence list has closed (ReadSequences).
    if (mode == QV_GETSEQ_ALL)
        PrepareBlockFor(path, out);
    PluginLibrary lib;
    if (Probe(env, path, input, fileName, lib) != 1) {
        out.Clear();
        return -1;
    }
    int result = ReadSequences(env, lib, path, input, fileName, mode, limit, msgs, out,
                               offer ? *offer : unused);
    // After a crash the library is disabled and no longer loaded: nothing more is called.
    if (auto finish = lib.EntryAs<QvFinishGetSeqFn>("FinishGetSeq"))
        if (!CallFilter(env, lib, input, fileName, [&] { finish(); }))
            result = -1;
    if (result != 1)
        out.Clear();
    lib.Unload();
    return result;
}

std::string AcceptingFilterKey(const HostEnv& env, const std::string& fileName)
{
    InputFile input;
    if (!input.Prepare(env, fileName))
        return {};
    const GuardScope guard;
    PluginLibrary lib;
    std::string key;
    if (Probe(env, input.FilterPath(), input, fileName, lib, &key) != 1)
        key.clear();
    lib.Unload();
    return key;
}

}  // namespace qv
