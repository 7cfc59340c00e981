// Shared frame of the export filters: collecting the host's lists, buffered output, and the
// save through the safe replacement of the target file (safe_replace.cpp).
#include "export_frame.h"

#include "entry_barrier.h"
#include "export_filter.h"
#include "export_report.h"
#include "filter_message.h"
#include "prefetch.h"
#include "safe_replace.h"
#include "writable_letters.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace qv::exportframe {

namespace {

// How many sequences two parallel lists hold: up to the first position where either ends.
std::size_t SequenceCount(char* const* letters, char* const* names)
{
    std::size_t n = 0;
    if (letters && names)
        while (letters[n] && names[n])
            ++n;
    return n;
}

}  // namespace

std::vector<SeqText> CollectSequences(char* const* letters, char* const* names)
{
    const std::size_t n = SequenceCount(letters, names);
    std::vector<SeqText> seqs;
    seqs.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        seqs.push_back({std::string_view(letters[i]), std::string_view(names[i])});
    return seqs;
}

UnmeasuredSeqs CollectUnmeasured(char* const* letters, char* const* names)
{
    const std::size_t n = SequenceCount(letters, names);
    UnmeasuredSeqs seqs;
    seqs.letters.assign(letters, letters + n);
    seqs.names.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        seqs.names.emplace_back(names[i]);
    return seqs;
}

namespace {

// Writes what the descriptor takes of n bytes at p; -1 with errno set on failure.
#if defined(_WIN32)
long WriteSome(int fd, const char* p, std::size_t n)
{
    const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
    return _write(fd, p, chunk);
}
#else
long WriteSome(int fd, const char* p, std::size_t n)
{
    for (;;) {
        const ssize_t r = ::write(fd, p, n);
        if (r < 0 && errno == EINTR)
            continue;
        return static_cast<long>(r);
    }
}
#endif

}  // namespace

OutBuffer::OutBuffer(int fd, std::size_t capacity) : fd_(fd), buf_(capacity ? capacity : 1) {}

void OutBuffer::Fill(char c, std::size_t n)
{
    while (n > 0) {
        if (used_ == buf_.size())
            Flush();
        const std::size_t k = std::min(n, buf_.size() - used_);
        std::memset(buf_.data() + used_, c, k);
        used_ += k;
        n -= k;
    }
}

void OutBuffer::PutLarge(std::string_view s)
{
    if (s.size() >= buf_.size()) {
        // Large pieces go straight to the file.
        Flush();
        WriteOut(s.data(), s.size());
        return;
    }
    while (!s.empty()) {
        if (used_ == buf_.size())
            Flush();
        const std::size_t k = std::min(s.size(), buf_.size() - used_);
        std::memcpy(buf_.data() + used_, s.data(), k);
        used_ += k;
        s.remove_prefix(k);
    }
}

bool OutBuffer::Flush()
{
    const std::size_t n = used_;
    used_ = 0;
    WriteOut(buf_.data(), n);
    return ok_;
}

void OutBuffer::WriteOut(const char* p, std::size_t left)
{
    while (ok_ && left > 0) {
        const long r = WriteSome(fd_, p, left);
        if (r <= 0) {
            // A write that takes nothing means the medium is full.
            error_ = r < 0 ? errno : ENOSPC;
            ok_ = false;
            return;
        }
        p += r;
        left -= static_cast<std::size_t>(r);
        written_ += static_cast<std::size_t>(r);
    }
#if defined(__linux__)
    // Start writing the finished part to the disk now, so that the sync at the end of a safe
    // save waits only for the tail instead of the whole file.
    constexpr std::size_t kWritebackStep = std::size_t(4) << 20;
    if (ok_ && writeback_ && written_ - queued_ >= kWritebackStep) {
        ::sync_file_range(fd_, static_cast<off_t>(queued_), static_cast<off_t>(written_ - queued_),
                          SYNC_FILE_RANGE_WRITE);
        queued_ = written_;
    }
#endif
}

void WriteBlocks(OutBuffer& out, std::span<const SeqText> seqs, std::size_t blockWidth,
                 std::size_t blockCount, BlockFormat& format)
{
    constexpr std::size_t kGroupBytes = std::size_t(4) << 20;
    std::unique_ptr<char[]> group;  // not zero-filled: every byte is written below
    std::size_t groupSize = 0;
    std::vector<std::size_t> cursor;
    std::size_t first = 0;
    while (first < blockCount) {
        // Take blocks while the group stays within its budget (at least one block).
        std::vector<std::size_t> sizes;
        std::size_t total = 0;
        for (std::size_t b = first; b < blockCount; ++b) {
            const std::size_t start = b * blockWidth;
            std::size_t size = format.TrailerLength(start);
            for (const auto& s : seqs)
                size += format.LineLength(s, start);
            if (!sizes.empty() && total + size > kGroupBytes)
                break;
            sizes.push_back(size);
            total += size;
        }
        const std::size_t count = sizes.size();
        if (total > groupSize) {
            group.reset(new char[total]);
            groupSize = total;
        }
        cursor.assign(count, 0);
        for (std::size_t k = 1; k < count; ++k)
            cursor[k] = cursor[k - 1] + sizes[k - 1];

        // Sequence by sequence, each line goes to its place in its block. The letters of a
        // sequence some places ahead are asked for early: each sequence's part of the group
        // lies far from the last one's, and waiting for it was most of the writing time.
        char* base = group.get();
        constexpr std::size_t kAhead = 16;
        const std::size_t from = first * blockWidth, span = count * blockWidth;
        for (std::size_t i = 0; i < seqs.size(); ++i) {
            const SeqText& s = seqs[i];
            if (i + kAhead < seqs.size()) {
                const std::string_view next = seqs[i + kAhead].letters;
                if (from < next.size()) {
                    const std::size_t end = std::min(next.size(), from + span);
                    for (std::size_t at = from; at < end; at += 64)
                        PrefetchRead(next.data() + at);
                    PrefetchRead(next.data() + end - 1);
                }
            }
            for (std::size_t k = 0; k < count; ++k) {
                char* end = format.WriteLine(base + cursor[k], s, (first + k) * blockWidth);
                cursor[k] = static_cast<std::size_t>(end - base);
            }
        }
        format.ScanColumns(seqs, first * blockWidth, (first + count) * blockWidth);
        for (std::size_t k = 0; k < count; ++k)
            format.WriteTrailer(base + cursor[k], (first + k) * blockWidth);
        out.Put(std::string_view(base, total));
        first += count;
    }
}

