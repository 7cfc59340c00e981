// The curation commands in a real frame: Alt+Left/Alt+Right slides with the status line's
// refusal, the Selection, Clean and Sort items of the Sequence menu, the gappy-column dialog
// driven by a timer with its live count, Copy as FASTA on the clipboard, and Undo of each.
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "editor_dialog_hooks.h"
#include "frame_status_bar.h"
#include "frame_window.h"
#include "message_ids.h"
#include "string_table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace cmd = qv::cmd;
using Rows = std::vector<std::string>;

// QApplication holds on to argc and argv by reference, so both are static and outlive this call.
// The object is built on the first call and kept, and later tests in the process share it, since
// Qt allows one application object at a time.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "curation_window_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Open puts an alignment window into the frame, Choose and Keys drive it, and Letters, Names and
// Status read back the result. Columns and rows count from 0. A selection is given as start
// column, start row, end column, end row, where the end column is left out and the end row is
// included.
class CurationWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        // TearDown clears the command handlers, so the hooks have to be put in again for each
        // test.
        qv::InstallEditorDialogHooks();
        const QString path = dir.filePath(QStringLiteral("quiravo.ini"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The frame receives this path in its constructor, so the file must be written and closed
        // before that.
        f.write("[EditWindow]\nUndoLevels=20\n");
        f.close();
        frame = std::make_unique<qv::FrameWindow>(path, QStringLiteral("Welcome"));
        frame->show();
    }
    void TearDown() override
    {
        // win is still null when a test opened no window.
        if (win)
            win->Doc().TakeSavedSnapshot();  // closing asks nothing
        frame.reset();
        qv::EditorCommands::Clear();
    }

    void Open(const Rows& letters, const Rows& names)
    {
        QMdiSubWindow* sub = qv::CreateEditWindow(letters, names, "test.fa", frame->MdiArea());
        ASSERT_NE(sub, nullptr);
        win = qv::EditWindowOf(sub);
        sub->showMaximized();
        // Menu commands go through the frame and keys go to win, so the window is made active and
        // focused, and the pending events are handled before a test acts on it.
        frame->MdiArea()->setActiveSubWindow(sub);
        frame->activateWindow();
        win->setFocus();
        QApplication::processEvents();
    }

    // The item of the editor's menus that carries id, its popup prepared as on opening.
    QAction* MenuItem(int id) const
    {
        // The lambda calls itself for submenus, which needs a named std::function. Each popup is
        // prepared before its actions are read, so enabled states are current. An action without
        // data reads as 0 and matches no real command id.
        std::function<QAction*(QMenu*)> find = [&](QMenu* m) -> QAction* {
            frame->PrepareMenu(m);
            for (QAction* a : m->actions()) {
                if (a->menu()) {
                    if (QAction* got = find(a->menu()))
                        return got;
                } else if (a->data().toInt() == id) {
                    return a;
                }
            }
            return nullptr;
        };
        for (QMenu* popup : frame->Popups(qv::menu::Editor))
            if (QAction* a = find(popup))
                return a;
        return nullptr;
    }
    // False means the item is missing or disabled, so ASSERT_TRUE on the result checks both.
    // trigger() runs the command directly: if it opens a modal dialog, this call returns after the
    // dialog has closed.
    bool Choose(int id)
    {
        QAction* a = MenuItem(id);
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        QApplication::processEvents();
        return true;
    }
    void Keys(const char* keys)
    {
        QTest::keySequence(win, QKeySequence(QString::fromLatin1(keys)));
        QApplication::processEvents();
    }
    // Rows are read in their present order, so a sort shows up here as well as an edit.
    Rows Letters() const
    {
        Rows v;
        for (int r = 0; r < win->Doc().nSeqCount(); ++r)
            v.push_back(win->Doc().Entry(r).sLetters.str());
        return v;
    }
    Rows Names() const
    {
        Rows v;
        for (int r = 0; r < win->Doc().nSeqCount(); ++r)
            v.push_back(win->Doc().Entry(r).sName.str());
        return v;
    }
    // What the status bar says: its text while it shows one instead of its parts, otherwise
    // the window's note in the part after the nine of the status line.
    QString Status() const
    {
        auto* bar = frame->findChild<qv::FrameStatusBar*>();
        if (!bar)
            return QString();
        return bar->IsSimple() ? bar->SimpleText() : bar->PartText(9);
    }
    // Expected messages come from the program's own string table, so a test fixes the message and
    // its numbers but not the wording.
    static QString Text(int id, const char* a1 = nullptr, const char* a2 = nullptr,
                        const char* a3 = nullptr)
    {
        return QString::fromUtf8(qv::LoadText(id, a1, a2, a3).c_str());
    }

    QTemporaryDir dir;
    std::unique_ptr<qv::FrameWindow> frame;
    // Not owned: the window belongs to the frame and is gone after frame.reset().
    qv::EditWindow* win = nullptr;
};

}  // namespace

