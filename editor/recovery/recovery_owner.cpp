// Process identity from /proc: start time and boot id tell a live writer from a reused id.
#include "recovery_owner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

std::string BootId() {
  std::ifstream in("/proc/sys/kernel/random/boot_id");
  std::string id;
  std::getline(in, id);
  return id;
}

// Field 22 of /proc/<pid>/stat (start time after boot); 0 when it cannot be read. The
// command name in field 2 may hold blanks and parentheses, so fields are counted from the
// last ')'.
unsigned long long StartTicks(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 1));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  fields >> ticks;
  return ticks;
}

}  // namespace

RecoveryOwner ThisProcessOwner() {
  static const RecoveryOwner self = [] {
    RecoveryOwner o;
    o.pid = static_cast<long>(::getpid());
    o.startTicks = StartTicks(o.pid);
    o.bootId = BootId();
    return o;
  }();
  return self;
}

bool OwnerIsRunning(const RecoveryOwner& owner) {
  if (owner.pid <= 0) return false;
  const RecoveryOwner self = ThisProcessOwner();
  // A copy from before the last boot has no running writer, whatever its id.
  if (!owner.bootId.empty() && !self.bootId.empty() && owner.bootId != self.bootId) return false;
  if (::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH) return false;
  // Without /proc (another system) the id alone decides.
  const unsigned long long ticks = StartTicks(owner.pid);
  return ticks == 0 || owner.startTicks == 0 || ticks == owner.startTicks;
}

}  // namespace qv
