// Tests of the similarity scoring core: letter codes, the PAM250 table against published
// copies, pair scores in every mode, ordering, scopes, the table texts and the C entry.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "host_rows.h"
#include "letter_code.h"
#include "pair_scorer.h"
#include "pam250.h"
#include "score_table_c.h"
#include "score_text.h"
#include "scoring_session.h"
#include "similarity_order.h"

using namespace qv::sim;

namespace {

using Pam = std::map<std::pair<char, char>, int>;

// Reads a matrix in the EMBOSS layout: a header line of residues, then one row per residue.
Pam ReadEmbossMatrix(const std::string& path)
{
    // A file that cannot be opened leaves the map empty, which the caller notices by its size.
    Pam m;
    std::ifstream in(path);
    std::string line;
    std::vector<char> header;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream ls(line);
        // The first line that is neither empty nor a comment names the columns; each later line
        // starts with its own residue, followed by values in that column order.
        if (header.empty()) {
            std::string tok;
            while (ls >> tok)
                header.push_back(tok[0]);
            continue;
        }
        std::string row;
        ls >> row;
        for (char col : header) {
            int v;
            ls >> v;
            m[{row[0], col}] = v;
        }
    }
    return m;
}

// Asks Debian's Biopython for its PAM250 table.
Pam ReadBiopythonMatrix()
{
    Pam m;
    // Errors of python go to /dev/null, so a missing interpreter or module also ends in an empty
    // map and not in noise on the test's output.
    FILE* p = popen("/usr/bin/python3 -c \"from Bio.Align import substitution_matrices as s\n"
                    "m = s.load('PAM250')\n"
                    "for a in 'ACDEFGHIKLMNPQRSTVWY':\n"
                    "    for b in 'ACDEFGHIKLMNPQRSTVWY':\n"
                    "        print(a, b, int(m[a, b]))\" 2>/dev/null",
                    "r");
    if (!p)
        return m;
    char a, b;
    int v;
    // The blank before %c skips the newline left by the previous line; without it the newline
    // would be read as a residue.
    while (std::fscanf(p, " %c %c %d", &a, &b, &v) == 3)
        m[{a, b}] = v;
    pclose(p);
    return m;
}

std::vector<CodeRow> Rows(const std::vector<std::string>& texts)
{
    std::vector<CodeRow> rows;
    for (const std::string& t : texts)
        rows.push_back(LetterCodes(t));
    return rows;
}

// The rows stand in the matrix in the order of texts, so Value(1, 0) belongs to the second and
// first text.
ScoreMatrix Score(const std::vector<std::string>& texts, ScoreMode mode)
{
    ScoreMatrix s;
    EXPECT_TRUE(ScorePairs(Rows(texts), mode, s));
    return s;
}

}  // namespace

