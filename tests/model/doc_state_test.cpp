// The document keeps its own rules: its state is written only through its setters, which
// clamp, and every edit leaves the rows cut to capacity with their end gaps evened.
#include <gtest/gtest.h>

#include <functional>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {

// Whether code outside the document compiles the write: once as the old public field, once as
// the member behind it, once through its accessor.
#define QV_WRITES(member, write)                                                                   \
    ([]<class D>(D* d) {                                                                           \
        return requires                                                                            \
        {                                                                                          \
            write;                                                                                 \
        };                                                                                         \
    }(static_cast<AlignmentDoc*>(nullptr)))
// Builds one Field from three probes of the same name. The probe's lambda is a template over the
// document type, so a write that is ill-formed or not accessible makes the requires expression
// false instead of stopping the build. Nothing is run, so the null pointer is not followed.
#define QV_STATE(member)                                                                           \
    Field                                                                                          \
    {                                                                                              \
#member, QV_WRITES(member, d->member = {}), QV_WRITES(member, d->member##_ = {}),          \
            QV_WRITES(member, d->member() = {})                                                    \
    }

// True means that the write would compile outside the class.
struct Field {
    const char* name;
    bool asField, asMember, throughAccessor;
};

// The answers are fixed at compile time; the loop just reports them by name. An accessor must not
// hand out a modifiable reference. Returning an object of class type by value can also turn the
// third probe true, since assigning to such a temporary may compile; a const reference does not
// allow it.
TEST(DocState, WrittenOnlyThroughTheDocument)
{
    const Field fields[] = {
        QV_STATE(nCurPos),      QV_STATE(nCurSeq),        QV_STATE(nSelStartPos),
        QV_STATE(nSelStartSeq), QV_STATE(nSelEndPos),     QV_STATE(nSelEndSeq),
        QV_STATE(nUndoCurPos),  QV_STATE(nUndoCurSeq),    QV_STATE(nMousePos),
        QV_STATE(nMouseSeq),    QV_STATE(bColouring),     QV_STATE(bViewDiff),
        QV_STATE(bOnlyUpper),   QV_STATE(bDeleteEnable),  QV_STATE(bInsertEnable),
        QV_STATE(bAddGaps),     QV_STATE(bShowConsensus), QV_STATE(sSchemeName),
        QV_STATE(sFileName),
    };
    for (const Field& f : fields) {
        EXPECT_FALSE(f.asField) << f.name;
        EXPECT_FALSE(f.asMember) << f.name;
        EXPECT_FALSE(f.throughAccessor) << f.name;
    }
    // Reaching an element through the accessor is a separate way to write, so the array it gives
    // out has to be read-only as well.
    EXPECT_FALSE(QV_WRITES(aLetterColour, d->aLetterColour()[0] = 1));
    EXPECT_FALSE(QV_WRITES(display, d->display_.bAddGaps = 1));
    // The tidy-up steps are the document's own.
    EXPECT_FALSE(QV_WRITES(RecalcMaxLength, d->RecalcMaxLength()));
    EXPECT_FALSE(QV_WRITES(CutToCapacity, d->CutToCapacity()));
    // Control for the probes above: if they gave false for everything, the other expectations
    // would pass without proving anything. A name that does not exist gives false too, so renaming
    // a member means changing it here.
    EXPECT_TRUE(QV_WRITES(EndEdit, d->EndEdit())) << "the probe itself compiles a public call";
}

