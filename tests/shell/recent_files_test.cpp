// The recent-files list: how many entries the settings give, and where they sit on File popups.
#include "command_ids.h"
#include "menu_builder.h"
#include "recent_files.h"
#include "test_support.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct CountCase {
    const char* ini;
    int expected;
};

// Gives entries without a section header, so the text must be appended while [RecentFiles] is
// still the open section. Files(2) yields File1=/data/f1.msf and File2=/data/f2.msf, since arg
// fills both places in the line.
QString Files(int n)
{
    QString text;
    for (int i = 1; i <= n; ++i)
        text += QStringLiteral("File%1=/data/f%1.msf\n").arg(i);
    return text;
}

TEST(RecentFilesTest, ListLengthFromSettings)
{
    const CountCase cases[] = {
        {"[RecentFiles]\nMaxFiles=0\n", 4},
        {"[RecentFiles]\nMaxFiles=-2\n", 4},  // below 1: the 4 entries the open path keeps
        {"[RecentFiles]\n", 4},               // missing MaxFiles
        {"[RecentFiles]\nMaxFiles=12\n", 9},
        {"[RecentFiles]\nMaxFiles=9\n", 9},
        {"[RecentFiles]\nMaxFiles=2\n", 2},
        {"[RecentFiles]\nMaxFiles=abc\n", 4},
        {"[recentfiles]\nmaxfiles=3\n", 3},  // names are case-insensitive
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.ini);
        // Nine files are there in each case, so lengths below 9 come from MaxFiles or its fallback
        // of 4. With MaxFiles=12 the list has 9 entries.
        qvtest::SettingsDir dir(QString::fromLatin1(c.ini) + Files(9));
        EXPECT_EQ(static_cast<int>(qv::RecentFileList(dir.Path().toStdString()).size()),
                  c.expected);
    }
}

TEST(RecentFilesTest, GapEndsTheList)
{
    // File3 is missing, so the list stops after two entries; File4 is not reached, although
    // MaxFiles would leave room for it.
    qvtest::SettingsDir dir(
        "[RecentFiles]\nMaxFiles=9\nFile1=/a.msf\nFile2=/b.msf\nFile4=/d.msf\n");
    EXPECT_EQ(qv::RecentFileList(dir.Path().toStdString()),
              (std::vector<std::string>{"/a.msf", "/b.msf"}));
    qvtest::SettingsDir none("");
    EXPECT_TRUE(qv::RecentFileList(none.Path().toStdString()).empty());
}

// The File popup as a compact string: ids of items, "|" for separators.
QString Layout(QMenu* popup)
{
    QStringList parts;
    // An action whose data holds no number prints as 0, which is how the 0 in the layout of menu
    // 43 comes about.
    for (QAction* a : popup->actions())
        parts << (a->isSeparator() ? QStringLiteral("|") : QString::number(a->data().toInt()));
    return parts.join(QLatin1Char(' '));
}

TEST(RecentFilesTest, PlacedBeforeExitAndFixedItemsStay)
{
    qvtest::App();
    // The recent files go in just before 1199 with one more separator: "1101 | 1199" becomes "1101
    // | 1122 1123 | 1199". The ids around them keep their order.
    struct MenuCase {
        int menuId;
        const char* empty;
        const char* two;
    } cases[] = {
        {40, "1101 | 1199", "1101 | 1122 1123 | 1199"},
        {44, "1101 1104 | 1107 1121 | 1199", "1101 1104 | 1107 1121 | 1122 1123 | 1199"},
        {43, "1101 1102 1105 | 1106 1103 0 1104 | 1107 1121 | 1199",
         "1101 1102 1105 | 1106 1103 0 1104 | 1107 1121 | 1122 1123 | 1199"},
    };
    const std::vector<std::string> two = {"/data/a.msf", "/data/R&D/b.msf"};
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.menuId);
        QWidget owner;
        QMenu* file = qv::BuildMenu(c.menuId, &owner).front();
        // Repeated rebuilds, with and without files, in any order.
        for (int round = 0; round < 3; ++round) {
            // From the second round on, this call has to remove the entries of the round before
            // together with their separator. The double call with two files then checks that a
            // rebuild replaces entries and does not add them again.
            qv::RebuildRecentFilesMenu(file, {}, nullptr);
            EXPECT_EQ(Layout(file), c.empty);
            qv::RebuildRecentFilesMenu(file, two, nullptr);
            qv::RebuildRecentFilesMenu(file, two, nullptr);
            EXPECT_EQ(Layout(file), c.two);
        }
        QList<QAction*> items = file->actions();
        auto entry = std::find_if(items.begin(), items.end(), [](QAction* a) {
            return a->data().toInt() == qv::cmd::RecentFirst + 1;
        });
        // RecentFirst + 1 is the second file, so its text starts with the shortcut digit 2. The
        // '&' in the path is doubled because Qt would otherwise take it as a shortcut mark and not
        // show it.
        ASSERT_NE(entry, items.end());
        EXPECT_EQ((*entry)->text(), QStringLiteral("&2 /data/R&&D/b.msf"));
    }
}

}  // namespace
