// Shared frame of the export filters: collecting the host's lists, buffered output, and the
// safe replacement of the target file.
#include "export_frame.h"

#include "filter_message.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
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

std::vector<SeqText> CollectSequences(char* const* letters, char* const* names)
{
    std::vector<SeqText> seqs;
    if (!letters || !names)
        return seqs;
    std::size_t n = 0;
    while (letters[n] && names[n])
        ++n;
    seqs.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        seqs.push_back({std::string_view(letters[i]), std::string_view(names[i])});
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
int OpenNew(const std::string& path, int /*mode*/)
{
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenExisting(const std::string& path)
{
    return _open(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
}
bool ReplaceFile(const std::string& from, const std::string& to)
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
int OpenNew(const std::string& path, int mode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A replaced file keeps its permissions; a new one gets the usual ones (umask applied).
    if (fd >= 0 && mode >= 0)
        ::fchmod(fd, static_cast<mode_t>(mode));
    return fd;
}
int OpenExisting(const std::string& path)
{
    return ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}
bool ReplaceFile(const std::string& from, const std::string& to)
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
    int mode = -1;        // permissions to keep, when a regular file is replaced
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
    t.mode = -1;
#else
    if (S_ISDIR(st.st_mode))
        return false;
    // The save would have been refused by opening the file for writing; keep that answer.
    if (::access(t.path.c_str(), W_OK) != 0)
        return false;
    if (!S_ISREG(st.st_mode))
        t.direct = true;
    else
        t.mode = static_cast<int>(st.st_mode & 07777);
#endif
    return true;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new file beside path; returns its descriptor and name, or -1.
int CreateBeside(const std::string& path, int mode, std::string& tempName)
{
    static std::atomic<unsigned> counter{0};
    const std::string stem = DirectoryOf(path) + "." + BaseOf(path) + ".save-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = stem + std::to_string(ProcessId()) + "-" + std::to_string(counter++);
        const int fd = OpenNew(tempName, mode);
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
    const char* p = buf_.data();
    std::size_t left = used_;
    used_ = 0;
    while (ok_ && left > 0) {
        const long r = WriteSome(fd_, p, left);
        if (r <= 0) {
            ok_ = false;
            break;
        }
        p += r;
        left -= static_cast<std::size_t>(r);
    }
    return ok_;
}

int SaveSequences(QvWindow owner, const char* fileName, const char* caption,
                  char* const* letters, char* const* names, WriteFormat format)
{
    Target target;
    if (!fileName || !*fileName || !ResolveTarget(fileName, target)) {
        QvMessageBox(owner, caption, kOpenErrorText, QV_MB_OK);
        return 0;
    }
    std::string tempName;
    const int fd = target.direct ? OpenExisting(target.path)
                                 : CreateBeside(target.path, target.mode, tempName);
    if (fd < 0) {
        QvMessageBox(owner, caption, kOpenErrorText, QV_MB_OK);
        return 0;
    }

    bool ok;
    {
        OutBuffer out(fd);
        format(out, CollectSequences(letters, names));
        ok = out.Flush();
    }
    if (ok && !target.direct)
        ok = SyncFile(fd);
    ok = CloseFile(fd) && ok;
    if (ok && !target.direct) {
        ok = ReplaceFile(tempName, target.path);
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

} // namespace qv::exportframe
