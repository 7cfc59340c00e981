// The recent-files list of the settings file: [RecentFiles] MaxFiles and File1..File9.
#pragma once

#include <string>
#include <vector>

namespace qv {

// MaxFiles brought into 1..9 (missing, 0 or negative: 4).
int RecentFilesMax(const std::string& settingsPath);

// Moves fileName to place 1; the others move down one place up to the first empty place or
// the place where the same name stood (exact comparison); with a full list place m is
// dropped and places beyond m are left alone.
void UpdateRecentFiles(const std::string& settingsPath, const std::string& fileName);

// The entries File1..File<max> in order, stopping at the first empty one.
std::vector<std::string> RecentFiles(const std::string& settingsPath);

}  // namespace qv
