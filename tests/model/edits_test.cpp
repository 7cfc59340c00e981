// Letter edits: typing rules, refusals, Backspace, Delete, block delete, row shift, group
// editing and automatic end gaps.
#include <gtest/gtest.h>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {
std::vector<std::string> V(std::initializer_list<const char*> l)
{
    return std::vector<std::string>(l.begin(), l.end());
}
}  // namespace

// The key comes as a capital and the document picks the case: without Shift it becomes a, with
// Shift or the upper-case switch A. B, J, O, U, X and Z are refused along with digits, and Ctrl
// with a letter types nothing.
TEST(InsertAtCursor, CaseAndAlphabetRules)
{
    struct Case {
        char key;
        bool shift, ctrl;
        int onlyUpper;
        const char* expect;  // row after the key, or null when nothing happens
    } cases[] = {
        {'A', false, false, 0, "aAC"},   {'A', true, false, 0, "AAC"},
        {'A', false, false, 1, "AAC"},   {'A', true, false, 1, "AAC"},
        {'-', false, false, 0, "-AC"},   {'A', false, true, 0, nullptr},
        {'B', false, false, 0, nullptr}, {'J', true, false, 0, nullptr},
        {'O', false, false, 1, nullptr}, {'U', false, false, 0, nullptr},
        {'X', true, false, 1, nullptr},  {'Z', false, false, 0, nullptr},
        {'1', false, false, 0, nullptr},
    };
    for (const auto& c : cases) {
        RecordingObserver o;
        // The cursor starts at column 0, so an accepted key goes in front of AC and leaves the
        // cursor at 1.
        AlignmentDoc d(V({"AC"}), V({"n"}));
        d.SetObserver(&o);
        d.SetInsertEnable(1);
        d.SetOnlyUpper(c.onlyUpper);
        int rc = d.InsertAtCursor(c.key, {c.shift, c.ctrl});
        if (c.expect) {
            EXPECT_EQ(rc, 1) << c.key;
            EXPECT_EQ(d.Entry(0).sLetters.str(), c.expect) << c.key;
            EXPECT_EQ(d.nCurPos(), 1);
            EXPECT_TRUE(d.bCanUndo());
        } else {
            EXPECT_EQ(rc, 0) << c.key;
            EXPECT_EQ(d.Entry(0).sLetters.str(), "AC") << c.key;
            EXPECT_EQ(d.nCurPos(), 0);
            EXPECT_FALSE(d.bCanUndo());
            // A key outside the alphabet is ignored silently, unlike a valid letter typed while
            // insertion is off, which reports a message.
            EXPECT_TRUE(o.messages.empty()) << c.key;
        }
    }
}

