// The ruler's numbering and the column consensus classes, with PAM250 checked against Biopython.
#include "alignment_doc.h"
#include "consensus.h"
#include "pam250_table.h"
#include "ruler_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace qv {
namespace {

struct RulerCase {
    int first, last;
    std::string expected;
};

TEST(RulerText, NumbersStartInTheirOwnColumn)
{
    const RulerCase cases[] = {
        {1, 23, " . . . . 10. . . . 20. "},
        {2, 8, ". . . "},
        {97, 107, " . 100 . . "},
        {995, 1007, " . . 1000. . "},
        {9995, 10013, " . . 10000 . . 10010 "},
        {10010, 10026, "10010 . . 10020 "},
        {6, 6, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RulerText(c.first, c.last), c.expected) << c.first << ".." << c.last;
    }
}

TEST(RulerText, EveryDotOfALongRulerFallsOnAnEvenPosition)
{
    const std::string s = RulerText(1, 32768);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '.') {
            EXPECT_EQ((i + 1) % 2, 0u) << "position " << i + 1;
        }
    }
    // Numbers stay apart: every number is followed by a blank or a dot.
    EXPECT_NE(s.find("32760"), std::string::npos);
    EXPECT_NE(s.find("10000 . . 10010"), std::string::npos);
}

std::vector<std::uint8_t> Classes(const std::vector<std::string>& rows)
{
    AlignmentDoc doc(rows, std::vector<std::string>(rows.size(), "n"));
    std::vector<std::uint8_t> out(size_t(doc.nMaxLength()) + 1, 9);
    ComputeConsensus(doc, 0, doc.nMaxLength() + 1, out.data());
    return out;
}

struct ConsCase {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int> expected;  // classes of columns 0.. (the column after the longest row too)
};

TEST(Consensus, ClassesOfColumns)
{
    const ConsCase cases[] = {
        {"all A identical, A/a similar, A/W none", {"AAA", "AaW"}, {2, 1, 0, 0}},
        {"gap and unknown letters are neither", {"A-XB", "A-XB"}, {2, 0, 0, 0, 0}},
        {"one row: known letters identical", {"AC-X"}, {2, 2, 0, 0, 0}},
        {"beyond a row's end", {"AAAA", "AA"}, {2, 2, 0, 0, 0}},
        {"I L V pairwise similar, F with V not", {"IF", "LF", "VV"}, {1, 0, 0}},
        {"C/S distance 17 is not similar", {"C", "S"}, {0, 0}},
    };
    for (const auto& c : cases) {
        const auto got = Classes(c.rows);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(int(got[i]), c.expected[i]) << c.what << " column " << i;
    }
}

TEST(Consensus, CacheAgreesWithDirectComputationOnSubranges)
{
    AlignmentDoc doc(std::vector<std::string>{"AACDEFGHIK", "AACDEFGHIR", "AACDQFGHLK"},
                     std::vector<std::string>(3, "n"));
    ConsensusCache cache;
    std::vector<std::uint8_t> direct(10);
    ComputeConsensus(doc, 0, 10, direct.data());
    const std::uint8_t* mid = cache.Get(doc, 3, 7);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mid[i], direct[size_t(3 + i)]);
    const std::uint8_t* all = cache.Get(doc, 0, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(all[i], direct[size_t(i)]);
}

// Tall documents are scanned as two halves of rows; the halves' findings must combine into
// the same classes as one scan: letters that only meet across the halves decide the column.
TEST(Consensus, TallDocumentsCombineBothHalvesOfTheRows)
{
    const int n = 40000;
    const int mid = n / 2;
    std::vector<std::string> rows(size_t(n), std::string(60, 'A'));
    for (int r = 0; r < n; ++r) {
        rows[size_t(r)][1] = r < mid ? 'I' : 'L';  // I and L are similar: similar
        rows[size_t(r)][2] = r < mid ? 'F' : 'V';  // F and V are not: none
        rows[size_t(r)][5] = r < mid ? 'W' : 'w';  // same residue, other byte: similar
    }
    rows[size_t(n - 1)][3] = 'a';    // the last row alone differs: similar
    rows[size_t(mid + 7)][4] = '-';  // one gap in the upper half: none
    rows[size_t(mid - 1)][6] = 'C';  // the lower half's last row: none (A/C are far apart)
    rows[size_t(mid)][7] = 'S';      // the upper half's first row: similar (A/S are close)
    const auto got = Classes(rows);
    const int expected[] = {2, 1, 0, 1, 0, 1, 0, 1, 2};
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(int(got[i]), expected[i]) << "column " << i;
    EXPECT_EQ(int(got[59]), 2);
    EXPECT_EQ(int(got[60]), 0);
}

// The distance table must be 17 minus PAM250 as Biopython ships it.
TEST(Consensus, DistanceTableMatchesBiopythonPam250)
{
    const char* script =
        "/usr/bin/python3 -c \"from Bio.Align import substitution_matrices as s;"
        "m=s.load('PAM250');o='CSTPAGNDEQHRKMILVFYW';"
        "print(' '.join(str(17-int(m[a][b])) for a in o for b in o))\" 2>/dev/null";
    FILE* p = popen(script, "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    const int rc = pclose(p);
    if (rc != 0 || out.empty())
        GTEST_SKIP() << "Biopython is not available";
    std::istringstream in(out);
    for (int a = 0; a < 20; ++a)
        for (int b = 0; b < 20; ++b) {
            int v = 0;
            in >> v;
            EXPECT_EQ(pam250::Distance(a, b), v) << pam250::kOrder[a] << pam250::kOrder[b];
        }
}

}  // namespace
}  // namespace qv