namespace {

// Writes fileName with write, which formats the whole file into the buffer it gets, through
// a replacement that leaves the old file whole when anything fails. Failures are told with
// their reason under caption. Runs inside the entry's barrier: any other exception removes
// the temporary file and reaches the barrier, which records it for the host.
template <class Write>
int Save(QvWindow owner, const char* fileName, const char* caption, Write&& write)
{
    SafeReplace file;
    if (!file.Open(fileName)) {
        QvMessageBox(owner, caption, file.Failure().c_str(), QV_MB_OK);
        return 0;
    }
    try {
        OutBuffer out(file.Descriptor());
        if (file.Replacing())
            out.StartWriteback();
        write(out);
        if (!out.Flush())
            file.WriteFailed(out.Error());
    } catch (const std::bad_alloc&) {
        // No memory for the lists or the buffer: a failed save like any other, with its reason.
        file.WriteFailed(ENOMEM);
    }
    if (!file.Commit()) {
        QvMessageBox(owner, caption, file.Failure().c_str(), QV_MB_OK);
        return 0;
    }
    return 1;
}

// Nothing may escape through the C entries.
template <class Write>
int SaveCatching(QvWindow owner, const char* fileName, const char* caption, Write&& write)
{
    return qv::entry::Barrier(0, [&] { return Save(owner, fileName, caption, write); });
}

}  // namespace

namespace {

// Whether the host's options reach as far as the annotation members (hosts before them
// hand a smaller structure).
bool HasAnnotationMembers(const QvSaveOptions* options)
{
    return options && options->structSize >= static_cast<int>(sizeof(QvSaveOptions));
}

// The style the host asked for, from the members of options its size covers.
SaveStyle StyleOf(const QvSaveOptions* options)
{
    SaveStyle style;
    if (options &&
        options->structSize >= static_cast<int>(offsetof(QvSaveOptions, seedLayout) + sizeof(int)))
        style.seedLayout = options->seedLayout != 0;
    if (HasAnnotationMembers(options)) {
        style.alignmentAnnotations = options->alignmentAnnotations;
        style.rowAnnotations = options->rowAnnotations;
    }
    return style;
}

bool HasWarningRoom(const QvSaveOptions* options)
{
    return options && options->structSize >= static_cast<int>(offsetof(QvSaveOptions, warning) +
                                                              sizeof options->warning);
}

// Runs save with the report and style current, then tells what the file had to change: in
// options->warning for a host that shows it, otherwise in a message box of the filter.
template <class Run>
int SaveReporting(QvWindow owner, const char* caption, QvSaveOptions* options, Run&& run)
{
    const SaveStyle style = StyleOf(options);
    if (HasWarningRoom(options))
        options->warning[0] = '\0';
    SaveReport report;
    int saved;
    {
        SaveScope scope(report, style);
        saved = run();
    }
    if (saved == 1 && HasAnnotationMembers(options))
        options->annotationsWritten = style.annotationsWritten ? 1 : 0;
    if (saved != 1 || report.Empty())
        return saved;
    try {
        const std::string text = report.Text();
        if (HasWarningRoom(options)) {
            const std::size_t n = std::min(text.size(), sizeof options->warning - 1);
            std::memcpy(options->warning, text.data(), n);
            options->warning[n] = '\0';
        } else {
            QvMessageBox(owner, caption, text.c_str(), QV_MB_OK | QV_MB_ICONEXCLAMATION);
        }
    } catch (...) {
        // No memory for the text: the file is written; the warning cannot be told.
    }
    return saved;
}

}  // namespace

int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, WriteFormat format)
{
    return SaveSequences(owner, fileName, caption, letters, names, nullptr, format);
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, StreamFormat format)
{
    return SaveSequences(owner, fileName, caption, letters, names, nullptr, format);
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, QvSaveOptions* options, WriteFormat format)
{
    return SaveReporting(owner, caption, options, [&] {
        return SaveCatching(owner, fileName, caption, [&](OutBuffer& out) {
            std::deque<std::string> kept;
            format(out, WithWritableLetters(CollectSequences(letters, names), kept));
        });
    });
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption, char* const* letters,
                  char* const* names, QvSaveOptions* options, StreamFormat format)
{
    return SaveReporting(owner, caption, options, [&] {
        return SaveCatching(owner, fileName, caption, [&](OutBuffer& out) {
            format(out, CollectUnmeasured(letters, names));
        });
    });
}

}  // namespace qv::exportframe