// Every refused edit reports its message, changes nothing and takes no snapshot.
TEST(Refusals, MessageAndNoChange)
{
    // Both switches keep their initial state here, which refuses letters but lets gaps through. In
    // group mode one row with a letter at the affected column is enough to refuse the edit for the
    // whole group, so the rows cannot drift apart.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int pos;
        bool group;
        // A plain function pointer suffices because the lambdas capture nothing.
        int (*act)(AlignmentDoc&);
        int message;
    } cases[] = {
        {"letter while insertion is off", V({"AC"}), 1, false,
         [](AlignmentDoc& d) { return d.InsertAtCursor('K', {true}); }, 7038},
        {"Delete on a letter", V({"A-C"}), 0, false,
         [](AlignmentDoc& d) { return d.DeleteAtCursor(); }, 7039},
        {"Delete at the row's end", V({"A-C", "AAAAA"}), 3, false,
         [](AlignmentDoc& d) { return d.DeleteAtCursor(); }, 7039},
        {"Backspace after a letter", V({"A-C"}), 1, false,
         [](AlignmentDoc& d) { return d.DeleteLeft(); }, 7039},
        {"group Backspace, one row holds a letter", V({"--", "-A"}), 2, true,
         [](AlignmentDoc& d) { return d.DeleteLeft(); }, 7039},
        {"group Delete, one row holds a letter", V({"--", "-A"}), 1, true,
         [](AlignmentDoc& d) { return d.DeleteAtCursor(); }, 7039},
        {"group insert letter", V({"--", "-A"}), 1, true,
         [](AlignmentDoc& d) { return d.InsertAtCursor('D', {true}); }, 7038},
    };
    for (const auto& c : cases) {
        RecordingObserver o;
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetObserver(&o);
        if (c.group) {
            for (int r = 0; r < d.nSeqCount(); ++r)
                d.SetMarked(r, true);
            d.SetGroupMode(true);
        }
        // The column is set after grouping and may lie past the cursor's own row: 3 is the end of
        // A-C and is accepted because the other row has five letters.
        d.SetCursor(c.pos, d.nCurSeq());
        // A start of -1 clears the selection, so Delete and Backspace act on a single column and
        // not on a block.
        d.SetSelection(-1, d.nSelStartSeq(), d.nSelEndPos(), d.nSelEndSeq());
        EXPECT_EQ(c.act(d), 0) << c.what;
        // Comparing the whole list also rules out a second message, for instance one for each
        // group row.
        EXPECT_EQ(o.messages, std::vector<int>{c.message}) << c.what;
        EXPECT_EQ(Letters(d), c.rows) << c.what;
        EXPECT_EQ(d.nCurPos(), c.pos) << c.what;
        EXPECT_FALSE(d.bCanUndo()) << c.what;
    }
}

TEST(Refusals, BlockWithOneLetterKeepsSelection)
{
    RecordingObserver o;
    AlignmentDoc d(V({"----", "--A-"}), DefaultNames(2));
    d.SetObserver(&o);
    // Columns 1 and 2 of both rows. The one letter, A in column 2 of row 1, keeps the gaps of row
    // 0 from going too.
    d.SetSelection(1, 0, 3, 1);
    EXPECT_EQ(d.DeleteBlock(), 0);
    EXPECT_EQ(o.messages, std::vector<int>{7039});
    EXPECT_EQ(Letters(d), V({"----", "--A-"}));
    // The selection remains, so the user can switch deletion on and repeat the command.
    EXPECT_EQ(d.nSelEndPos(), 3);
    EXPECT_FALSE(d.bCanUndo());
}

// The switches guard letters, not gaps. Typing moves the cursor from 1 to 2, Delete removes the
// gap under it and leaves it at 2, and Backspace removes the gap in column 1 and steps back to 1.
TEST(Edits, GapsAllowedWithSwitchesOff)
{
    AlignmentDoc d(V({"A-C-"}), V({"n"}));
    d.SetCursor(1, d.nCurSeq());
    EXPECT_EQ(d.InsertAtCursor('-'), 1);
    EXPECT_EQ(d.Entry(0).sLetters.str(), "A--C-");
    EXPECT_EQ(d.DeleteAtCursor(), 1);
    EXPECT_EQ(d.Entry(0).sLetters.str(), "A-C-");
    EXPECT_EQ(d.nCurPos(), 2);
    EXPECT_EQ(d.DeleteLeft(), 1);
    EXPECT_EQ(d.Entry(0).sLetters.str(), "AC-");
    EXPECT_EQ(d.nCurPos(), 1);
    // The longest length follows the row down to AC-, with its end gap counted, as automatic end
    // gaps are off.
    EXPECT_EQ(d.nMaxLength(), 3);
}

TEST(Edits, BackspaceAtStartDoesNothing)
{
    for (bool group : {false, true}) {
        AlignmentDoc d(V({"-A", "-C"}), DefaultNames(2));
        // Deletion is on, so the zero result comes from the cursor standing at column 0 and not
        // from a refusal, although the rows begin with gaps.
        d.SetDeleteEnable(1);
        if (group) {
            d.SetMarked(0, true);
            d.SetMarked(1, true);
            d.SetGroupMode(true);
        }
        EXPECT_EQ(d.DeleteLeft(), 0);
        EXPECT_EQ(Letters(d), V({"-A", "-C"}));
        EXPECT_FALSE(d.bCanUndo());
    }
}