TEST(LetterCode, MapsLettersGapsAndUnknowns)
{
    // Codes 1 to 20 follow the residue order CSTPAGNDEQHRKMILVFYW, so C is 1, A is 5 and W is 20.
    // A gap has its own code, -2; whatever else is not one of the 20 residues gets 0, including B,
    // Z, J and a byte above 127.
    const struct {
        char letter;
        int code;
    } cases[] = {{'-', -2}, {'X', 0},  {'x', 0},  {'C', 1},  {'c', 1},   {'S', 2}, {'A', 5},
                 {'a', 5},  {'W', 20}, {'w', 20}, {'Y', 19}, {'B', 0},   {'Z', 0}, {'J', 0},
                 {'1', 0},  {'.', 0},  {'*', 0},  {' ', 0},  {'\xe9', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LetterCode(c.letter), c.code) << "letter " << c.letter;
}

TEST(Pam250, MatchesPublishedCopies)
{
    struct Source {
        const char* name;
        Pam matrix;
    } sources[] = {{"EMBOSS EPAM250", ReadEmbossMatrix("/usr/share/EMBOSS/data/EPAM250")},
                   {"Biopython PAM250", ReadBiopythonMatrix()}};
    const std::string order = "CSTPAGNDEQHRKMILVFYW";
    for (const Source& src : sources) {
        // 20 by 20 residues make 400 entries. The check must come before the loop, since at()
        // throws on a pair that an empty or short matrix lacks.
        ASSERT_GE(src.matrix.size(), 400u) << src.name << " is not installed";
        // Runs through the triangle row by row with the diagonal included, so an entry lies at r *
        // (r + 1) / 2 + c: the pair A (r = 4) and C (c = 0) is entry 10, and there are 210 in all.
        std::size_t at = 0;
        for (std::size_t r = 0; r < order.size(); ++r)
            for (std::size_t c = 0; c <= r; ++c, ++at)
                EXPECT_EQ(kPam250Triangle[at], src.matrix.at({order[r], order[c]}))
                    << src.name << " " << order[r] << order[c];
    }
}

TEST(Pam250, ShiftedMatrixIsSymmetricFrom0To25)
{
    // The shift adds 8 to the published values, which turns the lowest, W with C at -8, into 0 and
    // the highest, W with W at 17, into 25. No pair score is negative after that.
    const ShiftedMatrix& m = ShiftedPam250();
    const struct {
        char a, b;
        int value;
    } cases[] = {{'C', 'C', 20}, {'W', 'W', 25}, {'W', 'C', 0},  {'C', 'W', 0},
                 {'A', 'A', 10}, {'D', 'D', 12}, {'E', 'E', 12}, {'F', 'Y', 15}};
    for (const auto& c : cases)
        EXPECT_EQ(m[LetterCode(c.a)][LetterCode(c.b)], c.value) << c.a << c.b;
    // Both start outside the possible range, so the first entry replaces them.
    int lo = 100, hi = -100;
    for (int a = 1; a <= 20; ++a)
        for (int b = 1; b <= 20; ++b) {
            EXPECT_EQ(m[a][b], m[b][a]);
            lo = std::min<int>(lo, m[a][b]);
            hi = std::max<int>(hi, m[a][b]);
        }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 25);
    // Code 0, an unknown letter, scores nothing against the residues.
    for (int a = 0; a <= 20; ++a)
        EXPECT_EQ(m[0][a], 0);
}

