// Undo and Redo in a real frame: an editor window driven through the Edit menu, the toolbar
// buttons and the shortcut keys, with the enabled states of all three following the history.
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_status_bar.h"
#include "frame_window.h"
#include "string_table.h"
#include "tool_bar_sets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace cmd = qv::cmd;

QApplication& App()
{
    static int argc = 1;
    static char name[] = "undo_redo_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

class UndoRedoWindowTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (win)
            win->Doc().TakeSavedSnapshot();  // closing asks nothing
        frame.reset();
    }

    // A frame with the given [EditWindow] lines and one editor window on the rows.
    void Start(const char* editWindowLines, const std::vector<std::string>& letters)
    {
        App();
        const QString path = dir.filePath(QStringLiteral("quiravo.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[EditWindow]\n") + editWindowLines);
        f.close();
        frame = std::make_unique<qv::FrameWindow>(path, QStringLiteral("Welcome"));
        frame->show();
        std::vector<std::string> names;
        for (size_t i = 0; i < letters.size(); ++i)
            names.push_back("seq" + std::to_string(i));
        QMdiSubWindow* sub = qv::CreateEditWindow(letters, names, "test.msf", frame->MdiArea());
        ASSERT_NE(sub, nullptr);
        win = qv::EditWindowOf(sub);
        sub->showMaximized();
        frame->MdiArea()->setActiveSubWindow(sub);
        frame->activateWindow();
        win->setFocus();
        QApplication::processEvents();
    }

    QAction* MenuItem(int id) const
    {
        QMenu* edit = frame->Popups(qv::menu::Editor)[1];
        frame->PrepareMenu(edit);
        for (QAction* a : edit->actions())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }
    QAbstractButton* ToolButton(int id) const
    {
        return frame->findChild<QAbstractButton*>(QStringLiteral("ToolButton%1").arg(id));
    }

    // One Undo or Redo through a channel; false when that channel offered it disabled.
    enum class Via { Menu, Toolbar, Keys, OtherKeys };
    bool Run(int id, Via via)
    {
        switch (via) {
        case Via::Menu: {
            QAction* a = MenuItem(id);
            if (!a || !a->isEnabled())
                return false;
            a->trigger();
            break;
        }
        case Via::Toolbar: {
            QAbstractButton* b = ToolButton(id);
            if (!b || !b->isEnabled())
                return false;
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
        case Via::Keys:
            QTest::keySequence(win, QKeySequence(id == cmd::Undo ? "Alt+Backspace" : "Ctrl+Y"));
            break;
        case Via::OtherKeys:
            QTest::keySequence(
                win, QKeySequence(id == cmd::Undo ? "Alt+Backspace" : "Shift+Alt+Backspace"));
            break;
        }
        QApplication::processEvents();
        return true;
    }

    // Whether menu item and toolbar button of the command are enabled; they must agree.
    bool Offered(int id)
    {
        QAction* item = MenuItem(id);
        QAbstractButton* button = ToolButton(id);
        EXPECT_TRUE(item && button) << id;
        if (!item || !button)
            return false;
        EXPECT_EQ(item->isEnabled(), button->isEnabled()) << id;
        return button->isEnabled();
    }

    std::string Row(int r) const { return win->Doc().Entry(r).sLetters.str(); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> v;
        for (int r = 0; r < win->Doc().nSeqCount(); ++r)
            v.push_back(win->Doc().Entry(r).sName.str());
        return v;
    }

    QTemporaryDir dir;
    std::unique_ptr<qv::FrameWindow> frame;
    qv::EditWindow* win = nullptr;
};

TEST_F(UndoRedoWindowTest, RedoSitsAfterUndoInTheMenuAndOnTheToolbar)
{
    ASSERT_NO_FATAL_FAILURE(Start("UndoLevels=100\n", {"ACDE"}));
    QMenu* edit = frame->Popups(qv::menu::Editor)[1];
    const QList<QAction*> items = edit->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0]->data().toInt(), cmd::Undo);
    EXPECT_EQ(items[1]->data().toInt(), cmd::Redo);
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Redo\tCtrl+Y"));
    const QList<int> shown = frame->ToolBarButtons()->ShownCommands();
    ASSERT_TRUE(shown.contains(cmd::Undo));
    EXPECT_EQ(shown.indexOf(cmd::Redo), shown.indexOf(cmd::Undo) + 1);
    EXPECT_FALSE(ToolButton(cmd::Redo)->icon().isNull());
    // Its help text reaches the status bar like every other command's.
    frame->ShowCommandHelp(cmd::Redo);
    EXPECT_EQ(frame->Status()->SimpleText(), QString::fromLatin1(qv::TextOf(cmd::Redo)));
    EXPECT_FALSE(frame->Status()->SimpleText().isEmpty());
}

