// Layout rules of the writers on small inputs: line breaking, fields, checks, blocks and
// conservation marks, in the older CR LF layouts that a settings key asks for (the newer
// layouts are in field_layout_test.cpp).
#include "built_plugins.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using qvtest::Seq;

// Saves the sequences through a freshly loaded writer into a temporary directory and returns the
// file's bytes. Failures are recorded with EXPECT because ASSERT needs a function returning void,
// so a caller goes on after a failed save and compares whatever text comes back.
std::string SaveWith(const char* library, const std::vector<Seq>& seqs)
{
    qvtest::WriterPlugin plugin(library);
    EXPECT_TRUE(plugin.Loaded()) << plugin.Error();
    // EXPECT does not stop the function, so this return keeps the save from being called through a
    // plugin that did not load. The empty text could equal the expectation of a case wanting an
    // empty file, but that test still fails through the EXPECT above.
    if (!plugin.Loaded())
        return {};
    qvtest::TempDir dir;
    const std::string path = dir.File("out");
    // The older layouts of the writers that have them; the others have one layout only.
    EXPECT_EQ(plugin.saveEx ? plugin.SaveWith(path, seqs, true) : plugin.Save(path, seqs), 1);
    return qvtest::ReadFile(path);
}

// Gives an empty string when n is zero or negative, as the loop then never runs.
std::string Repeat(const std::string& unit, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += unit;
    return s;
}

// --- Pearson ---------------------------------------------------------------------------

struct PearsonCase {
    // Serves both as the text shown on a failure and as the source of the test's name through
    // CaseName. GoogleTest wants parameter names unique within a suite, so keep descriptions in
    // one table distinct.
    const char* what;
    std::vector<Seq> seqs;
    // The whole file, byte for byte, so trailing spaces and CR LF line ends count.
    std::string expected;
};

// Ten letters, exactly one group of a sequence line; J is left out of the run. Changing its length
// would shift the group and line breaks expected in the tables below.
const std::string k10 = "ABCDEFGHIK";
// Built at program start from k10, and used in turn by the kPearson table. Objects in one source
// file are initialized in the order they are defined, so these constants must stay above the
// tables that use them.
const std::string k60 = Repeat(k10, 6);

// GoogleTest finds this overload by the argument's type and prints the description in place of a
// dump of the object's bytes. It has to stay in the namespace of the struct to be found.
void PrintTo(const PearsonCase& c, std::ostream* os)
{
    *os << c.what;
}

// A line is five spaces and up to six groups of ten, with a space after a group unless it is the
// sixth. So 60 letters end without a space, the 61st gives a second line "     L ", and 25 letters
// give two full groups and "MNPQR ", each followed by a space.
const PearsonCase kPearson[] = {
    {"sixty letters end in the sixth group without a space",
     {{"s", k60}},
     "> s\r\n     " + Repeat(k10 + " ", 5) + k10 + "\r\n"},
    {"a sixty-first letter opens a line of its own",
     {{"s", k60 + "L"}},
     "> s\r\n     " + Repeat(k10 + " ", 5) + k10 + "\r\n     L \r\n"},
    {"twenty-five letters: every group followed by a space",
     {{"s", Repeat(k10, 2) + "MNPQR"}},
     "> s\r\n     " + k10 + " " + k10 + " MNPQR \r\n"},
    {"empty letters leave the sequence out, name included",
     {{"gone", ""}, {"kept", "A-c"}},
     "> kept\r\n     A-c \r\n"},
    {"names are written whole, spaces kept",
     {{"SEQ1  human protein of a long name", "M"}},
     "> SEQ1  human protein of a long name\r\n     M \r\n"},
    {"no sequences give an empty file", {}, ""},
};

class PearsonLayout : public ::testing::TestWithParam<PearsonCase> {};

