// POSIX process handling for the aligner. A guard process is forked first; it forks and
// executes the aligner in a process group of its own (so a kill also reaches the helper
// processes that aligners such as MAFFT start), relays its exit, and when the caller ends
// first (a death signal of the kernel on Linux, or the caller's own request) kills the whole
// group and removes the caller's temporary folder. Between fork and exec, and in the guard,
// only async-signal-safe calls are made: the caller may have other threads.
#include "child_process.h"

#if !defined(_WIN32)

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/prctl.h>
#include <sys/syscall.h>
#else
#include <dirent.h>
#endif

// Starts a program, lets the caller poll it and collects it when it ends, once for POSIX and once
// for Windows. Start sets running_, and Finished or Kill clears it after the child has been
// collected. That flag guards the signals, since the system may give a reaped process id to
// another process. Start neither checks running_ nor resets earlier exit values, so each object
// should start one child only.
extern char** environ;

namespace qvalign {

namespace {

// The executable argv0 names: itself when it holds a "/", else the first match on PATH.
// Empty when there is none.
std::string FindProgram(const std::string& argv0)
{
    if (argv0.find('/') != std::string::npos)
        return argv0;
    const char* env = std::getenv("PATH");
    const std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string dir = end > start ? path.substr(start, end - start) : ".";
        const std::string candidate = dir + "/" + argv0;
        struct stat st {};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

void ResetSignalDispositions()
{
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP)
            ::sigaction(sig, &dfl, nullptr);
}

// Removes name (relative to the folder dirFd) and everything in it, with system calls only.
void RemoveTree(int dirFd, const char* name, int depth)
{
    const int fd = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        ::unlinkat(dirFd, name, 0);
        return;
    }
#if defined(__linux__)
    struct Entry {
        unsigned long long ino;
        long long off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
    };
    alignas(8) char buf[4096];
    for (;;) {
        const long n = ::syscall(SYS_getdents64, fd, buf, sizeof buf);
        if (n <= 0)
            break;
        for (long at = 0; at < n;) {
            const Entry* e = reinterpret_cast<const Entry*>(buf + at);
            at += e->reclen;
            const char* n = e->name;
            if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0')))
                continue;
            if (e->type == 4 /* DT_DIR */ && depth < 16)
                RemoveTree(fd, e->name, depth + 1);
            else
                ::unlinkat(fd, e->name, 0);
        }
    }
#else
    if (DIR* d = ::fdopendir(::dup(fd))) {
        while (const dirent* e = ::readdir(d)) {
            if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
                continue;
            if (::unlinkat(fd, e->d_name, 0) != 0 && depth < 16)
                RemoveTree(fd, e->d_name, depth + 1);
        }
        ::closedir(d);
    }
#endif
    ::close(fd);
    ::unlinkat(dirFd, name, AT_REMOVEDIR);
}

void Report(int pipeFd, int error)
{
    while (::write(pipeFd, &error, sizeof error) < 0 && errno == EINTR) {
    }
}

// Everything the forked processes use, made ready before the fork.
struct Launch {
    const char* program;
    char* const* argv;
    const char* stdoutPath;
    const char* stderrPath;
    const char* folder;  // may be empty
    pid_t caller;
    int errorPipe;  // write end, closed on exec
};

// The aligner itself, in the guard's child: own group, ends with the guard, files in place,
// the default signal mask, then exec. A failure goes back through the pipe.
[[noreturn]] void ExecAligner(const Launch& l, pid_t guard)
{
    ::setpgid(0, 0);
#if defined(__linux__)
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (::getppid() != guard)
        ::_exit(127);
    const struct {
        const char* path;
        int flags;
        int target;
    } files[] = {{"/dev/null", O_RDONLY, 0},
                 {l.stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 1},
                 {l.stderrPath, O_WRONLY | O_CREAT | O_TRUNC, 2}};
    for (const auto& f : files) {
        const int fd = ::open(f.path, f.flags, 0600);
        if (fd < 0 || (fd != f.target && (::dup2(fd, f.target) < 0 || ::close(fd) < 0))) {
            Report(l.errorPipe, errno);
            ::_exit(127);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(l.program, l.argv, environ);
    Report(l.errorPipe, errno);
    ::_exit(127);
}

// The guard: starts the aligner, then waits for its end (and relays it) or for the caller's
// end (SIGTERM from the kernel's death signal or from Kill), which kills the aligner's group
// and removes the folder. Every signal stays blocked and is taken by sigwait.
[[noreturn]] void Guard(const Launch& l)
{
    ResetSignalDispositions();
    ::setpgid(0, 0);
#if defined(__linux__)
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    const bool callerGone = ::getppid() != l.caller;
    const pid_t self = ::getpid();
    const pid_t aligner = callerGone ? -1 : ::fork();
    if (aligner == 0)
        ExecAligner(l, self);
    if (aligner < 0) {
        if (!callerGone)
            Report(l.errorPipe, errno);
        if (*l.folder)
            RemoveTree(AT_FDCWD, l.folder, 0);
        ::_exit(127);
    }
    ::setpgid(aligner, aligner);
    ::close(l.errorPipe);

    sigset_t wanted;
    sigemptyset(&wanted);
    for (int sig : {SIGCHLD, SIGTERM, SIGINT, SIGHUP})
        sigaddset(&wanted, sig);
    for (;;) {
        int sig = 0;
        if (::sigwait(&wanted, &sig) != 0)
            continue;
        if (sig == SIGCHLD) {
            int status = 0;
            const pid_t r = ::waitpid(aligner, &status, WNOHANG);
            if (r != aligner)
                continue;
            // Helpers the aligner left running go with it.
            ::kill(-aligner, SIGKILL);
            if (WIFEXITED(status))
                ::_exit(WEXITSTATUS(status));
            // Ended by a signal: the guard ends by the same one, so the caller sees it.
            const int by = WTERMSIG(status);
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, by);
            ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
            ::kill(::getpid(), by);
            ::_exit(128 + by);
        }
        ::kill(-aligner, SIGKILL);
        int status = 0;
        while (::waitpid(aligner, &status, 0) < 0 && errno == EINTR) {
        }
        if (*l.folder)
            RemoveTree(AT_FDCWD, l.folder, 0);
        ::_exit(128 + sig);
    }
}

}  // namespace

ChildProcess::~ChildProcess()
{
    if (running_)
        Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& stdoutPath,
                         const std::string& stderrPath, const std::string& ownedFolder,
                         std::string& error, bool& missing)
{
    missing = false;
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    const std::string program = FindProgram(argv[0]);
    if (program.empty()) {
        missing = true;
        error = std::strerror(ENOENT);
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int errorPipe[2];
#if defined(__linux__)
    const bool piped = ::pipe2(errorPipe, O_CLOEXEC) == 0;
#else
    const bool piped = ::pipe(errorPipe) == 0 && ::fcntl(errorPipe[0], F_SETFD, FD_CLOEXEC) == 0 &&
                       ::fcntl(errorPipe[1], F_SETFD, FD_CLOEXEC) == 0;
#endif
    if (!piped) {
        error = std::strerror(errno);
        return false;
    }
    const Launch launch{program.c_str(),     args.data(), stdoutPath.c_str(), stderrPath.c_str(),
                        ownedFolder.c_str(), ::getpid(),  errorPipe[1]};
    // No signal handler of the caller may run in the forked process before it has reset them.
    sigset_t all, old;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &old);
    const pid_t pid = ::fork();
    if (pid == 0)
        Guard(launch);
    const int forkError = errno;
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    ::close(errorPipe[1]);
    if (pid < 0) {
        ::close(errorPipe[0]);
        error = std::strerror(forkError);
        return false;
    }
    // The pipe closes on a successful exec; a number read from it is the reason it failed.
    int execError = 0;
    ssize_t n;
    do {
        n = ::read(errorPipe[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    ::close(errorPipe[0]);
    pid_ = pid;
    running_ = true;
    if (n == static_cast<ssize_t>(sizeof execError)) {
        Kill();
        missing = execError == ENOENT;
        error = std::strerror(execError);
        return false;
    }
    return true;
}

bool ChildProcess::Finished()
{
    if (!running_)
        return true;
    int status = 0;
    const pid_t r = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR))
        return false;
    running_ = false;
    if (r == static_cast<pid_t>(pid_) && WIFEXITED(status)) {
        exitedNormally_ = true;
        exitCode_ = WEXITSTATUS(status);
    }
    return true;
}

void ChildProcess::Kill()
{
    if (!running_)
        return;
    // The guard kills the program's group, waits for it and ends.
    ::kill(static_cast<pid_t>(pid_), SIGTERM);
    int status = 0;
    while (::waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
    }
    running_ = false;
    exitedNormally_ = false;
}

}  // namespace qvalign

#else  // Windows: the same contract on QProcess

#include <QProcess>
#include <QStringList>

namespace qvalign {

ChildProcess::~ChildProcess()
{
    if (running_)
        Kill();
    // The object owns the QProcess and frees it whether or not the start succeeded; deleting a
    // null pointer does nothing.
    delete static_cast<QProcess*>(process_);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& stdoutPath,
                         const std::string& stderrPath, const std::string&, std::string& error,
                         bool& missing)
{
    missing = false;
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    auto* p = new QProcess;
    process_ = p;
    QStringList args;
    for (size_t i = 1; i < argv.size(); ++i)
        args << QString::fromLocal8Bit(argv[i].c_str());
    p->setStandardOutputFile(QString::fromLocal8Bit(stdoutPath.c_str()));
    p->setStandardErrorFile(QString::fromLocal8Bit(stderrPath.c_str()));
    p->start(QString::fromLocal8Bit(argv[0].c_str()), args);
    if (!p->waitForStarted()) {
        missing = p->error() == QProcess::FailedToStart;
        error = p->errorString().toStdString();
        return false;
    }
    running_ = true;
    return true;
}

bool ChildProcess::Finished()
{
    if (!running_)
        return true;
    QProcess* p = static_cast<QProcess*>(process_);
    // waitForFinished also returns false for a process that has already ended, so the state
    // decides whether it is still running.
    if (!p->waitForFinished(0) && p->state() != QProcess::NotRunning)
        return false;
    running_ = false;
    exitedNormally_ = p->exitStatus() == QProcess::NormalExit;
    exitCode_ = p->exitCode();
    return true;
}

void ChildProcess::Kill()
{
    if (!running_)
        return;
    QProcess* p = static_cast<QProcess*>(process_);
    p->kill();
    p->waitForFinished();
    running_ = false;
    exitedNormally_ = false;
}

}  // namespace qvalign

#endif