TEST_F(CurationWindowTest, SlideKeysMoveTheBlockAndSayWhenTheyCannot)
{
    Open({"MK--VLSA", "MKA-VLSA", "MKAAVLSA"}, {"a", "b", "c"});
    win->Doc().SetSelection(2, 1, 3, 1);  // the A of row b
    // The A trades places with the gap in column 3, and the selection has to travel with it, or
    // the later Alt+Left would not find the A.
    Keys("Alt+Right");
    EXPECT_EQ(Letters(), (Rows{"MK--VLSA", "MK-AVLSA", "MKAAVLSA"}));
    Keys("Alt+Right");  // V stands beside it now
    EXPECT_EQ(Letters(), (Rows{"MK--VLSA", "MK-AVLSA", "MKAAVLSA"}));
    EXPECT_EQ(Status(), Text(qv::MsgSlideBlocked));
    Keys("Alt+Left");
    EXPECT_EQ(Letters(), (Rows{"MK--VLSA", "MKA-VLSA", "MKAAVLSA"}));
    // One Undo takes back the Alt+Left alone, which leaves the A in column 3 again.
    Keys("Alt+Backspace");  // Undo
    EXPECT_EQ(Letters(), (Rows{"MK--VLSA", "MK-AVLSA", "MKAAVLSA"}));
}

TEST_F(CurationWindowTest, MenuItemsRunAsOneUndoStepEach)
{
    const Rows rows{"MK--VLSAW", "MKA-VLSAW", "MK--VLSAW", "QR--TWSAW"};
    Open(rows, {"zeta", "alpha", "mu", "beta"});
    // Each case starts from the same four rows; an empty status is not compared. Column 3 is the
    // one column with gaps in all rows, since alpha has an A in column 2. For the identity sort
    // the cursor stands on row 3, so beta is the reference and comes first. The other three share
    // just S, A and W with it, and these ties keep their order: zeta, alpha, mu.
    struct Case {
        int command;
        std::function<void()> prepare;
        Rows letters, names;
        QString status;
    } cases[] = {
        {cmd::RemoveGapColumns,
         [] {},
         {"MK-VLSAW", "MKAVLSAW", "MK-VLSAW", "QR-TWSAW"},
         {"zeta", "alpha", "mu", "beta"},
         Text(qv::MsgColumnsRemoved, "1", "9", "4")},
        {cmd::SortByName,
         [] {},
         {"MKA-VLSAW", "QR--TWSAW", "MK--VLSAW", "MK--VLSAW"},
         {"alpha", "beta", "mu", "zeta"},
         Text(qv::MsgRowsSorted, "4")},
        {cmd::SortByIdentity,
         [this] { win->Doc().SetCursor(0, 3); },
         {"QR--TWSAW", "MK--VLSAW", "MKA-VLSAW", "MK--VLSAW"},
         {"beta", "zeta", "alpha", "mu"},
         Text(qv::MsgRowsSorted, "4")},
        {cmd::DeleteGapsInSelection,
         [this] { win->Doc().SetSelection(1, 0, 5, 3); },
         {"MKV--LSAW", "MKAV-LSAW", "MKV--LSAW", "QRT--WSAW"},
         {"zeta", "alpha", "mu", "beta"},
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        c.prepare();
        ASSERT_TRUE(Choose(c.command));
        // Deleting gaps in columns 1 to 4 closes up the letters inside the block and moves the
        // gaps to its right edge: K--V becomes KV--. The letters from column 5 on stay where they
        // were.
        EXPECT_EQ(Letters(), c.letters);
        EXPECT_EQ(Names(), c.names);
        if (!c.status.isEmpty())
            EXPECT_EQ(Status(), c.status);
        // A single Undo must bring back letters and names together; it also gives the next case
        // its starting rows.
        ASSERT_TRUE(Choose(cmd::Undo));
        EXPECT_EQ(Letters(), rows);
        EXPECT_EQ(Names(), (Rows{"zeta", "alpha", "mu", "beta"}));
        win->Doc().ClearSelection();
    }
}

TEST_F(CurationWindowTest, GappyColumnDialogCountsLiveAndRemoves)
{
    Open({"MK--VL-A", "MKA-VL-A", "MK--VLSA", "M---VLSA"}, {"a", "b", "c", "d"});
    QString countAt50, countAt20;
    // Choose blocks while the dialog is open, so the timer is set beforehand and fires in the
    // dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* spin = dlg->findChild<QDoubleSpinBox*>(QStringLiteral("Percent"));
        auto* count = dlg->findChild<QLabel*>(QStringLiteral("Count"));
        ASSERT_TRUE(spin && count);
        countAt50 = count->text();
        // setValue signals the change at once, so the label can be read on the next line without
        // handling events.
        spin->setValue(20);
        countAt20 = count->text();
        if (!qEnvironmentVariableIsEmpty("QV_CURATION_SHOT"))
            dlg->grab().save(qEnvironmentVariable("QV_CURATION_SHOT"));
        dlg->accept();
    });
    ASSERT_TRUE(Choose(cmd::RemoveGappyColumns));
    // Columns 3 (3 of 4 gaps) and 4 (all gaps) exceed half; at 20% also columns 2 and 7.
    EXPECT_EQ(countAt50, Text(qv::MsgGappyCount, "2", "8"));
    // Column 2 has 1 gap in 4 (25%) and column 7 has 2 in 4 (50%). The limit must be exceeded, not
    // just reached, so column 7 stays at 50 and goes at 20.
    EXPECT_EQ(countAt20, Text(qv::MsgGappyCount, "4", "8"));
    EXPECT_EQ(Letters(), (Rows{"MVLA", "MVLA", "MVLA", "MVLA"}));
    EXPECT_EQ(Status(), Text(qv::MsgColumnsRemoved, "4", "8", "2"));
}

