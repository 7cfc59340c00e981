// Command routing between the frame, the active child and an additional-function window;
// menus and toolbar sets that follow activation; closing; drops; the window list.
#include "command_ids.h"
#include "frame_status_bar.h"
#include "frame_window.h"
#include "help_window.h"
#include "settings.h"
#include "test_support.h"
#include "tool_bar_sets.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using qv::ToolbarSet;
namespace cmd = qv::cmd;

// Sends commands, keys, drops and close requests to a real FrameWindow and checks who answers
// them. The hooks set in SetUp only record into opened, openCommands and printSetups, so the tests
// can see what the frame keeps for itself without opening a file. TestChild windows record the
// commands, activations and close questions that reach them, while their states and mayClose steer
// the frame's answers. Windows are added through AddChild, which activates them and processes
// events, because routing, menu and toolbar depend on the active child.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        // Two recent files exist, so RecentFirst and RecentFirst + 1 have an entry while the
        // higher offsets used below have none. The paths need not exist, since the hook only notes
        // them.
        settings = std::make_unique<qvtest::SettingsDir>(
            "[RecentFiles]\nFile1=/data/first.msf\nFile2=/data/second.msf\n");
        frame = std::make_unique<qv::FrameWindow>(settings->Path(), QStringLiteral("Welcome"));
        // The hooks capture this fixture, which outlives the frame because TearDown destroys the
        // frame first. They belong to one frame and must be set again for each new one.
        frame->SetOpenFileHook([this](const QString& path, int flag) {
            opened.push_back({path, flag});
        });
        frame->SetOpenCommandHook([this] { ++openCommands; });
        frame->SetPrintSetupHook([this] { ++printSetups; });
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        if (auto* help = qv::TheHelpWindowIfAny())
            help->close();
        frame.reset();
    }

    // Passing true for all makes the child an additional-function window, which also receives
    // commands such as Open and Tile that the frame keeps when an ordinary editor is active.
    qvtest::TestChild* AddChild(int menuId, ToolbarSet set, bool all = false,
                                const QString& title = {})
    {
        auto* child = new qvtest::TestChild(menuId, set, all);
        QMdiSubWindow* sub = frame->MdiArea()->addSubWindow(child);
        sub->setWindowTitle(title.isEmpty() ? QStringLiteral("window") : title);
        sub->show();
        // The new window becomes the active one, and the events are processed before returning, so
        // a caller can check the menu and buttons at once. With several calls, the last window
        // added is active.
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        return child;
    }

    // Declared before the frame, so that the settings directory is still there when the frame is
    // destroyed.
    std::unique_ptr<qvtest::SettingsDir> settings;
    std::unique_ptr<qv::FrameWindow> frame;
    QList<QPair<QString, int>> opened;
    int openCommands = 0;
    int printSetups = 0;
};

// AddFunc means a module window in front of an editor, not a module window alone.
enum class Active { None, Editor, AddFunc };

struct RouteCase {
    const char* name;
    Active active;
    int command;
    // Checked only when the case creates an editor, and likewise addFuncGets only when there is a
    // module window.
    bool editorGets;
    bool addFuncGets;
    int openCommands;
    int printSetups;
    const char* openedPath;  // the open-file hook's path, or null
};

