// The safe replacement of a saved file: a temporary file beside it, written, synced and
// renamed over it; leftovers of killed saves are cleaned up; failures carry their reason.
#include "safe_replace.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <dirent.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace qv::exportframe {

namespace {

// Thin portable layer over the descriptor calls the replacement needs.
#if defined(_WIN32)
constexpr const char* kSeparators = "/\\";
bool SyncFile(int fd)
{
    return _commit(fd) == 0;
}
bool CloseFile(int fd)
{
    return _close(fd) == 0;
}
int OpenNew(const std::string& path, int /*mode*/, long /*uid*/, long /*gid*/)
{
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
int OpenDirect(const std::string& path)
{
    return _open(path.c_str(), _O_WRONLY | _O_BINARY);
}
bool MoveOver(const std::string& from, const std::string& to)
{
    if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = EACCES;
    return false;
}
void RemoveFile(const std::string& path)
{
    _unlink(path.c_str());
}
int ProcessId()
{
    return _getpid();
}
#else
constexpr const char* kSeparators = "/";
bool SyncFile(int fd)
{
    return ::fsync(fd) == 0;
}
bool CloseFile(int fd)
{
    return ::close(fd) == 0;
}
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
int OpenDirect(const std::string& path)
{
    // A pipe without a reader would block the save for ever; it is refused at once instead
    // (ENXIO), and writes block as usual once it is open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0)
            ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}
bool MoveOver(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}
void RemoveFile(const std::string& path)
{
    ::unlink(path.c_str());
}
int ProcessId()
{
    return static_cast<int>(::getpid());
}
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

// The folder named in messages: the one given, or the current one.
std::string FolderName(const std::string& path)
{
    const std::string dir = DirectoryOf(path);
    return dir.empty() ? std::string("./") : dir;
}

std::string Reason(int error)
{
    return std::strerror(error ? error : EIO);
}

// The temporary files this process is writing now; never taken for leftovers.
std::mutex activeLock;
std::set<std::string>& ActiveTemporaries()
{
    static std::set<std::string> names;
    return names;
}

void SetActive(const std::string& name, bool active)
{
    const std::lock_guard<std::mutex> lock(activeLock);
    if (active)
        ActiveTemporaries().insert(name);
    else
        ActiveTemporaries().erase(name);
}

bool IsActive(const std::string& name)
{
    const std::lock_guard<std::mutex> lock(activeLock);
    return ActiveTemporaries().count(name) != 0;
}

// The process id of a temporary name "STEM" PID "-" N, or -1 when the rest is not of that shape.
long PidOfTemporary(const std::string& rest)
{
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size() || dash > 12)
        return -1;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9'))
            return -1;
    return std::strtol(rest.c_str(), nullptr, 10);
}

// Whether a process of that id runs (one of another user counts, too).
bool ProcessRuns(long pid)
{
#if defined(_WIN32)
    return true;  // no cheap test: never remove
#else
    // Not a process id this system hands out (a negative one would name a process group).
    if (pid <= 0 || pid > INT_MAX)
        return true;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

// Creates a new file beside target; its descriptor and name, or -1 with errno set.
int CreateBeside(const std::string& target, int mode, long uid, long gid, std::string& tempName)
{
    static std::atomic<unsigned> counter{0};
    const std::string stem = TemporaryStem(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = stem + std::to_string(ProcessId()) + "-" + std::to_string(counter++);
        SetActive(tempName, true);
        const int fd = OpenNew(tempName, mode, uid, gid);
        if (fd >= 0)
            return fd;
        const int error = errno;
        SetActive(tempName, false);
        if (error != EEXIST) {
            errno = error;
            return -1;
        }
    }
    errno = EEXIST;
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

}  // namespace

std::string TemporaryStem(const std::string& path)
{
    // The name is cut so that the added parts never make it too long for the file system.
    return DirectoryOf(path) + "." + BaseOf(path).substr(0, 100) + ".save-";
}

int RemoveLeftovers(const std::string& path)
{
    int removed = 0;
#if !defined(_WIN32)
    const std::string stem = TemporaryStem(path);
    const std::string dir = DirectoryOf(path);
    const std::string prefix = BaseOf(stem);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d)
        return 0;
    const long self = ProcessId();
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const long pid = PidOfTemporary(name.substr(prefix.size()));
        if (pid < 0)
            continue;
        const std::string full = dir + name;
        if (pid == self ? IsActive(full) : ProcessRuns(pid))
            continue;
        // Only the user's own regular files; another user's file is theirs to keep.
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (::unlink(full.c_str()) == 0)
            ++removed;
    }
    ::closedir(d);
#else
    (void)path;
#endif
    return removed;
}

