// PHYLIP files laid out as programs of the field write them (sequential rows over indented
// lines, three lines per row, interleaved blocks, relaxed names) read through rdphy.so and
// compared with Biopython and seqret reading the same bytes; files whose header disagrees
// with the rows are refused with a message naming the row; Easel's PHYLIP test files.
#include "oracle_cases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using qvtest::Sequence;

using PhylipCase = qvtest::OracleCase;

const std::string k20 = "ACDEFGHIKLMNPQRSTVWY";

const std::vector<PhylipCase> kCases = {
    // Sequential, as PHYLIP's own programs write it with the "I" option: continuation lines
    // indented under the name field.
    {"sequential_continuation_indented_under_names",
     " 3 30\nalpha     MKVLLAGGWC\n          DEFHIKLMNP\n          QRSTVWYACD\n"
     "beta      MKVLLAGGWC\n          DEFHIKLMNP\n          QRSTVWYACD\n"
     "gamma     MKV-LAGGWC\n          DEFHIKLMNP\n          QRSTVWYAC-\n",
     {{"alpha", "MKVLLAGGWCDEFHIKLMNPQRSTVWYACD"},
      {"beta", "MKVLLAGGWCDEFHIKLMNPQRSTVWYACD"},
      {"gamma", "MKV-LAGGWCDEFHIKLMNPQRSTVWYAC-"}},
     nullptr,
     "phylip-sequential",
     "phylipnon"},
    // Three lines per row, continuation lines from the first column (seqret reads these
    // only when the continuation lines are indented).
    {"sequential_three_lines_per_row",
     " 2 24\nHBB_HUMAN MVHLTPEEK\nSAVTALWGKV\nNVDEV\nHBA_HUMAN MV-LSPADK\nTNVKAAWGKV\nGAHAG\n",
     {{"HBB_HUMAN", "MVHLTPEEKSAVTALWGKVNVDEV"}, {"HBA_HUMAN", "MV-LSPADKTNVKAAWGKVGAHAG"}},
     nullptr,
     "phylip-sequential",
     nullptr},
    // Interleaved blocks with names of 10 columns touching the letters and names with blanks.
    {"interleaved_strict_names_with_blanks",
     "  3    20\nTurkey    AAGCTNGGGC ATTT\nSalmo gairAAGCCTTGGC AGTG\nH. SapiensACCGGTTGGC "
     "CGTT\n\n"
     "CAGGGT\nCAGGGT\nCAGGGT\n",
     {{"Turkey", "AAGCTNGGGCATTTCAGGGT"},
      {"Salmo gair", "AAGCCTTGGCAGTGCAGGGT"},
      {"H. Sapiens", "ACCGGTTGGCCGTTCAGGGT"}},
     nullptr,
     "phylip",
     nullptr},
    {"interleaved_names_touching_letters_no_blank_lines",
     " 2 " + std::to_string(k20.size() * 2) + "\nthermotoga" + k20 + "\nTthermophi" + k20 + "\n" +
         k20 + "\n" + k20 + "\n",
     {{"thermotoga", k20 + k20}, {"Tthermophi", k20 + k20}},
     nullptr,
     "phylip",
     "phylip"},
    // Relaxed names, as RAxML and Biopython's "phylip-relaxed" write them.
    {"relaxed_interleaved_long_names",
     "2 30\nHomo_sapiens_hemoglobin_beta  MVHLTPEEKS AVTALWGKVN\nPan_troglodytes_beta  MVHLTPEEKS "
     "AVTALWGKVN\n\n"
     "VDEVGGEALG\nVDEVGGEALG\n",
     {{"Homo_sapiens_hemoglobin_beta", "MVHLTPEEKSAVTALWGKVNVDEVGGEALG"},
      {"Pan_troglodytes_beta", "MVHLTPEEKSAVTALWGKVNVDEVGGEALG"}},
     nullptr,
     "phylip-relaxed",
     nullptr},
    {"relaxed_sequential_rows_over_lines",
     " 2 14\nHomo_sapiens_hemoglobin MVHLTPE\nEKSAVTA\nMus_musculus_hemoglobin MVHLTDA\nEKAAVSC\n",
     {{"Homo_sapiens_hemoglobin", "MVHLTPEEKSAVTA"}, {"Mus_musculus_hemoglobin", "MVHLTDAEKAAVSC"}},
     nullptr,
     nullptr,
     nullptr},
    // Both interleaved and sequential give two rows of nchar letters: read interleaved, as
    // PHYLIP and Biopython's "phylip" read it.
    {"interleaved_and_sequential_both_fit",
     " 2 23\nseq1      AAAAAAAA\nYYYYYYY   DDDDDDDD\nYYYYYYY   FFFFFFFF\nHHHHHHH   IIIIIIII\n",
     {{"seq1", "AAAAAAAAYYYYYYYFFFFFFFF"}, {"YYYYYYY", "DDDDDDDDHHHHHHHIIIIIIII"}},
     nullptr,
     "phylip",
     nullptr},
    // Headers that do not match the rows: refused, naming what disagrees.
    {"row_longer_than_nchar",
     "  2    20\nTurkey    xAAGCTNGGGC ATTTCAGGGT\nSalmo gairxAAGCCTTGGC AGTGCAGGGT\n",
     {},
     "row 1 (Turkey) holds 21 letters",
     nullptr,
     nullptr},
    {"row_shorter_than_nchar",
     "  2 20\nseq1_name   " + k20 + "\nseq2_name   " + k20.substr(0, 19) + "\n",
     {},
     "row 2 (seq2_name) holds 19 letters when the rows are read interleaved.",
     nullptr,
     nullptr},
    {"fewer_rows_than_ntax",
     " 3 4\nA         MKVL\nB         MKV-\n",
     {},
     "the file holds 2 rows",
     nullptr,
     nullptr},
    {"lines_after_the_last_row",
     " 2 4\nA         MKVL\nB         MKV-\nC         MKVV\n",
     {},
     "but line 4 belongs to no row",
     nullptr,
     nullptr},
    {"second_data_set_wrong",
     " 1 2\nA         MK\n 2 3\nB         MKV\nC         M-\n",
     {},
     "The header on line 3 says 2 rows of 3 letters, but row 2 (C) holds 2 letters",
     nullptr,
     nullptr},
    // Kept as written, but told.
    {"characters_that_are_no_states",
     "  2 20\nseq1_name   " + k20 + "\nseq2_name   ACDEFGHI~LMNPQRSTVWY\n",
     {{"seq1_name", k20}, {"seq2_name", "ACDEFGHI~LMNPQRSTVWY"}},
     "1 row holds characters that are not sequence letters, e.g. '~' in row 2 (seq2_name)",
     "phylip",
     nullptr},
};

