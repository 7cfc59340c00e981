// Recent-files list: reading the bounded count and moving a name to the top.
#include "recent_file_list.h"

#include "settings.h"

#include <cstdlib>

namespace qv {

namespace {
// Keeps the list as numbered settings entries, with place 1 the newest. Every call reads the
// settings again, so nothing is cached between calls.
constexpr const char* Section = "RecentFiles";

std::string FileKey(int i)
{
    return "File" + std::to_string(i);
}

std::string Read(const std::string& path, int i)
{
    return ReadSetting(Section, FileKey(i).c_str(), path.c_str()).c_str();
}
}  // namespace

int RecentFilesMax(const std::string& settingsPath)
{
    const std::string v = ReadSetting(Section, "MaxFiles", settingsPath.c_str()).c_str();
    const int m = std::atoi(v.c_str());
    // Text that is not a number also gives 0 from atoi and so 4, while 12 becomes 9.
    if (m < 1)
        return 4;
    return m > 9 ? 9 : m;
}

void UpdateRecentFiles(const std::string& settingsPath, const std::string& fileName)
{
    const int m = RecentFilesMax(settingsPath);
    std::string current = Read(settingsPath, 1);
    // Current holds the name pushed out of place i. With A, B, C and a maximum of 4, opening C
    // writes A to place 2 and B to place 3, then stops at the old C.
    for (int i = 1; i <= m - 1; ++i) {
        if (current.empty() || current == fileName)
            break;
        // Read before the write below overwrites that place.
        std::string next = Read(settingsPath, i + 1);
        WriteSetting(current.c_str(), Section, FileKey(i + 1).c_str(), settingsPath.c_str());
        current = std::move(next);
    }
    WriteSetting(fileName.c_str(), Section, FileKey(1).c_str(), settingsPath.c_str());
}

std::vector<std::string> RecentFiles(const std::string& settingsPath)
{
    std::vector<std::string> out;
    const int m = RecentFilesMax(settingsPath);
    for (int i = 1; i <= m; ++i) {
        std::string v = Read(settingsPath, i);
        if (v.empty())
            break;
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace qv