// Insertion and deletion treat a short row differently. At column 4, W goes between E and F in row
// 0 but is appended to AC, with no gaps filled in. Backspace then removes column 4, which ACW does
// not have, so its W stays: the two edits do not cancel out in the short row.
TEST(Edits, GroupEditsAndShortRows)
{
    AlignmentDoc d(V({"ACDEF", "AC", "KKKKKK"}), DefaultNames(3));
    d.SetInsertEnable(1);
    d.SetDeleteEnable(1);
    d.SetMarked(0, true);
    d.SetMarked(1, true);
    d.SetGroupMode(true);
    d.SetCursor(4, d.nCurSeq());
    EXPECT_EQ(d.InsertAtCursor('W', {true}), 1);
    EXPECT_EQ(Letters(d), V({"ACDEWF", "ACW", "KKKKKK"}));
    EXPECT_EQ(d.nCurPos(), 5);
    EXPECT_EQ(d.DeleteLeft(), 1);
    EXPECT_EQ(Letters(d), V({"ACDEF", "ACW", "KKKKKK"}));
    EXPECT_EQ(d.DeleteAtCursor(), 1);
    EXPECT_EQ(Letters(d), V({"ACDE", "ACW", "KKKKKK"}));
    // One undo takes back just the last Delete, so the Backspace before it remains in effect.
    d.Undo();
    EXPECT_EQ(Letters(d), V({"ACDEF", "ACW", "KKKKKK"}));
}

TEST(Edits, DeleteAtRowEndMovesCursorToEnd)
{
    AlignmentDoc d(V({"A-", "CCCCC"}), DefaultNames(2));
    d.SetDeleteEnable(1);
    // Column 2 is just behind the row's last cell. Even with deletion on there is nothing to
    // remove, so the cursor stays and no snapshot is taken.
    d.SetCursor(2, d.nCurSeq());
    EXPECT_EQ(d.DeleteAtCursor(), 0);
    EXPECT_EQ(d.nCurPos(), 2);
    EXPECT_FALSE(d.bCanUndo());
}

TEST(Edits, DeleteBlockAndShiftDelete)
{
    RecordingObserver o;
    AlignmentDoc d(V({"ACDEF", "A-", "KLMNP"}), DefaultNames(3));
    d.SetObserver(&o);
    d.SetDeleteEnable(1);
    // The corners run from bottom right to top left. They are put in order for the deletion:
    // columns 1 to 3 of rows 0 to 2, which turns ACDEF into AF. The row A- ends inside the block
    // and loses just its gap.
    d.SetSelection(4, 2, 1, 0);
    // With Shift, Delete acts as a cut: the block is copied once and then removed.
    EXPECT_EQ(d.DeleteAtCursor({true}), 1);
    EXPECT_EQ(o.clipboardCopies, 1);
    EXPECT_EQ(Letters(d), V({"AF", "A", "KP"}));
    // The cursor goes to the block's top left corner, where the text behind it has closed up, not
    // to the corner where the selection began.
    EXPECT_EQ(d.nCurPos(), 1);
    EXPECT_EQ(d.nCurSeq(), 0);
    EXPECT_EQ(d.nSelStartPos(), -1);
    EXPECT_EQ(o.LastButton(kCmdCut), static_cast<int>(ButtonState::Disabled));
    EXPECT_EQ(d.nMaxLength(), 2);
    d.Undo();
    EXPECT_EQ(Letters(d), V({"ACDEF", "A-", "KLMNP"}));
}