class PhylipLayouts : public ::testing::TestWithParam<PhylipCase> {};

TEST_P(PhylipLayouts, ReadAsTheFieldReadsThem)
{
    qvtest::CheckOracleCase("rdphy", "phy", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Readers, PhylipLayouts, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Easel's PHYLIP test files (Debian's hmmer-examples): the good ones read as Biopython reads
// them; each bad one refused, or read with a warning, or (where its rows are unambiguous and
// Biopython reads the same) read as Biopython reads it.
enum class Outcome { Read, Refused, Warned, Unread };

struct EaselCase {
    const char* file;       // under esl_msa_testfiles/
    const char* biopython;  // Biopython's format for the same file
    Outcome outcome;
};

void PrintTo(const EaselCase& c, std::ostream* os)
{
    *os << c.file;
}

const std::string kEasel = "/usr/share/doc/hmmer/examples/easel/esl_msa_testfiles/";

const EaselCase kEaselCases[] = {
    {"phylip/phylip.good.1", "phylip", Outcome::Read},
    {"phylip/phylip.good.2", "phylip", Outcome::Read},
    {"phylip/phylip.good.3", "phylip", Outcome::Read},
    {"phylips/phylips.good.1", "phylip-sequential", Outcome::Read},
    {"phylips/phylips.good.2", "phylip-sequential", Outcome::Read},
    // Interleaved and sequential both fit: read interleaved, as PHYLIP does.
    {"phylip/phylip.ambig.1", "phylip", Outcome::Read},
    {"phylip/phylip.bad.1", nullptr, Outcome::Refused},  // rows of 21 letters for 20
    {"phylip/phylip.bad.2", nullptr, Outcome::Unread},   // no "ntax nchar" header
    {"phylip/phylip.bad.3", nullptr, Outcome::Unread},
    {"phylip/phylip.bad.4", nullptr, Outcome::Unread},
    {"phylip/phylip.bad.5", nullptr, Outcome::Refused},  // a header and no rows
    {"phylip/phylip.bad.6", nullptr, Outcome::Refused},  // a row without letters
    // A tab before the first name: the relaxed layout alone fits, as Biopython reads it.
    {"phylip/phylip.bad.7", "phylip", Outcome::Read},
    {"phylip/phylip.bad.8", "phylip", Outcome::Warned},   // "~" among the letters
    {"phylip/phylip.bad.9", nullptr, Outcome::Refused},   // a row one letter short
    {"phylip/phylip.bad.10", nullptr, Outcome::Refused},  // two rows for three
    {"phylip/phylip.bad.11", nullptr, Outcome::Refused},  // rows of 40 letters for 30
};

class EaselPhylip : public ::testing::TestWithParam<EaselCase> {};

TEST_P(EaselPhylip, ReadLikeBiopythonOrRefused)
{
    const EaselCase& c = GetParam();
    const std::string path = kEasel + c.file;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "hmmer-examples is not installed";
    qvtest::FilterLib lib("rdphy");
    testing::internal::CaptureStderr();
    const qvtest::ImportResult ours = qvtest::Import(lib, path);
    const std::string err = testing::internal::GetCapturedStderr();
    switch (c.outcome) {
    case Outcome::Unread: EXPECT_EQ(ours.valid, 0); return;
    case Outcome::Refused:
        EXPECT_EQ(ours.valid, 1);
        EXPECT_NE(ours.init, 1);
        EXPECT_NE(err, "");
        return;
    case Outcome::Warned: EXPECT_NE(err, ""); break;
    case Outcome::Read: EXPECT_EQ(err, ""); break;
    }
    ASSERT_EQ(ours.init, 1) << err;
    const std::vector<Sequence> ref = qvtest::ReadWithBiopython(c.biopython, path);
    ASSERT_FALSE(ref.empty());
    EXPECT_EQ(ours.seqs, ref);
}

INSTANTIATE_TEST_SUITE_P(Readers, EaselPhylip, ::testing::ValuesIn(kEaselCases),
                         [](const auto& info) {
                             std::string name =
                                 std::filesystem::path(info.param.file).filename().string();
                             for (char& ch : name)
                                 if (ch == '.')
                                     ch = '_';
                             return name;
                         });

}  // namespace
