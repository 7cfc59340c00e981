// The folder of recovery copies: where it is, new names in it, and the copies no running
// process owns (the ones to offer at start).
#pragma once

#include <string>
#include <vector>

#include "recovery_copy.h"

namespace qv {

// $XDG_STATE_HOME/quiravo/ when that variable holds an absolute path, else
// ~/.local/state/quiravo/ (with the trailing slash). Empty when neither can be found.
std::string RecoveryDirectory();
// Makes the folder (and its parents) readable by the user only; false with a reason.
bool MakeRecoveryDirectory(const std::string& dir, std::string& error);
// A name in dir that no other copy of any process uses.
std::string NewRecoveryCopyPath(const std::string& dir);

struct FoundCopy {
    std::string path;
    RecoveryHeader header;
    std::string error;  // set when the file is in the folder but cannot be read as a copy
};

// The copies in dir whose writer no longer runs, oldest first; copies of running processes
// (another instance, or this one) are left out and left alone. Temporary files of writers that
// no longer run are removed (they are never a complete copy).
std::vector<FoundCopy> OrphanedRecoveryCopies(const std::string& dir);

}  // namespace qv