TEST_F(CurationWindowTest, CopyAsFastaPutsTheBlockWithNames)
{
    Open({"MKAVLSAW", "MKA"}, {"HBA_HUMAN", "frag"});
    // The block is columns 1 to 5 of both rows. The second row ends after KA: the FASTA form fills
    // it with gaps to the block's width of 5, while the plain text of Copy leaves it short.
    win->Doc().SetSelection(1, 0, 6, 1);
    ASSERT_TRUE(Choose(cmd::CopyFasta));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), QStringLiteral(">HBA_HUMAN\nKAVLS\n>frag\nKA---\n"));
    EXPECT_EQ(mime->data(QStringLiteral("text/x-fasta")),
              QByteArray(">HBA_HUMAN\nKAVLS\n>frag\nKA---\n"));
    // Copy keeps its text of the block and offers the FASTA form beside it and the pictures.
    ASSERT_TRUE(Choose(cmd::Copy));
    // The clipboard owns its data and Copy has replaced it, so the pointer is fetched again.
    mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->text(), QStringLiteral("KAVLS\r\nKA\r\n"));
    EXPECT_EQ(mime->data(QStringLiteral("text/x-fasta")),
              QByteArray(">HBA_HUMAN\nKAVLS\n>frag\nKA---\n"));
    EXPECT_TRUE(mime->hasImage());
}

TEST_F(CurationWindowTest, FastaLinesAreSixtyLettersLong)
{
    const std::string row(130, 'A');
    Open({row}, {"long"});
    win->Doc().SetSelection(0, 0, 130, 0);
    ASSERT_TRUE(Choose(cmd::CopyFasta));
    // 130 letters give lines of 60, 60 and 10.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              ">long\n" + row.substr(0, 60) + "\n" + row.substr(60, 60) + "\n" + row.substr(120) +
                  "\n");
}

TEST_F(CurationWindowTest, RedundantDialogCountsLiveAndKeepsTheChosenRow)
{
    // Over the columns where both hold residues b is 75% identical to a, c 100% to a and 67%
    // to b; d is unrelated.
    Open({"MK-VL", "MKAVW", "MK--L", "QRSTY"}, {"a", "b", "c", "d"});
    QStringList counts;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* spin = dlg->findChild<QDoubleSpinBox*>(QStringLiteral("Percent"));
        auto* keep = dlg->findChild<QComboBox*>(QStringLiteral("Keep"));
        auto* count = dlg->findChild<QLabel*>(QStringLiteral("Count"));
        ASSERT_TRUE(spin && keep && count);
        counts << count->text();
        spin->setValue(70);
        counts << count->text();
        // With the first choice a is kept, and at 70 both b and c go. With this one b is judged
        // first: a goes at 75%, while c stays because it is compared with the kept b (67%) and not
        // with the removed a (100%).
        keep->setCurrentIndex(1);
        counts << count->text();
        if (!qEnvironmentVariableIsEmpty("QV_CURATION_SHOT"))
            dlg->grab().save(qEnvironmentVariable("QV_CURATION_SHOT") + ".redundant.png");
        dlg->accept();
    });
    ASSERT_TRUE(Choose(cmd::RemoveRedundant));
    EXPECT_EQ(counts, (QStringList{Text(qv::MsgRedundantCount, "1", "4"),
                                   Text(qv::MsgRedundantCount, "2", "4"),
                                   Text(qv::MsgRedundantCount, "1", "4")}));
    // Judged from the longest (b and d, 5 residues) only a goes: c is kept beside b.
    EXPECT_EQ(Names(), (Rows{"b", "c", "d"}));
    EXPECT_EQ(Status(), Text(qv::MsgRowsRemoved, "1", "70", "a"));
    ASSERT_TRUE(Choose(cmd::Undo));
    EXPECT_EQ(Names(), (Rows{"a", "b", "c", "d"}));
}
