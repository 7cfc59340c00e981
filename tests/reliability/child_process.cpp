// Forked children for the fault injection tests.
#include "child_process.h"

#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qvr {

ChildResult RunInChild(const std::function<int()>& body)
{
    ChildResult r;
    const pid_t pid = fork();
    if (pid < 0)
        return r;
    if (pid == 0)
        _exit(body());  // _exit: the child must not run the parent's exit handlers
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
    }
    r.maxRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        r.exited = true;
        r.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        r.code = WTERMSIG(status);
    }
    return r;
}

bool NobodyIds(unsigned& uid, unsigned& gid)
{
    const passwd* pw = getpwnam("nobody");
    if (!pw)
        return false;
    uid = pw->pw_uid;
    gid = pw->pw_gid;
    return true;
}

}  // namespace qvr