TEST(ScorePairs, PairAndSelfScoresInEveryMode)
{
    // ACDE with itself gives 20 + 10 + 12 + 12 = 54 in Abs mode. A position counts for a pair only
    // if both rows have a known residue there, and the longer row's tail is ignored: ACDEW with
    // ACD gives 10 + 20 + 12 = 42, though its self score is 79. In IdentPercent mode the self
    // score is the number of known residues.
    const struct {
        const char* what;
        std::string a, b;
        ScoreMode mode;
        double pair, selfA, selfB;
    } cases[] = {
        {"identical", "ACDE", "ACDE", ScoreMode::Abs, 54, 54, 54},
        {"identical percent", "ACDE", "ACDE", ScoreMode::Percent, 100, 54, 54},
        {"identical ident", "ACDE", "ACDE", ScoreMode::IdentPercent, 100, 4, 4},
        {"gap skipped", "AC-E", "ACDE", ScoreMode::Abs, 42, 42, 54},
        {"gap skipped percent", "AC-E", "ACDE", ScoreMode::Percent, 42.0 * 200 / 96, 42, 54},
        {"lower case", "acde", "ACDE", ScoreMode::Abs, 54, 54, 54},
        {"shorter length", "ACDEW", "ACD", ScoreMode::Abs, 42, 79, 42},
        {"unknown letters", "AZCB", "ABCJ", ScoreMode::Abs, 30, 30, 30},
        {"x skipped", "AxC", "AXC", ScoreMode::Abs, 30, 30, 30},
        {"ident counts", "ACDE", "ACDF", ScoreMode::IdentPercent, 75, 4, 4},
        {"worst pair", "W", "C", ScoreMode::Abs, 0, 25, 20},
        {"no scorable letter", "XX-B", "ACDE", ScoreMode::Abs, 0, 0, 54},
        {"no scorable letter percent", "XX-B", "ACDE", ScoreMode::Percent, 0, 0, 54},
        {"no scorable letter ident", "--", "ACDE", ScoreMode::IdentPercent, 0, 0, 4},
        {"both empty", "", "", ScoreMode::Percent, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ScoreMatrix s = Score({c.a, c.b}, c.mode);
        // The percent modes relate the pair to the mean of both self scores, pair * 200 / (selfA +
        // selfB): 42 * 200 / (42 + 54) = 87.5. Two empty rows must give 0 and not a division by
        // zero. The value is the same from either side of the diagonal.
        EXPECT_DOUBLE_EQ(s.Value(1, 0), c.pair) << c.what;
        EXPECT_DOUBLE_EQ(s.Value(0, 1), c.pair) << c.what;
        // The diagonal keeps the plain self score in the percent modes too, so it reads 54 and not
        // 100.
        EXPECT_DOUBLE_EQ(s.Value(0, 0), c.selfA) << c.what;
        EXPECT_DOUBLE_EQ(s.Value(1, 1), c.selfB) << c.what;
    }
}

TEST(ScorePairs, TotalsAreSumInAbsAndMeanInPercentModes)
{
    // The three pairs score 54, 42 and 42, so the Abs total is 138. As percentages they are 100,
    // 87.5 and 87.5, whose mean is about 91.7. The diagonal takes no part in either.
    const std::vector<std::string> texts = {"ACDE", "ACDE", "AC-E"};
    const ScoreMatrix abs = Score(texts, ScoreMode::Abs);
    EXPECT_DOUBLE_EQ(abs.Total(), 54 + 42 + 42);
    const ScoreMatrix pct = Score(texts, ScoreMode::Percent);
    const double p = 42.0 * 200 / 96;
    EXPECT_DOUBLE_EQ(pct.LowerSum(), 100 + p + p);
    EXPECT_DOUBLE_EQ(pct.Total(), (100 + p + p) / 3);
}

// The vector path and the thread split must give exactly the sums of the plain definition,
// for row counts around the 32-row blocks and rows long enough to need 16-bit flushes.
TEST(ScorePairs, FastPathEqualsPlainDefinition)
{
    // A fixed seed gives the same texts on each run, so a failing pair can be found again.
    std::mt19937 rng(7);
    const std::string alphabet = "ACDEFGHIKLMNPQRSTVWYacdwX-BZ.";
    const struct {
        int n, minLen, maxLen;
    } shapes[] = {{1, 0, 5},   {2, 0, 0},      {31, 1, 40},     {32, 40, 40},
                  {33, 0, 80}, {70, 100, 300}, {5, 5000, 7000}, {200, 0, 400}};
    for (const auto& shape : shapes) {
        std::vector<std::string> texts(shape.n);
        std::uniform_int_distribution<int> len(shape.minLen, shape.maxLen);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(alphabet.size()) - 1);
        for (std::string& t : texts) {
            t.resize(len(rng));
            for (char& ch : t)
                ch = alphabet[pick(rng)];
        }
        if (shape.n == 5)  // long runs of the top score pass 16 bits many times over
            texts[0] = texts[1] = std::string(7000, 'W');
        for (ScoreMode mode : {ScoreMode::Abs, ScoreMode::IdentPercent}) {
            // Raw, the score before it is turned into a percentage, is compared, so the two paths
            // must agree exactly and not just within rounding.
            ScoreMatrix fast, plain;
            ASSERT_TRUE(ScorePairs(Rows(texts), mode, fast));
            ScorePairsPlain(Rows(texts), mode, plain);
            for (int i = 0; i < shape.n; ++i)
                for (int j = 0; j <= i; ++j)
                    ASSERT_EQ(fast.Raw(i, j), plain.Raw(i, j))
                        << "n=" << shape.n << " pair " << i << "," << j;
        }
    }
    // 175000 does not fit in 16 bits. The expected value is worked out here and not taken from
    // ScorePairsPlain, so an error shared by both paths would still show.
    EXPECT_EQ(Score({std::string(7000, 'W'), std::string(7000, 'W')}, ScoreMode::Abs).Raw(1, 0),
              25 * 7000);
}

TEST(SimilarityOrder, AutoStartsWithMostSimilarPair)
{
    // The indices count from 0, while the comment on the first case counts from 1. With equal
    // scores the lower index goes first: four empty rows keep their order, and the two CA rows,
    // which score the same against CC, stay as 1 and 2.
    const struct {
        const char* what;
        std::vector<std::string> texts;
        int autoStart;
        std::vector<int> order;
    } cases[] = {
        // S(1,3) is the maximum: start with 1, then 3, then 2.
        {"pair 1-3", {"WWWW", "AAAA", "WWWC"}, 0, {0, 2, 1}},
        {"pair 2-3", {"AAAA", "WWWW", "WWWC"}, 1, {1, 2, 0}},
        {"all equal", {"", "", "", ""}, 0, {0, 1, 2, 3}},
        {"ties go to lower position", {"CC", "CA", "CA", "CC"}, 0, {0, 3, 1, 2}},
    };
    for (const auto& c : cases) {
        const ScoreMatrix s = Score(c.texts, ScoreMode::Abs);
        EXPECT_EQ(AutoStartSequence(s), c.autoStart) << c.what;
        EXPECT_EQ(SimilarityOrder(s, c.autoStart), c.order) << c.what;
    }
    const ScoreMatrix s = Score({"WWWW", "AAAA", "WWWC"}, ScoreMode::Abs);
    // An order can also start from a row other than the automatic one. From AAAA, WWWC scores 2 +
    // 2 + 2 + 6 = 12 and WWWW only 8, so WWWC comes next.
    EXPECT_EQ(SimilarityOrder(s, 1), (std::vector<int>{1, 2, 0}));
}

