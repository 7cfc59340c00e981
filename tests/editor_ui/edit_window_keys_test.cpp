// The keyboard table driven by real key events: letters and gaps, selection with Shift,
// row exchange and row shift with Ctrl, Page Down, Home and End, group mode.
#include "test_frame.h"

#include "command_ids.h"

#include <QKeyEvent>

namespace qv {
namespace {

// Sends synthetic key events to the editor window and checks what they do to the rows, the cursor,
// the selection and the frame's messages, status parts and enabled commands. A test loads its rows
// with Open, sends keys with Key or with a hand-built QKeyEvent, then reads the document through
// win->Doc() and the recorded state through frame. Positions and rows count from 0, the
// selection's end position is exclusive, and a start position of -1 means that nothing is
// selected. Tests with a case table call Open again for each case, so an edit made by one case
// does not reach the rows of the next.
TEST_F(EditorTest, TypingFollowsTheInsertionSwitches)
{
    struct Case {
        const char* what;
        bool insertEnable, onlyUpper;
        int key;
        Qt::KeyboardModifiers mods;
        std::string expected;
        // True when exactly one message, text 7038, must be reported; false when the key must stay
        // silent, even if it changes nothing.
        bool message;
    };
    // The insertion switch governs letters only: with it off, A is refused with a message while
    // Space and minus still put a gap in front of C. B, digits and Ctrl+letter leave the row alone
    // without a message even with insertion on.
    const Case cases[] = {
        {"letter refused while insertion is off", false, false, Qt::Key_A, {}, "CD", true},
        {"space inserts a gap anyway", false, false, Qt::Key_Space, {}, "-CD", false},
        {"minus inserts a gap", false, false, Qt::Key_Minus, {}, "-CD", false},
        {"lower case without Shift", true, false, Qt::Key_A, {}, "aCD", false},
        {"upper case with Shift", true, false, Qt::Key_A, Qt::ShiftModifier, "ACD", false},
        {"upper case when only upper", true, true, Qt::Key_W, {}, "WCD", false},
        {"B cannot be typed", true, false, Qt::Key_B, {}, "CD", false},
        {"Ctrl+letter is no edit", true, false, Qt::Key_K, Qt::ControlModifier, "CD", false},
        {"digits do nothing", true, false, Qt::Key_5, {}, "CD", false},
    };
    for (const auto& c : cases) {
        Open({"CD"});
        // The count below is exact, so anything recorded before this case's key has to go first.
        frame->messages.clear();
        win->Doc().SetInsertEnable(c.insertEnable);
        win->Doc().SetOnlyUpper(c.onlyUpper);
        Key(c.key, c.mods);
        EXPECT_EQ(Row(0), c.expected) << c.what;
        // This has to be an ASSERT, because messages[0] is read next and must exist.
        ASSERT_EQ(frame->messages.size(), c.message ? 1u : 0u) << c.what;
        if (c.message) {
            EXPECT_EQ(frame->messages[0].textId, 7038) << c.what;
        }
    }
}

TEST_F(EditorTest, TheMinusKeyInsertsAGapWithShiftToo)
{
    // Keys as the window system delivers them: Qt's key, modifiers, Linux key code and text.
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        quint32 code;
        const char* text;
        std::string expected;
    };
    // The second and fourth cases carry the same Qt key and text. Only the Shift modifier and the
    // key code (20 against 17) tell them apart, yet the first must give a gap and the other
    // nothing.
    const Case cases[] = {
        {"minus", Qt::Key_Minus, {}, 20, "-", "-CD"},
        {"Shift+minus gives underscore", Qt::Key_Underscore, Qt::ShiftModifier, 20, "_", "-CD"},
        {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 82, "-", "-CD"},
        {"underscore of another key (French 8)", Qt::Key_Underscore, {}, 17, "_", "CD"},
    };
    for (const auto& c : cases) {
        Open({"CD"});
        // The event is built by hand to carry a native scan code, the argument after the
        // modifiers; the two zeros are the native virtual key and native modifiers.
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.code, 0, 0, QString::fromLatin1(c.text));
        QApplication::sendEvent(win, &press);
        EXPECT_EQ(Row(0), c.expected) << c.what;
    }
}

