// The command tables against the menus of the real frame: every item of every menu has a row
// for the window kind that shows it, and every item's state, as the frame prepares the menu
// for a real editor window, is the one the program has always given.
#include "alignment_doc.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "frame_window.h"
#include "menu_state.h"
#include "menu_tables.h"
#include "source_view.h"
#include "test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using namespace qv;

std::vector<int> ItemIds(int menuId)
{
    std::vector<int> ids;
    for (const MenuEntry& e : MenuTable(menuId))
        if (e.kind == MenuEntry::Item)
            ids.push_back(e.id);
    return ids;
}

TEST(CommandTables, EveryMenuItemHasARowOfItsWindowKind)
{
    for (int id : ItemIds(menu::Frame))
        EXPECT_NE(FrameWindow::FindCommand(id), nullptr) << "frame menu " << id;
    std::vector<int> editorIds = ItemIds(menu::Editor);
    for (int id : ItemIds(menu::NamePopup))
        editorIds.push_back(id);
    for (const ToolButtonEntry& b : ToolbarButtons(ToolbarSet::Editor))
        if (b.command)
            editorIds.push_back(b.command);
    for (const AcceleratorEntry& a : AcceleratorTable())
        editorIds.push_back(a.command);
    for (int id : editorIds) {
        const EditorCommand* row = EditorCommands::Find(id);
        ASSERT_NE(row, nullptr) << "editor command " << id;
        // A command the editor leaves to the frame is one the frame carries out.
        if (row->byFrame) {
            EXPECT_NE(FrameWindow::FindCommand(id), nullptr) << id;
        }
    }
    // The source view carries out its own items; the others are the frame's.
    for (int id : ItemIds(menu::SourceView))
        EXPECT_TRUE(SourceView::FindCommand(id) || FrameWindow::FindCommand(id)) << id;
    for (const ToolButtonEntry& b : ToolbarButtons(ToolbarSet::SourceView))
        EXPECT_TRUE(!b.command || SourceView::FindCommand(b.command) ||
                    FrameWindow::FindCommand(b.command))
            << b.command;
    // Each id has one row, and the frame's families do not overlap.
    std::set<int> seen;
    for (const EditorCommand& row : EditorCommands::Rows())
        EXPECT_TRUE(seen.insert(row.id).second) << "editor row twice: " << row.id;
    for (const FrameCommand& row : FrameWindow::CommandTable())
        for (int i = 0; i < row.count; ++i)
            ASSERT_EQ(FrameWindow::FindCommand(row.id + i), &row) << row.id + i;
    // The families' ends are where the menus put their entries.
    EXPECT_NE(FrameWindow::FindCommand(cmd::RecentFirst - 1),
              FrameWindow::FindCommand(cmd::RecentFirst));
    EXPECT_NE(FrameWindow::FindCommand(cmd::RecentLast), nullptr);
    EXPECT_EQ(FrameWindow::FindCommand(cmd::RecentLast + 1), nullptr);
    EXPECT_EQ(FrameWindow::FindCommand(cmd::Add), nullptr);
}

// The enablement the editor's menu has always had, stated on its own: the frame's commands
// are always offered, the document decides its commands, a few need nothing, the rest need
// rows.
bool ExpectedEnabled(int id, const AlignmentDoc& doc, bool clipboardText)
{
    static const std::set<int> frameCommands = {
        cmd::Open,         cmd::PrintSetup, cmd::Tile,       cmd::Cascade,    cmd::Exit,
        cmd::HelpContents, cmd::About,      cmd::HelpSearch, cmd::HelpOnHelp, cmd::Overview};
    static const std::set<int> documentCommands = {
        cmd::Undo, cmd::Cut, cmd::Paste, cmd::Del, cmd::Redo, cmd::MarkSeq, cmd::MarkAll,
        cmd::UnmarkAll, cmd::InvertMark, cmd::DeleteMarked, cmd::GroupOper, cmd::AddEmptySeq,
        cmd::RemoveGaps, cmd::AddGapsToEnd, cmd::RemoveUnknown, cmd::ToUpperCase,
        cmd::ReplaceUnknown, cmd::MoveUp, cmd::MoveDown, cmd::MoveTop, cmd::MoveBottom,
        cmd::PopupMarkSeq, cmd::PopupEditName,
        // the curation commands
        cmd::DeleteGapsInSelection, cmd::SlideLeft, cmd::SlideRight, cmd::RealignSelection,
        cmd::CopyFasta, cmd::RemoveGapColumns, cmd::RemoveGappyColumns, cmd::RemoveRedundant,
        cmd::SortByName, cmd::SortByLength, cmd::SortByIdentity};
    static const std::set<int> always = {cmd::Add, cmd::Close, cmd::Font, cmd::PrintFont,
                                         cmd::Preferences};
    if (frameCommands.count(id) || always.count(id) ||
        (id >= cmd::RecentFirst && id <= cmd::RecentLast) || id >= cmd::WindowListFirst)
        return true;
    if (documentCommands.count(id))
        return qv::StateOf(doc, id, clipboardText).enabled;
    return doc.HasRows();
}

class CommandTablesFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        settings = std::make_unique<qvtest::SettingsDir>(
            QStringLiteral("[RecentFiles]\nFile1=/data/first.msf\nFile2=/data/second.msf\n"));
        frame = std::make_unique<FrameWindow>(settings->Path(), QStringLiteral("Welcome"));
        frame->resize(1000, 700);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (EditWindow* w = EditWindowOf(sub))
                w->Doc().TakeSavedSnapshot();
        frame.reset();
        EditorCommands::Clear();
    }

    // Prepares every popup of the menu shown now, as opening it does, and hands each item on.
    void WalkMenu(const std::function<void(QAction*)>& item)
    {
        std::function<void(QMenu*)> walk = [&](QMenu* popup) {
            for (QAction* a : popup->actions()) {
                if (a->menu())
                    walk(a->menu());
                else if (!a->isSeparator())
                    item(a);
            }
        };
        for (QMenu* popup : frame->Popups(frame->CurrentMenuId())) {
            frame->PrepareMenu(popup);
            walk(popup);
        }
    }

    std::unique_ptr<qvtest::SettingsDir> settings;
    std::unique_ptr<FrameWindow> frame;
};

TEST_F(CommandTablesFrame, FrameMenuOffersEverything)
{
    int items = 0;
    WalkMenu([&](QAction* a) {
        ++items;
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        EXPECT_NE(FrameWindow::FindCommand(a->data().toInt()), nullptr) << a->text().toStdString();
    });
    EXPECT_GT(items, 2);  // Open, the recent files, Exit and Help
}

TEST_F(CommandTablesFrame, EditorMenuStatesAreTheRulesOfOld)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void(EditWindow&)> prepare;
        bool clipboardText;
    };
    const std::vector<Case> cases = {
        {"no rows", {}, [](EditWindow&) {}, false},
        {"fresh rows", {"ACDEFG", "ACD", "AC"}, [](EditWindow&) {}, false},
        {"selection, mark, swap, clipboard text",
         {"ACDEFG", "ACD", "AC"},
         [](EditWindow& w) {
             Mods shift;
             shift.shift = true;
             w.Doc().MoveCursor(2, 1, shift);
             w.Doc().SwapRows(1, 2);
             w.Doc().SetMarked(0, true);
         },
         true},
        {"group mode",
         {"ACDEFG", "ACD", "AC"},
         [](EditWindow& w) {
             w.Doc().SetMarked(0, true);
             w.Doc().SetMarked(1, true);
             w.HandleCommand(cmd::GroupOper);
         },
         false},
        {"differences view, one row",
         {"ACDEFG"},
         [](EditWindow& w) { w.HandleCommand(cmd::ViewDiff); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList()) {
            EditWindowOf(sub)->Doc().TakeSavedSnapshot();
            delete sub;
        }
        QApplication::processEvents();
        if (c.clipboardText)
            QGuiApplication::clipboard()->setText(QStringLiteral("ACD"));
        else
            QGuiApplication::clipboard()->clear();
        std::vector<std::string> names;
        for (size_t i = 0; i < c.rows.size(); ++i)
            names.push_back("seq" + std::to_string(i + 1));
        QMdiSubWindow* sub =
            c.rows.empty() ? CreateEditWindow(std::make_unique<AlignmentDoc>(), frame->MdiArea())
                           : CreateEditWindow(c.rows, names, "x.msf", frame->MdiArea());
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        EditWindow& w = *EditWindowOf(sub);
        c.prepare(w);
        ASSERT_EQ(frame->CurrentMenuId(), menu::Editor);
        const AlignmentDoc& d = w.Doc();
        int items = 0;
        WalkMenu([&](QAction* a) {
            const int id = a->data().toInt();
            const std::string what = a->text().toStdString();
            ASSERT_NE(EditorCommands::Find(id) != nullptr ||
                          FrameWindow::FindCommand(id) != nullptr,
                      false)
                << what;
            EXPECT_EQ(a->isEnabled(), ExpectedEnabled(id, d, c.clipboardText)) << what;
            // The document's check marks (Mark Seq on a marked row, Group Oper in group mode).
            const bool checked = qv::StateOf(d, id, c.clipboardText).checked;
            if (FrameWindow::FindCommand(id) == nullptr) {
                EXPECT_EQ(a->isCheckable() && a->isChecked(), checked) << what;
            }
            ++items;
        });
        EXPECT_GT(items, 40);  // every popup of the editor's menu was walked
        // The name popup: Undo and Move Seq as the document allows them, the rest offered.
        if (d.HasRows()) {
            std::unique_ptr<QMenu> popup(w.BuildNamePopup(nullptr));
            std::function<void(QMenu*)> walk = [&](QMenu* m) {
                for (QAction* a : m->actions()) {
                    if (a->menu()) {
                        walk(a->menu());
                        continue;
                    }
                    if (a->isSeparator())
                        continue;
                    const int id = a->data().toInt();
                    ASSERT_NE(EditorCommands::Find(id), nullptr) << id;
                    const bool docDecides =
                        id == cmd::Undo || (id >= cmd::MoveUp && id <= cmd::MoveBottom);
                    EXPECT_EQ(a->isEnabled(), docDecides ? qv::StateOf(d, id, false).enabled : true)
                        << a->text().toStdString();
                }
            };
            walk(popup.get());
        }
    }
}

}  // namespace
