// The layouts the writers use by default, which Clustal Omega, Biopython and seqret read (LF
// line ends, rows of one length, GCG's first line), and the one warning line a save hands back
// when it had to change a name or leave a sequence out.
#include "writer_plugin.h"

#include <gtest/gtest.h>

namespace {

using qvtest::Seq;

// The defaults stand for a save that never ran: result 0 makes the callers' ASSERT_EQ(s.result, 1)
// stop the test before the empty text or warning is compared.
struct Saved {
    int result = 0;
    std::string text;
    std::string warning;
};

// Saves seqs with a freshly loaded writer and hands back the file's bytes with the warning, so a
// test can compare both without holding the plugin or the directory.
Saved SaveThroughOptions(const char* library, const std::vector<Seq>& seqs)
{
    Saved s;
    qvtest::WriterPlugin plugin(library);
    EXPECT_TRUE(plugin.Loaded()) << plugin.Error();
    // EXPECT_TRUE lets the function run on, and gtest's ASSERT macros cannot be used in a function
    // that returns a value. This return keeps a library that did not load, or one without saveEx,
    // from being called.
    if (!plugin.Loaded() || !plugin.saveEx)
        return s;
    qvtest::TempDir dir;
    const std::string path = dir.File("out");
    // false asks for the default layout; golden_test.cpp passes true here for the older ones.
    s.result = plugin.SaveWith(path, seqs, false, &s.warning);
    s.text = qvtest::ReadFile(path);
    return s;
}

// The MSF date stands between "Type: P " and " Check:"; the cases hold it as DATE.
std::string MaskDate(std::string text)
{
    // "Type: " is 6 characters and the type letter with its blank 2 more, so the date starts 8
    // after the match and takes 24, as in "Mon Jan 05 09:07:03 2015". A date of another length
    // would leave stray characters before " Check:" or eat into it, and the comparison would fail.
    // Text without "Type: " comes back unchanged.
    const auto type = text.find("Type: ");
    if (type != std::string::npos && text.size() > type + 8 + 24)
        text.replace(type + 8, 24, "DATE");
    return text;
}

// The 20 residues three times over, exactly one full line or block, so a single letter more must
// open a second one. It has to stay above kLayouts, which is built from it when the program
// starts.
const std::string k60 = "ACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWY";

struct LayoutCase {
    // Also becomes the test's name, so no two cases of a table may share it.
    const char* what;
    const char* library;
    std::vector<Seq> seqs;
    // The whole file, byte for byte, with DATE in place of an MSF date.
    std::string expected;
};

// gtest calls this to show the parameter; without it a failure would print the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.what;
}

