// Selection edits, column and row clean-up and sorting on the document: what each does to the
// rows, its refusals, group mode, and undo and redo of each as one step.
#include <gtest/gtest.h>

#include <functional>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {

using Rows = std::vector<std::string>;

// Two corners in the order SetSelection takes them. The end position is exclusive and the end row
// inclusive: {1, 0, 6, 1} covers columns 1 to 5 of rows 0 and 1.
struct Sel {
    int sp, ss, ep, es;
};
// A start position of -1 makes SetSelection clear the selection, whatever the other three values
// are.
constexpr Sel kNone{-1, -1, -1, -1};

// Row numbers in sel count in the order the document has after group mode is switched on, which
// moves the marked rows to the top. With rows 0 and 2 of three marked, row 1 of the selection is
// the former row 2, and expect lists rows 0, 2, 1.
struct EditCase {
    const char* what;
    Rows rows;
    Sel sel;
    std::vector<int> marked;  // marked rows; group mode on when not empty
    std::function<int(AlignmentDoc&)> edit;
    int rc;
    Rows expect;  // in the document's row order after the edit
    int statusText = 0;
};

// Runs each case, then checks that one Undo brings the rows back and Redo the result again.
void RunCases(const std::vector<EditCase>& cases)
{
    for (const EditCase& c : cases) {
        // Declared before the document so that it is destroyed after it; the document holds a
        // pointer to it from SetObserver on.
        RecordingObserver o;
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetObserver(&o);
        d.SetUndoLevels(10);
        for (int r : c.marked)
            d.SetMarked(r, true);
        // A failed ASSERT leaves RunCases, so the remaining cases are skipped, while a failed
        // EXPECT lets the next case run.
        if (!c.marked.empty())
            ASSERT_EQ(d.SetGroupMode(true), 1) << c.what;
        d.SetSelection(c.sel.sp, c.sel.ss, c.sel.ep, c.sel.es);
        // Read after group mode has reordered the rows, because Undo is expected to return to that
        // order and not to the order in c.rows.
        const Rows before = Letters(d);
        EXPECT_EQ(c.edit(d), c.rc) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        // Zero means that the case makes no claim about status texts. Otherwise the text may stand
        // anywhere among those recorded, as other steps can report too.
        if (c.statusText)
            EXPECT_NE(std::find(o.statusTexts.begin(), o.statusTexts.end(), c.statusText),
                      o.statusTexts.end())
                << c.what;
        // Cases whose rows come out unchanged stop here, even where the edit returned 1, as when a
        // block of gaps slides right past the end of every row. History is thus checked just where
        // there is a difference to see.
        if (c.expect == before)
            continue;
        ASSERT_EQ(d.Undo(), 1) << c.what;
        EXPECT_EQ(Letters(d), before) << c.what;
        ASSERT_EQ(d.Redo(), 1) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
    }
}

// These wrappers give the edits one signature, so that a table entry can name the edit directly.
int CloseUp(AlignmentDoc& d)
{
    return d.DeleteGapsInSelection();
}
int SlideLeft(AlignmentDoc& d)
{
    return d.SlideSelection(-1);
}
int SlideRight(AlignmentDoc& d)
{
    return d.SlideSelection(1);
}

}  // namespace

