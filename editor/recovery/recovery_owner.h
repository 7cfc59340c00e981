// RecoveryOwner: which running process wrote a recovery copy, and whether it still runs.
#pragma once

#include <string>

namespace qv {

// A process named so that a reused process id is not taken for the writer: the id, the
// process's start time (clock ticks since boot) and the boot's id.
struct RecoveryOwner {
    long pid = 0;
    unsigned long long startTicks = 0;
    std::string bootId;
};

// The calling process.
RecoveryOwner ThisProcessOwner();
// True when owner is a process that is running now (this one included).
bool OwnerIsRunning(const RecoveryOwner& owner);

}  // namespace qv
