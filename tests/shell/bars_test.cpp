// Status bar help texts for menu items and toolbar buttons, the two status modes, toolbar
// button states, and F1 on a highlighted menu item.
#include "command_ids.h"
#include "frame_status_bar.h"
#include "frame_window.h"
#include "help_window.h"
#include "test_support.h"
#include "tool_bar_sets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

namespace cmd = qv::cmd;

// Drives a real FrameWindow through its menus, toolbar buttons and status calls, and reads the
// outcome back from the status bar, the button states, the splash and the help window. SetUp
// builds a fresh frame for each test. Tests that need the editor's menu or buttons call AddEditor
// first, because Highlight picks its popup out of whichever menu is current. Highlight leaves that
// popup open, and TearDown closes whatever a test leaves behind.
class BarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        settings = std::make_unique<qvtest::SettingsDir>("");
        frame = std::make_unique<qv::FrameWindow>(settings->Path(),
                                                  QStringLiteral("Welcome to Quiravo"));
        frame->show();
        // Let the show events run, so a test starts with a frame that is already on screen.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Popups can be nested, so the active one is closed again and again until none is left.
        while (QWidget* open = QApplication::activePopupWidget())
            open->close();
        // The help window is reached through a free function and not through the frame, so it is
        // closed separately; a page opened by one test must not be found by the next.
        if (auto* help = qv::TheHelpWindowIfAny())
            help->close();
        frame.reset();
    }
    qvtest::TestChild* AddEditor()
    {
        auto* child = new qvtest::TestChild(qv::menu::Editor, qv::ToolbarSet::Editor);
        // The MDI area takes ownership of the subwindow and the child in it, which is why a bare
        // new is enough above.
        QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(child);
        sub->show();
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return child;
    }
    // Highlights the item of a popup of the current menu (index path: popup, then item id or
    // the submenu's title).
    QAction* Highlight(int popupIndex, int id, const QString& submenu = {})
    {
        // The index counts within the menu shown now, so the same number can mean another popup
        // once an editor is active.
        QMenu* popup = frame->Popups(frame->CurrentMenuId())[popupIndex];
        popup->popup(frame->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        for (QAction* a : popup->actions()) {
            // With a submenu title the id is ignored and the text must match exactly, ampersand
            // included. Without one, separators are left out so that they cannot match an id of 0.
            bool match = submenu.isEmpty() ? (!a->isSeparator() && a->data().toInt() == id)
                                           : (a->menu() && a->text() == submenu);
            if (match) {
                // Making the action active has the effect of a highlight by mouse or keyboard. The
                // popup stays open for the caller to check and close.
                popup->setActiveAction(a);
                return a;
            }
        }
        return nullptr;
    }

    std::unique_ptr<qvtest::SettingsDir> settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(BarsTest, WelcomeTextFirst)
{
    EXPECT_TRUE(frame->Status()->IsSimple());
    EXPECT_EQ(frame->Status()->SimpleText(), QStringLiteral("Welcome to Quiravo"));
}

TEST_F(BarsTest, HighlightedMenuItemShowsItsHelpText)
{
    // The popup indexes below, up to 6, belong to the editor's menu, so an editor must be active.
    AddEditor();
    struct Case {
        int popup;
        int id;
        const char* submenu;
        const char* text;
    } cases[] = {
        {0, cmd::Open, nullptr, "Open file with protein sequences"},
        {0, cmd::PrintSetup, nullptr, "Setup pinter and it's characteristics"},
        {0, cmd::Exit, nullptr, "Exit this program"},
        {0, 0, "Save as pict&ure", ""},  // a submenu has no help text
        {1, cmd::Del, nullptr, "Del block of data"},
        {3, cmd::ShowConservation, nullptr,
         "Show the conservation of every column under the alignment"},
        {5, cmd::Tile, nullptr, ""},  // Tile and Cascade have no text
        {5, cmd::Cascade, nullptr, ""},
        {6, cmd::About, nullptr, "About this program"},
        {3, cmd::ZoomOut, nullptr,
         "Zoom out: smaller cells, down to one pixel per residue and per row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The marker text makes the empty cases meaningful: an empty line afterwards proves that
        // the highlight cleared it.
        frame->Status()->SetSimpleText(QStringLiteral("before"));
        ASSERT_NE(Highlight(c.popup, c.id, c.submenu ? QString::fromLatin1(c.submenu) : QString()),
                  nullptr);
        EXPECT_TRUE(frame->Status()->IsSimple());
        EXPECT_EQ(frame->Status()->SimpleText(), QString::fromLatin1(c.text));
        while (QWidget* open = QApplication::activePopupWidget())
            open->close();
    }
}

TEST_F(BarsTest, MenuHighlightEndsTheSplash)
{
    // The long duration keeps the splash from running out by itself, so its end must come from the
    // highlight.
    frame->ShowSplash(60000);
    ASSERT_NE(frame->Splash(), nullptr);
    Highlight(0, cmd::Open);
    EXPECT_EQ(frame->Splash(), nullptr);
}

TEST_F(BarsTest, SplashLeavesAfterItsDuration)
{
    frame->ShowSplash(60000);
    ASSERT_NE(frame->Splash(), nullptr);
    EXPECT_TRUE(frame->Splash()->isVisible());
    // A second call with 0 makes the splash due at once, yet it still exists until events are
    // processed.
    frame->ShowSplash(0);
    // A QPointer turns null when its widget is destroyed, so the loop can watch for the deletion
    // without a dangling pointer.
    QPointer<QWidget> splash = frame->Splash();
    ASSERT_FALSE(splash.isNull());
    for (int i = 0; i < 5 && splash; ++i) {
        QApplication::processEvents();
        // Without a running event loop, processEvents does not carry out deleteLater, so the
        // pending deletions are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(frame->Splash(), nullptr);
}

TEST_F(BarsTest, ClosingAMenuGivesBackTheEditorsStatusLine)
{
    frame->SetStatusParts({100, 200, -1});
    frame->SetStatusPartText(0, QStringLiteral("Seq 1"));
    Highlight(0, cmd::Open);
    EXPECT_TRUE(frame->Status()->IsSimple());
    while (QWidget* open = QApplication::activePopupWidget())
        open->close();
    // The highlight switched to the simple text without discarding the parts, so closing the menu
    // brings back part 0 with its old text.
    EXPECT_FALSE(frame->Status()->IsSimple());
    EXPECT_EQ(frame->Status()->PartText(0), QStringLiteral("Seq 1"));
}

TEST_F(BarsTest, HoveredAndPressedButtonsShowTheirHelpText)
{
    AddEditor();
    struct Case {
        int id;
        const char* text;
    } cases[] = {{cmd::Add, "Add sequences from file"},
                 {cmd::ViewDiff, "View Differences"},
                 {cmd::HelpContents, "Contents of help"}};
    for (const Case& c : cases) {
        frame->SetStatusSimpleText(QString());
        QAction* button = frame->ToolBarButtons()->Button(c.id);
        ASSERT_NE(button, nullptr);
        // This emits the hover signal directly, without moving a mouse.
        button->hover();
        EXPECT_EQ(frame->Status()->SimpleText(), QString::fromLatin1(c.text));
        // Cleared again, so that the press has to set the text itself and cannot pass on what the
        // hover left.
        frame->SetStatusSimpleText(QString());
        auto* widget = frame->findChild<QAbstractButton*>(QStringLiteral("ToolButton%1").arg(c.id));
        ASSERT_NE(widget, nullptr);
        // The text is checked while the button is still down, because the release completes the
        // click.
        QTest::mousePress(widget, Qt::LeftButton);
        EXPECT_EQ(frame->Status()->SimpleText(), QString::fromLatin1(c.text));
        QTest::mouseRelease(widget, Qt::LeftButton);
    }
}

TEST_F(BarsTest, StatusModes)
{
    // The values are right edges, not widths: part 1 runs from 120 to 300 and so is 180 wide. The
    // last part, given as -1, reports -1 as its width.
    frame->SetStatusParts({120, 300, -1});
    frame->SetStatusPartText(1, QStringLiteral("Pos 5"));
    EXPECT_FALSE(frame->Status()->IsSimple());
    EXPECT_EQ(frame->Status()->PartCount(), 3);
    EXPECT_EQ(frame->Status()->PartWidth(0), 120);
    EXPECT_EQ(frame->Status()->PartWidth(1), 180);
    EXPECT_EQ(frame->Status()->PartWidth(2), -1);
    EXPECT_EQ(frame->Status()->PartText(1), QStringLiteral("Pos 5"));
    frame->ShowStatusString(7045);
    EXPECT_TRUE(frame->Status()->IsSimple());
    EXPECT_EQ(frame->Status()->SimpleText(), QStringLiteral("Loading... Please wait..."));
    // An id without a string gives an empty line; the loading text does not stay.
    frame->ShowStatusString(9999);
    EXPECT_EQ(frame->Status()->SimpleText(), QString());
    frame->SetStatusParts({50});
    EXPECT_EQ(frame->Status()->PartCount(), 1);
}

TEST_F(BarsTest, ButtonStatesResetWhenASetIsShown)
{
    AddEditor();
    frame->EnableToolButton(cmd::Cut, false);
    frame->CheckToolButton(cmd::ViewDiff, true);
    frame->CheckToolButton(cmd::Cut, true);  // not a check button: no effect
    EXPECT_FALSE(frame->IsToolButtonEnabled(cmd::Cut));
    EXPECT_TRUE(frame->IsToolButtonChecked(cmd::ViewDiff));
    EXPECT_FALSE(frame->IsToolButtonChecked(cmd::Cut));

    frame->ShowToolbarSet(qv::ToolbarSet::Frame);
    EXPECT_EQ(frame->ToolBarButtons()->ShownCommands(),
              (QList<int>{cmd::Open, cmd::Exit, cmd::HelpContents}));
    EXPECT_FALSE(frame->IsToolButtonEnabled(cmd::Cut));  // not shown at all
    // Showing the set again starts from fresh states: Cut, disabled above, is enabled, and
    // ViewDiff, checked above, is not.
    frame->ShowToolbarSet(qv::ToolbarSet::Editor);
    EXPECT_TRUE(frame->IsToolButtonEnabled(cmd::Cut));
    EXPECT_FALSE(frame->IsToolButtonChecked(cmd::ViewDiff));
}

TEST_F(BarsTest, CheckButtonFollowsTheChildAfterTheCommand)
{
    qvtest::TestChild* editor = AddEditor();
    QAction* diff = frame->ToolBarButtons()->Button(cmd::ViewDiff);
    // The pair is enabled, then checked. The frame asks for it after the command has run, so it
    // must be set before the trigger.
    editor->states[cmd::ViewDiff] = {true, true};
    diff->trigger();
    EXPECT_EQ(editor->commands, QList<int>{cmd::ViewDiff});
    EXPECT_TRUE(frame->IsToolButtonChecked(cmd::ViewDiff));
    editor->states[cmd::ViewDiff] = {true, false};
    diff->trigger();
    EXPECT_EQ(editor->commands, (QList<int>{cmd::ViewDiff, cmd::ViewDiff}));
    EXPECT_FALSE(frame->IsToolButtonChecked(cmd::ViewDiff));
}

TEST_F(BarsTest, F1OnAHighlightedItemOpensItsTopic)
{
    AddEditor();
    struct Case {
        int popup;
        int id;
        const char* page;
    } cases[] = {{0, cmd::SaveAs, "save_as.html"},
                 {1, cmd::Find, "find.html"},
                 {4, cmd::Preferences, "preferences.html"},
                 {3, cmd::Overview, "view.html"}};
    for (const Case& c : cases) {
        QAction* item = Highlight(c.popup, c.id);
        ASSERT_NE(item, nullptr);
        // The key goes to the popup, which holds the keyboard while it is open; 43 is the editor's
        // menu.
        QTest::keyClick(frame->Popups(43)[c.popup], Qt::Key_F1);
        // F1 closes the menu itself, so this loop needs no closing step before the next highlight.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        qv::HelpWindow* help = qv::TheHelpWindowIfAny();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->CurrentPage(), QString::fromLatin1(c.page));
    }
}

}  // namespace