// Closing up works row by row within the block: residues move left in their order and the freed
// cells become gaps at the block's right edge, so columns outside stay put. In A-B-CDE, columns 1
// to 5 hold -B-CD, which becomes BCD-- and gives ABCD--E. A row ending inside the block keeps its
// length: -K turns into K- and is not padded to the block's six columns. In group mode the
// selected row does not limit the edit, just the columns do.
TEST(SelectionEdits, DeleteGapsClosesUpInsideTheBlock)
{
    RunCases({
        {"two rows, columns 1..5",
         {"A-B-CDE", "-F--GHI"},
         {1, 0, 6, 1},
         {},
         CloseUp,
         1,
         {"ABCD--E", "-FGH--I"}},
        {"only the selected row", {"A--B", "C--D"}, {0, 1, 4, 1}, {}, CloseUp, 1, {"A--B", "CD--"}},
        {"one row, block without gaps",
         {"ACDE"},
         {1, 0, 3, 0},
         {},
         CloseUp,
         0,
         {"ACDE"},
         MsgNoGapsToClose},
        {"empty selection", {"A-C"}, {1, 0, 1, 0}, {}, CloseUp, 0, {"A-C"}, MsgNoSelection},
        {"no selection", {"A-C"}, kNone, {}, CloseUp, 0, {"A-C"}, MsgNoSelection},
        {"a row shorter than the block",
         {"A-C---GH", "-K"},
         {0, 0, 6, 1},
         {},
         CloseUp,
         1,
         {"AC----GH", "K-"}},
        {"group mode: every group row, the block's columns",
         {"A-B", "C-D", "E-F"},
         {0, 1, 3, 1},
         {0, 2},
         CloseUp,
         1,
         {"AB-", "EF-", "C-D"}},
    });
}

// A slide by one column swaps the block with the column next to it, which must be a gap in the
// rows that move. AB with a gap after it becomes -AB, so row length and the letters behind are
// unchanged. The block moves as a whole or not at all: with DEFG in row 1, the F in column 2 also
// holds back row 0, although AB-C has room.
TEST(SelectionEdits, SlideMovesIntoGapsOnly)
{
    RunCases({
        {"right into a gap", {"AB-C", "DE-F"}, {0, 0, 2, 1}, {}, SlideRight, 1, {"-ABC", "-DEF"}},
        {"left into a gap", {"-AB", "-CD"}, {1, 0, 3, 1}, {}, SlideLeft, 1, {"AB-", "CD-"}},
        {"right over a residue refused",
         {"AB-C", "DEFG"},
         {0, 0, 2, 1},
         {},
         SlideRight,
         0,
         {"AB-C", "DEFG"},
         MsgSlideBlocked},
        {"left at the first column refused",
         {"ABC"},
         {0, 0, 2, 0},
         {},
         SlideLeft,
         0,
         {"ABC"},
         MsgSlideBlocked},
        {"right past a short row's end",
         {"ABCD", "EF"},
         {0, 0, 2, 1},
         {},
         SlideRight,
         0,
         {"ABCD", "EF"},
         MsgSlideBlocked},
        {"right past the end of every row",
         {"ABCD", "EF--"},
         {2, 1, 4, 1},
         {},
         SlideRight,
         1,
         {"ABCD", "EF--"}},
        {"no selection", {"-AB"}, kNone, {}, SlideLeft, 0, {"-AB"}, MsgNoSelection},
        {"group mode moves the group rows",
         {"-AB", "CDE", "-FG"},
         {1, 1, 3, 1},
         {0, 2},
         SlideLeft,
         1,
         {"AB-", "FG-", "CDE"}},
    });
}

TEST(SelectionEdits, SlideMovesTheSelectionAlong)
{
    AlignmentDoc d(Rows{"--ABC--", "--DEF--"}, DefaultNames(2));
    // The block is ABC over DEF, columns 2 to 4, with two gap columns on its right, so exactly two
    // slides fit before it reaches the rows' end.
    d.SetSelection(2, 0, 5, 1);
    ASSERT_EQ(d.SlideSelection(1), 1);
    ASSERT_EQ(d.SlideSelection(1), 1);
    EXPECT_EQ(Letters(d), (Rows{"----ABC", "----DEF"}));
    // SelectedBlock gives a first column and an exclusive end: two steps take 2 and 5 to 4 and 7,
    // so a further slide acts on the same letters.
    EXPECT_EQ(d.SelectedBlock().p0, 4);
    EXPECT_EQ(d.SelectedBlock().p1, 7);
    EXPECT_EQ(d.SlideSelection(1), 1);  // past every row's end the rows stay
    ASSERT_EQ(d.SlideSelection(-1), 1);
    // Back at 4, which shows that the step before had taken the selection on to 5 although it was
    // already at the right end.
    EXPECT_EQ(d.SelectedBlock().p0, 4);
}