// The MSF checksums can be worked out by hand: each character's upper-case code times its
// position, summed. MVLS gives 77*1 + 86*2 + 76*3 + 83*4 = 809, and MV.. gives 77 + 172 + 46*3 +
// 46*4 = 571, so padding dots count too. The MSF line holds their sum, 1380. In CLUSTAL rows the
// letters start after 16 columns, and a column with a gap gets a blank mark.
const LayoutCase kLayouts[] = {
    {"pearson header without a blank and sixty letters a line",
     "wrssq",
     {{"HBA_HUMAN hemoglobin alpha", k60 + "MV"}},
     ">HBA_HUMAN hemoglobin alpha\n" + k60 + "\nMV\n"},
    {"pearson keeps repeated headers as they are",
     "wrssq",
     {{"alpha", "MK"}, {"alpha", "M-V"}},
     ">alpha\nMK\n>alpha\nM-V\n"},
    {"clustal rows padded with end gaps, no blanks after the letters",
     "wraln",
     {{"HBA_HUMAN", "MVLS"}, {"HBB", "MV"}},
     "CLUSTAL V multiple sequence alignment\n\n\n"
     "HBA_HUMAN       MVLS\n"
     "HBB             MV--\n"
     "                **  \n\n"},
    {"clustal last block as wide as the alignment",
     "wraln",
     {{"a", k60 + "W"}, {"b", k60}},
     "CLUSTAL V multiple sequence alignment\n\n\n"
     "a               " +
         k60 +
         "\n"
         "b               " +
         k60 +
         "\n"
         "                " +
         std::string(60, '*') +
         "\n\n"
         "a               W\n"
         "b               -\n"
         "                 \n\n"},
    {"msf opens with GCG's line, rows padded to the length in the MSF line",
     "wrmsf",
     {{"HBA_HUMAN", "MVLS"}, {"HBB", "MV"}},
     "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n"
     "   MSF:    4  Type: P DATE Check:  1380  ..\n\n"
     " Name: HBA_HUMAN        Len: 0004  Check:   809  Weight: 1.00\n"
     " Name: HBB              Len: 0004  Check:   571  Weight: 1.00\n"
     "\n//\n\n\n"
     "HBA_HUMAN       MVLS     \n"
     "HBB             MV..     \n\n"},
    {"msf of nucleotides is of type N",
     "wrmsf",
     {{"d1", "ACGT"}, {"d2", "acg-"}},
     "!!NA_MULTIPLE_ALIGNMENT 1.0\n\n"
     "   MSF:    4  Type: N DATE Check:  1344  ..\n\n"
     " Name: d1               Len: 0004  Check:   748  Weight: 1.00\n"
     " Name: d2               Len: 0004  Check:   596  Weight: 1.00\n"
     "\n//\n\n\n"
     "d1              ACGT     \n"
     "d2              acg.     \n\n"},
    {"blanks in letters become gaps so that columns stay",
     "wraln",
     {{"HBA", "MK V"}, {"HBB", "MKLV"}},
     "CLUSTAL V multiple sequence alignment\n\n\n"
     "HBA             MK-V\n"
     "HBB             MKLV\n"
     "                ** *\n\n"},
    {"stockholm description on a DE line",
     "wrstk",
     {{"PETD_SYNP2/65-160 cytochrome b6-f subunit 4", "MKV"}, {"x", "MK"}},
     "# STOCKHOLM 1.0\n"
     "#=GS PETD_SYNP2/65-160 DE cytochrome b6-f subunit 4\n"
     "PETD_SYNP2/65-160 MKV\n"
     "x                 MK-\n//\n"},
};

class DefaultLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DefaultLayout, Writes)
{
    const LayoutCase& c = GetParam();
    const Saved s = SaveThroughOptions(c.library, c.seqs);
    ASSERT_EQ(s.result, 1);
    EXPECT_EQ(MaskDate(s.text), c.expected);
    // The comparison above already fails on a carriage return; this check names the cause.
    EXPECT_EQ(s.text.find('\r'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

// What each writer tells back: nothing when every name is written as the document holds it,
// otherwise one line with a count and the first example of each kind of change.
struct WarningCase {
    const char* what;
    const char* library;
    std::vector<Seq> seqs;
    // The complete line expected, or empty when the save has nothing to tell.
    std::string warning;
};

void PrintTo(const WarningCase& c, std::ostream* os)
{
    *os << c.what;
}

// Two names share their first word. Joining words changes both but keeps them distinct, while
// Stockholm takes the first word as identifier, so only the second "Salmo" has to change.
const std::vector<Seq> kBlanks = {{"Salmo gair", "MK"}, {"Salmo trutta", "MV"}, {"HBB", "MW"}};
// The first "alpha" keeps its name, so three equal names make two changes.
const std::vector<Seq> kRepeats = {{"alpha", "MK"}, {"alpha", "MV"}, {"alpha", "MW"}};
// One word of 40 characters, so MSF can only cut it, here to "a_very_long_identifier_of_fort".
const std::string kLong = "a_very_long_identifier_of_forty_chars_01";

// Blanks are counted by character, not by sequence: "MK V\tL" has two and "M V" one, which makes
// 3. Different kinds of change share the line, parted by "; ". A name of several words too long
// for MSF's 30 characters falls back to its first word, here 19 characters, instead of being cut
// in the middle.
const WarningCase kWarnings[] = {
    {"clustal one-word names need no warning", "wraln", {{"HBA", "MK"}, {"HBB", "MV"}}, ""},
    {"clustal joins words", "wraln", kBlanks,
     "names changed: 2 (first \"Salmo gair\" written as \"Salmo_gair\")"},
    {"msf joins words", "wrmsf", kBlanks,
     "names changed: 2 (first \"Salmo gair\" written as \"Salmo_gair\")"},
    {"stockholm keeps the words on DE lines, numbering a repeated identifier", "wrstk", kBlanks,
     "names changed: 1 (first \"Salmo trutta\" written as \"Salmo_2\")"},
    {"stockholm keeps descriptions without a warning",
     "wrstk",
     {{"HBA_HUMAN hemoglobin alpha", "MK"}, {"HBB_HUMAN hemoglobin beta", "MV"}},
     ""},
    {"pearson keeps the words in the header", "wrssq", kBlanks, ""},
    {"clustal numbers repeats", "wraln", kRepeats,
     "names changed: 2 (first \"alpha\" written as \"alpha_2\")"},
    {"stockholm numbers repeats", "wrstk", kRepeats,
     "names changed: 2 (first \"alpha\" written as \"alpha_2\")"},
    {"pearson keeps repeats", "wrssq", kRepeats, ""},
    {"msf cuts a name beyond 30 characters",
     "wrmsf",
     {{kLong, "MK"}},
     "names changed: 1 (first \"" + kLong + "\" written as \"" + kLong.substr(0, 30) + "\")"},
    {"pearson names an empty name and leaves out a sequence without letters",
     "wrssq",
     {{"", "MK"}, {"gone", ""}},
     "names changed: 1 (first \"\" written as \"seq1\"); "
     "sequences without letters left out: 1 (first \"gone\")"},
    {"clustal writes blanks pasted into letters as gaps",
     "wraln",
     {{"HBA", "MK V\tL"}, {"HBB", "M V"}},
     "blanks in letters written as gaps: 3 (first \"HBA\")"},
    {"pearson writes blanks in letters as gaps",
     "wrssq",
     {{"HBA", "MK V"}},
     "blanks in letters written as gaps: 1 (first \"HBA\")"},
    {"msf drops a description too long to join",
     "wrmsf",
     {{"sp|P68871|HBB_HUMAN Hemoglobin subunit beta OS=Homo sapiens", "MK"}},
     "names changed: 1 (first \"sp|P68871|HBB_HUMAN Hemoglobin subunit beta OS=Homo sapiens\" "
     "written as \"sp|P68871|HBB_HUMAN\")"},
};

class SaveWarning : public ::testing::TestWithParam<WarningCase> {};

TEST_P(SaveWarning, TellsWhatChanged)
{
    const WarningCase& c = GetParam();
    const Saved s = SaveThroughOptions(c.library, c.seqs);
    // A changed name or a sequence left out does not make the save fail; only the warning tells of
    // it.
    ASSERT_EQ(s.result, 1);
    EXPECT_EQ(s.warning, c.warning);
    EXPECT_EQ(s.warning.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWarning, ::testing::ValuesIn(kWarnings),
                         [](const auto& info) { return qvtest::CaseName(info.param.what); });

// Through the entry without options (older hosts) the filter shows the same line itself; on
// standard error without a GUI.
TEST(SaveWarning, OlderEntryShowsItUnderTheCaption)
{
    qvtest::WriterPlugin plugin("wraln");
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    // Capturing starts after the plugin has loaded, so err holds only what is printed from here
    // on. The result is kept in r and checked once the capture has ended.
    testing::internal::CaptureStderr();
    const int r = plugin.Save(dir.File("out.aln"), kBlanks);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, 1);
    // The caption, the same line as the "clustal joins words" case and a line end, which the
    // warning handed back through the options does not have. Any further output on standard error
    // would fail this too.
    EXPECT_EQ(err, "CLUSTAL V Export Module: names changed: 2 (first \"Salmo gair\" written as "
                   "\"Salmo_gair\")\n");
}

}  // namespace
