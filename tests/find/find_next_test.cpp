// Find Next on real documents: directions, scopes, origins, group mode, ignoring gaps, the
// previous result, and regular expressions through the built regexp.so.
#include "alignment_doc.h"
#include "find_next.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <string>
#include <vector>

namespace {

using qv::AlignmentDoc;
using qv::FindHit;
using qv::FindOptions;

// Searches small in-memory documents and compares the row and columns found with hand-worked
// answers. The table kCases runs through FindCases, which places the cursor and asks FindInDoc for
// a single hit. The FindNext tests instead call repeatedly on one document and read its selection
// and cursor, since that is where one search leaves its result for the next. Regular expressions
// need the entries loaded here; if the library can't be opened they stay unset, and the tests that
// need them stop at their Loaded() check.
qv::RegexEntries LoadRegexp()
{
    // Opened once, on the first call, and not closed, so the function pointers stay valid for all
    // later tests.
    static void* handle = dlopen(QV_BIN_DIR "/regexp.so", RTLD_NOW | RTLD_LOCAL);
    qv::RegexEntries e;
    if (!handle)
        return e;
    e.setExpression = reinterpret_cast<SetExpressionFn>(dlsym(handle, "SetExpression"));
    e.findExpression = reinterpret_cast<FindExpressionFn>(dlsym(handle, "FindExpression"));
    return e;
}

// Rows are named s1, s2 and so on by position, while the tests count rows from 0.
std::unique_ptr<AlignmentDoc> Doc(const std::vector<std::string>& rows)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < rows.size(); ++i)
        names.push_back("s" + std::to_string(i + 1));
    return std::make_unique<AlignmentDoc>(rows, names);
}

// One search and its answer. The last three numbers are compared only when found is true, so a
// not-found case just sets them to 0.
struct Case {
    const char* name;
    std::vector<std::string> rows;
    int curSeq, curPos;
    const char* text;
    FindOptions opt;
    bool found;
    int row, start, end;  // columns start .. end - 1
};

// The order is direction, rows, origin, regular expression, ignore gaps. With all false the search
// keeps to the cursor's row; with fromCursor false it covers the entire scope. To ignore gaps in a
// plain search the fourth argument must be written out: Opt(true, true, true, false, true).
FindOptions Opt(bool forward, bool all, bool fromCursor, bool regex = false, bool gaps = false)
{
    return FindOptions{forward, all, fromCursor, regex, gaps};
}

// GoogleTest finds this overload by argument type and prints the case name on a failure, not the
// raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class FindCases : public ::testing::TestWithParam<Case> {};

TEST_P(FindCases, FindsTheExpectedColumns)
{
    const Case& c = GetParam();
    auto doc = Doc(c.rows);
    // SetCursor takes the column first and then the row, the reverse of the field order in Case.
    doc->SetCursor(c.curPos, c.curSeq);
    const qv::RegexEntries regex = LoadRegexp();
    ASSERT_TRUE(regex.Loaded());
    const FindHit hit = qv::FindInDoc(*doc, c.text, c.opt, regex);
    // Stops on a mismatch, so the columns of a hit that wasn't expected, or is missing, are never
    // compared.
    ASSERT_EQ(hit.found, c.found);
    if (!c.found)
        return;
    EXPECT_EQ(hit.row, c.row);
    EXPECT_EQ(hit.start, c.start);
    EXPECT_EQ(hit.end, c.end);
}