TEST(Edits, DeleteBlockWithoutSelectionDoesNothing)
{
    AlignmentDoc d(V({"AC"}), V({"n"}));
    // Placed away from column 0 so that a jump to the corner of a block that does not exist would
    // be noticed.
    d.SetCursor(1, d.nCurSeq());
    EXPECT_EQ(d.DeleteBlock(), 0);
    EXPECT_EQ(d.nCurPos(), 1);
    EXPECT_EQ(d.nCurSeq(), 0);
}

// A shift right puts a gap in front; a shift left removes a leading gap and leaves a row without
// one as it is, so in the group -A becomes A while C stays. The group shift takes a snapshot, the
// single-row shift does not, and a caller cannot count on undoing the latter by itself.
TEST(Edits, ShiftRow)
{
    struct Case {
        bool group;
        int dir;
        std::vector<std::string> expect;
        bool snapshot;
    } cases[] = {
        {false, +1, V({"--A", "C", "-D"}), false},
        {false, -1, V({"A", "C", "-D"}), false},
        {true, +1, V({"--A", "-C", "-D"}), true},
        {true, -1, V({"A", "C", "-D"}), true},
    };
    for (const auto& c : cases) {
        AlignmentDoc d(V({"-A", "C", "-D"}), DefaultNames(3));
        if (c.group) {
            d.SetMarked(0, true);
            d.SetMarked(1, true);
            d.SetGroupMode(true);
        }
        d.ShiftRow(c.dir);
        EXPECT_EQ(Letters(d), c.expect);
        EXPECT_EQ(d.bCanUndo(), c.snapshot);
    }
    AlignmentDoc d(V({"A"}), V({"n"}));
    EXPECT_EQ(d.ShiftRow(-1), 0) << "a row without a leading gap stays";
    EXPECT_FALSE(d.bCanUndo());
    // An older snapshot survives a single-row shift and undoes it too.
    d.InsertAtCursor('-');
    d.ShiftRow(+1);
    EXPECT_EQ(d.Entry(0).sLetters.str(), "--A");
    d.Undo();
    EXPECT_EQ(d.Entry(0).sLetters.str(), "A");
}

TEST(Edits, AutomaticEndGapsAfterEdits)
{
    AlignmentDoc d(V({"ACD", "AC-", "A--"}), DefaultNames(3));
    d.SetAddGaps(1);
    d.SetInsertEnable(1);
    d.SetDeleteEnable(1);
    d.SetCursor(3, d.nCurSeq());
    d.InsertAtCursor('E', {true});
    // The explicit trim has to agree with the evening out that the edits do themselves. After E is
    // typed, the two other rows have been filled to four columns.
    d.TrimCommonEndGaps();
    EXPECT_EQ(Letters(d), V({"ACDE", "AC--", "A---"}));
    d.DeleteLeft();
    d.TrimCommonEndGaps();
    EXPECT_EQ(Letters(d), V({"ACD", "AC-", "A--"}));
    d.SetCursor(3, d.nCurSeq());
    d.DeleteLeft();
    d.TrimCommonEndGaps();
    // Removing D leaves column 2 without a letter, so it is cut in all three rows, and A-- ends as
    // A-.
    EXPECT_EQ(Letters(d), V({"AC", "AC", "A-"}));
    EXPECT_EQ(d.nMaxLength(), 2);
    // The deletion and the cut of the end column belong to one step.
    d.Undo();
    EXPECT_EQ(Letters(d), V({"ACD", "AC-", "A--"})) << "undo restores the state before both";
}

