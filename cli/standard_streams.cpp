// The private folder for standard input and output, its removal on a signal, and the checked
// end of standard output.
#include "standard_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cli_commands.h"

namespace qv::cli {

namespace {

// What a signal handler removes: fixed buffers, since it may only use async-signal-safe
// calls. Files first, then the folder.
constexpr int kMaxFiles = 4;
constexpr size_t kMaxPath = 4096;
char gFolder[kMaxPath];
char gFiles[kMaxFiles][kMaxPath];
volatile sig_atomic_t gFileCount = 0;
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gPrevious[3];

void RemoveRegistered()
{
    for (int i = 0; i < gFileCount; ++i)
        ::unlink(gFiles[i]);
    if (gFolder[0])
        ::rmdir(gFolder);
}

// Removes the files, then lets the signal end the program as it would have.
void OnSignal(int sig)
{
    RemoveRegistered();
    for (int i = 0; i < 3; ++i)
        if (kSignals[i] == sig)
            ::sigaction(sig, &gPrevious[i], nullptr);
    ::raise(sig);
}

void BlockSignals(bool block)
{
    sigset_t set;
    sigemptyset(&set);
    for (int s : kSignals)
        sigaddset(&set, s);
    ::sigprocmask(block ? SIG_BLOCK : SIG_UNBLOCK, &set, nullptr);
}

bool WriteAll(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

} // namespace

bool StreamFolder::Create()
{
    if (!path_.empty())
        return true;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/quiravo-cli-XXXXXX";
    if (pattern.size() >= kMaxPath - 32) {
        std::fprintf(stderr, "quiravo-cli: no temporary folder: %s\n", std::strerror(ENAMETOOLONG));
        return false;
    }
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    BlockSignals(true);
    if (!::mkdtemp(buf.data())) {
        const int error = errno;
        BlockSignals(false);
        std::fprintf(stderr, "quiravo-cli: no temporary folder in %s: %s\n",
                     tmp && *tmp == '/' ? tmp : "/tmp", std::strerror(error));
        return false;
    }
    path_ = buf.data();
    std::memcpy(gFolder, path_.c_str(), path_.size() + 1);
    gFileCount = 0;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int i = 0; i < 3; ++i) {
        ::sigaction(kSignals[i], nullptr, &gPrevious[i]);
        // A signal the caller chose to ignore (nohup, a background job) stays ignored.
        if (gPrevious[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &sa, nullptr);
    }
    BlockSignals(false);
    return true;
}

std::string StreamFolder::File(const std::string& name)
{
    const std::string path = path_ + "/" + name;
    if (gFileCount < kMaxFiles) {
        BlockSignals(true);
        std::memcpy(gFiles[gFileCount], path.c_str(), path.size() + 1);
        gFileCount = gFileCount + 1;
        BlockSignals(false);
    }
    return path;
}

StreamFolder::~StreamFolder()
{
    if (path_.empty())
        return;
    BlockSignals(true);
    RemoveRegistered();
    gFileCount = 0;
    gFolder[0] = '\0';
    for (int i = 0; i < 3; ++i)
        if (gPrevious[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    BlockSignals(false);
}

std::string StreamFolder::CopyStandardInput()
{
    if (!Create())
        return {};
    const std::string path = File("standard-input");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::fprintf(stderr, "quiravo-cli: cannot copy standard input: %s\n", std::strerror(errno));
        return {};
    }
    std::vector<char> buf(1 << 16);
    bool ok = true;
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = errno;
            std::fprintf(stderr, "quiravo-cli: cannot read standard input: %s\n",
                         std::strerror(error));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!WriteAll(fd, buf.data(), static_cast<size_t>(n))) {
            std::fprintf(stderr, "quiravo-cli: cannot copy standard input into %s: %s\n",
                         path_.c_str(), std::strerror(errno));
            ok = false;
            break;
        }
    }
    if (::close(fd) != 0 && ok) {
        std::fprintf(stderr, "quiravo-cli: cannot copy standard input into %s: %s\n",
                     path_.c_str(), std::strerror(errno));
        ok = false;
    }
    return ok ? path : std::string();
}

std::string StreamFolder::OutputFile(const std::string& ext)
{
    if (!Create())
        return {};
    output_ = File("standard-output" + ext);
    return output_;
}

bool StreamFolder::SendOutput() const
{
    const int fd = ::open(output_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "quiravo-cli: cannot read %s: %s\n", output_.c_str(),
                     std::strerror(errno));
        return false;
    }
    std::vector<char> buf(1 << 16);
    ssize_t n;
    while ((n = ::read(fd, buf.data(), buf.size())) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        // Through stdio, so that FinishStandardOutput sees any loss.
        if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), stdout) != static_cast<size_t>(n))
            break;
    }
    ::close(fd);
    return true;
}

int FinishStandardOutput(int status)
{
    errno = 0;
    int error = 0;
    bool lost = std::fflush(stdout) != 0;
    if (lost)
        error = errno;
    lost = lost || std::ferror(stdout);
    // Closing may report what a flush could not (a file system that writes on close); a
    // descriptor that was closed before anything was written loses nothing.
    errno = 0;
    if (std::fclose(stdout) != 0 && errno != EBADF && !lost) {
        lost = true;
        error = errno;
    }
    if (!lost)
        return status;
    std::fprintf(stderr, "quiravo-cli: cannot write standard output: %s\n",
                 std::strerror(error ? error : EIO));
    return ExitFailure;
}

} // namespace qv::cli
