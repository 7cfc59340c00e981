// Xvfb, openbox and xdotool for the recovery tests of the real program.
#include "desktop_session.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs an X server, a window manager and test programs as child processes, and drives their
// windows through xdotool. Spawn() starts each child in its own process group; the session ends
// its two with End(), while a ProgramRun signals and collects its own. The display number read
// from Xvfb goes into display_, which every later child receives as DISPLAY, so a session must be
// up before a ProgramRun is made from it. A process id of -1 means there is nothing left to signal
// or collect.
extern char** environ;

namespace qvrec {
namespace {

void Pause(int ms)
{
    // nanosleep() wants the nanoseconds below one second, so 1500 ms is split into 1 s and
    // 500,000,000 ns.
    struct timespec ts {
        ms / 1000, (ms % 1000) * 1000L * 1000L
    };
    nanosleep(&ts, nullptr);
}

// Forks and execs argv with extra variables set; the child's id or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
            const std::string& cwd, int stdoutFd = -1, bool quiet = false)
{
    const pid_t pid = ::fork();
    // The parent and a failed fork both leave here; everything below runs in the child, which must
    // end in exec or _exit.
    if (pid != 0)
        return pid;
    for (const auto& [k, v] : env)
        ::setenv(k.c_str(), v.c_str(), 1);
    if (!cwd.empty() && ::chdir(cwd.c_str()) != 0)
        ::_exit(126);
    if (stdoutFd >= 0)
        ::dup2(stdoutFd, 1);
    if (quiet) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        if (stdoutFd < 0)
            ::dup2(null, 1);
    }
    // Its own process group, so ending it reaches what it started.
    ::setpgid(0, 0);
    // The pointers refer to argv's strings, which stay alive in the child until exec replaces it.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
}

void End(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    // Polls for up to 100 * 20 ms, about two seconds, before turning to SIGKILL.
    for (int i = 0; i < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++i)
        Pause(20);
    // If the loop has already collected the child, this call gives -1 rather than 0, so no signal
    // goes to a freed process id.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    pid = -1;
}

}  // namespace

DesktopSession::DesktopSession()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return;
    // Xvfb picks a free display and writes its number to the descriptor.
    xvfb_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp"},
                  {}, "", -1, true);
    ::close(fds[1]);
    // The read blocks until the newline or end of file. The parent's write end is closed first, so
    // an Xvfb that fails to start ends the loop with an empty number.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty()) {
        End(xvfb_);
        return;
    }
    // Setting display_ is what makes Ok() true; "99" becomes ":99".
    display_ = ":" + number;
    wm_ = Spawn({"openbox", "--sm-disable"}, {{"DISPLAY", display_}}, "", -1, true);
    Pause(300);
}

DesktopSession::~DesktopSession()
{
    // The window manager is a client of the display, so it goes first.
    End(wm_);
    End(xvfb_);
}

std::string DesktopSession::Xdotool(const std::vector<std::string>& words) const
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), words.begin(), words.end());
    const pid_t pid = Spawn(argv, {{"DISPLAY", display_}}, "", fds[1]);
    ::close(fds[1]);
    // The output is read to its end before waiting, since a child blocked on a full pipe would
    // never exit.
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return out;
}

std::string DesktopSession::WaitWindow(const std::string& titlePattern,
                                       std::chrono::seconds timeout) const
{
    std::string id;
    WaitFor(
        [&] {
            const std::string out = Xdotool({"search", "--onlyvisible", "--name", titlePattern});
            // Keeps the first line only: "123\n456\n" gives "123", and no output gives an empty
            // id, which keeps the wait going.
            id = out.substr(0, out.find('\n'));
            return !id.empty();
        },
        timeout);
    return id;
}

void DesktopSession::Keys(const std::string& window, const std::vector<std::string>& keys) const
{
    Xdotool({"windowactivate", "--sync", window});
    Pause(200);
    for (const std::string& k : keys) {
        Xdotool({"key", k});
        Pause(60);
    }
}

void DesktopSession::Type(const std::string& text) const
{
    Xdotool({"type", "--delay", "20", text});
}

ProgramRun::ProgramRun(const DesktopSession& session, const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env, const std::string& cwd)
{
    std::map<std::string, std::string> all = env;
    // Set after the copy, so the session's display wins over a DISPLAY in env.
    all["DISPLAY"] = session.Display();
    all["QT_QPA_PLATFORM"] = "xcb";
    pid_ = Spawn(argv, all, cwd, -1);
}

ProgramRun::~ProgramRun()
{
    if (pid_ > 0) {
        // The whole group: a program started under strace leaves no editor behind.
        ::kill(-pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

int ProgramRun::SignalAndWait(int signal)
{
    int status = 0;
    if (pid_ <= 0)
        return status;
    ::kill(pid_, signal);
    ::waitpid(pid_, &status, 0);
    // Cleared once collected, so the destructor does not signal an id the system may have reused.
    pid_ = -1;
    return status;
}

bool ProgramRun::WaitEnd(std::chrono::seconds timeout, int& status)
{
    if (pid_ <= 0)
        return false;
    // With WNOHANG, waitpid() gives 0 while the program runs, so status is meaningful only when
    // this returns true.
    const bool ended = WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, timeout);
    if (ended)
        pid_ = -1;
    return ended;
}

}  // namespace qvrec
