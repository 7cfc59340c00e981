// The tracked longest row and common end gaps agree with a plain recount after any mix of
// edits, undo and commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {
// Compares the document's tracked longest row and its trimming of common end gaps with a slow
// recount from plain strings. PlainMax and PlainTrim are the reference. The test applies random
// commands to one document, copies the rows, ends the edit and compares after every step, so a
// failure names the first step that went wrong.
int PlainMax(const std::vector<std::string>& rows)
{
    size_t m = 0;
    for (const auto& r : rows)
        m = std::max(m, r.size());
    return static_cast<int>(m);
}

// Pads every row to the longest, then cuts the end gaps common to all rows.
std::vector<std::string> PlainTrim(std::vector<std::string> rows)
{
    // For "AC-D--", "A-" and "KLMN" the longest is 6 and the end gaps after padding are 2, 5 and
    // 2, so 2 columns go and every row ends up 4 long.
    size_t m = static_cast<size_t>(PlainMax(rows));
    size_t common = m;
    for (auto& r : rows) {
        r.resize(m, '-');
        // A row without letters counts as m gaps, so it never limits the cut.
        size_t end = r.find_last_not_of('-');
        size_t gaps = end == std::string::npos ? m : m - end - 1;
        common = std::min(common, gaps);
    }
    for (auto& r : rows)
        r.resize(m - common);
    return rows;
}
}  // namespace

TEST(Tracking, MatchesPlainRecount)
{
    for (int addGaps : {0, 1}) {
        // Fixed seeds, 1234 and 1235, let a failing step be reached again in the same build.
        std::mt19937 rng(1234 + addGaps);
        AlignmentDoc d({"AC-D--", "A-", "", "---", "KLMN"}, DefaultNames(5));
        d.SetInsertEnable(1);
        d.SetDeleteEnable(1);
        d.SetAddGaps(addGaps);
        for (int step = 0; step < 3000; ++step) {
            d.SetCursor(static_cast<int>(rng() % 9),
                        static_cast<int>(rng() % static_cast<unsigned>(d.nSeqCount())));
            switch (rng() % 9) {
            case 0: d.InsertAtCursor('-'); break;
            case 1: d.InsertAtCursor('A', {true}); break;
            case 2: d.DeleteLeft(); break;
            case 3: d.DeleteAtCursor(); break;
            case 4: d.ShiftRow(rng() % 2 ? 1 : -1); break;
            case 5: d.Undo(); break;
            case 6: d.SwapRows(0, d.nSeqCount() - 1); break;
            case 7: d.AddGapsToCEnd(); break;
            case 8:
                d.SelectInRow(d.nCurSeq(), 1, 3);
                d.RemoveGaps();
                d.ClearSelection();
                break;
            }
            // Copied before EndEdit, because the trim below changes the rows that PlainTrim has to
            // start from.
            std::vector<std::string> before = Letters(d);
            d.EndEdit(AlignmentDoc::EndGaps::Keep);
            ASSERT_EQ(d.nMaxLength(), PlainMax(before)) << "step " << step;
            if (addGaps) {
                d.TrimCommonEndGaps();
                ASSERT_EQ(Letters(d), PlainTrim(before)) << "step " << step;
                ASSERT_EQ(d.nMaxLength(), PlainMax(Letters(d))) << "step " << step;
            }
        }
    }
}