// The replacement may differ in width from the selection. A wider one opens gap columns in the
// unselected rows at the block's right edge: replacing column 2 by two columns turns MKSVL into
// MKS-VL, so V and L still line up. A narrower one is filled with gaps to the old width: A for
// three columns becomes A--, and the selection's edge stays at 5.
TEST(SelectionEdits, ReplacedBlockKeepsTheOtherColumnsInRegister)
{
    struct Case {
        const char* what;
        Rows rows;
        Sel sel;
        // One string for each selected row, top row first.
        Rows blocks;
        Rows expect;
        int p1;  // the selection's right edge afterwards
    } cases[] = {
        {"same width",
         {"MK-AVL", "MKA-VL", "MKAAVL"},
         {2, 0, 4, 1},
         {"A-", "A-"},
         {"MKA-VL", "MKA-VL", "MKAAVL"},
         4},
        {"wider block opens gap columns in the other rows",
         {"MKAVL", "MKGVL", "MKSVL"},
         {2, 0, 3, 1},
         {"A-", "-G"},
         {"MKA-VL", "MK-GVL", "MKS-VL"},
         4},
        {"narrower block padded with gaps",
         {"MKA--VL", "MK-A-VL"},
         {2, 0, 5, 1},
         {"A", "A"},
         {"MKA--VL", "MKA--VL"},
         5},
        {"a row shorter than the block",
         {"MKAVL", "MK"},
         {1, 0, 4, 1},
         {"KAV", "K--"},
         {"MKAVL", "MK--"},
         4},
    };
    for (const Case& c : cases) {
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetUndoLevels(10);
        d.SetSelection(c.sel.sp, c.sel.ss, c.sel.ep, c.sel.es);
        ASSERT_EQ(d.ReplaceSelectedBlock(c.blocks), 1) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        EXPECT_EQ(d.SelectedBlock().p1, c.p1) << c.what;
        // A single step must also take back the gap columns opened in rows outside the selection.
        ASSERT_EQ(d.Undo(), 1) << c.what;
        EXPECT_EQ(Letters(d), c.rows) << c.what;
    }
    AlignmentDoc d(Rows{"MK", "MK"}, DefaultNames(2));
    d.SetSelection(0, 0, 2, 1);
    // The number of blocks must equal the number of selected rows. A mismatch is refused before a
    // row is touched, so row 0 does not receive the one block that was given.
    EXPECT_EQ(d.ReplaceSelectedBlock({"MK"}), 0) << "one block for two rows";
    EXPECT_EQ(Letters(d), (Rows{"MK", "MK"}));
}

TEST(ColumnCleaning, GapOnlyAndGappyColumns)
{
    // With gapOnly set, the fraction has no say: the first case passes 0 yet keeps column 2, where
    // two of three rows have a gap. Otherwise a column goes when its share of gaps is above the
    // fraction. Two gaps in four rows are exactly 0.5 and stay; two in three are about 0.67 and
    // go.
    struct Case {
        const char* what;
        Rows rows;
        bool gapOnly;
        double fraction;
        // Indices as they were before the removal, in rising order, so they name columns of the
        // rows passed in.
        std::vector<int> columns;
        Rows expect;
    } cases[] = {
        {"gap-only columns", {"A--C-", "D-E--", "F--G-"}, true, 0, {1, 4}, {"A-C", "DE-", "F-G"}},
        {"none", {"AC", "DE"}, true, 0, {}, {"AC", "DE"}},
        {"more than half gaps", {"A--C", "D-E-", "F--H"}, false, 0.5, {1, 2}, {"AC", "D-", "FH"}},
        {"exactly the threshold stays",
         {"A-", "D-", "FG", "HI"},
         false,
         0.5,
         {},
         {"A-", "D-", "FG", "HI"}},
        {"a short row counts as gaps past its end",
         {"ACDE", "FG", "HI"},
         false,
         0.5,
         {2, 3},
         {"AC", "FG", "HI"}},
        {"zero removes every column with a gap", {"A-C", "DEF"}, false, 0.0, {1}, {"AC", "DF"}},
    };
    for (const Case& c : cases) {
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetUndoLevels(10);
        // Column 3 lies beyond what is left in several cases, such as A--C shrinking to AC, so the
        // removal and its undo also run with a cursor that no longer fits.
        d.SetCursor(3, 0);
        EXPECT_EQ(d.RemoveColumns(c.gapOnly, c.fraction), c.columns) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        // An empty result must mean an untouched history; otherwise the user would have an undo
        // step that does nothing visible.
        if (c.columns.empty()) {
            EXPECT_FALSE(d.bCanUndo()) << c.what;
            continue;
        }
        ASSERT_EQ(d.Undo(), 1) << c.what;
        EXPECT_EQ(Letters(d), c.rows) << c.what;
        ASSERT_EQ(d.Redo(), 1) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
    }
}