TEST(ScoringSession, CountsRowsMarksAndBlockRules)
{
    // The third value of a row is its mark; here the first and third rows are marked.
    HostRows host({{"ACDE", "a", 1}, {"ACDE", "b", 0}, {"AC-E", "c", 1}, {"WWWW", "d", 0}});
    ScoringSession session(&host.params);
    EXPECT_EQ(session.SequenceCount(), 4);
    EXPECT_EQ(session.MarkedCount(), 2);

    // endPos is exclusive and lastSeq inclusive: positions 1 to 1 hold no column, while sequences
    // 0 to 2 are three rows. A block needs at least three rows and one column, and its last row
    // must exist, so lastSeq 4 is refused with four rows.
    const struct {
        const char* what;
        int firstPos, firstSeq, endPos, lastSeq;
        bool available;
    } blocks[] = {{"no selection", -1, -1, -1, -1, false},  {"three rows", 0, 0, 2, 2, true},
                  {"two rows", 0, 0, 2, 1, false},          {"no column", 1, 0, 1, 3, false},
                  {"rows past the end", 0, 1, 2, 4, false}, {"four rows", 1, 0, 3, 3, true}};
    for (const auto& b : blocks) {
        host.SetBlock(b.firstPos, b.firstSeq, b.endPos, b.lastSeq);
        // A new session for each block keeps the answer independent of the blocks tried before.
        EXPECT_EQ(ScoringSession(&host.params).BlockAvailable(), b.available) << b.what;
    }

    HostRows none({{"A", "a", 0}});
    none.params.seqNames[0] = nullptr;  // a missing name ends the list as well
    EXPECT_EQ(ScoringSession(&none.params).SequenceCount(), 0);
}

