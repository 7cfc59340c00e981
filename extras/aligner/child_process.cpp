// POSIX process handling for the aligner: posix_spawnp into a new process group, so that a
// kill also reaches the helper processes that aligners such as MAFFT start.
#include "child_process.h"

#if !defined(_WIN32)

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts a program, lets the caller poll it and collects it when it ends, once for POSIX and once
// for Windows. Start sets running_, and Finished or Kill clears it after the child has been
// collected. That flag guards the signals, since the system may give a reaped process id to
// another process. Start neither checks running_ nor resets earlier exit values, so each object
// should start one child only.
extern char** environ;

namespace qvalign {

ChildProcess::~ChildProcess()
{
    if (running_)
        Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const std::string& stdoutPath,
                         const std::string& stderrPath, std::string& error)
{
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    // The pointers borrow the strings of argv, which only have to live until the spawn call
    // returns. The list must end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // Standard input is at its end from the beginning, so a program that tries to read from it
    // does not wait for the user.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // A group of its own, and the default signal mask and dispositions whatever the host
    // has set up.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    // Group 0 stands for a new group whose id is the child's own process id. Finished and Kill
    // rely on this when they signal the negated pid_.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // The three attributes set above take effect only through these flags.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                        POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0].c_str(), &actions, &attr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // The spawn call returns its error number directly instead of setting errno.
    if (rc != 0) {
        error = std::strerror(rc);
        return false;
    }
    pid_ = pid;
    running_ = true;
    return true;
}

bool ChildProcess::Finished()
{
    if (!running_)
        return true;
    // Look without reaping first, so the group can be cleared while its id is still ours.
    siginfo_t info{};
    const int rc = waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT);
    // While the child runs, waitid succeeds and leaves si_pid at 0, which is why info is zeroed
    // first. An interrupted call also counts as still running, and the next poll asks again.
    if ((rc == 0 && info.si_pid == 0) || (rc < 0 && errno == EINTR))
        return false;
    // Ends helpers that outlived the main program, so they do not go on writing to the files about
    // to be read.
    kill(-static_cast<pid_t>(pid_), SIGKILL);
    int status = 0;
    pid_t r;
    do {
        r = waitpid(static_cast<pid_t>(pid_), &status, 0);
    } while (r < 0 && errno == EINTR);
    running_ = false;
    // A child ended by a signal leaves exitedNormally_ false and exitCode_ at -1.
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
    kill(-static_cast<pid_t>(pid_), SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so no zombie remains; only an interruption by a signal
    // repeats the call.
    while (waitpid(static_cast<pid_t>(pid_), &status, 0) < 0 && errno == EINTR) {
    }
    running_ = false;
    exitedNormally_ = false;
}

} // namespace qvalign

#else // Windows: the same contract on QProcess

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
                         const std::string& stderrPath, std::string& error)
{
    if (argv.empty() || argv[0].empty()) {
        error = "no program given";
        return false;
    }
    auto* p = new QProcess;
    // Stored before the start is attempted, so that the destructor also frees it after a failure.
    process_ = p;
    QStringList args;
    // Begins at 1 because the program itself is passed to start separately.
    for (size_t i = 1; i < argv.size(); ++i)
        args << QString::fromLocal8Bit(argv[i].c_str());
    // Both redirections must be set before start to apply to this process.
    p->setStandardOutputFile(QString::fromLocal8Bit(stdoutPath.c_str()));
    p->setStandardErrorFile(QString::fromLocal8Bit(stderrPath.c_str()));
    p->start(QString::fromLocal8Bit(argv[0].c_str()), args);
    if (!p->waitForStarted()) {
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

} // namespace qvalign

#endif
