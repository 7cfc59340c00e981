// A private X display (Xvfb with openbox) for tests that run the real editor as a separate
// process and type into it with xdotool, and the editor processes started on it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace qvrec {

class DesktopSession {
public:
    DesktopSession();   // starts the display and the window manager; Ok() tells whether it runs
    ~DesktopSession();  // ends both
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    bool Ok() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }

    // Runs xdotool with these words on the display; its standard output, or empty.
    std::string Xdotool(const std::vector<std::string>& words) const;
    // The first visible window whose title matches the pattern (xdotool's regular expression),
    // waited for up to the timeout; empty when none came.
    std::string WaitWindow(const std::string& titlePattern, std::chrono::seconds timeout) const;
    // Activates the window and types the keys (xdotool key names) one by one.
    void Keys(const std::string& window, const std::vector<std::string>& keys) const;
    // Types a text into the window that has the focus.
    void Type(const std::string& text) const;

private:
    std::string display_;
    pid_t xvfb_ = -1;
    pid_t wm_ = -1;
};

// One run of a program on the session's display: started with the given environment added to
// the test's own, in the working directory.
class ProgramRun {
public:
    ProgramRun(const DesktopSession& session, const std::vector<std::string>& argv,
               const std::map<std::string, std::string>& env, const std::string& cwd);
    ~ProgramRun();  // kills what still runs
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    pid_t Pid() const { return pid_; }
    // Sends a signal and waits for the end; the wait status.
    int SignalAndWait(int signal);
    // Waits for the end up to the timeout; true and the wait status when it ended.
    bool WaitEnd(std::chrono::seconds timeout, int& status);

private:
    pid_t pid_ = -1;
};

// Waits until pred holds, up to the timeout, looking every 50 ms.
template <class Pred> bool WaitFor(Pred pred, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        struct timespec ts {
            0, 50 * 1000 * 1000
        };
        nanosleep(&ts, nullptr);
    }
    return true;
}

}  // namespace qvrec
