// Process identity from /proc: start time and boot id tell a live writer from a reused id.
#include "recovery_owner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

std::string BootId()
{
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
}

struct ProcStat {
    bool read = false;
    char state = '?';
    unsigned long long startTicks = 0;
};

// Fields 3 (state) and 22 (start time after boot) of /proc/<pid>/stat. The command name in
// field 2 may hold blanks and parentheses, so fields are counted from the last ')'.
ProcStat ReadProcStat(long pid)
{
    ProcStat s;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return s;
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return s;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    fields >> s.state;
    for (int i = 4; i < 22 && fields >> field; ++i) {
    }
    fields >> s.startTicks;
    s.read = static_cast<bool>(fields);
    return s;
}

}  // namespace

RecoveryOwner ThisProcessOwner()
{
    static const RecoveryOwner self = [] {
        RecoveryOwner o;
        o.pid = static_cast<long>(::getpid());
        o.startTicks = ReadProcStat(o.pid).startTicks;
        o.bootId = BootId();
        return o;
    }();
    return self;
}

bool OwnerIsRunning(const RecoveryOwner& owner)
{
    if (owner.pid <= 0)
        return false;
    const RecoveryOwner self = ThisProcessOwner();
    // A copy from before the last boot has no running writer, whatever its id.
    if (!owner.bootId.empty() && !self.bootId.empty() && owner.bootId != self.bootId)
        return false;
    if (::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH)
        return false;
    // Without /proc (another system) the id alone decides. A process that has ended but not yet
    // been collected by its parent (a zombie) writes nothing any more.
    const ProcStat s = ReadProcStat(owner.pid);
    if (!s.read)
        return !std::ifstream("/proc/self/stat");  // gone since, or no /proc
    if (s.state == 'Z' || s.state == 'X' || s.state == 'x')
        return false;
    return owner.startTicks == 0 || s.startTicks == owner.startTicks;
}

}  // namespace qv
