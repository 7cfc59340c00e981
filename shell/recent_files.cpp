// Recent-files list: settings rules and the File popup layout around "Exit".
#include "recent_files.h"

#include "command_ids.h"
#include "numbers.h"
#include "settings.h"

#include <QAction>
#include <QMenu>

namespace qv {

// Reads the numbered recent files from the settings and rebuilds their entries in a File popup.
// RecentFileList asks RecentFileCount for the limit and RecentFile for each path;
// RebuildRecentFilesMenu takes the resulting list. Created entries carry a property by which the
// next rebuild finds and replaces them.
int RecentFileCount(const std::string& maxFilesValue)
{
    long n = TextToNumber(maxFilesValue.c_str(), nullptr);
    if (n < 1)  // as the open path, which keeps 4 entries then
        return 4;
    if (n > 9)
        return 9;
    return static_cast<int>(n);
}

std::string RecentFile(const std::string& settingsPath, int n)
{
    // Numbers outside 1..9 give an empty path without reading the settings.
    if (n < 1 || n > 9)
        return {};
    std::string key = "File" + std::to_string(n);
    return ReadSetting("RecentFiles", key.c_str(), settingsPath.c_str()).str();
}

std::vector<std::string> RecentFileList(const std::string& settingsPath)
{
    int count = RecentFileCount(ReadSetting("RecentFiles", "MaxFiles", settingsPath.c_str()).str());
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        std::string path = RecentFile(settingsPath, i);
        // A gap ends the list: with File1 and File3 set but File2 empty, only File1 is returned.
        if (path.empty())
            break;
        files.push_back(std::move(path));
    }
    return files;
}

void RebuildRecentFilesMenu(QMenu* filePopup, const std::vector<std::string>& files,
                            const std::function<void(QAction*)>& newAction)
{
    if (!filePopup)
        return;
    QAction* exitItem = nullptr;
    // actions() returns a copy of the list, so removing entries does not disturb the loop.
    for (QAction* a : filePopup->actions()) {
        if (a->property("qvRecentFile").toBool()) {
            filePopup->removeAction(a);
            // Deletion waits for the event loop, in case this action's own signal is still being
            // handled.
            a->deleteLater();
        } else if (a->data().toInt() == cmd::Exit && !a->isSeparator()) {
            exitItem = a;
        }
    }
    // Without an Exit item the old entries are gone and no new ones are added.
    if (!exitItem)
        return;

    // The separators right before Exit are the list's place; keep one, add the list after it.
    QList<QAction*> items = filePopup->actions();
    qsizetype exitAt = items.indexOf(exitItem);
    qsizetype first = exitAt;
    while (first > 0 && items[first - 1]->isSeparator())
        --first;
    // With Save, separator, separator, Exit at 0 to 3, exitAt is 3 and first is 1; the separator
    // at 2 goes and the one at 1 stays. Removing the old entries is what brought their two
    // separators together.
    for (qsizetype i = first + 1; i < exitAt; ++i) {
        filePopup->removeAction(items[i]);
        items[i]->deleteLater();
    }
    if (first == exitAt)
        filePopup->insertSeparator(exitItem);
    if (files.empty())
        return;
    for (size_t i = 0; i < files.size(); ++i) {
        int n = static_cast<int>(i) + 1;
        QString path = QString::fromStdString(files[i]);
        path.replace(QLatin1Char('&'), QLatin1String("&&"));  // a path's "&" is no mnemonic
        // The path is filled in last, so a "%1" inside it is not taken for a placeholder.
        auto* item = new QAction(QStringLiteral("&%1 %2").arg(n).arg(path), filePopup);
        item->setData(cmd::RecentFirst - 1 + n);
        item->setProperty("qvRecentFile", true);  // the entries the next rebuild replaces
        // Inserting each entry directly before Exit keeps them in ascending order.
        filePopup->insertAction(exitItem, item);
        if (newAction)
            newAction(item);
    }
    filePopup->insertSeparator(exitItem);
}

}  // namespace qv