TEST_F(EditorTest, EscapeWithShiftKeepsExtending)
{
    Open({"ACDEFGHIKL"});
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // Escape with Shift held must leave both the selection and its anchor alone, so that the next
    // Shift+Right takes the end from 2 to 3. Only the plain Escape further down clears it.
    Key(Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(win->Doc().nSelStartPos(), 0);
    EXPECT_EQ(win->Doc().nSelEndPos(), 2);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(win->Doc().nSelEndPos(), 3) << "the selection still grows";
    Key(Qt::Key_Escape);
    EXPECT_EQ(win->Doc().nSelStartPos(), -1);
}

TEST_F(EditorTest, DeletionKeysAndUndo)
{
    Open({"A-CD"});
    // Puts the cursor at position 1, directly before the gap. Once the gap is deleted the cursor
    // is still at 1, so the second Delete meets the letter C.
    Key(Qt::Key_Right);
    Key(Qt::Key_Delete);  // the gap goes
    EXPECT_EQ(Row(0), "ACD");
    Key(Qt::Key_Delete);  // a letter: refused with 7039
    EXPECT_EQ(Row(0), "ACD");
    ASSERT_EQ(frame->messages.size(), 1u);
    EXPECT_EQ(frame->messages[0].textId, 7039);
    // One Undo must bring the gap back, which also shows that the refused deletion left no undo
    // step of its own.
    EXPECT_TRUE(win->HandleCommand(cmd::Undo));
    EXPECT_EQ(Row(0), "A-CD");
    EXPECT_EQ(win->Doc().nCurPos(), 1);
}

TEST_F(EditorTest, ShiftRightExtendsUpToTheLongestRow)
{
    Open({"ACDEFGHIKL", "ACD"});
    Key(Qt::Key_Down);
    Key(Qt::Key_End);
    EXPECT_EQ(win->Doc().nCurPos(), 3);
    Key(Qt::Key_Right);  // without Shift the cursor stops after the row's last letter
    EXPECT_EQ(win->Doc().nCurPos(), 3);
    // Seven presses take the cursor from 3 to 10, the length of row 0; the other five check that
    // it stops there, although its own row has only three letters.
    for (int i = 0; i < 12; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(win->Doc().nCurPos(), 10);
    EXPECT_EQ(win->Doc().nSelStartPos(), 3);
    EXPECT_EQ(win->Doc().nSelEndPos(), 10);
    // The status text counts from 1 and names the last selected column: row 1 becomes 2, start 3
    // becomes 4, and the exclusive end 10 stays 10.
    EXPECT_EQ(frame->parts[9], "Sel 2:4 to 2:10");
    EXPECT_TRUE(frame->enabled[cmd::Cut]);
    Key(Qt::Key_Escape);
    EXPECT_EQ(win->Doc().nSelStartPos(), -1);
    EXPECT_FALSE(frame->enabled[cmd::Cut]);
    EXPECT_EQ(frame->parts[9], "");
}

TEST_F(EditorTest, CtrlUpAndDownCarryTheSequence)
{
    struct Case {
        int startRow, key;
        std::vector<std::string> expected;
        int cursorRow;
    };
    // In the first two cases the row is already at the edge it is sent towards, so nothing may
    // change. In the others it trades places with its neighbour and the cursor goes along with it.
    const Case cases[] = {
        {0, Qt::Key_Up, {"AAA", "CCC", "DDD"}, 0},
        {2, Qt::Key_Down, {"AAA", "CCC", "DDD"}, 2},
        {1, Qt::Key_Up, {"CCC", "AAA", "DDD"}, 0},
        {0, Qt::Key_Down, {"CCC", "AAA", "DDD"}, 1},
    };
    for (const auto& c : cases) {
        Open({"AAA", "CCC", "DDD"});
        for (int i = 0; i < c.startRow; ++i)
            Key(Qt::Key_Down);
        Key(c.key, Qt::ControlModifier);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(Row(r), c.expected[size_t(r)]) << c.startRow << " row " << r;
        EXPECT_EQ(win->Doc().nCurSeq(), c.cursorRow) << c.startRow;
    }
}

TEST_F(EditorTest, CtrlRightShiftsRowsUndoableOnlyInGroupMode)
{
    Open({"AC", "DE", "FG"});
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Row(0), "-AC");
    EXPECT_EQ(Row(1), "DE");
    // Outside group mode a row shift leaves nothing to undo; the opposite key takes it back.
    EXPECT_FALSE(win->Doc().bCanUndo());
    Key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(Row(0), "AC");

    win->Doc().SetMarked(1, true);
    win->Doc().SetMarked(2, true);
    ASSERT_TRUE(win->HandleCommand(cmd::GroupOper));
    ASSERT_TRUE(win->Doc().bGroupMode());
    EXPECT_TRUE(frame->checked[cmd::GroupOper]);
    // Group mode has brought the marked rows DE and FG to the top. The shift now applies to both
    // of them, while AC below stays as it is.
    Key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Row(0), "-DE");
    EXPECT_EQ(Row(1), "-FG");
    EXPECT_EQ(Row(2), "AC");
    EXPECT_TRUE(win->Doc().bCanUndo());
    // Takes back the shift of both rows in one step, but not the group's place at the top.
    win->HandleCommand(cmd::Undo);
    EXPECT_EQ(Row(0), "DE");
    EXPECT_EQ(Row(1), "FG");
}

