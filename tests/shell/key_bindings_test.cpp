// The [Keys] section of a settings file as the frame reads it: which command each key runs,
// what is left out and why, and the key texts the menus then show.
#include "command_ids.h"
#include "key_bindings.h"
#include "menu_tables.h"
#include "test_support.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace cmd = qv::cmd;

// The command a key runs under the bindings, 0 for none.
int CommandOf(const qv::KeyBindings& b, const char* key)
{
    // Portable text keeps the key names in the tests independent of language and platform.
    const QKeySequence wanted(QString::fromLatin1(key), QKeySequence::PortableText);
    int found = 0, count = 0;
    for (const qv::KeyBinding& k : b.keys)
        if (k.key == wanted) {
            found = k.command;
            ++count;
        }
    // The loop goes through the whole list instead of stopping at the first match, so that a key
    // left on two commands is reported here.
    EXPECT_LE(count, 1) << key << " is bound more than once";
    return found;
}

// Writes the text to the same file each time. Truncating it keeps entries of an earlier case out
// of the next one, and closing it before the read makes sure the buffered text is on disk.
qv::KeyBindings Read(const QTemporaryDir& dir, const std::string& text)
{
    const QString path = dir.filePath(QStringLiteral("quiravo.ini"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.c_str());
    f.close();
    return qv::ReadKeyBindings(path.toStdString());
}

TEST(KeyBindings, SectionChangesTheTableWhereItSpeaks)
{
    qvtest::App();
    QTemporaryDir dir;
    // Each case lists untouched keys beside changed ones. In the last case the three entries left
    // out are the unknown SaveEverything, the unreadable Ctrl+Frob, and the Ctrl+W of SelectAll,
    // which Close has already taken further up. Ctrl+E keeps AddFuncs from the table, since the
    // entry that named it was dropped.
    const struct {
        const char* what;
        std::string settings;
        bool fromSettings;
        std::vector<std::pair<const char*, int>> keys;  // key and the command it runs (0: none)
        int unused;                                     // entries left out
    } cases[] = {
        {"no section: the table",
         "[EditWindow]\nUndoLevels=5\n",
         false,
         {{"Ctrl+S", cmd::SaveAs},
          {"Ctrl+A", cmd::Add},
          {"Ctrl+W", cmd::Preferences},
          {"Ctrl+Z", 0},
          {"Alt+Backspace", cmd::Undo}},
         0},
        {"a key given to another command leaves its old one",
         "[Keys]\nSave=Ctrl+S\n",
         true,
         {{"Ctrl+S", cmd::Save}, {"Ctrl+A", cmd::Add}, {"Ctrl+O", cmd::Open}},
         0},
        {"a named command has exactly its listed keys",
         "[Keys]\nRedo=Ctrl+Shift+Z\n",
         true,
         {{"Ctrl+Shift+Z", cmd::Redo}, {"Ctrl+Y", 0}, {"Shift+Alt+Backspace", 0}},
         0},
        {"an empty value takes the keys away",
         "[Keys]\nAdd=\n",
         true,
         {{"Ctrl+A", 0}, {"Ctrl+S", cmd::SaveAs}},
         0},
        {"several keys, ';' after '+' is the key, names in any case",
         "[Keys]\nundo=Ctrl+Z; Alt+Backspace\nPREFERENCES=Ctrl+;; Ctrl+,\n",
         true,
         {{"Ctrl+Z", cmd::Undo},
          {"Alt+Backspace", cmd::Undo},
          {"Ctrl+;", cmd::Preferences},
          {"Ctrl+,", cmd::Preferences},
          {"Ctrl+W", 0}},
         0},
        {"unknown names, unreadable keys and keys given twice are left out",
         "[Keys]\nSaveEverything=Ctrl+E\nSave=Ctrl+Frob\nClose=Ctrl+W\nSelectAll=Ctrl+W\n",
         true,
         {{"Ctrl+E", cmd::AddFuncs}, {"Ctrl+W", cmd::Close}},
         3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qv::KeyBindings b = Read(dir, c.settings);
        EXPECT_EQ(b.fromSettings, c.fromSettings);
        for (const auto& [key, command] : c.keys)
            EXPECT_EQ(CommandOf(b, key), command) << key;
        // An entry that was dropped must also be counted, so a wrong line in the settings does not
        // vanish without trace.
        EXPECT_EQ(b.unused.size(), c.unused) << b.unused.join(QStringLiteral("; ")).toStdString();
    }
}

TEST(KeyBindings, MenusShowEachItemsFirstKey)
{
    qvtest::App();
    QTemporaryDir dir;
    // Close takes Ctrl+W from Preferences, so one setting changes two menu items: Close gains a
    // key text and Preferences loses its own. Undo has two keys and shows the first one listed,
    // Ctrl+Z.
    const qv::KeyBindings b = Read(dir, "[Keys]\nUndo=Ctrl+Z; Alt+Backspace\nClose=Ctrl+W\n");
    QMenu menu;
    const struct {
        int command;
        const char* text;   // as the table has it
        const char* shown;  // after the bindings
    } items[] = {
        {cmd::Undo, "&Undo\tAlt+Bksp", "&Undo\tCtrl+Z"},
        {cmd::Close, "&Close", "&Close\tCtrl+W"},
        {cmd::Preferences, "&Preferences...\tCtrl+W", "&Preferences..."},
        {cmd::Open, "&Open...\tCtrl+O", "&Open...\tCtrl+O"},
    };
    QMenu* sub = menu.addMenu(QStringLiteral("&Edit"));
    // The command id in the action's data is what ties an item to its bindings; the table's key
    // text follows the tab. The items sit in a submenu while the outer menu is passed on, so
    // popups below it must be reached too.
    for (const auto& i : items)
        sub->addAction(QString::fromLatin1(i.text))->setData(i.command);
    qv::ShowKeysInMenu(&menu, b);
    const QList<QAction*> actions = sub->actions();
    // Actions come back in the order they were added, which lets the index pair each one with its
    // row in items.
    for (qsizetype k = 0; k < actions.size(); ++k)
        EXPECT_EQ(actions[k]->text().toStdString(), items[k].shown);
}

TEST(KeyBindings, ValueSplitting)
{
    // In "Ctrl+;;F5" the first ';' follows a '+' and is the key itself, the second separates,
    // which gives "Ctrl+;" and "F5". In ";;" no '+' comes before, so both separate and the empty
    // pieces are dropped. Spaces around a key are trimmed.
    const struct {
        const char* value;
        QStringList keys;
    } cases[] = {
        {"", {}},
        {"Ctrl+S", {"Ctrl+S"}},
        {" Ctrl+Z ;Alt+Backspace ", {"Ctrl+Z", "Alt+Backspace"}},
        {"Ctrl+;", {"Ctrl+;"}},
        {"Ctrl+;;F5", {"Ctrl+;", "F5"}},
        {";;", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::SplitKeyList(QString::fromLatin1(c.value)), c.keys) << c.value;
}

}  // namespace
