// Undo and Redo over many steps: edit sequences undone and redone step by step at one and at
// many levels, with saves, marks, group-mode switches, dragged rows and added rows between.
#include <gtest/gtest.h>

#include <sstream>

#include "menu_state.h"
#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {

// The document as one line: rows ("*" for marked, name, letters), then whether Undo and Redo
// are offered and the document counts as modified, then the cursor.
std::string State(const AlignmentDoc& d)
{
    // A typical result is "s0:AAC s1:DE s2:FG |U-M @1,0": Undo offered, Redo not, modified, cursor
    // at position 1 of row 0. With no rows the text starts with the blank before the bar, as in "
    // |U-M @0,0".
    std::ostringstream s;
    for (int r = 0; r < d.nSeqCount(); ++r) {
        const SeqEntry& e = d.Entry(r);
        s << (r ? " " : "") << (e.bMarked ? "*" : "") << e.sName.str() << ":" << e.sLetters.str();
    }
    s << " |" << (d.bCanUndo() ? 'U' : '-') << (d.bCanRedo() ? 'R' : '-')
      << (d.IsModified() ? 'M' : '-') << " @" << d.nCurPos() << "," << d.nCurSeq();
    return s.str();
}

// One action of a script: iX types X at the cursor, cP,R puts the cursor at position P of
// row R, u and r are the Undo and Redo commands, s saves, mR toggles the mark of row R, g
// switches group mode, xA,B exchanges rows A and B, [ and ] open and close one step (a drag),
// e adds an empty row, h shifts the cursor row right, d deletes the marked rows, n takes a
// snapshot and changes nothing (an additional function that declines), LN sets N levels.
void Apply(AlignmentDoc& d, const std::string& a)
{
    int x = 0, y = 0;
    // The argument of i is a letter, not a number, so it is not scanned. A missing second number
    // leaves y at 0.
    if (a.size() > 1 && a[0] != 'i')
        sscanf(a.c_str() + 1, "%d,%d", &x, &y);
    switch (a[0]) {
    case 'i': d.InsertAtCursor(a[1]); break;
    case 'c':
        // The position is set first within the current row and the row second, passing on whatever
        // position the document kept after the first call.
        d.SetCursor(x, d.nCurSeq());
        d.SetCursor(d.nCurPos(), y);
        break;
    // Undo and Redo go through the command ids, as a menu would send them. With nothing to undo or
    // redo the scripts expect the state to stay as it was.
    case 'u': d.ExecuteCommand(1140); break;
    case 'r': d.ExecuteCommand(1148); break;
    case 's': d.TakeSavedSnapshot(); break;
    case 'm':
        // The cursor moves to the row first, since 1151 toggles the mark of the cursor row; this
        // is why the expected cursor row changes after m1.
        d.SetCursor(d.nCurPos(), x);
        d.ExecuteCommand(1151);
        break;
    case 'g': d.ExecuteCommand(1161); break;
    case 'x': d.SwapRows(x, y); break;
    // Exchanges between the two brackets form one undo step at many levels, while at one level
    // each exchange still replaces the snapshot.
    case '[': d.BeginUndoStep(); break;
    case ']': d.EndUndoStep(); break;
    case 'e': d.ExecuteCommand(1162); break;
    case 'h': d.ShiftRow(1); break;
    case 'd': d.ExecuteCommand(1155); break;
    // Takes a snapshot with no change after it. With many levels a later Undo passes over it; with
    // one level it has already replaced the useful one, so Undo restores the same rows.
    case 'n': d.TakeUndoSnapshot(); break;
    case 'L': d.SetUndoLevels(x); break;
    // FAIL returns from the function, which is allowed only because Apply returns void.
    default: FAIL() << "unknown action " << a;
    }
}

// One action in the notation of Apply, with the complete state expected right after it, so a
// script also pins down the steps that must change nothing.
struct Step {
    const char* action;
    const char* expect;  // State() afterwards
};

// A named run of steps on one document; levels is set before the first step and can be changed
// later only by an L action.
struct Script {
    const char* what;
    int levels;
    std::vector<Step> steps;
};

