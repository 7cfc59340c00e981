// Go To, Select Region, Edit Name and the About box on real editor windows: the fields they
// start with, OK with clamping, Cancel, and their Help buttons.
#include "dialog_test_support.h"

#include "command_ids.h"

#include <QLabel>
#include <QLineEdit>

namespace qvtest {
namespace {

// Runs the small dialogs through the window's own commands and checks the document afterwards. A
// handler is set with WhenModal, then Command opens the dialog, and the handler reads or fills the
// fields and presses a button to close it. Control 1 is OK, 2 is Cancel and 3002 is Help. The
// fields count from 1 while the document counts from 0, so the expected numbers below are one less
// than those typed, after clamping.
class SmallDialogTest : public DialogTest {};

TEST_F(SmallDialogTest, GoToShowsCursorAndMovesWithClamping)
{
    // The strings are what the user types; row and col are the 0-based cursor expected after OK.
    struct Case {
        const char* seq;
        const char* pos;
        int row, col;
    } cases[] = {
        {"3", "10", 2, 9},    // the third sequence, position 10
        {"", "", 0, 0},       // empty fields read 0
        {"99", "5", 3, 4},    // the row stays inside the document
        {"2", "400", 1, 12},  // the position stays inside the row
        {"x1", "-4", 0, 0},   // not a number reads 0
        {" 4 ", "1", 3, 0},
    };
    // Four rows, so 99 ends at row 3. The second row has 12 letters with indexes 0 to 11, and
    // position 400 ends at 12, the place just after the last letter.
    qv::EditWindow* w =
        Open({"AAAAAAAAAAAAAAAAAAAA", "CCCCCCCCCCCC", "DDDDDDDDDDDDDDDDDDDD", "EEEEEEEEEE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.seq) + "/" + c.pos);
        // SetCursor takes the position first and the row second. It is set again for each case
        // because the previous OK moved it, and it must show as sequence 2, position 7.
        w->Doc().SetCursor(6, 1);
        QString shownSeq, shownPos;
        WhenModal([&](QWidget* d) {
            shownSeq = Ctl<QLineEdit>(d, 3006)->text();
            shownPos = Ctl<QLineEdit>(d, 3007)->text();
            Ctl<QLineEdit>(d, 3006)->setText(QString::fromLatin1(c.seq));
            Ctl<QLineEdit>(d, 3007)->setText(QString::fromLatin1(c.pos));
            Press(d, 1);
        });
        Command(w, qv::cmd::GoTo);
        EXPECT_EQ(shownSeq, QStringLiteral("2"));
        EXPECT_EQ(shownPos, QStringLiteral("7"));
        EXPECT_EQ(w->Doc().nCurSeq(), c.row);
        EXPECT_EQ(w->Doc().nCurPos(), c.col);
    }
}

TEST_F(SmallDialogTest, CancelChangesNothing)
{
    qv::EditWindow* w = Open({"AAAAAA", "CCCCCC"}, {"first", "second"});
    // The cursor starts away from the first cell, so a typed 1 that was applied in spite of Cancel
    // would move it.
    w->Doc().SetCursor(3, 1);
    struct Case {
        int command, field;
    } cases[] = {{qv::cmd::GoTo, 3006}, {qv::cmd::SelectRegion, 3015}, {qv::cmd::EditName, 3005}};
    // All the state is checked after each dialog, so a cancelled dialog that changed something
    // outside its own field is noticed too.
    for (const Case& c : cases) {
        WhenModal([&](QWidget* d) {
            Ctl<QLineEdit>(d, c.field)->setText(QStringLiteral("1"));
            Press(d, 2);
        });
        Command(w, c.command);
        EXPECT_EQ(w->Doc().nCurSeq(), 1) << c.command;
        EXPECT_EQ(w->Doc().nCurPos(), 3) << c.command;
        // -1 means that there is no selection.
        EXPECT_EQ(w->Doc().nSelStartPos(), -1) << c.command;
        EXPECT_EQ(w->Doc().Entry(1).sName.str(), "second") << c.command;
    }
}

TEST_F(SmallDialogTest, SelectRegionStoresNumbersAsEnteredWithinLimits)
{
    // The expected numbers are in the order start position, end position, start row, end row. A
    // start after its end is stored as typed, not swapped. For the clamped case, 500 becomes 12,
    // one past the last index of the longest row, and 17 becomes row 3. The text 2b counts as no
    // number, not as 2.
    struct Case {
        const char* name;
        const char* startPos;
        const char* endPos;
        const char* startSeq;
        const char* endSeq;
        int sp, ep, ss, es;
    } cases[] = {
        {"example", "5", "9", "1", "2", 4, 8, 0, 1},
        {"anchor after end kept", "9", "5", "3", "1", 8, 4, 2, 0},
        {"clamped", "500", "0", "17", "", 12, 0, 3, 0},  // max length 12, four rows
        {"not numbers", "a", "3", "2b", "4", 0, 2, 0, 3},
    };
    qv::EditWindow* w = Open({"AAAAAAAAAAAA", "CCCCCC", "DDDDDDDDDD", "EEEEEEEEEEEE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a selection, which would fill the fields that are expected to be
        // empty.
        w->Doc().ClearSelection();
        WhenModal([&](QWidget* d) {
            for (int id : {3015, 3016, 3017, 3018})
                EXPECT_TRUE(Ctl<QLineEdit>(d, id)->text().isEmpty()) << id;
            // The ids alternate between position and sequence: 3015 and 3017 are the start and end
            // positions, 3016 and 3018 the start and end sequences.
            Ctl<QLineEdit>(d, 3015)->setText(QString::fromLatin1(c.startPos));
            Ctl<QLineEdit>(d, 3017)->setText(QString::fromLatin1(c.endPos));
            Ctl<QLineEdit>(d, 3016)->setText(QString::fromLatin1(c.startSeq));
            Ctl<QLineEdit>(d, 3018)->setText(QString::fromLatin1(c.endSeq));
            Press(d, 1);
        });
        Command(w, qv::cmd::SelectRegion);
        const qv::AlignmentDoc& d = w->Doc();
        EXPECT_EQ(d.nSelStartPos(), c.sp);
        EXPECT_EQ(d.nSelEndPos(), c.ep);
        EXPECT_EQ(d.nSelStartSeq(), c.ss);
        EXPECT_EQ(d.nSelEndSeq(), c.es);
    }
    // With a selection the fields show it, 1-based; the example selects rows 0-1, columns 4-7.
    w->Doc().ClearSelection();
    // The arguments are position, row, position, row, so 4, 0, 8, 1 must show as positions 5 to 9
    // and sequences 1 to 2.
    w->Doc().SetSelection(4, 0, 8, 1);
    QStringList shown;
    WhenModal([&](QWidget* d) {
        for (int id : {3015, 3017, 3016, 3018})
            shown << Ctl<QLineEdit>(d, id)->text();
        // OK without an edit must turn the shown numbers back into the same selection. A shift by
        // one in either direction would show up in the block below.
        Press(d, 1);
    });
    Command(w, qv::cmd::SelectRegion);
    EXPECT_EQ(shown, (QStringList{"5", "9", "1", "2"}));
    const qv::Block b = w->Doc().SelectedBlock();
    EXPECT_EQ(b.r0, 0);
    EXPECT_EQ(b.r1, 1);
    EXPECT_EQ(b.p0, 4);
    EXPECT_EQ(b.p1, 8);
    // The frame's buttons have to follow the selection made by the dialog, so Cut is available at
    // once.
    EXPECT_TRUE(frame->IsToolButtonEnabled(qv::cmd::Cut));
}

TEST_F(SmallDialogTest, EditNameRenamesCursorRowOrPopupRow)
{
    qv::EditWindow* w = Open({"AAAA", "CCCC", "DDDD"}, {"alpha", "beta", "gamma"});
    w->Doc().SetCursor(w->Doc().nCurPos(), 1);
    // The mouse cell is on row 2 while the cursor stays on row 1, so the two commands must pick
    // different rows. The popup command takes the row under the mouse.
    w->Doc().SetMouseCell(w->Doc().nMousePos(), 2);
    struct Case {
        int command;
        int row;
        const char* shown;
        const char* typed;
    } cases[] = {
        {qv::cmd::EditName, 1, "beta", "Beta chain, human"},
        {qv::cmd::PopupEditName, 2, "gamma", ""},
    };
    for (const Case& c : cases) {
        QString shown;
        WhenModal([&](QWidget* d) {
            // The old name is read before the new one is typed over it. The second case types
            // nothing, and an empty name is accepted as it is.
            shown = Ctl<QLineEdit>(d, 3005)->text();
            Ctl<QLineEdit>(d, 3005)->setText(QString::fromLatin1(c.typed));
            Press(d, 1);
        });
        Command(w, c.command);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        EXPECT_EQ(w->Doc().Entry(c.row).sName.str(), c.typed);
    }
    EXPECT_EQ(w->Doc().Entry(0).sName.str(), "alpha");
    EXPECT_FALSE(w->Doc().bCanUndo());  // renaming takes no undo snapshot
}

// With many undo levels a rename is a step of its own that Undo and Redo take back and
// bring back; an unchanged name adds no step.
TEST_F(SmallDialogTest, EditNameIsAnUndoStepWithManyLevels)
{
    qv::EditWindow* w = Open({"AAAA", "CCCC"}, {"alpha", "beta"});
    w->Doc().SetUndoLevels(100);
    w->Doc().SetCursor(w->Doc().nCurPos(), 1);
    // The unchanged name has to come first: once the real rename has added a step, bCanUndo stays
    // true and could no longer show that the first OK added none.
    for (const char* typed : {"beta", "Beta chain"}) {
        WhenModal([&](QWidget* d) {
            Ctl<QLineEdit>(d, 3005)->setText(QString::fromLatin1(typed));
            Press(d, 1);
        });
        Command(w, qv::cmd::EditName);
        EXPECT_EQ(w->Doc().bCanUndo(), std::string(typed) != "beta") << typed;
    }
    Command(w, qv::cmd::Undo);
    EXPECT_EQ(w->Doc().Entry(1).sName.str(), "beta");
    // One Undo uses up the history, so the two dialogs together added exactly one step.
    EXPECT_FALSE(w->Doc().bCanUndo());
    Command(w, qv::cmd::Redo);
    EXPECT_EQ(w->Doc().Entry(1).sName.str(), "Beta chain");
}

TEST_F(SmallDialogTest, HelpButtonsOpenTheDialogsTopic)
{
    qv::EditWindow* w = Open({"AAAA"});
    struct Case {
        int command, topic;
    } cases[] = {{qv::cmd::EditName, 30},
                 {qv::cmd::GoTo, 31},
                 {qv::cmd::SelectRegion, 34},
                 {qv::cmd::Preferences, 33}};
    for (const Case& c : cases) {
        // Topics opened in an earlier case would otherwise still be in the list, which must hold
        // exactly one entry per dialog.
        frame->helpContexts.clear();
        bool stillOpen = false;
        WhenModal([&](QWidget* d) {
            // Help must leave the dialog open, so its visibility is read before Cancel closes it.
            Press(d, 3002);
            stillOpen = d->isVisible();
            Press(d, 2);
        });
        Command(w, c.command);
        EXPECT_EQ(frame->helpContexts, std::vector<int>{c.topic}) << c.command;
        EXPECT_TRUE(stillOpen) << c.command;
    }
}

TEST_F(SmallDialogTest, AboutBoxShowsNameAndClosesWithOk)
{
    qv::EditWindow* w = Open({"AAAA"});
    QString name;
    WhenModal([&](QWidget* d) {
        // If the label is not found, name stays empty and the check below fails, instead of the
        // test crashing on a null pointer.
        if (auto* label = d->findChild<QLabel*>(QStringLiteral("AboutName")))
            name = label->text();
        Press(d, 1);
    });
    Command(w, qv::cmd::About);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Quiravo"))) << name.toStdString();
    // Nothing modal may remain, or the next command would be blocked by the box.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace qvtest