// Three typed letters are taken back and brought back one at a time through every channel;
// Undo and Redo are offered exactly while there is a step in their direction.
TEST_F(UndoRedoWindowTest, StepsBackAndForwardThroughMenuToolbarAndKeys)
{
    ASSERT_NO_FATAL_FAILURE(Start("UndoLevels=100\nOnlyUpper=1\n", {"ACDE", "ACDE"}));
    win->Doc().SetInsertEnable(1);
    for (int key : {Qt::Key_K, Qt::Key_W, Qt::Key_Y})
        QTest::keyClick(win, Qt::Key(key));
    ASSERT_EQ(Row(0), "KWYACDE");
    EXPECT_TRUE(Offered(cmd::Undo));
    EXPECT_FALSE(Offered(cmd::Redo));

    const struct {
        int command;
        Via via;
        const char* row;
        bool undo, redo, modified;
    } steps[] = {
        {cmd::Undo, Via::Keys, "KWACDE", true, true, true},
        {cmd::Undo, Via::Toolbar, "KACDE", true, true, true},
        {cmd::Undo, Via::Menu, "ACDE", false, true, false},
        {cmd::Redo, Via::Keys, "KACDE", true, true, true},
        {cmd::Redo, Via::Toolbar, "KWACDE", true, true, true},
        {cmd::Redo, Via::Menu, "KWYACDE", true, false, true},
        {cmd::Undo, Via::OtherKeys, "KWACDE", true, true, true},
        {cmd::Redo, Via::OtherKeys, "KWYACDE", true, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.command << " via " << int(s.via) << " to " << s.row);
        ASSERT_TRUE(Run(s.command, s.via));
        EXPECT_EQ(Row(0), s.row);
        EXPECT_EQ(Row(1), "ACDE");
        EXPECT_EQ(Offered(cmd::Undo), s.undo);
        EXPECT_EQ(Offered(cmd::Redo), s.redo);
        EXPECT_EQ(win->Doc().IsModified(), s.modified);
    }
    // The cursor returns with each step.
    Run(cmd::Undo, Via::Keys);
    EXPECT_EQ(win->Doc().nCurPos(), 2);
    // A new edit ends what could be redone, on the toolbar as well.
    QTest::keyClick(win, Qt::Key_Minus);
    EXPECT_EQ(Row(0), "KW-ACDE");
    EXPECT_FALSE(Offered(cmd::Redo));
    EXPECT_FALSE(Run(cmd::Redo, Via::Toolbar));
    Run(cmd::Redo, Via::Keys);
    EXPECT_EQ(Row(0), "KW-ACDE");
}

// Dragging a name over three rows makes three exchanges and one step.
TEST_F(UndoRedoWindowTest, OneDragOfANameIsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(Start("UndoLevels=100\n", {"AAA", "CCC", "DDD", "EEE"}));
    QWidget* vp = win->viewport();
    const int h = win->LineHeight();
    auto name = [h](int row) { return QPoint(12, (row + 1) * h + h / 2); };
    auto send = [vp](QEvent::Type type, QPoint pt, Qt::MouseButton button,
                     Qt::MouseButtons buttons) {
        QMouseEvent ev(type, QPointF(pt), QPointF(vp->mapToGlobal(pt)), button, buttons,
                       Qt::NoModifier);
        QApplication::sendEvent(vp, &ev);
    };
    send(QEvent::MouseButtonPress, name(0), Qt::LeftButton, Qt::LeftButton);
    for (int row : {1, 2, 3})
        send(QEvent::MouseMove, name(row), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, name(3), Qt::LeftButton, Qt::NoButton);
    const std::vector<std::string> dragged = {"seq1", "seq2", "seq3", "seq0"};
    ASSERT_EQ(Names(), dragged);
    QApplication::processEvents();
    EXPECT_TRUE(Offered(cmd::Undo));
    ASSERT_TRUE(Run(cmd::Undo, Via::Toolbar));
    EXPECT_EQ(Names(), (std::vector<std::string>{"seq0", "seq1", "seq2", "seq3"}));
    EXPECT_FALSE(Offered(cmd::Undo));
    EXPECT_FALSE(win->Doc().IsModified());
    ASSERT_TRUE(Run(cmd::Redo, Via::Menu));
    EXPECT_EQ(Names(), dragged);
}

// Delete marked seq on every row leaves a window without rows; Undo brings them and the
// caret back, Redo takes them away again.
TEST_F(UndoRedoWindowTest, DeletingEveryRowCanBeUndone)
{
    ASSERT_NO_FATAL_FAILURE(Start("UndoLevels=100\n", {"ACDE", "KLMN"}));
    frame->Command(cmd::MarkAll);
    frame->Command(cmd::DeleteMarked);
    ASSERT_FALSE(win->Doc().HasRows());
    EXPECT_FALSE(win->CaretShown());
    ASSERT_TRUE(Run(cmd::Undo, Via::Toolbar));
    EXPECT_EQ(Names(), (std::vector<std::string>{"seq0", "seq1"}));
    EXPECT_TRUE(win->CaretShown());
    EXPECT_TRUE(Offered(cmd::Redo));
    ASSERT_TRUE(Run(cmd::Redo, Via::Keys));
    EXPECT_FALSE(win->Doc().HasRows());
    EXPECT_FALSE(win->CaretShown());
}

// Without the setting a window keeps the single snapshot: Undo once, and never Redo.
TEST_F(UndoRedoWindowTest, WithoutTheSettingOneStepAndNoRedo)
{
    ASSERT_NO_FATAL_FAILURE(Start("", {"ACDE"}));
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(win, Qt::Key_Minus);
    ASSERT_EQ(Row(0), "--ACDE");
    Run(cmd::Undo, Via::Keys);
    EXPECT_EQ(Row(0), "-ACDE");
    EXPECT_FALSE(Offered(cmd::Undo));
    EXPECT_FALSE(Offered(cmd::Redo));
    Run(cmd::Undo, Via::Keys);
    Run(cmd::Redo, Via::Keys);
    Run(cmd::Redo, Via::OtherKeys);
    EXPECT_EQ(Row(0), "-ACDE");
}

}  // namespace