// The rows have 6, 2 and 3 letters. The cursor's column is limited by the longest row, not by its
// own: (40, 9) becomes (6, 2) although row 2 has three letters. A selection is looser: its rows
// are limited, but an end position of 50 stays, and corners given in reverse are not swapped.
TEST(DocState, SettersClamp)
{
    struct Case {
        const char* what;
        std::function<void(AlignmentDoc&)> set;
        int curPos, curSeq, sp, ss, ep, es;
    } cases[] = {
        {"cursor in range", [](AlignmentDoc& d) { d.SetCursor(2, 1); }, 2, 1, -1, -1, -1, -1},
        {"cursor before the rows", [](AlignmentDoc& d) { d.SetCursor(-4, -2); }, 0, 0, -1, -1, -1,
         -1},
        {"cursor past the longest row and the last row",
         [](AlignmentDoc& d) { d.SetCursor(40, 9); }, 6, 2, -1, -1, -1, -1},
        {"selection kept as given", [](AlignmentDoc& d) { d.SetSelection(5, 2, 1, 0); }, 0, 0, 5, 2,
         1, 0},
        {"selection rows within the rows, positions not negative",
         [](AlignmentDoc& d) { d.SetSelection(-3, -1, 50, 7); }, 0, 0, 0, 0, 50, 2},
        {"start -1 clears",
         [](AlignmentDoc& d) {
             // A selection is made first so that clearing has something to remove; afterwards the
             // four values are -1, and the 2, 4 and 2 passed along are dropped.
             d.SetSelection(1, 0, 3, 1);
             d.SetSelection(-1, 2, 4, 2);
         },
         0, 0, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        AlignmentDoc d({"ACDEFG", "AC", "ACD"}, DefaultNames(3));
        c.set(d);
        EXPECT_EQ(d.nCurPos(), c.curPos) << c.what;
        EXPECT_EQ(d.nCurSeq(), c.curSeq) << c.what;
        EXPECT_EQ(
            (std::vector<int>{d.nSelStartPos(), d.nSelStartSeq(), d.nSelEndPos(), d.nSelEndSeq()}),
            (std::vector<int>{c.sp, c.ss, c.ep, c.es}))
            << c.what;
    }
    // Without rows the limits must not fall below zero: the cursor rests at 0, 0 and not at a last
    // row of -1.
    AlignmentDoc empty;
    empty.SetCursor(3, 3);
    EXPECT_EQ(empty.nCurPos(), 0);
    EXPECT_EQ(empty.nCurSeq(), 0);
}

// With automatic end gaps on, an edit alone leaves the rows even: no caller tidies up.
TEST(DocState, EditsEndWithEvenRows)
{
    // Editing starts in row 1 at column 1. Typing a gap makes AC into A-C, which is filled to A-C-
    // to match ACDE, and A-- gains a gap. Deleting columns 2 and 3 of the first two rows leaves
    // AC, AC and A--, whose last column has no letter and is cut.
    struct Case {
        const char* what;
        std::function<void(AlignmentDoc&)> edit;
        std::vector<std::string> expect;
    } cases[] = {
        {"gap typed", [](AlignmentDoc& d) { d.InsertAtCursor('-'); }, {"ACDE", "A-C-", "A---"}},
        {"letter refused with Ctrl",
         [](AlignmentDoc& d) {
             // Ctrl keeps the letter out, yet the rows must still come out even.
             d.InsertAtCursor('K', {false, true});
         },
         {"ACDE", "AC--", "A---"}},
        {"Backspace", [](AlignmentDoc& d) { d.DeleteLeft(); }, {"ACDE", "C---", "A---"}},
        {"Delete", [](AlignmentDoc& d) { d.DeleteAtCursor(); }, {"ACDE", "A---", "A---"}},
        {"paste", [](AlignmentDoc& d) { d.Paste("--"); }, {"ACDE", "A--C", "A---"}},
        {"block deleted",
         [](AlignmentDoc& d) {
             d.SetSelection(2, 0, 4, 1);
             d.DeleteBlock();
         },
         {"AC", "AC", "A-"}},
    };
    for (const Case& c : cases) {
        AlignmentDoc d({"ACDE", "AC", "A--"}, DefaultNames(3));
        d.SetAddGaps(1);
        d.SetInsertEnable(1);
        d.SetDeleteEnable(1);
        d.SetCursor(1, 1);
        c.edit(d);
        EXPECT_EQ(Letters(d), c.expect) << c.what;
        // With even rows the longest length is that of any row, so row 0 serves as the measure; a
        // stale length would show here.
        EXPECT_EQ(d.nMaxLength(), static_cast<int>(c.expect[0].size())) << c.what;
    }
}

// Shifting a full row right pushes its last gap past the capacity: the shift itself cuts it.
TEST(DocState, RowShiftEndsCutToCapacity)
{
    // The row fills the capacity exactly, with the last cell being its one gap. A new gap in front
    // makes it one cell too long, and the cell that drops off is that gap.
    AlignmentDoc d({std::string(MaxSeqLength - 1, 'A') + "-", "C"}, DefaultNames(2));
    EXPECT_EQ(d.ShiftRow(+1), 1);
    EXPECT_EQ(d.Entry(0).sLetters.size(), MaxSeqLength);
    EXPECT_EQ(d.Entry(0).sLetters[0], '-');
    // A letter in the last cell shows that the MaxSeqLength - 1 letters are complete, each one
    // place further right.
    EXPECT_EQ(d.Entry(0).sLetters[MaxSeqLength - 1], 'A');
    EXPECT_EQ(d.nMaxLength(), MaxSeqLength);
}

}  // namespace
