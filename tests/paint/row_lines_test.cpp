// The row-to-y mapping with rows carrying their #=GR lines: each function against the others
// and against the one-line-per-row layout, over every y and height of a small alignment.
#include "row_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace qv;

namespace {

constexpr int kLh = 10;

// Six rows; row 1 carries SS and PP lines, row 3 an SS line, as a Stockholm file gives them.
std::unique_ptr<AlignmentDoc> MakeDoc()
{
    const std::vector<std::string> letters = {"VLSPAD", "VHLTPE", "VLSEGE",
                                              "-LSAAD", "VLSPAD", "VHLTPE"};
    std::vector<std::string> names;
    for (size_t i = 0; i < letters.size(); ++i)
        names.push_back("seq" + std::to_string(i));
    auto doc = std::make_unique<AlignmentDoc>(letters, names);
    const auto lines = [](std::vector<std::string> tags) {
        auto a = std::make_shared<RowAnnotations>();
        for (const std::string& t : tags)
            a->residueLines.push_back({t, "HHHHHH", '.', {}});
        return RowAnnotationsPtr(a);
    };
    doc->SetRowAnnotations(1, lines({"SS", "PP"}));
    doc->SetRowAnnotations(3, lines({"SS"}));
    return doc;
}

PaintView View(bool shown)
{
    PaintView v;
    v.nLineHeight = kLh;
    v.annotations.sequenceLines = shown;
    return v;
}

}  // namespace

TEST(RowGeometry, TopsCountEachRowsLines)
{
    const std::unique_ptr<AlignmentDoc> owned = MakeDoc();
    const AlignmentDoc& doc = *owned;
    const struct {
        bool shown;
        int first;
        std::vector<int> tops;  // RowTop of rows 0..6 (6: past the last)
    } cases[] = {
        {false, 0, {10, 20, 30, 40, 50, 60, 70}},
        {true, 0, {10, 20, 50, 60, 80, 90, 100}},
        {true, 2, {-10, 0, 10, 20, 40, 50, 60}},
    };
    for (const auto& c : cases)
        for (int r = 0; r <= 6; ++r)
            EXPECT_EQ(RowTop(doc, View(c.shown), c.first, r), c.tops[size_t(r)])
                << c.shown << " first " << c.first << " row " << r;
}

TEST(RowGeometry, RowUnderEveryYAndRowsInEveryHeight)
{
    const std::unique_ptr<AlignmentDoc> owned = MakeDoc();
    const AlignmentDoc& doc = *owned;
    const int n = doc.nSeqCount();
    for (bool shown : {false, true}) {
        const PaintView v = View(shown);
        for (int first = 0; first < n; ++first) {
            SCOPED_TRACE(std::string(shown ? "lines" : "plain") + " first " +
                         std::to_string(first));
            // Every y below the ruler lies inside the lines of the row found for it.
            for (int y = kLh; y < 200; ++y) {
                const int r = RowAtY(doc, v, first, y);
                ASSERT_GE(r, first) << y;
                ASSERT_LE(RowTop(doc, v, first, r), y) << y;
                ASSERT_GT(RowTop(doc, v, first, r) + RowLineCount(doc, v, r) * kLh, y) << y;
            }
            for (int y = 0; y < kLh; ++y)
                ASSERT_EQ(RowAtY(doc, v, first, y), first - 1) << y;
            // The last row whose own line fits, and where the view must start to show the end.
            for (int h = kLh; h < 200; ++h) {
                const int last = LastRowWithin(doc, v, first, h);
                if (last >= first)
                    ASSERT_LE(RowTop(doc, v, first, last) + kLh, h) << h;
                ASSERT_GT(RowTop(doc, v, first, last + 1) + kLh, h) << h;
                if (!shown)
                    ASSERT_EQ(last, first + h / kLh - 2) << h;
            }
        }
        for (int h = 2 * kLh; h < 200; ++h) {
            const int f = FirstRowShowingEnd(doc, v, h);
            ASSERT_GE(LastRowWithin(doc, v, f, h), n - 1) << h;
            if (f > 0)
                ASSERT_LT(LastRowWithin(doc, v, f - 1, h), n - 1) << h;
        }
    }
}
