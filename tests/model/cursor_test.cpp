// Cursor moves: limits, Shift selection, Ctrl exchange and shift, group mode.
#include <gtest/gtest.h>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {
// The call's parentheses also keep the commas of a row list together inside the EXPECT macros,
// where a bare braced list would be split into several arguments.
std::vector<std::string> V(std::initializer_list<const char*> l)
{
    return std::vector<std::string>(l.begin(), l.end());
}
}  // namespace

// The rows have 2, 5 and 1 letters. A plain move is held to the length of the row it ends in, so
// going up from column 4 lands on 2. An extending move is held to the longest row instead: 2 + 9
// becomes 5. The third flag, in the last case, extends a selection without Shift.
TEST(MoveCursor, LimitsAndSelection)
{
    struct Case {
        int startPos, startSeq;
        int dx, dy;
        Mods mods;
        int pos, seq;
        bool selection;
    } cases[] = {
        {2, 0, +1, 0, {}, 2, 0, false},     // stops after the short row's last letter
        {2, 0, +1, 0, {true}, 3, 0, true},  // Shift extends up to the longest row
        {2, 0, +9, 0, {true}, 5, 0, true},
        {0, 0, -1, -1, {}, 0, 0, false},
        {0, 1, 0, +5, {}, 0, 2, false},
        {4, 1, 0, -1, {}, 2, 0, false},  // moving onto a short row clamps
        {1, 2, 0, -2, {false, false, true}, 1, 0, true},
    };
    for (const auto& c : cases) {
        AlignmentDoc d(V({"AC", "ACDEF", "A"}), DefaultNames(3));
        d.SetCursor(c.startPos, c.startSeq);
        d.MoveCursor(c.dx, c.dy, c.mods);
        EXPECT_EQ(d.nCurPos(), c.pos);
        EXPECT_EQ(d.nCurSeq(), c.seq);
        EXPECT_EQ(d.nSelStartPos() != -1, c.selection);
        // The start stays where the cursor was and the end follows the cursor, with no reordering:
        // moving up from row 2 to row 0 leaves the start row greater than the end row.
        if (c.selection) {
            EXPECT_EQ(d.nSelStartPos(), c.startPos);
            EXPECT_EQ(d.nSelStartSeq(), c.startSeq);
            EXPECT_EQ(d.nSelEndPos(), c.pos);
            EXPECT_EQ(d.nSelEndSeq(), c.seq);
        }
    }
}

TEST(MoveCursor, PlainMoveClearsSelectionAndCutButton)
{
    RecordingObserver o;
    AlignmentDoc d(V({"ACDE"}), V({"n"}));
    d.SetObserver(&o);
    d.MoveCursor(2, 0, {true});
    EXPECT_EQ(o.LastButton(kCmdCut), static_cast<int>(ButtonState::Enabled));
    // A move by zero still counts as a plain move and drops the selection.
    d.MoveCursor(0, 0);
    EXPECT_EQ(d.nSelStartPos(), -1);
    EXPECT_EQ(o.LastButton(kCmdCut), static_cast<int>(ButtonState::Disabled));
}

// The cursor goes along with the exchanged row. At the first and last row there is nothing to
// exchange with.
TEST(MoveCursor, CtrlUpDownExchangesRows)
{
    struct Case {
        int seq, dy;
        std::vector<std::string> expect;
        int newSeq;
    } cases[] = {
        {1, -1, V({"s1", "s0", "s2"}), 0},
        {0, -1, V({"s0", "s1", "s2"}), 0},
        {2, +1, V({"s0", "s1", "s2"}), 2},
        {0, +1, V({"s1", "s0", "s2"}), 1},
    };
    for (const auto& c : cases) {
        AlignmentDoc d(V({"A", "C", "D"}), DefaultNames(3));
        d.SetCursor(d.nCurPos(), c.seq);
        d.MoveCursor(0, c.dy, {false, true});
        EXPECT_EQ(Names(d), c.expect);
        EXPECT_EQ(d.nCurSeq(), c.newSeq);
        // An exchange can be undone, while a refused one at the edge must not leave an empty step.
        EXPECT_EQ(d.bCanUndo(), c.expect != V({"s0", "s1", "s2"}));
    }
}

TEST(MoveCursor, GroupModeSelectionSpansTheGroup)
{
    AlignmentDoc d(V({"ACDE", "ACDE", "ACDE"}), DefaultNames(3));
    d.SetMarked(0, true);
    d.SetMarked(2, true);
    d.SetGroupMode(true);
    // Marked rows 0 and 2 are now rows 0 and 1. A vertical move in group mode is refused and the
    // cursor stays on row 0.
    EXPECT_EQ(d.MoveCursor(0, 1), 0);
    EXPECT_EQ(d.nCurSeq(), 0);
    d.MoveCursor(2, 0, {true});
    EXPECT_EQ(d.nSelStartSeq(), 0);
    // Though the cursor moved within row 0, the selection reaches to the last group row.
    EXPECT_EQ(d.nSelEndSeq(), 1);
    EXPECT_EQ(d.nSelEndPos(), 2);
    // Ctrl+Right shifts every group row and can be undone.
    d.MoveCursor(1, 0, {false, true});
    EXPECT_EQ(Letters(d), V({"-ACDE", "-ACDE", "ACDE"}));
    EXPECT_TRUE(d.bCanUndo());
}
