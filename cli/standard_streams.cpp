// The private folder for standard input and output, its removal on a signal, and the checked
// end of standard output.
#include "standard_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "cli_commands.h"

namespace qv::cli {

namespace {

// The reason a write to standard output failed, kept for the final report.
int gOutputError = 0;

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

}  // namespace

bool StreamFolder::Create()
{
    if (!path_.empty())
        return true;
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    std::string pattern = base + "/quiravo-cli-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        std::fprintf(stderr, "quiravo-cli: no temporary folder in %s: %s\n", base.c_str(),
                     std::strerror(errno));
        return false;
    }
    path_ = buf.data();
#if defined(__linux__)
    // A watcher removes the folder once this process has ended, however it ended (a signal,
    // even SIGKILL): the kernel's parent-death signal wakes it. It has a process group of its
    // own, so Ctrl-C at a terminal does not end it first, and holds no descriptor of ours.
    const pid_t parent = ::getpid();
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        ::setpgid(0, 0);
        ::close_range(0, ~0U, 0);
        sigset_t all, term;
        sigfillset(&all);
        ::sigprocmask(SIG_SETMASK, &all, nullptr);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        int sig = 0;
        if (::getppid() == parent)
            ::sigwait(&term, &sig);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        ::_exit(0);
    }
#endif
    return true;
}

std::string StreamFolder::File(const std::string& name) const
{
    return path_ + "/" + name;
}

StreamFolder::~StreamFolder()
{
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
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
        std::fprintf(stderr, "quiravo-cli: cannot copy standard input into %s: %s\n", path_.c_str(),
                     std::strerror(errno));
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
    bool ok = true;
    while ((n = ::read(fd, buf.data(), buf.size())) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            std::fprintf(stderr, "quiravo-cli: cannot read %s: %s\n", output_.c_str(),
                         std::strerror(errno));
            ok = false;
            break;
        }
        // Through stdio, so that FinishStandardOutput sees any loss.
        if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), stdout) != static_cast<size_t>(n)) {
            gOutputError = errno;
            break;
        }
    }
    ::close(fd);
    return ok;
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
                 std::strerror(error          ? error
                               : gOutputError ? gOutputError
                                              : EIO));
    return ExitFailure;
}

}  // namespace qv::cli
