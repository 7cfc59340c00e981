// Column letter counts kept by the document: after every kind of edit, undo and redo they
// equal a count made afresh from the rows, and the summaries read them right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string_view>

#include "model_test_support.h"

using namespace qv;

namespace {

// Counts every column of the document's rows from scratch, letter by letter.
std::map<std::pair<int, char>, int> FreshCounts(const AlignmentDoc& d)
{
    // The key pairs a column with an upper-case letter, so 'k' and 'K' share one entry. Gap marks
    // and odd characters get no entry, and a missing key therefore means a count of zero.
    std::map<std::pair<int, char>, int> n;
    for (int r = 0; r < d.nSeqCount(); ++r) {
        const std::string s = d.Entry(r).sLetters.str();
        for (int c = 0; c < int(s.size()); ++c)
            if (std::isalpha(static_cast<unsigned char>(s[size_t(c)])))
                ++n[{c, char(std::toupper(static_cast<unsigned char>(s[size_t(c)])))}];
    }
    return n;
}

// Compares the document's kept counts with a fresh count of its rows. An ASSERT that fails returns
// from this helper only, so a calling test goes on with its next step, and the text in `after`
// tells which step failed.
void ExpectMatchesRows(const AlignmentDoc& d, const std::string& after)
{
    const ColumnStats& st = d.Columns();
    const auto fresh = FreshCounts(d);
    ASSERT_EQ(st.Rows(), d.nSeqCount()) << after;
    // The range runs two columns past the longest row: with 46 columns it reaches column 47. A
    // count left behind when rows get shorter would show up there, since those columns may hold no
    // letters.
    for (int c = 0; c < d.nMaxLength() + 2; ++c) {
        int nonGap = 0;
        for (char l = 'A'; l <= 'Z'; ++l) {
            const auto it = fresh.find({c, l});
            const int want = it == fresh.end() ? 0 : it->second;
            nonGap += want;
            ASSERT_EQ(st.Count(c, l), want) << after << ": column " << c << " letter " << l;
        }
        ASSERT_EQ(st.NonGap(c), nonGap) << after << ": column " << c;
        int others = 0;  // neither a letter nor a gap mark
        for (int r = 0; r < d.nSeqCount(); ++r) {
            const std::string s = d.Entry(r).sLetters.str();
            // A row that ends before this column is read as a gap, so short rows never add to the
            // others.
            const char ch = c < int(s.size()) ? s[size_t(c)] : '-';
            others += !std::isalpha(static_cast<unsigned char>(ch)) &&
                      std::string_view("-. *").find(ch) == std::string_view::npos;
        }
        ASSERT_EQ(st.Others(c), others) << after << ": column " << c;
        // Gaps are all rows without a letter here, so an odd character such as '?' is counted
        // under both Others and Gaps.
        ASSERT_EQ(st.Gaps(c), d.nSeqCount() - nonGap) << after << ": column " << c;
    }
}

// Five globin fragments as an aligner writes them (gaps inside and at the ends).
const std::vector<std::string> kGlobins = {
    "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF",
    "VHLTPEEKSAVTALWGKV--NVDEVGGEALGRLLVVYPWTQRFFESF",
    "VLSEGEWQLVLHVWAKVEADVAGHGQDILIRLFKSHPETLEKF---",
    "-LSAADKTNVKAAWSKVGGHAGEYGAEALERMFLGFPTTKTYFPHF",
    "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF",
};

// All steps run on one document, each starting from what the one before it left. Their order
// matters: an undo takes back the change made just before it, and a later step may need a row that
// an earlier one added.
TEST(ColumnStats, FollowEveryEditUndoAndRedo)
{
    using Step = std::pair<const char*, std::function<void(AlignmentDoc&)>>;
    const Step steps[] = {
        {"a letter typed at the start of row 1",
         [](AlignmentDoc& d) {
             // Insertion stays enabled for the later steps too. The typed letter shifts the rest
             // of row 1 to the right, so nearly every column of that row has to be counted anew.
             d.SetInsertEnable(1);
             d.SetCursor(0, 1);
             d.InsertAtCursor('W');
         }},
        {"a gap typed in row 2",
         [](AlignmentDoc& d) {
             d.SetCursor(5, 2);
             d.InsertAtCursor('-');
         }},
        {"a letter deleted left of the cursor",
         [](AlignmentDoc& d) {
             d.SetDeleteEnable(1);
             // Left of position 7 in row 3 stands the 'K' at position 6 of "-LSAADKT", so a letter
             // and not a gap is removed.
             d.SetCursor(7, 3);
             d.DeleteLeft();
         }},
        {"undo", [](AlignmentDoc& d) { d.Undo(); }},
        {"redo", [](AlignmentDoc& d) { d.Redo(); }},
        {"rows 0 and 4 exchanged", [](AlignmentDoc& d) { d.SwapRows(0, 4); }},
        {"rows 1 and 3 deleted",
         [](AlignmentDoc& d) {
             // Old marks are cleared first, so that exactly rows 1 and 3 are deleted.
             d.MarkAll(0);
             d.SetMarked(1, true);
             d.SetMarked(3, true);
             d.DeleteMarked();
         }},
        {"undo of the deletion", [](AlignmentDoc& d) { d.Undo(); }},
        {"an empty row added", [](AlignmentDoc& d) { d.AddEmptySeq(); }},
        {"a row's letters replaced",
         [](AlignmentDoc& d) {
             // Row 5 exists only because the step before added a sixth row to the five restored
             // ones. The new letters are lower case and must still be counted under their
             // capitals.
             d.SetLetters(5, "mvhltpeeksavt");
             // Ends the change that SetLetters leaves open, before the counts are compared.
             d.EndEdit();
         }},
        {"two lines pasted",
         [](AlignmentDoc& d) {
             d.SetCursor(3, 0);
             d.Paste("QQ\r\nEE\n");
         }},
        {"gaps removed from every row",
         [](AlignmentDoc& d) {
             d.MarkAll(0);
             d.RemoveGaps();
         }},
        {"automatic end gaps padding every row",
         [](AlignmentDoc& d) {
             // Padding writes real gaps where a row was short. Those places already counted as
             // gaps, so no letter count may move.
             d.SetAddGaps(1);
             d.TrimCommonEndGaps();
             d.EndEdit();
         }},
        {"a column deleted under a selection",
         [](AlignmentDoc& d) {
             // The row end is inclusive, hence the last index and not the row count; the block
             // spans every row, and all columns to its right move left.
             d.SetSelection(10, 0, 12, d.nSeqCount() - 1);
             d.DeleteBlock();
         }},
        {"undo twice",
         [](AlignmentDoc& d) {
             // Counts are read only after the second call, so they have to come out right over two
             // restored states in a row.
             d.Undo();
             d.Undo();
         }},
        {"redo twice",
         [](AlignmentDoc& d) {
             d.Redo();
             d.Redo();
         }},
    };
    AlignmentDoc d(kGlobins, qvtest::DefaultNames(kGlobins.size()));
    // One hundred levels are more than the steps in the list can use.
    d.SetUndoLevels(100);
    // This first look starts the counts. From here on they have to follow the edits, while the
    // next test covers an edit made before any look.
    ExpectMatchesRows(d, "open");
    for (const Step& s : steps) {
        s.second(d);
        ExpectMatchesRows(d, s.first);
    }
}

TEST(ColumnStats, CountsStartedLateFollowLaterEdits)
{
    AlignmentDoc d(kGlobins, qvtest::DefaultNames(kGlobins.size()));
    d.SetInsertEnable(1);
    d.SetCursor(2, 0);
    d.InsertAtCursor('k');  // before anybody asked for counts
    ExpectMatchesRows(d, "first look");
    // By now the counts exist, so this second insertion tests following an edit, where the first
    // one tested starting from edited rows.
    d.SetCursor(2, 4);
    d.InsertAtCursor('y');
    ExpectMatchesRows(d, "after a later edit");
}

// What a column's counts see of a row's character: its letter in upper case, or the gap.
char CountedAs(const std::string& row, int c)
{
    // The same rule as in ExpectMatchesRows: past its end a row holds a gap.
    const char ch = c < int(row.size()) ? row[size_t(c)] : '-';
    if (std::isalpha(static_cast<unsigned char>(ch)))
        return char(std::toupper(static_cast<unsigned char>(ch)));
    // Odd characters all become '?', because the counts tell only how many there are. Replacing
    // '?' by '~' would thus be no change of the column.
    return std::string_view("-. *").find(ch) == std::string_view::npos ? '?' : '-';
}

// The columns an edit changed carry the new count's number, the others keep theirs: what a
// reader caching values per column relies on to recompute only those columns.
TEST(ColumnStats, EditsMarkOnlyTheColumnsTheyChanged)
{
    using Step = std::pair<const char*, std::function<void(AlignmentDoc&)>>;
    const Step steps[] = {
        {"a gap typed in a row",
         [](AlignmentDoc& d) {
             // Only columns from 13 on can change, and not all of them do. Row 1 has gaps at 18
             // and 19; after the shift column 19 holds the gap that was at 18, so it must stay
             // unmarked.
             d.SetCursor(13, 1);
             d.InsertAtCursor('-');
         }},
        {"a letter typed in a row",
         [](AlignmentDoc& d) {
             d.SetCursor(30, 3);
             d.InsertAtCursor('w');
         }},
        {"a letter deleted",
         [](AlignmentDoc& d) {
             d.SetCursor(40, 0);
             d.DeleteAtCursor();
         }},
        {"undo", [](AlignmentDoc& d) { d.Undo(); }},
        {"redo", [](AlignmentDoc& d) { d.Redo(); }},
        {"rows exchanged", [](AlignmentDoc& d) { d.SwapRows(0, 4); }},
    };
    AlignmentDoc d(kGlobins, qvtest::DefaultNames(kGlobins.size()));
    d.SetUndoLevels(100);
    d.SetInsertEnable(1);
    d.SetDeleteEnable(1);
    for (const Step& step : steps) {
        // The rows are copied as strings before the step, since the edit changes the document's
        // own letters.
        std::vector<std::string> before;
        for (int r = 0; r < d.nSeqCount(); ++r)
            before.push_back(d.Entry(r).sLetters.str());
        // Taken before the step, so that a column with a higher number can only have been changed
        // by the step itself.
        const std::uint64_t stamp = d.Columns().Stamp();
        step.second(d);
        const ColumnStats& st = d.Columns();
        // A column differs when what its rows hold, taken together, differs.
        std::vector<int> marked, differ;
        for (int c = 0; c < d.nMaxLength() + 2; ++c) {
            // The comparison is strict: a column still carrying the old stamp or an earlier one
            // counts as untouched.
            if (st.ChangedAt(c) > stamp)
                marked.push_back(c);
            std::string was, now;
            for (int r = 0; r < int(before.size()); ++r)
                was += CountedAs(before[size_t(r)], c);
            for (int r = 0; r < d.nSeqCount(); ++r)
                now += CountedAs(d.Entry(r).sLetters.str(), c);
            // Sorting drops the row order and keeps only which characters occur and how often.
            // Exchanging rows 0 and 4 therefore gives equal strings in every column, and that step
            // expects no column marked.
            std::sort(was.begin(), was.end());
            std::sort(now.begin(), now.end());
            if (was != now)
                differ.push_back(c);
        }
        // Both lists are filled in rising column order, so comparing them finds columns marked
        // needlessly as well as changed columns left unmarked.
        EXPECT_EQ(marked, differ) << step.first;
        ExpectMatchesRows(d, step.first);
    }
}

TEST(ColumnStats, Summaries)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int column;
        // The expected letter is always upper case; '\0' stands for a column without any letter.
        char mostCommon;
        // The share is taken of all rows, not only of those with a letter: L in two of four rows
        // gives 0.5 even though the other two hold gaps.
        double fraction;
        int nonGap;
    };
    const Case cases[] = {
        {"a conserved column", {"AW", "AW", "AW", "AW"}, 1, 'W', 1.0, 4},
        {"lower case counts with upper case", {"Ak", "AK", "Ak", "AR"}, 1, 'K', 0.75, 4},
        {"gaps count in the fraction", {"A-", "AL", "A-", "AL"}, 1, 'L', 0.5, 2},
        {"a tie goes to the first letter", {"AV", "AI", "AV", "AI"}, 1, 'I', 0.5, 4},
        {"rows ending before the column are gaps", {"AE", "A", "AE", "A"}, 1, 'E', 0.5, 2},
        {"a column of gaps", {"A-", "A.", "A-", "A*"}, 1, '\0', 0.0, 0},
        {"past the last column", {"AE", "AE"}, 5, '\0', 0.0, 0},
    };
    for (const Case& c : cases) {
        AlignmentDoc d(c.rows, qvtest::DefaultNames(c.rows.size()));
        const ColumnStats& st = d.Columns();
        EXPECT_EQ(st.MostCommon(c.column), c.mostCommon) << c.what;
        EXPECT_DOUBLE_EQ(st.MostCommonFraction(c.column), c.fraction) << c.what;
        EXPECT_EQ(st.NonGap(c.column), c.nonGap) << c.what;
    }
    // Characters that are no letter and no gap mark, as read from a file, counted apart.
    const std::vector<std::string> odd = {"A?", "A-", "A*", "Ax", "A.", "A~"};
    const AlignmentDoc d(odd, qvtest::DefaultNames(odd.size()));
    // Of the six characters in column 1, '?' and '~' are the others, '-', '*' and '.' are gap
    // marks, and 'x' is the single letter.
    EXPECT_EQ(d.Columns().Others(1), 2);
    EXPECT_EQ(d.Columns().NonGap(1), 1);
    ExpectMatchesRows(d, "odd characters");
}

}  // namespace