SafeReplace::~SafeReplace()
{
    Abandon();
}

void SafeReplace::Fail(const char* what, const std::string& reason)
{
    failure_ = std::string(what) + " " + shown_ + ": " + reason;
}

void SafeReplace::Abandon()
{
    if (fd_ >= 0)
        CloseFile(fd_);
    fd_ = -1;
    if (!tempName_.empty()) {
        RemoveFile(tempName_);
        SetActive(tempName_, false);
        tempName_.clear();
    }
}

bool SafeReplace::Open(const char* fileName)
{
    constexpr const char* kOpen = "Error open file";
    path_ = fileName ? fileName : "";
    if (path_.empty()) {
        failure_ = std::string(kOpen) + ": no file name given";
        return false;
    }
    shown_ = path_;
#if !defined(_WIN32)
    struct stat ls {};
    if (::lstat(fileName, &ls) == 0 && S_ISLNK(ls.st_mode)) {
        // Replace the file the link points to, not the link itself.
        if (char* real = ::realpath(fileName, nullptr)) {
            path_ = real;
            std::free(real);
        }
    }
#endif
    int mode = -1;
    long uid = -1, gid = -1;
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            Fail(kOpen, Reason(errno));
            return false;
        }
    } else {
#if defined(_WIN32)
        if (st.st_mode & _S_IFDIR) {
            Fail(kOpen, Reason(EISDIR));
            return false;
        }
        exists_ = true;
#else
        if (S_ISDIR(st.st_mode)) {
            Fail(kOpen, Reason(EISDIR));
            return false;
        }
        // A file the user may not write is not replaced behind its back.
        if (::access(path_.c_str(), W_OK) != 0) {
            Fail(kOpen, Reason(errno));
            return false;
        }
        if (!S_ISREG(st.st_mode)) {
            direct_ = true;
        } else {
            exists_ = true;
            mode = static_cast<int>(st.st_mode & 07777);
            uid = static_cast<long>(st.st_uid);
            gid = static_cast<long>(st.st_gid);
        }
#endif
    }
    if (direct_) {
        fd_ = OpenDirect(path_);
        if (fd_ < 0) {
            Fail(kOpen, Reason(errno));
            return false;
        }
        return true;
    }
    RemoveLeftovers(path_);
    fd_ = CreateBeside(path_, mode, uid, gid, tempName_);
    if (fd_ < 0) {
        const int error = errno;
        tempName_.clear();
        if (!exists_) {
            Fail(kOpen, Reason(error));
        } else {
            // Writing the file in place would leave it cut if anything failed later.
            Fail(kOpen, "no new file can be made in the folder " + FolderName(path_) + " (" +
                            Reason(error) + "); the file was left as it was");
        }
        return false;
    }
    return true;
}

void SafeReplace::WriteFailed(int error)
{
    if (!writeError_)
        writeError_ = error ? error : EIO;
}

bool SafeReplace::Commit()
{
    constexpr const char* kWrite = "Error writing file";
    int error = writeError_;
    if (!error && !direct_ && !SyncFile(fd_))
        error = errno;
    const bool closed = CloseFile(fd_);
    if (!error && !closed)
        error = errno;
    fd_ = -1;
    if (!error && !direct_ && !MoveOver(tempName_, path_))
        error = errno;
    if (error) {
        const std::string kept = direct_   ? ""
                                 : exists_ ? "; the file was left as it was"
                                           : "; nothing was saved";
        Fail(kWrite, Reason(error) + kept);
        Abandon();
        return false;
    }
    if (!direct_) {
        SetActive(tempName_, false);
        tempName_.clear();
#if !defined(_WIN32)
        SyncDirectory(path_);
#endif
    }
    return true;
}

}  // namespace qv::exportframe