// Replays each script on a new three-row document and checks the whole state after every action,
// along with the menu state and the last toolbar state.
TEST(UndoHistory, EditSequencesStepByStep)
{
    // To trace one: with a limit of 2, typing A, C and D gives AAC, ACAC and ACDAC. The third
    // snapshot pushes out the first, so two Undo steps lead back to AAC, and a third changes
    // nothing because the snapshot holding AC is gone.
    const Script scripts[] = {
        {"one level: a single snapshot, replaced by each edit, consumed by Undo, no Redo",
         1,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"iK", "s0:AKAC s1:DE s2:FG |U-M @2,0"},
          {"u", "s0:AAC s1:DE s2:FG |--M @1,0"},
          {"u", "s0:AAC s1:DE s2:FG |--M @1,0"},
          {"r", "s0:AAC s1:DE s2:FG |--M @1,0"}}},
        {"many levels: back to the start one step at a time, forward again, a new edit ends redo",
         100,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"c0,1", "s0:AAC s1:DE s2:FG |U-M @0,1"},
          {"i-", "s0:AAC s1:-DE s2:FG |U-M @1,1"},
          {"iW", "s0:AAC s1:-WDE s2:FG |U-M @2,1"},
          {"u", "s0:AAC s1:-DE s2:FG |URM @1,1"},
          {"u", "s0:AAC s1:DE s2:FG |URM @0,1"},
          {"u", "s0:AC s1:DE s2:FG |-R- @0,0"},
          {"u", "s0:AC s1:DE s2:FG |-R- @0,0"},
          {"r", "s0:AAC s1:DE s2:FG |URM @0,1"},
          {"r", "s0:AAC s1:-DE s2:FG |URM @1,1"},
          {"iY", "s0:AAC s1:-YDE s2:FG |U-M @2,1"},
          {"r", "s0:AAC s1:-YDE s2:FG |U-M @2,1"},
          {"u", "s0:AAC s1:-DE s2:FG |URM @1,1"}}},
        {"saves between steps: Undo back to the saved rows is unmodified, Redo away is modified",
         100,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"s", "s0:AAC s1:DE s2:FG |U-- @1,0"},
          {"iK", "s0:AKAC s1:DE s2:FG |U-M @2,0"},
          {"u", "s0:AAC s1:DE s2:FG |UR- @1,0"},
          {"u", "s0:AC s1:DE s2:FG |-RM @0,0"},
          {"r", "s0:AAC s1:DE s2:FG |UR- @1,0"},
          {"r", "s0:AKAC s1:DE s2:FG |U-M @2,0"}}},
        {"a group-mode switch clears the history and the redo steps",
         100,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"iK", "s0:AKAC s1:DE s2:FG |U-M @2,0"},
          {"u", "s0:AAC s1:DE s2:FG |URM @1,0"},
          {"m1", "s0:AAC *s1:DE s2:FG |U-M @1,1"},
          {"m2", "s0:AAC *s1:DE *s2:FG |U-M @1,2"},
          {"g", "*s1:DE *s2:FG s0:AAC |--M @1,0"},
          {"i-", "*s1:D-E *s2:F-G s0:AAC |U-M @2,0"},
          {"u", "*s1:DE *s2:FG s0:AAC |-RM @1,0"},
          {"r", "*s1:D-E *s2:F-G s0:AAC |U-M @2,0"},
          {"g", "s0:AAC *s1:D-E *s2:F-G |--M @2,0"},
          {"u", "s0:AAC *s1:D-E *s2:F-G |--M @2,0"}}},
        {"the oldest steps beyond the limit are dropped",
         2,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"iC", "s0:ACAC s1:DE s2:FG |U-M @2,0"},
          {"iD", "s0:ACDAC s1:DE s2:FG |U-M @3,0"},
          {"u", "s0:ACAC s1:DE s2:FG |URM @2,0"},
          {"u", "s0:AAC s1:DE s2:FG |-RM @1,0"},
          {"u", "s0:AAC s1:DE s2:FG |-RM @1,0"}}},
        {"lowering the levels to one keeps the newest snapshot and ends redo",
         100,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"iC", "s0:ACAC s1:DE s2:FG |U-M @2,0"},
          {"iD", "s0:ACDAC s1:DE s2:FG |U-M @3,0"},
          {"u", "s0:ACAC s1:DE s2:FG |URM @2,0"},
          {"L1", "s0:ACAC s1:DE s2:FG |U-M @2,0"},
          {"u", "s0:AAC s1:DE s2:FG |--M @1,0"}}},
        {"many levels: one drag of a name is one step",
         100,
         {{"[", "s0:AC s1:DE s2:FG |--- @0,0"},
          {"x0,1", "s1:DE s0:AC s2:FG |U-M @0,0"},
          {"x1,2", "s1:DE s2:FG s0:AC |U-M @0,0"},
          {"]", "s1:DE s2:FG s0:AC |U-M @0,0"},
          {"x0,1", "s2:FG s1:DE s0:AC |U-M @0,0"},
          {"u", "s1:DE s2:FG s0:AC |URM @0,0"},
          {"u", "s0:AC s1:DE s2:FG |-R- @0,0"}}},
        {"one level: each exchange of a drag replaces the snapshot",
         1,
         {{"[", "s0:AC s1:DE s2:FG |--- @0,0"},
          {"x0,1", "s1:DE s0:AC s2:FG |U-M @0,0"},
          {"x1,2", "s1:DE s2:FG s0:AC |U-M @0,0"},
          {"]", "s1:DE s2:FG s0:AC |U-M @0,0"},
          {"u", "s1:DE s0:AC s2:FG |--M @0,0"}}},
        {"many levels: an added row and a shifted row are steps of their own",
         100,
         {{"e", "s0:AC s1:DE s2:FG No Name: |U-M @0,0"},
          {"h", "s0:-AC s1:DE s2:FG No Name: |U-M @0,0"},
          {"u", "s0:AC s1:DE s2:FG No Name: |URM @0,0"},
          {"u", "s0:AC s1:DE s2:FG |-R- @0,0"},
          {"r", "s0:AC s1:DE s2:FG No Name: |URM @0,0"}}},
        {"one level: an added row and a shifted row go with the previous snapshot",
         1,
         {{"e", "s0:AC s1:DE s2:FG No Name: |--M @0,0"},
          {"iA", "s0:AAC s1:DE s2:FG No Name: |U-M @1,0"},
          {"e", "s0:AAC s1:DE s2:FG No Name: No Name: |U-M @1,0"},
          {"h", "s0:-AAC s1:DE s2:FG No Name: No Name: |U-M @1,0"},
          {"u", "s0:AC s1:DE s2:FG No Name: |--M @0,0"}}},
        {"deleting every row can be undone and redone",
         100,
         {{"m0", "*s0:AC s1:DE s2:FG |--- @0,0"},
          {"m1", "*s0:AC *s1:DE s2:FG |--- @0,1"},
          {"m2", "*s0:AC *s1:DE *s2:FG |--- @0,2"},
          {"d", " |U-M @0,0"},
          {"u", "*s0:AC *s1:DE *s2:FG |-R- @0,2"},
          {"r", " |U-M @0,0"}}},
        {"one level: deleting every row can be undone",
         1,
         {{"m0", "*s0:AC s1:DE s2:FG |--- @0,0"},
          {"m1", "*s0:AC *s1:DE s2:FG |--- @0,1"},
          {"m2", "*s0:AC *s1:DE *s2:FG |--- @0,2"},
          {"d", " |U-M @0,0"},
          {"u", "*s0:AC *s1:DE *s2:FG |--- @0,2"},
          {"r", "*s0:AC *s1:DE *s2:FG |--- @0,2"}}},
        {"many levels: a step that changed nothing is not undone on its own",
         100,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"n", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"u", "s0:AC s1:DE s2:FG |-R- @0,0"},
          {"r", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"n", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"iK", "s0:AKAC s1:DE s2:FG |U-M @2,0"},
          {"u", "s0:AAC s1:DE s2:FG |URM @1,0"},
          {"u", "s0:AC s1:DE s2:FG |-R- @0,0"}}},
        {"one level: a snapshot that changed nothing replaces the earlier one",
         1,
         {{"iA", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"n", "s0:AAC s1:DE s2:FG |U-M @1,0"},
          {"u", "s0:AAC s1:DE s2:FG |--M @1,0"}}},
    };
    for (const Script& sc : scripts) {
        // Declared before the document, so it is destroyed after it and the pointer given to
        // SetObserver stays valid for the document's whole life.
        RecordingObserver o;
        AlignmentDoc d({"AC", "DE", "FG"}, {"s0", "s1", "s2"});
        d.SetObserver(&o);
        // Set before the first step, since the scripts type both letters and gaps into the rows.
        d.SetInsertEnable(1);
        d.SetOnlyUpper(1);
        d.SetUndoLevels(sc.levels);
        for (const Step& st : sc.steps) {
            Apply(d, st.action);
            EXPECT_EQ(State(d), st.expect) << sc.what << ", after " << st.action;
            // The menu must offer Undo and Redo exactly when the document says they are possible,
            // so a state that is right in one place only still fails.
            EXPECT_EQ(StateOf(d, 1140).enabled, d.bCanUndo()) << sc.what << ", after " << st.action;
            EXPECT_EQ(StateOf(d, 1148).enabled, d.bCanRedo()) << sc.what << ", after " << st.action;
            const int button = o.LastButton(kCmdUndo);
            // -1 means the document has not set the button yet, so there is nothing to compare
            // until the first notification arrives.
            if (button != -1) {
                EXPECT_EQ(button == static_cast<int>(ButtonState::Enabled), d.bCanUndo())
                    << sc.what << ", after " << st.action;
            }
        }
    }
}