// Each line is inserted at the cursor's column, one row further down for each line, and lines
// beyond the last row are dropped: KL turns DD into DKLD and the third line goes nowhere. A row
// shorter than that column gets the text at its end. The typing rules for case and alphabet do not
// apply, so "a x." arrives unchanged.
TEST(Paste, LinesGoIntoConsecutiveRows)
{
    struct Case {
        const char* what;
        const char* text;
        int insertEnable;
        int pos, seq;
        std::vector<std::string> expect;  // empty: refused
    } cases[] = {
        {"three lines, two rows left", "KLMNP\r\nKL\r\nKLMNP\r\n", 1, 1, 1,
         V({"AAA", "CKLMNPCC", "DKLD"})},
        {"no final line break", "WW\r\nY", 1, 3, 0, V({"AAAWW", "CCCY", "DD"})},
        {"bare line feeds", "W\nY\n", 1, 0, 0, V({"WAAA", "YCCC", "DD"})},
        {"appended to a short row", "E\r\nE\r\nE", 1, 3, 0, V({"AAAE", "CCCE", "DDE"})},
        {"kept as received", "a x.", 1, 0, 2, V({"AAA", "CCC", "a x.DD"})},
        {"gaps only while insertion is off", "--\r\n-", 0, 1, 0, V({"A--AA", "C-CC", "DD"})},
        {"one letter while insertion is off", "--\r\n-A", 0, 1, 0, {}},
    };
    for (const auto& c : cases) {
        RecordingObserver o;
        AlignmentDoc d(V({"AAA", "CCC", "DD"}), DefaultNames(3));
        d.SetObserver(&o);
        d.SetInsertEnable(c.insertEnable);
        d.SetCursor(c.pos, c.seq);
        int rc = d.Paste(c.text);
        // With insertion off, the text is judged as a whole before the first row changes: the
        // letter in line two also keeps out the two gaps of line one.
        if (c.expect.empty()) {
            EXPECT_EQ(rc, 0) << c.what;
            EXPECT_EQ(o.messages, std::vector<int>{7038}) << c.what;
            EXPECT_EQ(Letters(d), V({"AAA", "CCC", "DD"})) << c.what;
            EXPECT_FALSE(d.bCanUndo()) << c.what;
            continue;
        }
        EXPECT_EQ(rc, 1) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        // The cursor stays at the start of the pasted text, whereas typing moves it on.
        EXPECT_EQ(d.nCurPos(), c.pos) << c.what;
        EXPECT_EQ(d.nCurSeq(), c.seq) << c.what;
        d.Undo();
        EXPECT_EQ(Letters(d), V({"AAA", "CCC", "DD"})) << c.what;
    }
}

TEST(Edits, CutCopiesThenDeletes)
{
    RecordingObserver o;
    AlignmentDoc d(V({"A-C", "D-E"}), DefaultNames(2));
    d.SetObserver(&o);
    EXPECT_EQ(d.ExecuteCommand(1141), 0) << "no selection";
    EXPECT_EQ(o.clipboardCopies, 0);
    // Columns 0 and 1 of row 1, the letter D and a gap; the end is exclusive.
    d.SelectInRow(1, 0, 2);
    EXPECT_EQ(d.ExecuteCommand(1141), 0) << "refused: letters, deletion off";
    // The copy is made before the deletion is tried, so a refused cut still fills the clipboard.
    EXPECT_EQ(o.clipboardCopies, 1);
    EXPECT_EQ(Letters(d), V({"A-C", "D-E"}));
    d.SetDeleteEnable(1);
    // Works without selecting again, because the refusal left the selection in place.
    EXPECT_EQ(d.ExecuteCommand(1141), 1);
    EXPECT_EQ(Letters(d), V({"A-C", "E"}));
}

TEST(Edits, CursorLeftOutsideTheRowsIsKeptInside)
{
    AlignmentDoc d(V({"A-", "C-"}), DefaultNames(2));
    // With no history there is nothing to restore, and the edits below must still find both rows
    // as given.
    d.Undo();
    // Row 7 becomes the last row, so the Delete hits C-; row -3 later becomes row 0, and the gap
    // goes into A-.
    d.SetCursor(1, 7);
    EXPECT_EQ(d.DeleteAtCursor(), 1);
    EXPECT_EQ(Letters(d), V({"A-", "C"}));
    d.SetCursor(1, -3);
    EXPECT_EQ(d.InsertAtCursor('-'), 1);
    EXPECT_EQ(Letters(d), V({"A--", "C"}));
}