namespace {

TEST(ColumnStats, LargeDocumentCountedOverThreadsAsRowByRow)
{
    // 3,000 rows of 1,500 columns (the first count splits them over threads): gapped rows of
    // shuffled residues, some lower case, of uneven lengths.
    const std::string alphabet = "ACDEFGHIKLMNPQRSTVWY-.acdefwyX*";
    std::vector<std::string> rows;
    // A fixed seed gives the same rows on every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int r = 0; r < 3000; ++r) {
        // Lengths run from 1494 to 1500, which leaves the last six columns without a character in
        // some rows.
        std::string s(size_t(1500 - r % 7), ' ');
        for (char& c : s) {
            // Unsigned arithmetic wraps around on overflow, which this generator relies on.
            seed = seed * 1103515245u + 12345u;
            // The upper bits are used because the low bits of such a generator repeat after short
            // periods.
            c = alphabet[(seed >> 16) % alphabet.size()];
        }
        rows.push_back(std::move(s));
    }
    AlignmentDoc d(rows, qvtest::DefaultNames(rows.size()));
    const ColumnStats& st = d.Columns();
    // One flat table with 26 places per column: 'C' in column 2 is found at 2 * 26 + 2 = 54.
    std::vector<int> want(1500 * 26, 0);
    for (const std::string& s : rows)
        for (size_t c = 0; c < s.size(); ++c)
            if (std::isalpha(static_cast<unsigned char>(s[c])))
                ++want[c * 26 + size_t(std::toupper(static_cast<unsigned char>(s[c])) - 'A')];
    for (int c = 0; c < 1500; ++c) {
        int nonGap = 0;
        for (int k = 0; k < 26; ++k) {
            ASSERT_EQ(st.Count(c, char('A' + k)), want[size_t(c) * 26 + size_t(k)])
                << "column " << c << " letter " << char('A' + k);
            nonGap += want[size_t(c) * 26 + size_t(k)];
        }
        ASSERT_EQ(st.NonGap(c), nonGap) << "column " << c;
    }
}

}  // namespace