TEST_P(PearsonLayout, Writes)
{
    // Compares the complete file, so stray text before or after the sequences fails the case as
    // well.
    EXPECT_EQ(SaveWith("wrssq", GetParam().seqs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PearsonLayout, ::testing::ValuesIn(kPearson),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

// --- Stockholm, PHYLIP, NEXUS ----------------------------------------------------------

struct ExchangeCase {
    const char* what;
    // Selects the writer for the row, as one table serves three formats.
    const char* library;
    std::vector<Seq> seqs;
    // The complete file. These formats end their lines with a bare LF, so the CR LF splitting
    // helpers further down do not suit them.
    std::string expected;
};

void PrintTo(const ExchangeCase& c, std::ostream* os)
{
    *os << c.what;
}

// Stops right after "NTAX=" so that a case can append its own row count and NCHAR, as in "4
// NCHAR=3;".
const std::string kNexusHead = "#NEXUS\nBEGIN DATA;\n  DIMENSIONS NTAX=";
// The protein FORMAT line together with the MATRIX line. Cases for DNA, RNA and STANDARD data
// spell out both lines themselves instead of using this constant.
const std::string kNexusFormat = "  FORMAT DATATYPE=PROTEIN MISSING=? GAP=-;\n  MATRIX\n";

// Short rows are filled with "-" to the longest one: "W" beside "MK" becomes "W-". The name column
// follows the longest written name, quotes included, so 'Ganaspidium didionae' takes 22 characters
// and a one-space separator puts the letters in column 24. In strict PHYLIP a repeated
// ten-character name gives up its last two characters for the suffix: Salmo_gair becomes
// Salmo_ga_2.
const ExchangeCase kExchange[] = {
    {"stockholm letters in one column, rows padded with end gaps",
     "wrstk",
     {{"HBB_HUMAN", "MKV-L"}, {"a", "MK"}},
     "# STOCKHOLM 1.0\nHBB_HUMAN MKV-L\na         MK---\n//\n"},
    {"stockholm identifier per name and the words after it on a DE line, repeats numbered, "
     "empty names numbered by row",
     "wrstk",
     {{"HBB human", "MK"}, {"HBB horse", "MV"}, {"", "W"}},
     "# STOCKHOLM 1.0\n#=GS HBB   DE human\n#=GS HBB_2 DE horse\nHBB   MK\nHBB_2 MV\nseq3  "
     "W-\n//\n"},
    {"phylip strict names blocks of fifty in groups of ten",
     "wrphy",
     {{"HBB_HUMAN", Repeat(k10, 6)}, {"a", "MKVLLAGGWCDE"}},
     " 2 60\n"
     "HBB_HUMAN  " +
         Repeat(k10 + " ", 4) + k10 +
         "\n"
         "a          MKVLLAGGWC DE-------- ---------- ---------- ----------\n"
         "\n"
         "           " +
         k10 +
         "\n"
         "           ----------\n"},
    {"phylip a name past ten columns makes the names relaxed",
     "wrphy",
     {{"hemoglobin_beta", "MK"}, {"b", "MV"}},
     " 2 2\nhemoglobin_beta MK\nb               MV\n"},
    {"phylip names with blanks keep their words joined with underscores",
     "wrphy",
     {{"HBB human", "MK"}, {"HBB horse", "MV"}, {" Salmo  gair ", "MW"}},
     " 3 2\nHBB_human  MK\nHBB_horse  MV\nSalmo_gair MW\n"},
    {"phylip a joined name met again is numbered",
     "wrphy",
     {{"Salmo gair", "MK"}, {"Salmo_gair", "MV"}, {"", "W"}},
     " 3 2\nSalmo_gair MK\nSalmo_ga_2 MV\nseq3       W-\n"},
    {"phylip repeated strict names stay within ten columns",
     "wrphy",
     {{"ABCDEFGHIJ", "M"}, {"ABCDEFGHIJ", "K"}},
     " 2 1\nABCDEFGHIJ M\nABCDEFGH_2 K\n"},
    {"nexus names keep their words quoted where a blank or punctuation would split them",
     "wrnex",
     {{"Ganaspidium didionae", "MKV"}, {"PETD/65-160", "M"}, {"it's", "MK"}, {"HBB_HUMAN", "W"}},
     kNexusHead + "4 NCHAR=3;\n" + kNexusFormat +
         "'Ganaspidium didionae' MKV\n'PETD/65-160'          M--\n'it''s'                MK-\n"
         "HBB_HUMAN              W--\n  ;\nEND;\n"},
    // "_" and a blank are one in a NEXUS taxon name, so these two would be one row
    {"nexus names alike but for underscores and blanks are told apart",
     "wrnex",
     {{"Salmo gair", "MK"}, {"Salmo_gair", "MV"}, {"  ", "W"}},
     kNexusHead + "3 NCHAR=2;\n" + kNexusFormat +
         "'Salmo gair' MK\nSalmo_gair_2 MV\nseq3         W-\n  ;\nEND;\n"},
    {"nexus nucleotides are DNA or RNA, digits STANDARD with their symbols",
     "wrnex",
     {{"a", "ACGTN-RY"}, {"b", "acgt?"}},
     kNexusHead + "2 NCHAR=8;\n  FORMAT DATATYPE=DNA MISSING=? GAP=-;\n  MATRIX\n"
                  "a ACGTN-RY\nb acgt?---\n  ;\nEND;\n"},
    {"nexus rna",
     "wrnex",
     {{"a", "ACGU-"}, {"b", "UUGA"}},
     kNexusHead + "2 NCHAR=5;\n  FORMAT DATATYPE=RNA MISSING=? GAP=-;\n  MATRIX\n"
                  "a ACGU-\nb UUGA-\n  ;\nEND;\n"},
    {"nexus standard",
     "wrnex",
     {{"a", "0120"}, {"b", "1?-1"}},
     kNexusHead + "2 NCHAR=4;\n  FORMAT DATATYPE=STANDARD SYMBOLS=\"012\" MISSING=? GAP=-;\n"
                  "  MATRIX\na 0120\nb 1?-1\n  ;\nEND;\n"},
    // Ambiguity codes alone are amino acids as well; T and U together are no one nucleic acid
    {"nexus protein unless the letters are plainly nucleotides",
     "wrnex",
     {{"a", "ACGTU"}, {"b", "RYKM"}},
     kNexusHead + "2 NCHAR=5;\n" + kNexusFormat + "a ACGTU\nb RYKM-\n  ;\nEND;\n"},
};

class ExchangeLayout : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeLayout, Writes)
{
    // The library comes from the case, and SaveWith picks the older layout where that writer has
    // the extended entry point, else its plain save.
    EXPECT_EQ(SaveWith(GetParam().library, GetParam().seqs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExchangeLayout, ::testing::ValuesIn(kExchange),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

// --- GCG/MSF ---------------------------------------------------------------------------

struct MsfCase {
    const char* what;
    std::vector<Seq> seqs;
    std::vector<std::string> lines;  // each must occur as a whole line
    // The default of -1 lets a case leave this out, and the test then skips the file check. Zero
    // could not serve as the marker, since a sum reduced modulo 10000 may be zero.
    int fileCheck = -1;              // the check of the MSF line, when given
};

void PrintTo(const MsfCase& c, std::ostream* os)
{
    *os << c.what;
}

// A check sums character code times position, after upper-casing and turning "-" into ".". "a-"
// gives 65 x 1 + 46 x 2 = 157. Fifty-six W give 87 x 1596 = 138852, kept as 8852 modulo 10000;
// five such rows add up to 44260, hence a file check of 4260. Rows end in blanks that belong to
// the expected text.
const MsfCase kMsf[] = {
    {"single A has check 65",
     {{"a", "A"}},
     {" Name: a               oo  Len: 0001  Check:    65  Weight: 1.00"}},
    {"AB has check 65 + 66 x 2",
     {{"ab", "AB"}},
     {" Name: ab              oo  Len: 0002  Check:   197  Weight: 1.00"}},
    {"lower case and gaps are checked as upper case and dots",
     {{"x", "a-"}},
     {" Name: x               oo  Len: 0002  Check:   157  Weight: 1.00"}},
    {"lengths: four zero-filled digits in Len, four places in the MSF line",
     {{"seven", "ACDEFGH"}},
     {" Name: seven           oo  Len: 0007  Check:  1959  Weight: 1.00",
      "seven           ACDEFGH     "}},
    {"a name of 20 characters widens the name field of every row",
     {{"ABCDEFGHIJKLMNOPQRST", "W"}, {"b", "W"}},
     {" Name: ABCDEFGHIJKLMNOPQRST oo  Len: 0001  Check:    87  Weight: 1.00",
      " Name: b                    oo  Len: 0001  Check:    87  Weight: 1.00",
      "ABCDEFGHIJKLMNOPQRST W     ", "b                    W     "}},
    {"the file check is reduced modulo 10000 beyond 32767",
     {{"w1", Repeat("W", 56)},
      {"w2", Repeat("W", 56)},
      {"w3", Repeat("W", 56)},
      {"w4", Repeat("W", 56)},
      {"w5", Repeat("W", 56)}},
     {" Name: w5              oo  Len: 0056  Check:  8852  Weight: 1.00"},
     4260},
    // Long rows are summed a run of 57 letters at a time; the checks are Biopython's
    // Bio.SeqUtils.CheckSum.gcg of the written (dotted) letters.
    {"a long mixed-case row with gaps has the check other programs compute",
     {{"mix", Repeat("ACDEFghik-lmnpQRSTVWY-acd", 40)}},
     {" Name: mix             oo  Len: 1000  Check:  8158  Weight: 1.00"}},
    {"a row ending just inside the last whole run keeps the same check",
     {{"mix", Repeat("ACDEFghik-lmnpQRSTVWY-acd", 5).substr(0, 121)}},
     {" Name: mix             oo  Len: 0121  Check:  1912  Weight: 1.00"}},
    {"gaps after the name field become dots, names keep theirs",
     {{"a.b-c", "--KL-"}},
     {"a.b-c           ..KL.     "}},
    {"an ended sequence keeps its name field and five spaces",
     {{"long", Repeat(k10, 6)}, {"short", "A"}},
     {"short           A     ", "short" + std::string(16, ' ')}},
};

class MsfLayout : public ::testing::TestWithParam<MsfCase> {};

// Splits at CR LF and drops the line ends. An empty line stays as an empty string, so positions in
// the result match line positions in the file, while an empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const auto end = text.find("\r\n", from);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(from, end - from));
        // Steps over both characters of the line end; from then marks where the next line starts.
        from = end + 2;
    }
    // After the loop, from stands just past the last CR LF. It equals the size only if the text is
    // empty or ends with a line end, so a cut-off last line is reported here rather than dropped
    // silently.
    EXPECT_EQ(from, text.size()) << "text after the last line end";
    return lines;
}

TEST_P(MsfLayout, Writes)
{
    const auto lines = Lines(SaveWith("wrmsf", GetParam().seqs));
    // Looks for whole lines anywhere in the file, so the order of the wanted lines is not tested,
    // but a difference in trailing blanks is.
    for (const auto& want : GetParam().lines)
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << "'" << want << "'";
    if (GetParam().fileCheck >= 0) {
        // Guards the access to lines[2], the line that carries the file check.
        ASSERT_GE(lines.size(), 3u);
        char tail[32];
        // Right-aligns the check in five columns, so 4260 becomes " Check:  4260  ..", which is 17
        // characters and fits the buffer.
        std::snprintf(tail, sizeof tail, " Check: %5d  ..", GetParam().fileCheck);
        // Column 46 is where the text after the date begins. Comparing from there keeps the day of
        // the run out of the test; substr throws if the line is shorter than that.
        EXPECT_EQ(lines[2].substr(46), tail);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MsfLayout, ::testing::ValuesIn(kMsf),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

TEST(MsfFile, MsfLineCarriesFirstLengthAndFileCheck)
{
    // Both the length and the combined check can be told from the rows: the first row has 7
    // letters, and the second adds its own check of 65.
    const auto lines = Lines(SaveWith("wrmsf", {{"seven", "ACDEFGH"}, {"a", "A"}}));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Quiravo2");
    // The first 21 characters end with the type letter. Columns 21 to 45 hold the date and are
    // left unchecked here.
    EXPECT_EQ(lines[1], "");
    // 1959 + 65; the date between Type and Check is checked by the golden files.
    EXPECT_EQ(lines[2].substr(0, 21), "   MSF:    7  Type: P");
    EXPECT_EQ(lines[2].substr(46), " Check:  2024  ..");
    EXPECT_EQ(lines[3], "");
}

struct BlockCase {
    std::size_t length;
    // The number of blocks expected for that length: 120 positions need 50 + 50 + 20, so 3, and a
    // length of 0 still gives 1.
    std::size_t blocks;
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.length;
}

class MsfBlocks : public ::testing::TestWithParam<BlockCase> {};

// Blocks hold 50 positions; at least one block is written.
TEST_P(MsfBlocks, Count)
{
    const auto c = GetParam();
    const std::string letters(c.length, 'A');
    // Two rows of equal length, so a block takes exactly three lines: two for the sequences and an
    // empty one.
    const auto lines = Lines(SaveWith("wrmsf", {{"one", letters}, {"two", letters}}));
    const auto slash = std::find(lines.begin(), lines.end(), "//");
    // The count that follows subtracts from the distance to the end, which is meaningful only when
    // the "//" line was found.
    ASSERT_NE(slash, lines.end());
    // "//", two empty lines, then per block: two sequence lines and one empty line.
    const std::size_t after = static_cast<std::size_t>(lines.end() - slash) - 3;
    // With 120 positions the three blocks leave 9 lines after the separator and its two empty
    // lines.
    EXPECT_EQ(after, 3 * c.blocks);
    // The last block holds the remaining 20 positions, and its first row is third from the end,
    // before the second row and the empty line. A row carries five blanks among its letters in
    // total: here one between the groups and four at the end.
    if (c.length == 120) {
        EXPECT_EQ(lines[lines.size() - 3], "one             AAAAAAAAAA AAAAAAAAAA    ");
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, MsfBlocks,
                         ::testing::Values(BlockCase{0, 1}, BlockCase{1, 1}, BlockCase{50, 1},
                                           BlockCase{51, 2}, BlockCase{120, 3}),
                         [](const auto& info) { return std::to_string(info.param.length); });

// --- CLUSTAL V -------------------------------------------------------------------------

struct MarkCase {
    const char* what;
    std::vector<std::string> rows;
    // One character per position of the longest row, blanks included, so "* " means that the
    // second column has no mark.
    std::string marks;
};

void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.what;
}

// "*" needs the same character in every row, whether or not it is a residue. "." needs residues
// that differ but score above zero, with case ignored, so "a" and "A" give "." although they are
// the same residue. A zero score, a non-residue among differing characters or an ended row leaves
// a blank.
const MarkCase kMarks[] = {
    {"identical residues", {"L", "L", "L"}, "*"},
    {"L-I scores positive", {"L", "L", "I"}, "."},
    {"L-G scores negative", {"L", "L", "G"}, " "},
    {"W-W and W-R score positive", {"W", "W", "R"}, "."},
    {"C-S scores zero, which is not similar", {"C", "S"}, " "},
    {"gaps only are identical", {"-", "-", "-"}, "*"},
    {"any identical character counts", {"X", "X"}, "*"},
    {"non-residues are never similar", {"B", "D"}, " "},
    {"case differs: similar, not identical", {"a", "A"}, "."},
    {"a sequence that ended leaves a space", {"LL", "LL", "L"}, "* "},
    {"the first sequence ending leaves a space", {"L", "LL", "LL"}, "* "},
    {"one sequence marks every position", {"MK-x"}, "****"},
    {"one dissimilar pair among similar ones", {"L", "I", "V", "G"}, " "},
};

class ClustalMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ClustalMarks, Marks)
{
    std::vector<Seq> seqs;
    // The generated names s0, s1 and so on are short enough to leave the name field at its least
    // width of 15.
    for (std::size_t i = 0; i < GetParam().rows.size(); ++i)
        seqs.push_back({"s" + std::to_string(i), GetParam().rows[i]});
    const std::string text = SaveWith("wraln", seqs);
    // The mark line starts with 16 blanks, the 15-column name field and its separator, and is
    // followed by an empty line. As these inputs fit in one block, that line is the last one with
    // content.
    const std::string tail = std::string(16, ' ') + GetParam().marks + "\r\n\r\n";
    // Without this the unsigned subtraction in the next line would wrap around on a short text.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClustalMarks, ::testing::ValuesIn(kMarks),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

// Also with a name field widened to 18 for a long name.
TEST(ClustalFile, LastBlockKeepsFullLines)
{
    // 61 letters, one more than a block holds, so that the second block has a single position.
    const std::string a = Repeat(k10, 6) + "Y";
    // Ends inside the first block, so its row there is filled with 40 blanks and its row in the
    // second block is 60 blanks after the name.
    const std::string b = Repeat("W", 20);
    const std::string text = SaveWith("wraln", {{"eighteen_chars_xyz", a}, {"b", b}});
    // Sequence rows are filled to 60 columns even in the last block, but the mark line is only as
    // long as the block's positions: 60 blanks in the first block and a single one in the second,
    // after 19 columns for the name field and separator.
    const std::string expected = "CLUSTAL V multiple sequence alignment\r\n\r\n\r\n"
                                 "eighteen_chars_xyz " +
                                 Repeat(k10, 6) +
                                 "\r\n"
                                 "b                  " +
                                 b + std::string(40, ' ') + "\r\n" + std::string(19, ' ') +
                                 std::string(60, ' ') +
                                 "\r\n\r\n"
                                 "eighteen_chars_xyz Y" +
                                 std::string(59, ' ') +
                                 "\r\n"
                                 "b                  " +
                                 std::string(60, ' ') + "\r\n" + std::string(19, ' ') + " \r\n\r\n";
    EXPECT_EQ(text, expected);
}

TEST(ClustalFile, NoLettersGiveTitleOnly)
{
    // Differs from the MSF writer, which still writes one block for rows without letters.
    EXPECT_EQ(SaveWith("wraln", {{"a", ""}, {"b", ""}}),
              "CLUSTAL V multiple sequence alignment\r\n\r\n\r\n");
}

// --- All writers -----------------------------------------------------------------------

class ShorterNames : public ::testing::TestWithParam<std::string> {};

// The count is the number of leading positions where both lists hold a text.
TEST_P(ShorterNames, LimitTheSequencesWritten)
{
    qvtest::WriterPlugin plugin(GetParam());
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    // The lists are built by hand because the test alters an entry, which the vector-based save
    // helpers would not allow.
    qvtest::HostLists lists({{"firstname", "MKVL"}, {"secondname", "GGAA"}, {"third", "WW"}});
    // The entry is released before it is overwritten, as its pointer would otherwise be lost.
    std::free(lists.names[1]);
    // Ends the names after one entry while the letters still have three. Position 0 holds both
    // texts and position 1 does not, so the count is 1.
    lists.names[1] = nullptr;
    qvtest::TempDir dir;
    const std::string path = dir.File("out");
    ASSERT_EQ(plugin.save(nullptr, path.c_str(), lists.letters, lists.names), 1);
    // Give the list back its tail so the host-side cleanup frees everything.
    lists.names[1] = static_cast<char*>(std::calloc(1, 1));
    const std::string text = qvtest::ReadFile(path);
    // The first sequence must still be written, so a writer that gives an empty file does not
    // pass.
    EXPECT_NE(text.find("firstname"), std::string::npos);
    EXPECT_EQ(text.find("secondname"), std::string::npos);
    // The third entry still has a name and letters behind the null. Its absence shows that the
    // writer stops at the first gap instead of skipping over it.
    EXPECT_EQ(text.find("third"), std::string::npos);
    // The second sequence's letters must be left out too, not written under a blank or made-up
    // name.
    EXPECT_EQ(text.find("GGAA"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Writers, ShorterNames, ::testing::ValuesIn(qvtest::WriterNames()),
                         qvtest::LibraryParamName);

// --- Names of every writer ---------------------------------------------------------------

// The names a file carries: one word, fitting the name field (which widens up to 30 for the
// whole file), distinct; the words of a name joined with "_" where that fits. Pearson headers
// are kept as they are, repeats included.
struct NameCase {
    const char* what;
    // Names as the host passes them, one per row. The test gives each the letters "MKV", so
    // differences between rows come from the names alone.
    std::vector<std::string> given;
    std::vector<std::string> block;  // the MSF and CLUSTAL names, padded to the field
    // Headers without padding, in the same row order as given.
    std::vector<std::string> pearson;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.what;
}

// The field is at least 15 wide and at most 30. For "x", "x", "x_2", "x" the second row cannot
// take x_2, which a later row carries, so it becomes x_3 and the last x_4. A 16-character name
// grows to 18 with "_2", but one of 30 is cut to 28 first. A joined name beyond 30 falls back to
// its first word, as with NP_000549.1.
const NameCase kNames[] = {
    {"fitting one-word names are kept as they are",
     {"HBA_HUMAN", "a.b-c|d", "x"},
     {"HBA_HUMAN      ", "a.b-c|d        ", "x              "},
     {"HBA_HUMAN", "a.b-c|d", "x"}},
    {"descriptions after the identifier are left out of the name field",
     {"NP_000549.1 hemoglobin subunit alpha",
      "sp|P68871|HBB_HUMAN Hemoglobin subunit beta OS=Homo sapiens"},
     {"NP_000549.1        ", "sp|P68871|HBB_HUMAN"},
     {"NP_000549.1 hemoglobin subunit alpha",
      "sp|P68871|HBB_HUMAN Hemoglobin subunit beta OS=Homo sapiens"}},
    {"names equal in their first 15 characters stay whole",
     {"sequence_name_0001", "sequence_name_0002"},
     {"sequence_name_0001", "sequence_name_0002"},
     {"sequence_name_0001", "sequence_name_0002"}},
    {"names beyond 30 characters are cut and told apart by a suffix",
     {"a_very_long_identifier_of_forty_chars_01", "a_very_long_identifier_of_forty_chars_02"},
     {"a_very_long_identifier_of_fort", "a_very_long_identifier_of_fo_2"},
     {"a_very_long_identifier_of_forty_chars_01", "a_very_long_identifier_of_forty_chars_02"}},
    {"empty and blank names are numbered by their row",
     {"", "   ", "\t"},
     {"seq1           ", "seq2           ", "seq3           "},
     {"seq1", "seq2", "seq3"}},
    {"the words of short names are joined with an underscore",
     {"x one", "x two", "Salmo gair", "Ganaspidium  didionae"},
     {"x_one               ", "x_two               ", "Salmo_gair          ",
      "Ganaspidium_didionae"},
     {"x one", "x two", "Salmo gair", "Ganaspidium  didionae"}},
    {"a repeated identifier takes a suffix no other row carries",
     {"x", "x", "x_2", "x"},
     {"x              ", "x_3            ", "x_2            ", "x_4            "},
     {"x", "x", "x_2", "x"}},
    {"a suffix widens the field instead of cutting into the name",
     {"1433_LYCES/9-246", "1433_LYCES/9-246"},
     {"1433_LYCES/9-246  ", "1433_LYCES/9-246_2"},
     {"1433_LYCES/9-246", "1433_LYCES/9-246"}},
    {"a suffix cuts a name only at the widest field",
     {"an_identifier_of_thirty_chars_", "an_identifier_of_thirty_chars_"},
     {"an_identifier_of_thirty_chars_", "an_identifier_of_thirty_char_2"},
     {"an_identifier_of_thirty_chars_", "an_identifier_of_thirty_chars_"}},
    {"leading blanks are dropped", {"  lead tail"}, {"lead_tail      "}, {"lead tail"}},
};

class NameRule : public ::testing::TestWithParam<NameCase> {};

// The count lines that follow marker in text, without their line ends.
std::vector<std::string> LinesAfter(const std::string& text, const std::string& marker,
                                    std::size_t count)
{
    std::vector<std::string> lines;
    std::size_t at = text.find(marker);
    // A missing marker gives an empty list, which then differs from the wanted rows and fails the
    // comparison instead of reading from a wrong place.
    if (at == std::string::npos)
        return lines;
    // Moves past the marker, which has to include the empty lines before the rows; otherwise those
    // would be returned as the first lines.
    at += marker.size();
    // Stops at count lines, leaving out what follows the rows, such as the CLUSTAL mark line.
    // Fewer are returned if the text runs out first.
    while (lines.size() < count) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST_P(NameRule, EveryWriter)
{
    const NameCase& c = GetParam();
    std::vector<Seq> seqs;
    for (const std::string& n : c.given)
        seqs.push_back({n, "MKV"});
    const std::size_t n = seqs.size();

    std::vector<std::string> want;
    // Three letters and 57 blanks fill the 60 columns of a CLUSTAL row.
    for (const std::string& b : c.block)
        want.push_back(b + " MKV" + std::string(57, ' '));
    EXPECT_EQ(LinesAfter(SaveWith("wraln", seqs), "alignment\r\n\r\n\r\n", n), want) << "CLUSTAL";

    // The same names are expected from the MSF writer, but the rows end differently, so the list
    // is built anew: three letters and five blanks.
    want.clear();
    for (const std::string& b : c.block)
        want.push_back(b + " MKV     ");
    // Kept in a variable because both the sequence rows and the header's Name lines are checked in
    // it.
    const std::string msf = SaveWith("wrmsf", seqs);
    EXPECT_EQ(LinesAfter(msf, "//\r\n\r\n\r\n", n), want) << "MSF";
    // The leading line end ties the match to the start of a line, and " oo" straight after the
    // padded name shows that the header uses the same field width as the blocks.
    for (const std::string& b : c.block)
        EXPECT_NE(msf.find("\r\n Name: " + b + " oo  Len: 0003"), std::string::npos) << b;

    std::string pearson;
    for (const std::string& h : c.pearson)
        pearson += "> " + h + "\r\n     MKV \r\n";
    // The whole file is compared, so repeated headers have to appear as often as they were given
    // and in the same order.
    EXPECT_EQ(SaveWith("wrssq", seqs), pearson) << "Pearson";
}

INSTANTIATE_TEST_SUITE_P(Cases, NameRule, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

}  // namespace
