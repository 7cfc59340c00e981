// Every reader on files of odd bytes and faulty contents: lone CR and mixed line ends read
// as LF does, a NUL byte and a file without sequences refused with a message naming the line.
#include "filter_lib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::FilterLib;
using qvtest::Import;

// Each row feeds two tests. One rewrites its line ends and compares the reading with that of the
// LF text, the other puts a NUL into one line and expects a refusal naming that line. The
// sequences are not stored here: the LF reading by the same library is the reference, so a row
// proves equal readings, not correct ones.
struct ReaderFile {
    const char* label;
    const char* lib;
    // WithLineEnds replaces each '\n' and WithNul counts lines by it, so a CR written here would
    // upset both.
    std::string text;  // LF line ends
    int nulLine;       // the line whose name or letters get a NUL
};

// GoogleTest prints a failing parameter through this operator, found because it shares the
// struct's namespace. Without it the raw bytes of the struct would be shown.
std::ostream& operator<<(std::ostream& os, const ReaderFile& c)
{
    return os << c.label;
}

// Every text must hold exactly two sequences, which the line-end test asserts. The NUL lines
// differ in kind on purpose of coverage: a comment in pearson_comment_line, a header in
// pearson_header, the title "beta" in pir, letters in swissprot.
const std::vector<ReaderFile> kFiles = {
    {"pearson", "rdssq",
     ">HBA_HUMAN hemoglobin alpha\nVLSPADKTNV\nKAAWGKV\n>HBB_HUMAN\nVHLTPEEKSA\n", 3},
    {"pearson_comment_line", "rdssq", ";written by hand\n>HBA\nVLSPADKTNV\n>HBB\nVHLTPEEKSA\n", 1},
    {"pearson_header", "rdssq", ">HBA hemoglobin alpha\nVLSPADKTNV\n>HBB beta\nVHLTPEEKSA\n", 3},
    {"pir", "rdnbrf", ">P1;HBA\nhemoglobin alpha\nVLSPADKTNV\nKAAW*\n\n>P1;HBB\nbeta\nVHLTPEEK*\n",
     7},
    {"clustal", "rdaln",
     "CLUSTAL W (1.83) multiple sequence alignment\n\nHBA      VLSPADKTNV\nHBB      VHLTPEEKSA\n"
     "         *.:  :.  .\n\nHBA      KAAW\nHBB      VT--\n",
     7},
    {"msf", "rdmsf",
     "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 14  Type: P  Check: 1 ..\n\n"
     " Name: HBA Len: 14 Check: 1 Weight: 1.00\n Name: HBB Len: 14 Check: 1 Weight: 1.00\n\n//\n\n"
     "HBA  VLSPADKTNV KAAW\nHBB  VHLTPEEKSA VT..\n",
     11},
    {"swissprot", "rdsprot",
     "ID   HBA_HUMAN               Reviewed;         14 AA.\nDE   Hemoglobin subunit alpha.\n"
     "SQ   SEQUENCE   14 AA;  1500 MW;  0 CRC64;\n     VLSPADKTNV KAAW\n//\n"
     "ID   HBB_HUMAN               Reviewed;          8 AA.\nSQ   SEQUENCE   8 AA;  900 MW;  0 "
     "CRC64;\n"
     "     VHLTPEEK\n//\n",
     4},
    {"intelligenetics", "rdsemi",
     "; hemoglobin alpha\nHBA\nVLSPADKTNV KAAW1\n; beta\nHBB\nVHLTPEEK1\n", 5},
    {"stockholm", "rdstk",
     "# STOCKHOLM 1.0\n#=GF ID globins\nHBA  VLSPADKTNV\nHBB  VHLTPEEKSA\n\nHBA  KAAW\nHBB  "
     "VT--\n//\n",
     3},
    {"phylip", "rdphy", " 2 14\nHBA       VLSPADKTNV KAAW\nHBB       VHLTPEEKSA VT--\n", 2},
    {"nexus", "rdnex",
     "#NEXUS\nBEGIN DATA;\n DIMENSIONS NTAX=2 NCHAR=14;\n FORMAT DATATYPE=PROTEIN GAP=-;\n MATRIX\n"
     "HBA VLSPADKTNVKAAW\nHBB VHLTPEEKSAVT--\n;\nEND;\n",
     7},
};

// The ends are used in turn over the whole text, so with CRLF, CR, LF the fourth line ends in CRLF
// again. The list must not be empty, as its size is the divisor.
std::string WithLineEnds(const std::string& text, const std::vector<const char*>& ends)
{
    std::string out;
    std::size_t k = 0;
    for (char c : text) {
        if (c == '\n')
            out += ends[k++ % ends.size()];
        else
            out += c;
    }
    return out;
}

// text with a NUL after the first character of line `line` (from 1) that is not a blank.
std::string WithNul(const std::string& text, int line)
{
    // The line must exist: past the last '\n', find gives npos, and adding 1 wraps to 0, the start
    // of the text.
    std::size_t at = 0;
    for (int l = 1; l < line; ++l)
        at = text.find('\n', at) + 1;
    while (text[at] == ' ')
        ++at;
    std::string out = text;
    out.insert(at + 2, 1, '\0');
    return out;
}

