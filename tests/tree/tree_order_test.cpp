// The document's tree operations: rows into a leaf order as one undo step (group mode keeps
// the marked rows on top), and a clade's rows marked alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alignment_doc.h"

namespace {

// Names come back in the rows' present order, top to bottom, so comparing two of these lists shows
// whether rows moved.
std::vector<std::string> NamesOf(const qv::AlignmentDoc& doc)
{
    std::vector<std::string> names;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        names.push_back(doc.Entry(r).sName.str());
    return names;
}

TEST(TreeOrder, SortRowsByNumbers)
{
    struct Case {
        const char* what;
        std::vector<int> marked;  // rows marked before (group mode on when any)
        std::vector<int> numbers;
        // 1 when the rows moved, 0 when they already stood in the asked order.
        int result;
        std::vector<std::string> after;
    };
    // Numbers name rows by their starting place. With 1 and 3 marked (b and d) and 0 1 2 3 asked
    // for, the marked rows come first in that order, then the rest: b d a c.
    const Case cases[] = {
        {"leaf order", {}, {3, 1, 0, 2}, 1, {"d", "b", "a", "c"}},
        {"rows the tree lacks follow", {}, {2, 0}, 1, {"c", "a", "b", "d"}},
        {"already in order", {}, {0, 1, 2, 3}, 0, {"a", "b", "c", "d"}},
        {"group mode keeps the marked rows on top", {1, 3}, {0, 1, 2, 3}, 1, {"b", "d", "a", "c"}},
        {"each group in leaf order", {0, 2}, {3, 2, 1, 0}, 1, {"c", "a", "d", "b"}},
    };
    for (const Case& c : cases) {
        qv::AlignmentDoc doc({"MKVL", "MKIL", "MRVL", "AKVL"}, {"a", "b", "c", "d"});
        doc.SetUndoLevels(10);
        for (const int r : c.marked)
            doc.SetMarked(r, true);
        if (!c.marked.empty())
            doc.SetGroupMode(true);
        // Taken after the marks and group mode are set, so the undo below is compared with the
        // order just before the sort.
        const std::vector<std::string> start = NamesOf(doc);
        EXPECT_EQ(doc.SortRowsByNumbers(c.numbers), c.result) << c.what;
        EXPECT_EQ(NamesOf(doc), c.after) << c.what;
        if (c.result == 1) {
            doc.Undo();
            EXPECT_EQ(NamesOf(doc), start) << c.what << ": one undo step";
        }
    }
}

TEST(TreeOrder, MarkOnlyNumbersFollowsMovedRows)
{
    qv::AlignmentDoc doc({"MKVL", "MKIL", "MRVL"}, {"a", "b", "c"});
    doc.SetMarked(0, true);
    doc.SwapRows(0, 2);  // c b a: numbers 2 1 0
    // Numbers stay with their rows: 2 and 1 now stand at rows 0 and 1, so the marks read 1 1 0,
    // and the earlier mark on number 0 has to go.
    EXPECT_EQ(doc.MarkOnlyNumbers({2, 1}), 1);
    std::vector<int> marked;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        marked.push_back(doc.Entry(r).bMarked);
    EXPECT_EQ(marked, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(doc.MarkedCount(), 2);
    doc.SetGroupMode(true);
    EXPECT_EQ(doc.MarkOnlyNumbers({0}), 0) << "group mode keeps its marks";
}

}  // namespace