// Columns count from 0 and end is one past the last. Ignoring gaps, "AC" in A-C--D ends at 5,
// because the gaps at 3 and 4 after the C belong to the hit. Backward from the cursor, a hit that
// reaches the cursor column is dropped: in XABYAB with the cursor at 6, 4-6 is passed over for
// 1-3, and in GGG at 3 the overlapping 0-2 remains. That limit holds in the cursor's row only; in
// a row further up, a hit at the row end counts. Backward never looks below the cursor's row, even
// with the entire scope.
const Case kCases[] = {
    {"LowerFindsUpper", {"AAGLYAA"}, 0, 0, "gly", Opt(true, true, true), true, 0, 2, 5},
    {"UpperFindsMixed", {"aaGlyaa"}, 0, 0, "GLY", Opt(true, true, true), true, 0, 2, 5},
    {"IgnoreGapsWholeRow",
     {"A-C--D"},
     0,
     0,
     "ACD",
     Opt(true, true, true, false, true),
     true,
     0,
     0,
     6},
    {"IgnoreGapsTrailingGapsBelong",
     {"A-C--D"},
     0,
     0,
     "AC",
     Opt(true, true, true, false, true),
     true,
     0,
     0,
     5},
    {"GapsInSearchTextIgnored",
     {"A-C--D"},
     0,
     0,
     "A-C-D",
     Opt(true, true, true, false, true),
     true,
     0,
     0,
     6},
    {"WithoutIgnoreGapsNotFound", {"A-C--D"}, 0, 0, "ACD", Opt(true, true, true), false, 0, 0, 0},
    {"BackwardDropsOccurrenceAtLimit",
     {"XABYAB"},
     0,
     6,
     "AB",
     Opt(false, true, true),
     true,
     0,
     1,
     3},
    {"BackwardKeepsOverlapBeforeLimit", {"GGG"}, 0, 3, "GG", Opt(false, true, true), true, 0, 0, 2},
    {"BackwardOnlyBeforeCursor", {"ABXXAB"}, 0, 4, "AB", Opt(false, true, true), true, 0, 0, 2},
    {"BackwardEntireScopeWholeRow",
     {"ABXXABX"},
     0,
     1,
     "AB",
     Opt(false, true, false),
     true,
     0,
     4,
     6},
    {"BackwardAllGoesUp", {"KAB", "KKK", "KKK"}, 2, 3, "AB", Opt(false, true, true), true, 0, 1, 3},
    {"BackwardFurtherRowEndFound",
     {"KAB", "KAB"},
     1,
     3,
     "AB",
     Opt(false, true, true),
     true,
     0,
     1,
     3},
    {"BackwardEntireScopeRowEndFound", {"XAB"}, 0, 0, "AB", Opt(false, true, false), true, 0, 1, 3},
    {"BackwardAllNotBelowCursor",
     {"KKK", "KAB"},
     0,
     3,
     "AB",
     Opt(false, true, false),
     false,
     0,
     0,
     0},
    {"ForwardFromCursor", {"ABXAB"}, 0, 1, "AB", Opt(true, true, true), true, 0, 3, 5},
    {"ForwardEntireScopeStartsAtTop",
     {"XAB", "ABX"},
     1,
     2,
     "AB",
     Opt(true, true, false),
     true,
     0,
     1,
     3},
    {"ForwardNextRowsFromStart", {"ABX", "ABX"}, 0, 1, "AB", Opt(true, true, true), true, 1, 0, 2},
    {"ThisSeqForwardStaysInRow",
     {"XXX", "ABX"},
     0,
     0,
     "AB",
     Opt(true, false, true),
     false,
     0,
     0,
     0},
    {"ThisSeqEntireScope",
     {"XXX", "XAB", "ABX"},
     1,
     3,
     "AB",
     Opt(true, false, false),
     true,
     1,
     1,
     3},
    {"ThisSeqBackwardStaysInRow",
     {"ABX", "XXX"},
     1,
     3,
     "AB",
     Opt(false, false, true),
     false,
     0,
     0,
     0},
    {"CursorBeyondRowEnd", {"AB", "AB"}, 0, 9, "AB", Opt(true, true, true), true, 1, 0, 2},
    {"EmptyTextFindsNothing", {"AB"}, 0, 0, "", Opt(true, true, true), false, 0, 0, 0},
    {"OnlyGapsIgnoredFindsNothing",
     {"A-B"},
     0,
     0,
     "--",
     Opt(true, true, true, false, true),
     false,
     0,
     0,
     0},
    {"RegexDigitNotTurnedIntoNonDigit",
     {"ABC", "AB1C"},
     0,
     0,
     "\\d",
     Opt(true, true, true, true),
     true,
     1,
     2,
     3},
    {"RegexWordClassLowerCase", {"--W--"}, 0, 0, "\\w", Opt(true, true, true, true), true, 0, 2, 3},
    {"RegexLowerPatternCaseless",
     {"KKWGKVKK"},
     0,
     0,
     "w[ga]k",
     Opt(true, true, true, true),
     true,
     0,
     2,
     5},
    {"RegexWithIgnoreGaps",
     {"W-G--KV"},
     0,
     0,
     "WG+K",
     Opt(true, true, true, true, true),
     true,
     0,
     0,
     6},
    {"RegexBackwardLastMatch",
     {"AKKAKA"},
     0,
     6,
     "K+",
     Opt(false, true, false, true),
     true,
     0,
     4,
     5},
    {"InvalidRegexNotFound", {"ABC"}, 0, 0, "(", Opt(true, true, true, true), false, 0, 0, 0},
};

