// Menu item states derived from the document.
#include <gtest/gtest.h>

#include "menu_state.h"
#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

// Runs a table of menu commands against small documents. Each case builds a fresh five-row
// document, changes it through a setup function, then asks StateOf for one command id and compares
// the enabled and checked flags. Whether the clipboard holds text is passed in as an argument, so
// the paste cases depend on no real clipboard. A second test asks the same of a document with no
// rows, where the listed row commands are disabled but 1162 stays enabled.
TEST(MenuState, ItemsFollowTheDocument)
{
    AlignmentDoc d({"A-C", "D", "E", "F", "G"}, DefaultNames(5));
    // The setup lambdas capture nothing, which is what lets them convert to a plain function
    // pointer; one that captured a variable would not compile here. In expect the first flag is
    // enabled and the second is checked.
    struct Case {
        const char* what;
        void (*setup)(AlignmentDoc&);
        int id;
        bool clipboard;
        MenuState expect;
    } cases[] = {
        {"undo without snapshot", [](AlignmentDoc&) {}, 1140, false, {false, false}},
        {"undo after edit",
         [](AlignmentDoc& x) { x.InsertAtCursor('-'); },
         1140,
         false,
         {true, false}},
        {"cut without selection", [](AlignmentDoc&) {}, 1141, false, {false, false}},
        {"del with empty selection",
         [](AlignmentDoc& x) { x.SetSelection(1, 0, 1, 0); },
         1144,
         false,
         {false, false}},
        {"cut with selection",
         [](AlignmentDoc& x) { x.SelectInRow(0, 0, 2); },
         1141,
         false,
         {true, false}},
        {"paste, clipboard empty", [](AlignmentDoc&) {}, 1143, false, {false, false}},
        {"paste, clipboard text", [](AlignmentDoc&) {}, 1143, true, {true, false}},
        {"mark seq unchecked", [](AlignmentDoc&) {}, 1151, false, {true, false}},
        {"mark seq checked",
         [](AlignmentDoc& x) { x.SetMarked(0, true); },
         1151,
         false,
         {true, true}},
        {"group, nothing marked", [](AlignmentDoc&) {}, 1161, false, {false, false}},
        {"group, one marked",
         [](AlignmentDoc& x) { x.SetMarked(3, true); },
         1161,
         false,
         {true, false}},
        {"group on",
         [](AlignmentDoc& x) {
             // The mark has to come before the switch: with nothing marked, 1161 is expected to be
             // disabled.
             x.SetMarked(3, true);
             x.SetGroupMode(true);
         },
         1161,
         false,
         {true, true}},
        {"mark oper in group mode",
         [](AlignmentDoc& x) {
             x.SetMarked(3, true);
             x.SetGroupMode(true);
         },
         1152,
         false,
         {false, false}},
        {"delete marked in group mode",
         [](AlignmentDoc& x) {
             x.SetMarked(3, true);
             x.SetGroupMode(true);
         },
         1155,
         false,
         {false, false}},
        {"delete marked", [](AlignmentDoc&) {}, 1155, false, {true, false}},
        {"remove gaps", [](AlignmentDoc&) {}, 1164, false, {true, false}},
        {"up on row 0",
         [](AlignmentDoc& x) { x.SetMouseCell(x.nMousePos(), 0); },
         1401,
         false,
         {false, false}},
        {"top on row 0",
         [](AlignmentDoc& x) { x.SetMouseCell(x.nMousePos(), 0); },
         1403,
         false,
         {false, false}},
        {"down on row 0",
         [](AlignmentDoc& x) { x.SetMouseCell(x.nMousePos(), 0); },
         1402,
         false,
         {true, false}},
        {"down on last",
         [](AlignmentDoc& x) { x.SetMouseCell(x.nMousePos(), 4); },
         1402,
         false,
         {false, false}},
        {"bottom on last",
         [](AlignmentDoc& x) { x.SetMouseCell(x.nMousePos(), 4); },
         1404,
         false,
         {false, false}},
        {"move in group mode",
         [](AlignmentDoc& x) {
             x.SetMarked(3, true);
             x.SetGroupMode(true);
             // Row 2 has rows above and below it, so its position alone would not disable 1402;
             // group mode has to be the reason.
             x.SetMouseCell(x.nMousePos(), 2);
         },
         1402,
         false,
         {false, false}},
        {"top on row 3",
         [](AlignmentDoc& x) { x.SetMouseCell(x.nMousePos(), 3); },
         1403,
         false,
         {true, false}},
        {"popup mark checked",
         [](AlignmentDoc& x) {
             // Mouse cell and mark go on the same row, 2, while the cursor stays where it was.
             x.SetMouseCell(x.nMousePos(), 2);
             x.SetMarked(2, true);
         },
         1405,
         false,
         {true, true}},
    };
    for (const auto& c : cases) {
        // A new document per case keeps marks, selections and snapshots of one setup out of the
        // next.
        AlignmentDoc x({"A-C", "D", "E", "F", "G"}, DefaultNames(5));
        c.setup(x);
        EXPECT_EQ(StateOf(x, c.id, c.clipboard), c.expect) << c.what;
    }
    (void)d;
}

TEST(MenuState, DocumentWithoutRows)
{
    AlignmentDoc d;
    // The clipboard flag is true, so 1143 must be disabled for want of rows and not for want of
    // text.
    for (int id : {1140, 1141, 1143, 1144, 1151, 1155, 1161, 1164, 1401, 1402, 1405})
        EXPECT_FALSE(StateOf(d, id, true).enabled) << id;
    // 1162 adds an empty row, which needs no row to be there already.
    EXPECT_TRUE(StateOf(d, 1162).enabled);
}