TEST_F(FrameTest, CommandRouting)
{
    // The pairs of rows show the order of precedence. Open and Tile stay with the frame when an
    // editor is active but go to a module window, whereas a recent file is opened by the frame in
    // both cases.
    const RouteCase cases[] = {
        {"open without windows", Active::None, cmd::Open, false, false, 1, 0, nullptr},
        {"open with an editor", Active::Editor, cmd::Open, false, false, 1, 0, nullptr},
        {"open with a module window", Active::AddFunc, cmd::Open, false, true, 0, 0, nullptr},
        {"cut goes to the editor", Active::Editor, cmd::Cut, true, false, 0, 0, nullptr},
        {"cut goes to the module window", Active::AddFunc, cmd::Cut, false, true, 0, 0, nullptr},
        {"tile stays with the frame", Active::Editor, cmd::Tile, false, false, 0, 0, nullptr},
        {"tile goes to the module window", Active::AddFunc, cmd::Tile, false, true, 0, 0, nullptr},
        {"print setup", Active::Editor, cmd::PrintSetup, false, false, 0, 1, nullptr},
        {"about goes to the editor", Active::Editor, cmd::About, true, false, 0, 0, nullptr},
        {"close goes to the editor", Active::Editor, cmd::Close, true, false, 0, 0, nullptr},
        {"recent file with an editor", Active::Editor, cmd::RecentFirst + 1, false, false, 0, 0,
         "/data/second.msf"},
        {"recent file with a module window", Active::AddFunc, cmd::RecentFirst, false, false, 0, 0,
         "/data/first.msf"},
        {"missing recent entry", Active::None, cmd::RecentFirst + 4, false, false, 0, 0, nullptr},
        {"missing recent entry with an editor", Active::Editor, cmd::RecentFirst + 5, false, false,
         0, 0, nullptr},
        {"editor command without windows", Active::None, cmd::Cut, false, false, 0, 0, nullptr},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework runs these once per test, not per row, so they are called by hand to
        // give every row a new frame without windows.
        TearDown();
        SetUp();
        // SetUp does not reset the recorded calls, so results of the previous row would otherwise
        // be counted again.
        opened.clear();
        openCommands = printSetups = 0;
        qvtest::TestChild* editor = nullptr;
        qvtest::TestChild* module = nullptr;
        if (c.active != Active::None)
            editor = AddChild(qv::menu::Editor, ToolbarSet::Editor);
        // Added after the editor, so it is the active window. The editor behind it must then
        // receive nothing: Cut reaches the module window alone.
        if (c.active == Active::AddFunc)
            module = AddChild(0, ToolbarSet::Frame, true);
        frame->Command(c.command);
        if (editor) {
            EXPECT_EQ(editor->commands.contains(c.command), c.editorGets);
        }
        if (module) {
            EXPECT_EQ(module->commands.contains(c.command), c.addFuncGets);
        }
        EXPECT_EQ(openCommands, c.openCommands);
        EXPECT_EQ(printSetups, c.printSetups);
        // Offsets start at 0 and the settings entries at 1, so RecentFirst + 1 opens File2,
        // /data/second.msf. A missing entry must leave the list empty.
        if (c.openedPath) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened[0].first, QString::fromLatin1(c.openedPath));
            EXPECT_EQ(opened[0].second, 0);
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

TEST_F(FrameTest, HelpCommandsOpenTheirPages)
{
    struct Case {
        int command;
        const char* page;
    } cases[] = {
        {cmd::HelpOnHelp, "help_on_help.html"},
        {cmd::HelpContents, "index.html"},
    };
    for (const Case& c : cases) {
        frame->Command(c.command);
        qv::HelpWindow* help = qv::TheHelpWindowIfAny();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->CurrentPage(), QString::fromLatin1(c.page));
    }
    // Search: the whole topic list, ready for a partial key.
    qv::TheHelpWindowIfAny()->SearchField()->setText(QStringLiteral("print"));
    // The text typed above has to be gone afterwards, since a leftover key could narrow the topic
    // list.
    frame->Command(cmd::HelpSearch);
    qv::HelpWindow* help = qv::TheHelpWindowIfAny();
    EXPECT_TRUE(help->SearchField()->text().isEmpty());
    EXPECT_EQ(help->TopicList()->count(), help->Index().Topics().size());
}