// The levels a document accepts, from the settings or Preferences.
TEST(UndoHistory, LevelsAreClamped)
{
    // Values below 1 become 1 and values above 1000 become 1000; both limits are themselves
    // accepted.
    const struct {
        int asked, kept;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {100, 100}, {1000, 1000}, {1001, 1000}};
    for (const auto& c : cases) {
        AlignmentDoc d({"AC"}, {"s0"});
        d.SetUndoLevels(c.asked);
        EXPECT_EQ(d.nUndoLevels(), c.kept) << c.asked;
    }
    EXPECT_EQ(AlignmentDoc().nUndoLevels(), 1) << "a new document keeps one snapshot";
}

// Snapshots share unchanged rows: a thousand single-letter edits on a document of 2,000
// rows keep every one of them undoable, and undoing all restores every row's text.
TEST(UndoHistory, ManyStepsOnALargerDocumentRestoreExactly)
{
    std::vector<std::string> letters, names;
    for (int i = 0; i < 2000; ++i) {
        // Row i is 40 copies of one letter chosen by i % 10, so row 12 is all D. W and Y do not
        // occur, which makes every later insertion visible in the text.
        letters.push_back(std::string(40, "ACDEFGHIKL"[i % 10]));
        names.push_back("seq" + std::to_string(i));
    }
    AlignmentDoc d(letters, names);
    // 1000 is the highest limit accepted and also the number of edits below, so no step may be
    // dropped.
    d.SetUndoLevels(1000);
    d.SetInsertEnable(1);
    d.SetOnlyUpper(1);
    for (int k = 0; k < 1000; ++k) {
        // 37 and 2000 have no common factor, so the 1000 edits fall on 1000 different rows. The
        // last one, k = 999, goes to column 39 of row 963.
        d.SetCursor(k % 40, (k * 37) % 2000);
        ASSERT_EQ(d.InsertAtCursor("WY"[k % 2]), 1);
    }
    int undone = 0;
    // The command returns false once there is nothing left to undo, which ends the loop; the count
    // then proves that no step was lost or merged.
    while (d.ExecuteCommand(1140))
        ++undone;
    EXPECT_EQ(undone, 1000);
    EXPECT_EQ(Letters(d), letters);
    // Back at the starting rows the document counts as unmodified, although no save was made.
    EXPECT_FALSE(d.IsModified());
    int redone = 0;
    while (d.ExecuteCommand(1148))
        ++redone;
    EXPECT_EQ(redone, 1000);
    EXPECT_TRUE(d.IsModified());
    // Redo also restores the cursor as the last edit left it: one past the insertion at column 39,
    // so 40, in row 963.
    EXPECT_EQ(d.nCurPos(), 999 % 40 + 1);
    EXPECT_EQ(d.nCurSeq(), (999 * 37) % 2000);
}

}  // namespace
