// Shared frame of the export filters: collecting the host's lists, buffered output, and the
// safe replacement of the target file.
#include "export_frame.h"

#include "export_filter.h"
#include "export_report.h"
#include "filter_message.h"
#include "prefetch.h"
#include "writable_letters.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <memory>
#include <cstdlib>
#include <deque>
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

} // namespace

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

// Thin portable layer over the descriptor calls the frame needs.
#if defined(_WIN32)
long WriteSome(int fd, const char* p, std::size_t n)
{
    const unsigned chunk = n > (1u << 30) ? (1u << 30) : static_cast<unsigned>(n);
    return _write(fd, p, chunk);
}
bool SyncFile(int fd) { return _commit(fd) == 0; }
bool CloseFile(int fd) { return _close(fd) == 0; }
int OpenNew(const std::string& path, int /*mode*/, long /*uid*/, long /*gid*/)
{
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenExisting(const std::string& path)
{
    return _open(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
}
bool MoveOver(const std::string& from, const std::string& to)
{
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
void RemoveFile(const std::string& path) { _unlink(path.c_str()); }
int ProcessId() { return _getpid(); }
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
bool SyncFile(int fd) { return ::fsync(fd) == 0; }
bool CloseFile(int fd) { return ::close(fd) == 0; }
int OpenNew(const std::string& path, int mode, long uid, long gid)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A replaced file keeps its owner (where allowed) and permissions; a new one gets the
    // usual ones (umask applied).
    if (fd >= 0 && mode >= 0) {
        if (uid >= 0 && ::fchown(fd, static_cast<uid_t>(uid), static_cast<gid_t>(gid)) != 0) {
            // Not permitted for other users' files: the saving user owns the new file.
        }
        ::fchmod(fd, static_cast<mode_t>(mode));
    }
    return fd;
}
int OpenExisting(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}
bool MoveOver(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}
void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }
int ProcessId() { return static_cast<int>(::getpid()); }
#endif

// Where and how the new contents go.
struct Target {
    std::string path;     // the file finally holding the contents (symbolic links resolved)
    bool direct = false;  // an existing non-regular file (a device, a pipe): written in place
    bool exists = false;  // a regular file is there already
    int mode = -1;        // permissions to keep, when a regular file is replaced
    long uid = -1;        // and its owner
    long gid = -1;
};

// Decides the target; false when the file cannot be written at all.
bool ResolveTarget(const char* fileName, Target& t)
{
    t.path = fileName;
#if !defined(_WIN32)
    struct stat ls {};
    if (::lstat(fileName, &ls) == 0 && S_ISLNK(ls.st_mode)) {
        // Replace the file the link points to, not the link itself.
        if (char* real = ::realpath(fileName, nullptr)) {
            t.path = real;
            std::free(real);
        }
    }
#endif
    struct stat st {};
    if (::stat(t.path.c_str(), &st) != 0)
        return errno == ENOENT;
#if defined(_WIN32)
    if (st.st_mode & _S_IFDIR)
        return false;
    if (!(st.st_mode & _S_IWRITE))
        return false;
    t.exists = true;
#else
    if (S_ISDIR(st.st_mode))
        return false;
    // The save would have been refused by opening the file for writing; keep that answer.
    if (::access(t.path.c_str(), W_OK) != 0)
        return false;
    if (!S_ISREG(st.st_mode)) {
        t.direct = true;
    } else {
        t.exists = true;
        t.mode = static_cast<int>(st.st_mode & 07777);
        t.uid = static_cast<long>(st.st_uid);
        t.gid = static_cast<long>(st.st_gid);
    }
#endif
    return true;
}

#if defined(_WIN32)
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file beside path; returns its descriptor and name, or -1.
int CreateBeside(const Target& target, std::string& tempName)
{
    static std::atomic<unsigned> counter{0};
    // The name is cut so that the added parts never make it too long for the file system.
    const std::string stem =
        DirectoryOf(target.path) + "." + BaseOf(target.path).substr(0, 100) + ".save-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = stem + std::to_string(ProcessId()) + "-" + std::to_string(counter++);
        const int fd = OpenNew(tempName, target.mode, target.uid, target.gid);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

#if !defined(_WIN32)
// Makes the rename itself durable; a failure here does not undo a complete save.
void SyncDirectory(const std::string& path)
{
    std::string dir = DirectoryOf(path);
    if (dir.empty())
        dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

} // namespace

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

// Writes fileName safely with write, which formats the whole file into the buffer it gets.
template <class Write>
int Save(QvWindow owner, const char* fileName, const char* caption, Write&& write)
{
    Target target;
    if (!fileName || !*fileName || !ResolveTarget(fileName, target)) {
        QvMessageBox(owner, caption, kOpenErrorText, QV_MB_OK);
        return 0;
    }
    std::string tempName;
    int fd = target.direct ? OpenExisting(target.path) : CreateBeside(target, tempName);
    if (fd < 0 && !target.direct && target.exists) {
        // The directory takes no new files but the file itself may be written: write it in
        // place, as the only way left to save.
        target.direct = true;
        fd = OpenExisting(target.path);
    }
    if (fd < 0) {
        QvMessageBox(owner, caption, kOpenErrorText, QV_MB_OK);
        return 0;
    }

    bool ok;
    try {
        OutBuffer out(fd);
        if (!target.direct)
            out.StartWriteback();
        write(out);
        ok = out.Flush();
    } catch (...) {
        // Out of memory for the buffers: the save fails like a failed write.
        ok = false;
    }
    if (ok && !target.direct)
        ok = SyncFile(fd);
    ok = CloseFile(fd) && ok;
    if (ok && !target.direct) {
        ok = MoveOver(tempName, target.path);
#if !defined(_WIN32)
        if (ok)
            SyncDirectory(target.path);
#endif
    }
    if (!ok) {
        if (!target.direct)
            RemoveFile(tempName);
        QvMessageBox(owner, caption, kWriteErrorText, QV_MB_OK);
        return 0;
    }
    return 1;
}

} // namespace

namespace {

// Nothing may escape through the C entries; a failed allocation fails the save.
template <class Write>
int SaveCatching(QvWindow owner, const char* fileName, const char* caption, Write&& write)
{
    try {
        return Save(owner, fileName, caption, write);
    } catch (...) {
        QvMessageBox(owner, caption, kWriteErrorText, QV_MB_OK);
        return 0;
    }
}

} // namespace

namespace {

// The style the host asked for, from the members of options its size covers.
SaveStyle StyleOf(const QvSaveOptions* options)
{
    SaveStyle style;
    if (options && options->structSize >= static_cast<int>(offsetof(QvSaveOptions, seedLayout) + sizeof(int)))
        style.seedLayout = options->seedLayout != 0;
    return style;
}

bool HasWarningRoom(const QvSaveOptions* options)
{
    return options && options->structSize >= static_cast<int>(sizeof(QvSaveOptions));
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

} // namespace

int SaveSequences(QvWindow owner, const char* fileName, const char* caption,
                  char* const* letters, char* const* names, WriteFormat format)
{
    return SaveSequences(owner, fileName, caption, letters, names, nullptr, format);
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption,
                  char* const* letters, char* const* names, StreamFormat format)
{
    return SaveSequences(owner, fileName, caption, letters, names, nullptr, format);
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption,
                  char* const* letters, char* const* names, QvSaveOptions* options,
                  WriteFormat format)
{
    return SaveReporting(owner, caption, options, [&] {
        return SaveCatching(owner, fileName, caption, [&](OutBuffer& out) {
            std::deque<std::string> kept;
            format(out, WithWritableLetters(CollectSequences(letters, names), kept));
        });
    });
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption,
                  char* const* letters, char* const* names, QvSaveOptions* options,
                  StreamFormat format)
{
    return SaveReporting(owner, caption, options, [&] {
        return SaveCatching(owner, fileName, caption, [&](OutBuffer& out) {
            format(out, CollectUnmeasured(letters, names));
        });
    });
}

} // namespace qv::exportframe
