// Recovery folder: location, naming, and the scan at start.
#include "recovery_folder.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace qv {
namespace {

// Picks the folder for recovery copies, names new ones, and finds those left by ended processes.
// The scan takes a finished copy's owner from its header, and a temporary file's owner from its
// name alone. The folder text must end with a slash, because new names are appended to it
// directly.
constexpr const char* kSuffix = ".qvrecovery";

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// ".<copy>.<pid>-<ticks>.tmp" -> the writer; false when the name is not of that form.
bool TempOwner(const std::string& leaf, RecoveryOwner& owner)
{
    if (leaf.empty() || leaf[0] != '.' || !EndsWith(leaf, ".tmp"))
        return false;
    const std::string stem = leaf.substr(0, leaf.size() - 4);
    const auto dot = stem.rfind('.');
    // The copy's own name holds dots and dashes too, so both marks are sought from the end:
    // ".12-345-1.qvrecovery.12-345.tmp" gives pid 12 and ticks 345.
    const auto dash = stem.rfind('-');
    if (dot == std::string::npos || dash == std::string::npos || dash < dot)
        return false;
    owner.pid = std::atol(stem.c_str() + dot + 1);
    owner.startTicks = std::strtoull(stem.c_str() + dash + 1, nullptr, 10);
    owner.bootId = ThisProcessOwner().bootId;  // a file of an earlier boot is stale either way
    return owner.pid > 0;
}

}  // namespace

std::string RecoveryDirectory()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative or empty value is passed over and HOME is tried next.
    if (state && state[0] == '/')
        return std::string(state) + "/quiravo/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/quiravo/";
    return {};
}

bool MakeRecoveryDirectory(const std::string& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    ::chmod(dir.c_str(), 0700);
    return true;
}

std::string NewRecoveryCopyPath(const std::string& dir)
{
    static std::atomic<int> counter{0};
    const RecoveryOwner self = ThisProcessOwner();
    // Pid and start ticks separate processes; the atomic counter separates copies within one,
    // across threads too.
    return dir + std::to_string(self.pid) + "-" + std::to_string(self.startTicks) + "-" +
           std::to_string(++counter) + kSuffix;
}

std::vector<FoundCopy> OrphanedRecoveryCopies(const std::string& dir)
{
    std::vector<FoundCopy> found;
    std::error_code ec;
    // A folder that is missing or cannot be opened sets ec, so the result is simply empty.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = it->path().filename().string();
        const std::string path = it->path().string();
        RecoveryOwner tempOwner;
        if (TempOwner(leaf, tempOwner)) {
            if (!OwnerIsRunning(tempOwner))
                std::filesystem::remove(it->path(), ec);
            // The loop condition tests the same ec, so a failed removal would otherwise end the
            // scan early.
            ec.clear();
            continue;
        }
        if (leaf[0] == '.' || !EndsWith(leaf, kSuffix))
            continue;
        FoundCopy copy;
        copy.path = path;
        // An unreadable copy is listed whoever wrote it; its time stays 0, sorting it first,
        // unless reading failed after the time line.
        if (!ReadRecoveryHeader(path, copy.header, copy.error)) {
            found.push_back(std::move(copy));
            continue;
        }
        if (OwnerIsRunning(copy.header.owner))
            continue;
        found.push_back(std::move(copy));
    }
    std::sort(found.begin(), found.end(), [](const FoundCopy& a, const FoundCopy& b) {
        // Equal times, which count whole seconds, fall back to the path for a fixed order.
        return a.header.writtenAt != b.header.writtenAt ? a.header.writtenAt < b.header.writtenAt
                                                        : a.path < b.path;
    });
    return found;
}

}  // namespace qv