TEST_F(FrameTest, AboutDialogEndsWithOk)
{
    QString seen;
    // Registered before the command, because the modal dialog holds up Command until it is closed.
    qvtest::WhenModal([&seen](QWidget* dialog) {
        seen = dialog->objectName();
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    frame->Command(cmd::About);
    // The name stays empty if no dialog came up, so this also proves that the handler ran.
    EXPECT_EQ(seen, QStringLiteral("AboutDialog"));
}

TEST_F(FrameTest, MenuAndToolbarFollowActivation)
{
    auto shown = [this] { return frame->ToolBarButtons()->ShownCommands(); };
    const QList<int> frameSet = {cmd::Open, cmd::Exit, cmd::HelpContents};
    EXPECT_EQ(frame->CurrentMenuId(), 40);
    EXPECT_EQ(shown(), frameSet);

    qvtest::TestChild* editor = AddChild(qv::menu::Editor, ToolbarSet::Editor);
    EXPECT_EQ(frame->CurrentMenuId(), 43);
    QList<int> editorSet = shown();
    // The count includes the gaps between groups, which are listed as 0; one stands at position 5,
    // just before Undo.
    ASSERT_EQ(editorSet.size(), 25);
    EXPECT_EQ(editorSet.front(), cmd::Add);
    EXPECT_EQ(editorSet.mid(5, 2), (QList<int>{0, cmd::Undo}));
    EXPECT_EQ(editor->activations, QList<bool>{true});

    qvtest::TestChild* source = AddChild(qv::menu::SourceView, ToolbarSet::SourceView);
    EXPECT_EQ(frame->CurrentMenuId(), 44);
    EXPECT_EQ(shown(), (QList<int>{cmd::Open, cmd::Print, cmd::PrintSetup, 0, cmd::Close,
                                   cmd::HelpContents}));
    // The editor hears of both changes: true when it was activated, false when the source view
    // took its place.
    EXPECT_EQ(editor->activations, (QList<bool>{true, false}));
    EXPECT_EQ(source->activations, QList<bool>{true});

    // Closing both windows brings back exactly the frame's menu and buttons.
    for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
        delete sub;
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(frame->CurrentMenuId(), 40);
    EXPECT_EQ(shown(), frameSet);
}

TEST_F(FrameTest, ChildStatesEnableMenuItemsAndButtons)
{
    qvtest::TestChild* editor = AddChild(qv::menu::Editor, ToolbarSet::Editor);
    // Setting a state does not reach the frame by itself; the buttons change only when the frame
    // next asks the child.
    editor->states[cmd::Cut] = {false, false};
    editor->states[cmd::GroupOper] = {true, true};
    editor->states[cmd::Open] = {false, false};  // the frame's own command stays enabled
    frame->Command(cmd::Copy);                   // states are asked after every command
    EXPECT_FALSE(frame->IsToolButtonEnabled(cmd::Cut));
    EXPECT_TRUE(frame->IsToolButtonChecked(cmd::GroupOper));
    // Copy has no entry in the child's states and still counts as enabled.
    EXPECT_TRUE(frame->IsToolButtonEnabled(cmd::Copy));

    QMenu* edit = frame->Popups(43)[1];
    // Menu items are brought up to date when their popup is prepared, separately from the toolbar
    // buttons.
    frame->PrepareMenu(edit);
    for (QAction* a : edit->actions()) {
        if (a->data().toInt() == cmd::Cut) {
            EXPECT_FALSE(a->isEnabled());
        }
        if (a->data().toInt() == cmd::Copy) {
            EXPECT_TRUE(a->isEnabled());
        }
    }
    QMenu* file = frame->Popups(43)[0];
    frame->PrepareMenu(file);
    for (QAction* a : file->actions()) {
        if (a->data().toInt() == cmd::Open) {
            EXPECT_TRUE(a->isEnabled());
        }
    }

    // The way back is checked too: Cut is enabled again only after the next command has made the
    // frame ask.
    editor->states[cmd::Cut] = {true, false};
    frame->Command(cmd::Copy);
    EXPECT_TRUE(frame->IsToolButtonEnabled(cmd::Cut));
}

TEST_F(FrameTest, ClosingStopsAtTheFirstRefusal)
{
    // The names give the order of asking, not of creation: the window added last is active and is
    // asked first.
    qvtest::TestChild* second = AddChild(qv::menu::Editor, ToolbarSet::Editor, false, "second");
    qvtest::TestChild* first = AddChild(qv::menu::Editor, ToolbarSet::Editor, false, "first");
    second->mayClose = false;
    QPointer<qvtest::TestChild> firstAlive(first);

    // One window closes and the other refuses, which leaves one of two and keeps the frame open.
    // Windows already closed do not come back.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(firstAlive.isNull());  // the active one was asked and closed
    EXPECT_EQ(second->closeQuestions, 1);
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(frame->isVisible());

    second->mayClose = true;
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 0);
    // Closing writes the setting, and the frame was not maximized at that point.
    EXPECT_EQ(qv::ReadSetting("Startup", "Maximized", settings->Path().toStdString().c_str()),
              "No");
}

TEST_F(FrameTest, LogOutQueryAsksEveryChildUntilOneRefuses)
{
    qvtest::TestChild* a = AddChild(qv::menu::Editor, ToolbarSet::Editor);
    qvtest::TestChild* b = AddChild(qv::menu::Editor, ToolbarSet::Editor);
    EXPECT_TRUE(frame->QueryChildrenClose());
    // The sum is compared so that the order in which the two are asked does not matter.
    EXPECT_EQ(a->closeQuestions + b->closeQuestions, 2);
    b->mayClose = false;
    EXPECT_FALSE(frame->QueryChildrenClose());
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 2);  // nothing is closed by the query
}

TEST_F(FrameTest, ExitClosesAndRecordsMaximized)
{
    frame->showMaximized();
    QApplication::processEvents();
    // Exit takes the same path to the settings as closing the window: the maximized state at that
    // moment is recorded as Yes.
    frame->Command(cmd::Exit);
    QApplication::processEvents();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(qv::ReadSetting("Startup", "Maximized", settings->Path().toStdString().c_str()),
              "Yes");
}