// Identity is a percentage over the columns where both rows have a residue, and a row goes when it
// is above the limit. MKVAL and MKVAW agree in 4 of 5 columns: 80 is not above 80, but it is above
// 79.9. MKVAL-- and --VALST share just VAL and count as 100. Rows without a shared column are not
// redundant even at limit 0.
TEST(ColumnCleaning, RedundantRows)
{
    struct Case {
        const char* what;
        Rows rows;
        double limit;
        // Decides which of two similar rows survives. Length means residues, not cells: MK--L has
        // three and yields to MKVAL with five, although it stands first.
        KeepRow keep;
        std::vector<int> marked;
        // Names of the removed rows. DefaultNames numbers them from s0 in the order given, so s2
        // stays the third input row after grouping.
        std::vector<std::string> gone;
        Rows expect;
    } cases[] = {
        {"identical rows, first kept",
         {"MKV-L", "MKVAW", "MKV-L"},
         90,
         KeepRow::First,
         {},
         {"s2"},
         {"MKV-L", "MKVAW"}},
        {"identity counts only columns where both have residues",
         {"MKVAL--", "--VALST"},
         99,
         KeepRow::First,
         {},
         {"s1"},
         {"MKVAL--"}},
        {"case is ignored", {"mkval", "MKVAL"}, 99, KeepRow::First, {}, {"s1"}, {"mkval"}},
        {"the longest kept",
         {"MK--L", "MKVAL", "QRSTW"},
         90,
         KeepRow::Longest,
         {},
         {"s0"},
         {"MKVAL", "QRSTW"}},
        {"below the limit stays",
         {"MKVAL", "MKVAW"},
         80,
         KeepRow::First,
         {},
         {},
         {"MKVAL", "MKVAW"}},
        {"more than, not equal", {"MKVAL", "MKVAW"}, 79.9, KeepRow::First, {}, {"s1"}, {"MKVAL"}},
        {"no shared residues is no identity",
         {"MK---", "---VL"},
         0,
         KeepRow::First,
         {},
         {},
         {"MK---", "---VL"}},
        {"group mode judges the group only",
         {"MKVAL", "MKVAL", "MKVAL", "QRSTW"},
         90,
         KeepRow::First,
         {1, 2, 3},
         {"s2"},
         {"MKVAL", "QRSTW", "MKVAL"}},
    };
    for (const Case& c : cases) {
        AlignmentDoc d(c.rows, DefaultNames(c.rows.size()));
        d.SetUndoLevels(10);
        for (int r : c.marked)
            d.SetMarked(r, true);
        if (!c.marked.empty())
            ASSERT_EQ(d.SetGroupMode(true), 1);
        const Rows before = Letters(d);
        EXPECT_EQ(d.RemoveRedundantRows(c.limit, c.keep), c.gone) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        // The group occupies the first rows, so its count must shrink with it. Three group rows
        // less s2 leave two; a count still at 3 would take in s0, an identical row that was left
        // alone for being outside the group.
        if (!c.marked.empty())
            EXPECT_EQ(d.nGroupCount(), static_cast<int>(c.marked.size() - c.gone.size())) << c.what;
        if (c.gone.empty())
            continue;
        ASSERT_EQ(d.Undo(), 1) << c.what;
        EXPECT_EQ(Letters(d), before) << c.what;
        // Undo has to bring back the group's size together with the rows, or the restored row
        // would push another one out of the group.
        if (!c.marked.empty())
            EXPECT_EQ(d.nGroupCount(), static_cast<int>(c.marked.size())) << c.what;
        ASSERT_EQ(d.Redo(), 1) << c.what;
        EXPECT_EQ(Letters(d), c.expect) << c.what;
    }
}

