// Runs a piece of a test in a forked child, so that limits, a changed user or a crash stay
// out of the test program. The child's result is its exit code.
#pragma once

#include <functional>
#include <string>

namespace qvr {

struct ChildResult {
    bool exited = false;  // ended through exit(); otherwise killed by signal
    int code = -1;        // exit code, or the signal number
    long maxRssKb = 0;    // the child's peak resident memory
};

// Forks, runs body in the child and exits with its return value (a crash ends the child).
ChildResult RunInChild(const std::function<int()>& body);

// The uid and gid of user nobody, or -1 when the system has none.
bool NobodyIds(unsigned& uid, unsigned& gid);

}  // namespace qvr
