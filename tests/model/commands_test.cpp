// Sequence commands: scope rules, gap and unknown-letter clean-up, upper case, marking,
// deleting marked rows, empty rows and moving rows.
#include <gtest/gtest.h>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {
std::vector<std::string> V(std::initializer_list<const char*> l)
{
    return std::vector<std::string>(l.begin(), l.end());
}
// The fields are handed to SetSelection in this order. The end position is exclusive and the end
// row inclusive: {1, 1, 3, 1} turns "cccc" in row 1 into "cCCc", changing positions 1 and 2 only.
struct Sel {
    int sp, ss, ep, es;
};
// With this value nothing is selected and the letter commands work on every row.
constexpr Sel kNone{-1, -1, -1, -1};
}  // namespace

// Each case runs one command on a new document, compares the rows, and then expects a single Undo
// to bring back the original rows.
TEST(LetterCommands, ScopeAndEffect)
{
    struct Case {
        const char* what;
        int command;
        std::vector<std::string> rows;
        // For gap removal the selection picks rows rather than a strict range of positions: with
        // {1, 0, 4, 0} "A--B---C" becomes "ABC", losing the gaps behind position 3 as well. An
        // empty selection changes nothing.
        Sel sel;
        // The unknown-letter commands differ in what they do with X: removal drops it along with
        // B, Z, '*' and '.', while replacement writes it in their place. Both leave '-' alone.
        // Upper case passes over b, j and o.
        std::vector<std::string> expect;
    } cases[] = {
        {"remove gaps, selection 1..3", 1164, V({"A--B---C"}), {1, 0, 4, 0}, V({"ABC"})},
        {"remove gaps, no selection", 1164, V({"A-C", "--D-"}), kNone, V({"AC", "D"})},
        {"remove gaps, selection rows 1..1",
         1164,
         V({"A-C", "--D-"}),
         {0, 1, 9, 1},
         V({"A-C", "D"})},
        {"remove gaps, empty selection", 1164, V({"A-C"}), {1, 0, 1, 0}, V({"A-C"})},
        {"selection past a short row's end",
         1164,
         V({"A-", "C-D--E"}),
         {1, 0, 4, 1},
         V({"A", "CDE"})},
        {"remove unknown", 1166, V({"AXB-Z*.c"}), kNone, V({"A-c"})},
        {"replace unknown", 1168, V({"AXB-Z*.c1"}), kNone, V({"AXX-XXXcX"})},
        {"replace unknown in a block", 1168, V({"B*B*"}), {1, 0, 3, 0}, V({"BXX*"})},
        {"upper case", 1167, V({"acd-bjoX"}), kNone, V({"ACD-bjoX"})},
        {"upper case in a block", 1167, V({"aaaa", "cccc"}), {1, 1, 3, 1}, V({"aaaa", "cCCc"})},
    };
    for (const auto& c : cases) {
        // Declared before the document, so it is destroyed after it and the document's pointer
        // stays valid throughout.
        RecordingObserver o;
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetObserver(&o);
        d.SetSelection(c.sel.sp, c.sel.ss, c.sel.ep, c.sel.es);
        EXPECT_EQ(d.ExecuteCommand(c.command), 1) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        // Holds for the empty selection too: the command can be undone although no letter changed.
        EXPECT_TRUE(d.bCanUndo()) << c.what;
        d.Undo();
        EXPECT_EQ(Letters(d), c.rows) << c.what;
    }
}