// The cursor stays with its row, not with its row number. Sorting by residue count gives b 4, e 4,
// d 3, a 2, c 1, so a cursor on a moves from row 0 to row 3. By identity to MKVAL, near has 4 of
// 5, mid 2 of 5 and far none. A sort that would change nothing returns 0.
TEST(RowSorting, OrdersAndGroupMode)
{
    struct Case {
        const char* what;
        Rows rows;
        std::vector<std::string> names;
        AlignmentDoc::RowOrder order;
        int cursorRow;
        std::vector<int> marked;
        int rc;
        std::vector<std::string> expectNames;
        int expectCursorRow;
    } cases[] = {
        {"by name, case ignored",
         {"A", "C", "D"},
         {"zeta", "Alpha", "beta"},
         AlignmentDoc::RowOrder::Name,
         0,
         {},
         1,
         {"Alpha", "beta", "zeta"},
         2},
        {"by residue count, longest first, ties keep order",
         {"MK--", "MKVL", "M---", "MKV-", "QRST"},
         {"a", "b", "c", "d", "e"},
         AlignmentDoc::RowOrder::UngappedLength,
         0,
         {},
         1,
         {"b", "e", "d", "a", "c"},
         3},
        {"by identity to the cursor's row",
         {"QRSTW", "MKVAL", "MKVAW", "MKQQQ"},
         {"far", "ref", "near", "mid"},
         AlignmentDoc::RowOrder::IdentityToCurrent,
         1,
         {},
         1,
         {"ref", "near", "mid", "far"},
         0},
        {"already in order",
         {"A", "C"},
         {"a", "b"},
         AlignmentDoc::RowOrder::Name,
         0,
         {},
         0,
         {"a", "b"},
         0},
        {"one row", {"A"}, {"a"}, AlignmentDoc::RowOrder::Name, 0, {}, 0, {"a"}, 0},
        {"group mode sorts the group only",
         {"A", "C", "D", "E"},
         {"d", "c", "b", "a"},
         AlignmentDoc::RowOrder::Name,
         0,
         {0, 2},
         1,
         {"b", "d", "c", "a"},
         1},
    };
    for (const Case& c : cases) {
        AlignmentDoc d(c.rows, c.names);
        d.SetUndoLevels(10);
        for (int r : c.marked)
            d.SetMarked(r, true);
        if (!c.marked.empty())
            ASSERT_EQ(d.SetGroupMode(true), 1);
        // Set after grouping, so the row number counts in the grouped order: with d and b marked
        // the rows are d, b, c, a, and row 0 is d.
        d.SetCursor(0, c.cursorRow);
        const std::vector<std::string> before = Names(d);
        EXPECT_EQ(d.SortRows(c.order), c.rc) << c.what;
        EXPECT_EQ(Names(d), c.expectNames) << c.what;
        EXPECT_EQ(d.nCurSeq(), c.expectCursorRow) << c.what;
        if (c.rc == 0)
            continue;
        ASSERT_EQ(d.Undo(), 1) << c.what;
        EXPECT_EQ(Names(d), before) << c.what;
        ASSERT_EQ(d.Redo(), 1) << c.what;
        EXPECT_EQ(Names(d), c.expectNames) << c.what;
    }
}
