// Other programs read what the writers produce: EMBOSS seqret and Biopython get the same
// names and letters (gaps as "-", or "." and "~" which mean the same).
#include "built_plugins.h"
#include "other_readers.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

namespace {

using qvtest::Gapless;
using qvtest::ParseFasta;
using qvtest::ParseTabbed;
using qvtest::RunOutput;
using qvtest::Seq;

enum class Reader { Seqret, Biopython };

struct InteropCase {
    const char* library;
    const char* ext;
    Reader reader;
    const char* format;  // the reader's name for the format
};

void PrintTo(const InteropCase& c, std::ostream* os)
{
    *os << c.library << " " << c.format;
}

const InteropCase kCases[] = {
    {"wrmsf", "msf", Reader::Seqret, "msf"},
    {"wraln", "aln", Reader::Seqret, "clustal"},
    {"wrssq", "ssq", Reader::Seqret, "pearson"},
    {"wrmsf", "msf", Reader::Biopython, "msf"},
    {"wraln", "aln", Reader::Biopython, "clustal"},
    {"wrssq", "ssq", Reader::Biopython, "fasta"},
    {"wrstk", "sto", Reader::Seqret, "stockholm"},
    {"wrnex", "nex", Reader::Seqret, "nexus"},
    {"wrstk", "sto", Reader::Biopython, "stockholm"},
    {"wrphy", "phy", Reader::Biopython, "phylip-relaxed"},
    {"wrnex", "nex", Reader::Biopython, "nexus"},
};

// What seqret or Biopython read from file, names and letters; fails the test when the
// program fails.
std::vector<Seq> ReadWith(Reader reader, const std::string& format, const std::string& file,
                          const qvtest::TempDir& /*dir*/)
{
    int status = 0;
    if (reader == Reader::Seqret) {
        const std::string cmd =
            "seqret -auto -sequence " + format + "::" + file + " -outseq fasta::stdout 2>&1";
        const std::string out = RunOutput(cmd, &status);
        EXPECT_EQ(status, 0) << "seqret (package emboss) failed:\n" << out;
        return ParseFasta<Seq>(out);
    }
    // Our MSF files open with GCG's own first line, which Biopython requires.
    const std::string input = file;
    const std::string cmd =
        "/usr/bin/python3 -c 'import sys\nfrom Bio import SeqIO\n"
        "for r in SeqIO.parse(sys.argv[1], sys.argv[2]): print(r.id + \"\\t\" + str(r.seq))' " +
        input + " " + format + " 2>&1";
    const std::string out = RunOutput(cmd, &status);
    EXPECT_EQ(status, 0) << "Biopython (package python3-biopython) failed:\n" << out;
    return ParseTabbed<Seq>(out);
}

class Interop : public ::testing::TestWithParam<InteropCase> {};

TEST_P(Interop, OtherProgramReadsOurFile)
{
    const auto& c = GetParam();
    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    const auto seqs = qvtest::ReadFixture(std::string(QV_TEST_DATA) + "/writers/aligned.tsv");
    qvtest::TempDir dir;
    const std::string file = dir.File(std::string("ours.") + c.ext);
    ASSERT_EQ(plugin.Save(file, seqs), 1);

    const std::vector<Seq> read = ReadWith(c.reader, c.format, file, dir);
    ASSERT_EQ(read.size(), seqs.size());
    for (std::size_t i = 0; i < seqs.size(); ++i) {
        EXPECT_EQ(read[i].name, seqs[i].name);
        EXPECT_EQ(Gapless(read[i].letters), seqs[i].letters) << seqs[i].name;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, Interop, ::testing::ValuesIn(kCases), [](const auto& info) {
    return std::string(info.param.library) +
           (info.param.reader == Reader::Seqret ? "_seqret" : "_biopython");
});

TEST(InteropTable, HasACaseForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, kCases, "the interop cases");
}

// Documents other programs cannot take as they are: long names, names with blanks (and the
// same first word), rows of unequal length. The files carry the one-word distinct names of the
// export rule and rows padded with end gaps, and other programs read exactly those. seqret
// reads strict PHYLIP only, so it reads the PHYLIP file of short names.
struct OddCase {
    const char* library;
    const char* ext;
    Reader reader;
    const char* format;
    bool shortNames;
};

void PrintTo(const OddCase& c, std::ostream* os)
{
    *os << c.library << " " << c.format;
}

const OddCase kOdd[] = {
    {"wrstk", "sto", Reader::Seqret, "stockholm", false},
    {"wrstk", "sto", Reader::Biopython, "stockholm", false},
    {"wrphy", "phy", Reader::Biopython, "phylip-relaxed", false},
    {"wrphy", "phy", Reader::Biopython, "phylip", true},
    {"wrphy", "phy", Reader::Seqret, "phylip", true},
    // seqret cannot read quoted NEXUS names with blanks: it reads the file of short names.
    {"wrnex", "nex", Reader::Seqret, "nexus", true},
    {"wrnex", "nex", Reader::Biopython, "nexus", false},
};

class OddDocuments : public ::testing::TestWithParam<OddCase> {};

const std::string kSixty = "MKVLLAGGWCDEFHIKNPQRSTVWYACDEFGHIKLMNPQRSTVWYMKVLLAGGWCDEFHIK";
// The document and the names the file should carry.
const std::vector<Seq> kOddDoc = {{"HBB human beta chain", kSixty},
                                  {"hemoglobin_alpha_of_the_horse", "MV-LSPADK"},
                                  {"HBB horse", "MV"},
                                  {"PETD_SYNP2/65-160", "MKV"}};
const std::vector<std::string> kOddNames = {"HBB", "hemoglobin_alpha_of_the_horse", "HBB_2",
                                            "PETD_SYNP2/65-160"};
// PHYLIP joins a name's words with "_"; NEXUS keeps them, quoted.
const std::vector<std::string> kOddPhylipNames = {
    "HBB_human_beta_chain", "hemoglobin_alpha_of_the_horse", "HBB_horse", "PETD_SYNP2/65-160"};
const std::vector<std::string> kOddNexusNames = {
    "HBB human beta chain", "hemoglobin_alpha_of_the_horse", "HBB horse", "PETD_SYNP2/65-160"};
const std::vector<Seq> kShortDoc = {
    {"HBB_HUMAN", kSixty}, {"HBA_HUMAN", "MV-LSPADK"}, {"HBA_HUMAN", "MV"}};
const std::vector<std::string> kShortNames = {"HBB_HUMAN", "HBA_HUMAN", "HBA_HUMA_2"};
// NEXUS has no name field to cut into.
const std::vector<std::string> kShortNexusNames = {"HBB_HUMAN", "HBA_HUMAN", "HBA_HUMAN_2"};

TEST_P(OddDocuments, OtherProgramReadsTheWrittenNamesAndPaddedRows)
{
    const auto& c = GetParam();
    const std::vector<Seq>& doc = c.shortNames ? kShortDoc : kOddDoc;
    const std::string library = c.library;
    const std::vector<std::string>& names =
        c.shortNames         ? (library == "wrnex" ? kShortNexusNames : kShortNames)
        : library == "wrphy" ? kOddPhylipNames
        : library == "wrnex" ? kOddNexusNames
                             : kOddNames;

    qvtest::WriterPlugin plugin(c.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    const std::string file = dir.File(std::string("odd.") + c.ext);
    ASSERT_EQ(plugin.Save(file, doc), 1);
    const std::vector<Seq> read = ReadWith(c.reader, c.format, file, dir);
    ASSERT_EQ(read.size(), doc.size()) << qvtest::ReadFile(file);
    for (std::size_t i = 0; i < doc.size(); ++i) {
        EXPECT_EQ(read[i].name, names[i]);
        const std::string padded =
            doc[i].letters + std::string(kSixty.size() - doc[i].letters.size(), '-');
        EXPECT_EQ(Gapless(read[i].letters), padded) << names[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, OddDocuments, ::testing::ValuesIn(kOdd), [](const auto& info) {
    return std::string(info.param.library) + "_" + (info.param.shortNames ? "short_" : "") +
           (info.param.reader == Reader::Seqret ? "seqret" : "biopython");
});

// Every pair of residues in a two-row column, the second row in lower case at odd columns:
// the marks agree with Biopython's PAM250 matrix ("." for a positive score).
TEST(InteropPam250, MarksAgreeWithBiopython)
{
    const std::string residues = "ACDEFGHIKLMNPQRSTVWY";
    std::string top, bottom;
    for (const char a : residues)
        for (const char b : residues) {
            top += a;
            bottom += (top.size() % 2 == 0) ? static_cast<char>(b - 'A' + 'a') : b;
        }
    int status = 0;
    const std::string expected = RunOutput(
        "/usr/bin/python3 -c 'import sys\n"
        "from Bio.Align import substitution_matrices as m\n"
        "pam = m.load(\"PAM250\")\n"
        "a, b = sys.argv[1], sys.argv[2]\n"
        "print(\"\".join(\"*\" if x == y else \".\" if pam[x.upper(), y.upper()] > 0 else \" \""
        " for x, y in zip(a, b)))' " +
            top + " " + bottom + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << expected;
    ASSERT_EQ(expected.size(), top.size() + 1) << expected;

    qvtest::WriterPlugin plugin("wraln");
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    ASSERT_EQ(plugin.Save(dir.File("pairs.aln"), {{"top", top}, {"bottom", bottom}}), 1);
    const std::string text = qvtest::ReadFile(dir.File("pairs.aln"));
    // Collect the marks of every conservation line (16 spaces, then the marks).
    std::string marks;
    std::size_t from = 0;
    for (;;) {
        const auto end = text.find('\n', from);
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(from, end - from);
        if (line.size() > 16 && line.compare(0, 16, std::string(16, ' ')) == 0)
            marks += line.substr(16);
        from = end + 1;
    }
    ASSERT_EQ(marks.size(), top.size());
    for (std::size_t i = 0; i < top.size(); ++i)
        EXPECT_EQ(marks[i], expected[i]) << top[i] << "-" << bottom[i];
}

}  // namespace