class OddFiles : public ::testing::TestWithParam<ReaderFile> {};

TEST_P(OddFiles, LoneAndMixedLineEndsReadAsLineFeeds)
{
    const ReaderFile& c = GetParam();
    FilterLib lib(c.lib);
    const qvtest::ImportResult want =
        Import(lib, qvtest::WriteTemp(std::string(c.label) + ".lf", c.text));
    // Checked first, since two failed readings with no sequences would compare equal below.
    ASSERT_EQ(want.init, 1);
    ASSERT_EQ(want.seqs.size(), 2u);
    const std::vector<std::vector<const char*>> endings = {
        {"\r"}, {"\r\n", "\r", "\n"}, {"\r", "\r\n"}};
    for (const auto& ends : endings) {
        const std::string path =
            qvtest::WriteTemp(std::string(c.label) + ".cr", WithLineEnds(c.text, ends));
        const qvtest::ImportResult got = Import(lib, path);
        // The three lists have sizes 1, 3 and 2, so the size printed tells which one failed.
        EXPECT_EQ(got.valid, 1) << ends.size();
        EXPECT_EQ(got.init, 1) << ends.size();
        EXPECT_EQ(got.seqs, want.seqs) << ends.size();
    }
}

TEST_P(OddFiles, NulByteRefusedNamingItsLine)
{
    const ReaderFile& c = GetParam();
    FilterLib lib(c.lib);
    const std::string path =
        qvtest::WriteTemp(std::string(c.label) + ".nul", WithNul(c.text, c.nulLine));
    testing::internal::CaptureStderr();
    const qvtest::ImportResult got = Import(lib, path);
    // The capture ends before any ASSERT can leave the test, because GoogleTest aborts when a
    // second capture starts while one is open.
    const std::string said = testing::internal::GetCapturedStderr();
    // valid 1 with init 0 means the reader took the file for its format and then refused its
    // contents.
    ASSERT_EQ(got.valid, 1);
    EXPECT_EQ(got.init, 0);
    EXPECT_NE(said.find("holds a NUL byte on line " + std::to_string(c.nulLine) + "."),
              std::string::npos)
        << said;
}

// Labels become test names, so they must be unique in the table and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryReader, OddFiles, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.label); });

// Files a reader takes for its format whose contents hold no sequence: refused with a
// message about the file, not the host's "filter is not valid".
struct FaultCase {
    const char* label;
    const char* lib;
    std::string text;
    const char* message;  // a part of what the reader says
};

std::ostream& operator<<(std::ostream& os, const FaultCase& c)
{
    return os << c.label;
}

// In the Stockholm case HBA would have 10 + 10 + 2 = 22 letters and HBB 10 + 2 = 12, with HBB's
// last two belonging under columns 21 and 22.
const std::vector<FaultCase> kFaults = {
    {"msf_header_cut_short", "rdmsf",
     "!!AA_MULTIPLE_ALIGNMENT 1.0\n\n x.msf  MSF: 14  Type: P  Check: 1 ..\n\n Name: HBA Len: 14\n",
     "ends on line 5 before any sequence was found"},
    {"clustal_title_only", "rdaln", "CLUSTAL W (1.83) multiple sequence alignment\n\n",
     "ends on line 2 before any sequence"},
    {"pearson_record_without_letters", "rdssq", ">HBA\nVLSPADKTNV\n>HBB\n\n>HBD\nVHLT\n",
     "The sequence HBB on line 3 of the file"},
    {"pearson_headers_only", "rdssq", ">HBA\n>HBB\n", "The sequence HBA on line 1"},
    {"swissprot_entry_without_sq_line", "rdsprot",
     "ID   HBA_HUMAN   Reviewed;   4 AA.\nDE   d\n     VLSP\n//\n",
     "The sequence HBA_HUMAN on line 1"},
    // A middle block without one row would shift that row's later letters into other columns.
    {"stockholm_block_lacking_a_row", "rdstk",
     "# STOCKHOLM 1.0\nHBA  VLSPADKTNV\nHBB  VHLTPEEKSA\n\nHBA  KAAWGKVGAH\n\nHBA  AG\nHBB  "
     "VT\n//\n",
     "The sequence HBB of the file"},
    // An entry begins at its comment lines.
    {"intelligenetics_entry_without_letters", "rdsemi", "; comment\nHBA\n",
     "The sequence HBA on line 1"},
};

class ContentFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ContentFaults, RefusedWithAMessageAboutTheFile)
{
    const FaultCase& c = GetParam();
    FilterLib lib(c.lib);
    const std::string path = qvtest::WriteTemp(std::string(c.label) + ".txt", c.text);
    testing::internal::CaptureStderr();
    const qvtest::ImportResult got = Import(lib, path);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(got.valid, 1);
    EXPECT_EQ(got.init, 0);
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    // The message must also name the file by the path that was passed in.
    EXPECT_NE(said.find(path), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Readers, ContentFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
