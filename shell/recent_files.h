// The numbered list of recently opened files on the File popups: reading it from the settings
// file and placing it directly before "Exit".
#pragma once

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace qv {

// Length of the list from the "MaxFiles" value: empty, 0 or negative gives 4, above 9 gives 9.
int RecentFileCount(const std::string& maxFilesValue);

// "File1".."FileN" of section "RecentFiles", up to the first empty value.
std::vector<std::string> RecentFileList(const std::string& settingsPath);

// The path stored for entry n (1..9), empty when there is none.
std::string RecentFile(const std::string& settingsPath, int n);

// Puts the list into a File popup: before its Exit item there is exactly one separator when
// the list is empty, otherwise a separator, the entries (command 1121 + n, text "&n path") and
// another separator. Other items never move. newAction wires each created entry.
void RebuildRecentFilesMenu(QMenu* filePopup, const std::vector<std::string>& files,
                            const std::function<void(QAction*)>& newAction);

}  // namespace qv