// The case name becomes part of the test name, so it must be unique in the table and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Find, FindCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After a hit the cursor stands on its first column, so a plain search from the cursor would meet
// the same occurrence again. The second call must therefore go on from 0-3 to 4-7.
TEST(FindNext, SecondSearchMovesToNextOccurrenceThenReportsNotFound)
{
    auto doc = Doc({"GLYAGLY", "AAA"});
    const FindOptions opt = Opt(true, true, true);
    ASSERT_EQ(qv::FindNext(*doc, "gly", opt), 1);
    EXPECT_EQ(doc->nSelStartPos(), 0);
    EXPECT_EQ(doc->nSelEndPos(), 3);
    EXPECT_EQ(doc->nCurPos(), 0);
    ASSERT_EQ(qv::FindNext(*doc, "gly", opt), 1);
    EXPECT_EQ(doc->nSelStartPos(), 4);
    EXPECT_EQ(doc->nSelEndPos(), 7);
    EXPECT_EQ(doc->nCurSeq(), 0);
    EXPECT_EQ(doc->nCurPos(), 4);
    // The last occurrence: nothing further, and the selection stays.
    EXPECT_EQ(qv::FindNext(*doc, "gly", opt), 0);
    EXPECT_EQ(doc->nSelStartPos(), 4);
    EXPECT_EQ(doc->nSelEndPos(), 7);
    EXPECT_EQ(doc->nCurPos(), 4);
}

// In K1K22K the digit runs are 1-2 and 3-5. The second search must return the whole run 22, and
// the third must report nothing rather than a shorter match inside that run.
TEST(FindNext, PreviousResultSkippedWithRegularExpression)
{
    const qv::RegexEntries regex = LoadRegexp();
    ASSERT_TRUE(regex.Loaded());
    auto doc = Doc({"K1K22K"});
    const FindOptions opt = Opt(true, true, true, true);
    ASSERT_EQ(qv::FindNext(*doc, "\\d+", opt, regex), 1);
    EXPECT_EQ(doc->nSelStartPos(), 1);
    EXPECT_EQ(doc->nSelEndPos(), 2);
    ASSERT_EQ(qv::FindNext(*doc, "\\d+", opt, regex), 1);
    EXPECT_EQ(doc->nSelStartPos(), 3);
    EXPECT_EQ(doc->nSelEndPos(), 5);
    EXPECT_EQ(qv::FindNext(*doc, "\\d+", opt, regex), 0);
}

TEST(FindNext, GroupModeSearchesGroupRowsOnly)
{
    // Rows 1 and 3 are marked; group mode moves them to the top as rows 0 and 1.
    auto doc = Doc({"XXXX", "KKAB", "ABXX", "KABK"});
    doc->SetMarked(1, true);
    doc->SetMarked(3, true);
    // The expected rows below are numbered after this move, so the test stops if group mode
    // doesn't take effect.
    ASSERT_EQ(doc->SetGroupMode(true), 1);
    ASSERT_EQ(doc->nGroupCount(), 2);
    // The group rows are KKAB (row 0, AB at 2-4) and KABK (row 1, AB at 1-3). In the fourth case
    // the search goes backward from the last group row with column 3 as its limit: 1-3 reaches the
    // limit and is dropped, so the answer is column 2 in row 0. XX occurs only in the two unmarked
    // rows.
    struct G {
        const char* text;
        FindOptions opt;
        int curPos;
        bool found;
        int row, start;
    } cases[] = {
        {"AB", Opt(true, false, true), 0, true, 0, 2},   // This Seq still covers the group
        {"AB", Opt(true, true, true), 3, true, 1, 1},    // from the cursor column, next group row
        {"AB", Opt(false, true, false), 0, true, 1, 1},  // backward from the last group row
        {"AB", Opt(false, true, true), 3, true, 0, 2},   // last group row only before column 3
        {"XX", Opt(true, true, false), 0, false, 0, 0},  // rows outside the group are not searched
    };
    for (const G& g : cases) {
        // Clears the selection and puts the cursor back in row 0, so no case depends on the one
        // before it.
        doc->ClearSelection();
        doc->SetCursor(g.curPos, 0);
        const FindHit hit = qv::FindInDoc(*doc, g.text, g.opt);
        EXPECT_EQ(hit.found, g.found) << g.curPos;
        // Compares positions only if a hit was both expected and found; a mismatch has already
        // been reported above, and the loop goes on to the next case.
        if (hit.found && g.found) {
            EXPECT_EQ(hit.row, g.row);
            EXPECT_EQ(hit.start, g.start);
        }
    }
}

// No entries are passed here. The same text B is in the row both times, so only the regular
// expression flag can make the first search fail, and the plain search shows that it needs no
// library.
TEST(FindNext, RegularExpressionWithoutLibraryFindsNothing)
{
    auto doc = Doc({"ABC"});
    EXPECT_FALSE(qv::FindInDoc(*doc, "B", Opt(true, true, true, true)).found);
    EXPECT_TRUE(qv::FindInDoc(*doc, "B", Opt(true, true, true, false)).found);
}

}  // namespace