namespace {

TEST(ColumnStats, LetterCutAtTheRowCapacityLeavesItsColumn)
{
    // Another part sets a row one letter too long and the counts are read before its change
    // ends; the end cuts the last letter, which must leave its column.
    const std::string tooLong = std::string(size_t(MaxSeqLength), 'A') + "Y";
    AlignmentDoc d({"WY", "AY"}, qvtest::DefaultNames(2));
    d.SetLetters(0, tooLong);
    // Shows that the counts really saw the uncut row. Without this check the zero expected after
    // EndEdit would also hold if the 'Y' had never been counted.
    ASSERT_EQ(d.Columns().Count(MaxSeqLength, 'Y'), 1);
    d.EndEdit();
    ASSERT_EQ(d.Entry(0).sLetters.size(), MaxSeqLength);
    EXPECT_EQ(d.Columns().Count(MaxSeqLength, 'Y'), 0);
    EXPECT_EQ(d.Columns().Count(MaxSeqLength - 1, 'A'), 1);
    // This 'Y' belongs to row 1, "AY"; the one that row 0 had in "WY" was replaced by an 'A'.
    EXPECT_EQ(d.Columns().Count(1, 'Y'), 1);
    EXPECT_EQ(d.Columns().Count(0, 'W'), 0);
}

}  // namespace