TEST_F(EditorTest, GroupModeKeepsTheCursorOnTheGroup)
{
    Open({"AAAA", "CCCC", "DDDD", "EEEE"});
    for (int r : {1, 2})
        win->Doc().SetMarked(r, true);
    win->HandleCommand(cmd::GroupOper);
    EXPECT_EQ(frame->parts[2], "Group ");
    // CCCC and DDDD now form the group in rows 0 and 1. Down must not move the cursor off row 0,
    // and the selection made next covers both rows at once.
    Key(Qt::Key_Down);
    EXPECT_EQ(win->Doc().nCurSeq(), 0);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(win->Doc().nSelStartSeq(), 0);
    EXPECT_EQ(win->Doc().nSelEndSeq(), 1);
    EXPECT_EQ(win->Doc().nSelEndPos(), 2);
    // The caret spans the group.
    EXPECT_EQ(win->CaretRect().height(), 2 * win->LineHeight());
    EXPECT_EQ(win->CaretRect().width(), 2);
}

TEST_F(EditorTest, PageDownTwice)
{
    std::vector<std::string> rows(300, "ACDEFGHIKL");
    Open(rows);
    const int firstLast = win->View().nLastSeq;
    // Preconditions for the two page steps: the view must show several rows and must leave enough
    // rows below it to scroll to.
    ASSERT_GT(firstLast, 3);
    ASSERT_LT(firstLast, 290);
    Key(Qt::Key_Down);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(win->Doc().nCurSeq(), firstLast);
    // Read before the second Page Down, because that key moves the view and the cursor is expected
    // on the row that was last before it.
    const int secondLast = win->View().nLastSeq;
    EXPECT_GT(secondLast, firstLast);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(win->Doc().nCurSeq(), secondLast);
    // The cursor stays inside the view and the caret is placed on its cell.
    EXPECT_GE(win->Doc().nCurSeq(), win->View().nFirstSeq);
    EXPECT_LE(win->Doc().nCurSeq(), win->View().nLastSeq);
    EXPECT_EQ(win->CaretRect().topLeft(),
              win->CellOrigin(win->Doc().nCurPos(), win->Doc().nCurSeq()));
    // Page Up from inside the view goes to its first row.
    const int first = win->View().nFirstSeq;
    Key(Qt::Key_PageUp);
    EXPECT_EQ(win->Doc().nCurSeq(), first);
}

TEST_F(EditorTest, HomeAndEnd)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int pos, row;
    };
    // The cursor starts at position 1 of row 1, which is none of the targets. The plain keys stay
    // within ACDE, giving 4 or 0; with Ctrl they go to the end of the last row, AC, or to the very
    // start.
    const Case cases[] = {
        {Qt::Key_End, {}, 4, 1},
        {Qt::Key_Home, {}, 0, 1},
        {Qt::Key_End, Qt::ControlModifier, 2, 2},
        {Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const auto& c : cases) {
        Open({"ACDEFG", "ACDE", "AC"});
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        Key(c.key, c.mods);
        EXPECT_EQ(win->Doc().nCurPos(), c.pos) << c.key << " " << int(c.mods);
        EXPECT_EQ(win->Doc().nCurSeq(), c.row) << c.key << " " << int(c.mods);
    }
}

TEST_F(EditorTest, RightArrowScrollsAtTheRightEdge)
{
    Open({std::string(3000, 'A')});
    // Taken before any key, since View() changes as soon as the window scrolls. Going five columns
    // past it forces the scroll.
    const int last = win->View().nLastPos;
    for (int i = 0; i < last + 5; ++i)
        Key(Qt::Key_Right);
    EXPECT_EQ(win->Doc().nCurPos(), last + 5);
    EXPECT_GT(win->View().nFirstPos, 0);
    EXPECT_LE(win->Doc().nCurPos(), win->View().nLastPos);
    EXPECT_TRUE(win->CaretShown());
}

TEST_F(EditorTest, AutomaticEndGapsAfterTyping)
{
    Open({"ACD", "AC"});
    win->Doc().SetAddGaps(1);
    win->Doc().SetInsertEnable(1);
    Key(Qt::Key_End);
    // Row 0 grows from three letters to four, so row 1 needs two end gaps to match it: AC becomes
    // AC--.
    Key(Qt::Key_E, Qt::ShiftModifier);
    EXPECT_EQ(Row(0), "ACDE");
    EXPECT_EQ(Row(1), "AC--");
    EXPECT_EQ(frame->parts[0], "Pos 5(5)");
}

}  // namespace
}  // namespace qv