TEST_F(FrameTest, MaximizedOnlyForExactYes)
{
    struct Case {
        const char* value;
        bool maximized;
    } cases[] = {{"Yes", true}, {"yes", false}, {"No", false}, {"", false}};
    // Each case builds its own settings and frame, because the value has to be in place before the
    // frame is shown. The comparison is exact, so a lower-case yes or an empty value gives a
    // normal window.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        qvtest::SettingsDir dir(
            QStringLiteral("[Startup]\nMaximized=%1\n").arg(QLatin1String(c.value)));
        qv::FrameWindow f(dir.Path(), QString());
        f.ShowAtStart();
        EXPECT_EQ(f.isMaximized(), c.maximized);
    }
}

TEST_F(FrameTest, WindowListActivatesTheChosenWindow)
{
    AddChild(qv::menu::Editor, ToolbarSet::Editor, false, "one");
    AddChild(qv::menu::SourceView, ToolbarSet::SourceView, false, "two & more");
    // The source view was added last, so its menu, 44, is the current one and holds the list.
    QMenu* list = frame->WindowListPopup(44);
    frame->PrepareMenu(list);
    QStringList titles;
    for (QAction* a : list->actions())
        if (a->data().toInt() >= cmd::WindowListFirst)
            titles << a->text();
    // The number carries the mnemonic, and an ampersand in a title is doubled so that it appears
    // as a character: "two & more" becomes "&2 two && more".
    EXPECT_EQ(titles, (QStringList{"&1 one", "&2 two && more"}));
    // The first id stands for the first window in the list; activating it also changes the menu
    // from 44 back to 43.
    frame->Command(cmd::WindowListFirst);
    QApplication::processEvents();
    EXPECT_EQ(frame->ActiveSubWindow()->windowTitle(), QStringLiteral("one"));
    EXPECT_EQ(frame->CurrentMenuId(), 43);
}

TEST_F(FrameTest, DroppedLocalFilesAreOpened)
{
    QString a = settings->MakeFile("a.msf");
    QString b = settings->MakeFile("b.pir");
    QMimeData mime;
    // The web address in the middle must be skipped without stopping the rest: three URLs give two
    // opened files, in their order.
    mime.setUrls({QUrl::fromLocalFile(a), QUrl(QStringLiteral("https://example.org/x.msf")),
                  QUrl::fromLocalFile(b)});
    QPoint at(frame->width() / 2, frame->height() / 2);
    // The events are sent straight to the frame, so no real drag is needed; entering must be
    // accepted before a drop can follow.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.get(), &drop);
    EXPECT_EQ(opened, (QList<QPair<QString, int>>{{a, 0}, {b, 0}}));
}

TEST_F(FrameTest, CommandLineFilesAreAnnouncedAndEndTheSplash)
{
    frame->ShowSplash(60000);
    ASSERT_NE(frame->Splash(), nullptr);
    // The flag 2 is handed to the hook unchanged and shows up as "(All)" in the status text.
    frame->OpenCommandLineFiles({{"/data/a.msf", 2}});
    EXPECT_EQ(frame->Splash(), nullptr);
    EXPECT_EQ(opened, (QList<QPair<QString, int>>{{"/data/a.msf", 2}}));
    EXPECT_EQ(frame->Status()->SimpleText(),
              QStringLiteral("Open file /data/a.msf from command line (All)"));

    // The Open command ends the splash as well, which a second splash shows.
    frame->ShowSplash(60000);
    frame->Command(cmd::Open);
    EXPECT_EQ(frame->Splash(), nullptr);
}

TEST_F(FrameTest, AcceleratorsReachTheActiveChild)
{
    qvtest::TestChild* editor = AddChild(qv::menu::Editor, ToolbarSet::Editor);
    // Shortcuts take effect only in the active window, so the frame is activated before any key is
    // sent.
    frame->activateWindow();
    QApplication::processEvents();
    struct Case {
        QKeySequence keys;
        int command;
    } cases[] = {{QKeySequence("Ctrl+X"), cmd::Cut},
                 {QKeySequence("Shift+Ins"), cmd::Paste},
                 {QKeySequence("Alt+Backspace"), cmd::Undo},
                 {QKeySequence("Ctrl+W"), cmd::Preferences}};
    for (const Case& c : cases) {
        QTest::keySequence(editor, c.keys);
        // The child's list grows over the loop, so each round looks for its command anywhere in
        // it.
        EXPECT_TRUE(editor->commands.contains(c.command)) << c.command;
    }
    // Ctrl+O is pressed with the editor in focus, yet Open stays with the frame and its hook is
    // called once.
    QTest::keySequence(editor, QKeySequence("Ctrl+O"));
    EXPECT_EQ(openCommands, 1);
}

}  // namespace