TEST(ScoringSession, ScopesTakeTheirRowsAndColumns)
{
    // Row d ends before the block starts and contributes no letters.
    HostRows host({{"WWACDE", "a", 1}, {"CCACDE", "b", 0}, {"WWAC-E", "c", 1}, {"W", "d", 0}});
    // Takes the zero-based columns 2 to 5 of all four rows, which leaves out the leading WW and
    // CC.
    host.SetBlock(2, 0, 6, 3);
    ScoringSession session(&host.params);

    ASSERT_TRUE(session.Prepare(ScoreScope::All));
    EXPECT_EQ(session.Matrix().Size(), 4);
    // The whole row counts in this scope: two W of 25 each and 54 for ACDE make 104.
    EXPECT_EQ(session.Matrix().Raw(0, 0), 25 + 25 + 54);

    ASSERT_TRUE(session.Prepare(ScoreScope::Block));
    EXPECT_EQ(session.Matrix().Size(), 4);
    // With the first two columns included, W against C would add 0 and the self scores would
    // differ, but the raw pair score would stay at 54; the diagonal and the row d checks tell more
    // about the columns.
    EXPECT_EQ(session.Matrix().Raw(1, 0), 54);  // only columns 3-6
    // The gap in row c drops D, so 54 - 12 = 42 remains.
    EXPECT_EQ(session.Matrix().Raw(2, 0), 42);
    EXPECT_EQ(session.Matrix().Raw(3, 3), 0);
    // Names are numbered by the row's place in the document, counted from 1, and not by its place
    // in the scope; the Mark scope below therefore lists 1 and 3.
    EXPECT_EQ(session.NameEntries()[3], "     4. d");

    ASSERT_TRUE(session.Prepare(ScoreScope::Mark));
    // Matrix index 1 stands for document row 2 here. This list is what leads from an index in the
    // scope back to its row.
    EXPECT_EQ(session.DocRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(session.NameEntries(), (std::vector<std::string>{"     1. a", "     3. c"}));
    EXPECT_EQ(session.Matrix().Raw(1, 0), 25 + 25 + 42);

    // Changing the mode scores the current scope again without a new Prepare, so the matrix still
    // holds the two marked rows.
    ASSERT_TRUE(session.SetMode(ScoreMode::IdentPercent));
    EXPECT_EQ(session.Matrix().Raw(1, 0), 5);
    // Row a has 6 residues and row c has 5 beside its gap; all 5 match, which gives 1000 / 11,
    // about 90.9 percent.
    EXPECT_DOUBLE_EQ(session.Matrix().Value(1, 0), 5 * 200.0 / (6 + 5));
}

TEST(ScoringSession, OrderMovesWholeRowsInsideTheScopeOnly)
{
    HostRows host({{"AAAA", "out", 0},
                   {"WWWW", "w", 1},
                   {"AAAA", "a", 0},
                   {"WWWC", "wc", 1},
                   {"CCCC", "tail", 0}});
    // Only the rows w, a and wc are in the block; out and tail lie around it and must keep their
    // places.
    host.SetBlock(0, 1, 4, 3);
    ScoringSession session(&host.params);
    // The order passed to ApplyOrder holds indices within the scope, not document rows. WWWW and
    // WWWC score highest, so it is 0, 2, 1, and the document rows 1 to 3 become w, wc, a.
    ASSERT_TRUE(session.Prepare(ScoreScope::Block));
    ASSERT_TRUE(
        session.ApplyOrder(SimilarityOrder(session.Matrix(), AutoStartSequence(session.Matrix()))));
    EXPECT_EQ(host.Names(), (std::vector<std::string>{"out", "w", "wc", "a", "tail"}));
    // Marks travel with their rows: wc takes its mark up to document row 2, and the unmarked a
    // moves down to row 3.
    EXPECT_EQ(host.Marks(), (std::vector<int>{0, 1, 1, 0, 0}));
    EXPECT_STREQ(host.texts[2], "WWWC");
    // The -1 that follows the marks of the five rows must survive the move.
    EXPECT_EQ(host.marks[5], -1);
    // The scope is rebuilt from the moved rows.
    EXPECT_EQ(session.Matrix().Raw(1, 0), 75);
    // wc was the fourth row of the document and is now the third, so its number changes with it.
    EXPECT_EQ(session.NameEntries()[1], "     3. wc");
}

TEST(ScoreText, FormatsAsPrintf)
{
    // Covers both notations and the rounding between them: with three digits 99.99 becomes 100,
    // 5400 becomes 5.4e+03, and 1e-5 needs a negative exponent.
    const double values[] = {0, 1, 54, 100, 87.5, 99.99, 5400, 123456, 0.5, 1e-5, 33.333333};
    const struct {
        int width, precision;
        const char* format;
    } formats[] = {{4, 3, "%4.3g"}, {8, 3, "%8.3g"}, {8, 2, "%8.2g"}, {0, 6, "%g"}};
    for (double v : values)
        for (const auto& f : formats) {
            char expect[64];
            // The C library's own output is the reference, padding included; the width is a
            // minimum, so longer values are not cut.
            std::snprintf(expect, sizeof expect, f.format, v);
            EXPECT_EQ(FormatG(v, f.width, f.precision), expect) << f.format << " " << v;
        }
}

TEST(ScoreText, TwoSequenceTexts)
{
    const ScoreMatrix abs = Score({"ACDE", "ACDE"}, ScoreMode::Abs);
    const ScoreMatrix pct = Score({"ACDE", "ACDE"}, ScoreMode::Percent);
    EXPECT_EQ(ColumnNumbersText(2), "   1\t   2\t");
    EXPECT_EQ(RowNumbersText(2), "1\r\n2\r\n");
    // Only the lower triangle is written, a row ending with a dash on the diagonal. Each cell
    // closes with a tab, the last one of a row too, before the CR LF.
    EXPECT_EQ(TableBodyText(abs).Text(), "    -\t\r\n  54\t    -\t\r\n");
    // The percent sign follows the four-character number, so a cell is five wide, as the dash cell
    // is.
    EXPECT_EQ(TableBodyText(pct).Text(), "    -\t\r\n 100%\t    -\t\r\n");
    EXPECT_EQ(TotalText(abs), "54");
    EXPECT_EQ(TotalText(pct), "100%");
    EXPECT_EQ(NameEntry(12, "HBA_HUMAN"), "    12. HBA_HUMAN");
    EXPECT_EQ(LabelledTableText(abs, {"     1. a", "     2. b"}).Text(),
              "\t   1\t   2\t\r\n1\t    -\t\r\n2\t  54\t    -\t\r\n     1. a\r\n     2. b\r\n");
    // The order of the lines is the document name, the title, the column numbers, one line for
    // each row, the total and the names. The report pads with blanks to eight characters where the
    // table uses tabs.
    EXPECT_EQ(ReportLines("doc.msf", abs, {"     1. a"}),
              (std::vector<std::string>{"doc.msf", "Similarity on PAM250", "       1       2",
                                        "       1       -", "       2      54       -",
                                        "         Total: 54", "     1. a"}));
}

TEST(ScoreText, PrintedTotalIsSumShownTotalIsMean)
{
    // Three identical rows make three pairs of 100% each, so the sum is 300% and the mean 100%.
    const ScoreMatrix pct = Score({"ACDE", "ACDE", "ACDE"}, ScoreMode::Percent);
    EXPECT_EQ(TotalText(pct), "100%");
    EXPECT_EQ(ReportLines("", pct, {})[6], "         Total: 300%");
    EXPECT_EQ(ReportLines("", pct, {})[4], "       2    100%       -");
}

TEST(ScoreText, ReportValuesStandUnderTheirColumnNumbers)
{
    // Every field is as wide as a column number's (8): exponent notation in Abs mode and the
    // percent sign in the percent modes stay inside it, with a blank before each value.
    const std::string w(100, 'W'), cg = std::string(50, 'C') + std::string(50, 'G');
    // Against the row of W this scores 50 * 25 + 50 * 2 = 1350, printed with two digits as
    // 1.4e+03, the widest form tested here. The self scores are 2500 and 1950, so Percent gives
    // 1350 * 200 / 4450, about 60.7.
    const std::string mixed = std::string(50, 'W') + std::string(50, 'P');
    const struct {
        ScoreMode mode;
        const char* lastRow;
    } cases[] = {{ScoreMode::Abs, "       3 1.4e+03   4e+02       -"},
                 {ScoreMode::Percent, "       3   60.7%   22.2%       -"},
                 {ScoreMode::IdentPercent, "       3     50%      0%       -"}};
    for (const auto& c : cases) {
        const std::vector<std::string> lines = ReportLines("", Score({w, cg, mixed}, c.mode), {});
        EXPECT_EQ(lines[2], "       1       2       3");
        EXPECT_EQ(lines[5], c.lastRow);
    }
}

TEST(ScoreText, WrapCutsOnlyBetweenFields)
{
    // A cut falls before the blanks that lead a field, and those blanks go to the next piece. No
    // character is dropped: joined together, the pieces give the line again. A piece may fill the
    // width exactly, as the first 16 characters of the first case do.
    const struct {
        const char* line;
        std::size_t width;
        std::vector<std::string> pieces;
    } cases[] = {
        {"       1       2       3", 16, {"       1       2", "       3"}},
        {"   12   34", 8, {"   12", "   34"}},
        {" 1.7e+03 -7.5e+02 1.7e+03", 20, {" 1.7e+03 -7.5e+02", " 1.7e+03"}},
        {"     1. a long name", 12, {"     1. a", " long name"}},
        {"abcdefgh", 3, {"abc", "def", "gh"}},  // nowhere to cut but inside
        {"short", 10, {"short"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapAtFields(c.line, c.width), c.pieces) << c.line;
}

TEST(ScoreText, LongTablesStopAtTheLimitOnAPartBoundary)
{
    // 300 rows give 45150 cells of six characters each, far more than the limit allows.
    std::vector<std::string> texts(300, "ACDEFGHIKL");
    const ScoreMatrix s = Score(texts, ScoreMode::Percent);
    const LimitedText body = TableBodyText(s);
    EXPECT_TRUE(body.Truncated());
    EXPECT_LE(body.Text().size(), kTextLimit);
    // The text must stop close to the limit, less than two cells short of it, and not merely
    // somewhere below it.
    EXPECT_GT(body.Text().size(), kTextLimit - 10);
    // The last cell is complete with its tab; a cell that does not fit is left out whole.
    EXPECT_EQ(body.Text().substr(body.Text().size() - 6), " 100%\t");

    const LimitedText copy = LabelledTableText(s, std::vector<std::string>(300, "     1. n"));
    EXPECT_TRUE(copy.Truncated());
    EXPECT_LE(copy.Text().size(), kTextLimit);

    // A table that fits must not be reported as cut.
    const ScoreMatrix small = Score({"A", "C", "D"}, ScoreMode::Abs);
    EXPECT_FALSE(TableBodyText(small).Truncated());
}

TEST(ScoreTableC, LabelledTableForTheCommandLine)
{
    const char* names[] = {"one", "two"};
    const char* letters[] = {"ACDE", "AC-E"};
    // The pair shares A, C and E. Percent gives 42 * 200 / (54 + 42) = 87.5, and identity gives 3
    // * 200 / (4 + 3), about 85.7. The line end chosen applies to the table and the names alike.
    const struct {
        int mode, lineEnds;
        const char* expect;
    } cases[] = {
        {QV_SCORE_ABS, QV_SCORE_LF,
         "\t   1\t   2\t\n1\t    -\t\n2\t  42\t    -\t\n     1. one\n     2. two\n"},
        {QV_SCORE_PERCENT, QV_SCORE_LF,
         "\t   1\t   2\t\n1\t    -\t\n2\t87.5%\t    -\t\n     1. one\n     2. two\n"},
        {QV_SCORE_IDENT, QV_SCORE_CRLF,
         "\t   1\t   2\t\r\n1\t    -\t\r\n2\t85.7%\t    -\t\r\n     1. one\r\n     2. two\r\n"},
    };
    for (const auto& c : cases) {
        char* text = nullptr;
        ASSERT_EQ(QvScoreTableText(names, letters, 2, c.mode, c.lineEnds, &text), 1);
        EXPECT_STREQ(text, c.expect);
        // The text belongs to the caller, who releases it with free.
        std::free(text);
    }
    // Starts as a non-null pointer that is never followed, so the check below proves that a failed
    // call sets it to null. Mode 7 is not one of the known modes.
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(QvScoreTableText(names, letters, 2, 7, QV_SCORE_LF, &text), -1);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(QvScoreTableText(names, nullptr, 2, QV_SCORE_ABS, QV_SCORE_LF, &text), -1);
    // Names may be null, as the large table below shows, so it is the missing place for the result
    // that makes this call fail.
    EXPECT_EQ(QvScoreTableText(nullptr, letters, 2, QV_SCORE_ABS, QV_SCORE_LF, nullptr), -1);
    // A large table is not cut for the command line.
    std::vector<const char*> many(300, "ACDEFGHIKL");
    ASSERT_EQ(QvScoreTableText(nullptr, many.data(), 300, QV_SCORE_ABS, QV_SCORE_LF, &text), 1);
    // More than twice the limit, so the cut that TableBodyText makes cannot have been applied.
    EXPECT_GT(std::strlen(text), kTextLimit * 2);
    std::free(text);
}

// Scoring more rows than the address space allows reports out of memory and does not crash;
// run in a child process with a small address-space limit.
TEST(ScorePairs, OutOfMemoryIsReportedNotFatal)
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's own allocator stops the process when memory runs out, by design.
    GTEST_SKIP() << "an address-space limit cannot be tested under AddressSanitizer";
#endif
    // The limit holds for the whole process and would starve the tests that follow, so only the
    // child sets it.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // 512 MiB. The 30000 rows have 450015000 pairs with the diagonal, so even two bytes for
        // each would need about 858 MiB.
        rlimit limit{512L << 20, 512L << 20};
        setrlimit(RLIMIT_AS, &limit);
        std::vector<CodeRow> rows(30000, CodeRow{1, 2, 3});
        ScoreMatrix s;
        const bool scored = ScorePairs(rows, ScoreMode::Abs, s);
        HostRows host(std::vector<HostRows::Row>(30000, {"ACD", "n", 0}));
        ScoringSession session(&host.params);
        const bool prepared = session.Prepare(ScoreScope::All);
        // The child answers through its exit status, since its memory is not shared with the
        // parent. _exit skips the exit handlers and output buffers inherited from the test
        // program. A failed scoring must also leave the matrix empty.
        _exit(!scored && !prepared && s.Size() == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An uncaught std::bad_alloc would end the child by a signal, which shows here; the exit
    // status below has a meaning only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << "child crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