TEST(LetterCommands, RemoveGapsShowsAndClearsWorkingText)
{
    RecordingObserver o;
    AlignmentDoc d(V({"A-C"}), V({"n"}));
    d.SetObserver(&o);
    d.RemoveGaps();
    // The whole sequence is compared, so the text must be set once and then cleared by the 0; the
    // wait cursor likewise goes on and off once.
    EXPECT_EQ(o.statusTexts, (std::vector<int>{7047, 0}));
    EXPECT_EQ(o.waitCursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(d.nMaxLength(), 2);
}

TEST(LetterCommands, GroupModeScopeIgnoresSelection)
{
    AlignmentDoc d(V({"a-c", "d-e", "f-g"}), DefaultNames(3));
    d.SetMarked(2, true);
    d.SetGroupMode(true);  // rows: s2, s1, s0
    // The selection covers rows 1 and 2, yet only the marked row, now at index 0, changes: "f-g"
    // becomes "FG" and the other two keep both their gaps and their lower case.
    d.SetSelection(0, 1, 1, 2);
    d.ExecuteCommand(1164);
    d.ExecuteCommand(1167);
    EXPECT_EQ(Letters(d), V({"FG", "d-e", "a-c"}));
}

TEST(LetterCommands, RemoveGapsTrimsWithAutomaticEndGaps)
{
    AlignmentDoc d(V({"A-C", "D-E"}), DefaultNames(2));
    d.SetAddGaps(1);
    // Only row 0 loses its gap. It is then one shorter than row 1 and gets an end gap, giving
    // "AC-". Without a selection both rows shrink to two letters and need no padding.
    d.SetSelection(1, 0, 2, 0);
    d.RemoveGaps();
    EXPECT_EQ(Letters(d), V({"AC-", "D-E"}));
    AlignmentDoc e(V({"A-C", "D-E"}), DefaultNames(2));
    e.SetAddGaps(1);
    e.RemoveGaps();
    EXPECT_EQ(Letters(e), V({"AC", "DE"}));
}

TEST(Marking, CommandsAndGroupButton)
{
    // The steps build on each other's marks: 1405 adds row 2 to the row 0 marked by 1151, and 1154
    // then flips {1, 0, 1} to {0, 1, 0}.
    RecordingObserver o;
    AlignmentDoc d(V({"A", "C", "D"}), DefaultNames(3));
    d.SetObserver(&o);
    struct Step {
        int command;
        int mouseRow;
        std::vector<int> marks;
        int button;  // last state given to 1161, -1 when untouched so far
    } steps[] = {
        {1151, 0, {1, 0, 0}, -1},
        {1405, 2, {1, 0, 1}, -1},
        {1154, 0, {0, 1, 0}, -1},
        {1152, 0, {1, 1, 1}, static_cast<int>(ButtonState::Enabled)},
        {1153, 0, {0, 0, 0}, static_cast<int>(ButtonState::Disabled)},
    };
    for (const auto& s : steps) {
        // Only the row under the mouse is changed; its position is passed back as it was.
        d.SetMouseCell(d.nMousePos(), s.mouseRow);
        EXPECT_EQ(d.ExecuteCommand(s.command), 1) << s.command;
        std::vector<int> marks;
        for (int r = 0; r < 3; ++r)
            marks.push_back(d.Entry(r).bMarked);
        EXPECT_EQ(marks, s.marks) << s.command;
        EXPECT_EQ(o.LastButton(kCmdGroup), s.button) << s.command;
    }
    EXPECT_FALSE(d.bCanUndo()) << "marking takes no snapshot";
    EXPECT_FALSE(d.IsModified());
}

TEST(DeleteMarked, SomeAndAllRows)
{
    AlignmentDoc d(V({"AAA", "CCCCC", "DD"}), DefaultNames(3));
    // Placed away from the origin, so that the expected return to position 0 of row 0 can be seen.
    d.SetCursor(2, 2);
    d.SetMarked(1, true);
    EXPECT_EQ(d.DeleteMarked(), 1);
    EXPECT_EQ(Names(d), V({"s0", "s2"}));
    EXPECT_EQ(d.nCurPos(), 0);
    EXPECT_EQ(d.nCurSeq(), 0);
    // The longest row, with five letters, is gone, so the length falls to that of "AAA".
    EXPECT_EQ(d.nMaxLength(), 3);
    EXPECT_EQ(d.Entry(1).nNumber, 2) << "entries are kept whole";
    d.Undo();
    EXPECT_EQ(Names(d), V({"s0", "s1", "s2"}));
    // Undo restores the mark of the deleted row along with the row.
    EXPECT_EQ(d.MarkedCount(), 1);

    RecordingObserver o;
    // Attached only now, so the earlier deletion and undo do not count among the recorded calls.
    d.SetObserver(&o);
    d.MarkAll(1);
    d.DeleteMarked();
    EXPECT_EQ(d.nSeqCount(), 0);
    EXPECT_EQ(d.nMaxLength(), 0);
    EXPECT_EQ(o.caretsDestroyed, 1);
    EXPECT_EQ(o.LastButton(kCmdGroup), static_cast<int>(ButtonState::Disabled));
    // Adding a row also has to work in a document that has just lost all its rows.
    EXPECT_EQ(d.ExecuteCommand(1162), 1);
    ASSERT_EQ(d.nSeqCount(), 1);
    EXPECT_EQ(d.Entry(0).sName.str(), "No Name");
    EXPECT_EQ(d.Entry(0).sLetters.str(), "");
    EXPECT_EQ(d.Entry(0).nNumber, 0);
}

TEST(AddEmptySeq, UndoInterplay)
{
    // An earlier snapshot stays: Undo returns to it and drops the new row as well.
    AlignmentDoc d(V({"A-C"}), V({"n"}));
    d.SetCursor(1, d.nCurSeq());
    // Deleting the gap takes the snapshot that the Undo below returns to; adding the row takes
    // none of its own.
    d.DeleteAtCursor();
    d.AddEmptySeq();
    EXPECT_EQ(d.nSeqCount(), 2);
    EXPECT_EQ(d.Entry(1).nNumber, 1);
    EXPECT_TRUE(d.bCanUndo());
    d.Undo();
    EXPECT_EQ(Letters(d), V({"A-C"}));
    // Without an earlier snapshot there is no undo and the row stays.
    AlignmentDoc e(V({"A"}), V({"n"}));
    e.AddEmptySeq();
    EXPECT_FALSE(e.bCanUndo());
    EXPECT_EQ(e.Undo(), 0);
    EXPECT_EQ(e.nSeqCount(), 2);
}

TEST(AddEmptySeq, StopsAtCapacity)
{
    std::vector<std::string> rows(MaxSeqCount, "A");
    AlignmentDoc d(rows, {});
    EXPECT_EQ(d.nSeqCount(), MaxSeqCount);
    // A return of 0 means the row was refused, and the count stays at the limit.
    EXPECT_EQ(d.AddEmptySeq(), 0);
    EXPECT_EQ(d.nSeqCount(), MaxSeqCount);
}

TEST(MoveSeq, Exchanges)
{
    // Commands 1403 and 1404 exchange the row with the first or last one instead of shifting the
    // rows between: with the mouse on row 3, 1403 gives s3, s1, s2, s0, s4.
    struct Case {
        int command, mouseRow;
        std::vector<std::string> expect;
    } cases[] = {
        {1403, 3, V({"s3", "s1", "s2", "s0", "s4"})}, {1404, 0, V({"s4", "s1", "s2", "s3", "s0"})},
        {1401, 2, V({"s0", "s2", "s1", "s3", "s4"})}, {1402, 2, V({"s0", "s1", "s3", "s2", "s4"})},
        {1401, 0, V({"s0", "s1", "s2", "s3", "s4"})}, {1402, 4, V({"s0", "s1", "s2", "s3", "s4"})},
    };
    for (const auto& c : cases) {
        AlignmentDoc d(V({"A", "C", "D", "E", "F"}), DefaultNames(5));
        d.SetMouseCell(d.nMousePos(), c.mouseRow);
        // The cursor is put on row 1, apart from the mouse row, because the commands go by the
        // mouse row and must not take the cursor along.
        d.SetCursor(1, 1);
        // Moving the first row up or the last one down changes nothing; the command then returns
        // 0, takes no snapshot and leaves the document unmodified.
        bool moves = c.expect != Names(d);
        EXPECT_EQ(d.ExecuteCommand(c.command), moves ? 1 : 0);
        EXPECT_EQ(Names(d), c.expect);
        EXPECT_EQ(d.bCanUndo(), moves);
        EXPECT_EQ(d.IsModified(), moves);
        EXPECT_EQ(d.nCurSeq(), 1) << "the cursor stays";
    }
}
