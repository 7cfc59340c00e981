// NEXUS files as programs of the field write them (quoted names, "_" for blanks, comments
// anywhere, MATCHCHAR, interleaved matrices, TAXA blocks, several matrices) read through
// rdnex.so and compared with Biopython and seqret reading the same bytes; matrices that
// disagree with NTAX, NCHAR or TAXLABELS are refused with a message naming what disagrees.
#include "oracle_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHead = "#NEXUS\n";

const std::vector<qvtest::OracleCase> kCases = {
    // PAUP* and MrBayes quote names with blanks; the same taxon spelled with "_" in a later
    // block continues its row, which keeps its first spelling (as Biopython keeps it).
    {"interleaved_quoted_names_and_underscores",
     kHead + "BEGIN DATA;\n  DIMENSIONS NTAX=3 NCHAR=8;\n"
             "  FORMAT DATATYPE=PROTEIN GAP=- MISSING=? INTERLEAVE;\n  MATRIX\n"
             "Homo_sapiens      MKV-\n'Pan troglodytes' MKVA\n'it''s'           MK-A\n\n"
             "'Homo sapiens'    LLAG\nPan_troglodytes   L?AG\n'it''s'           LLAG\n  ;\nEND;\n",
     {{"Homo_sapiens", "MKV-LLAG"}, {"Pan troglodytes", "MKVAL?AG"}, {"it's", "MK-ALLAG"}},
     nullptr,
     "nexus",
     nullptr},
    {"double_quoted_names",
     kHead +
         "BEGIN DATA;\n  DIMENSIONS NTAX=2 NCHAR=4;\n  FORMAT DATATYPE=PROTEIN GAP=-;\n  MATRIX\n"
         "\"Homo sapiens\"  MKV-\n\"Pan paniscus\"  MKVA\n;\nEND;\n",
     {{"Homo sapiens", "MKV-"}, {"Pan paniscus", "MKVA"}},
     nullptr,
     "nexus",
     nullptr},
    // Comments anywhere: before a command, inside one, nested, between name and letters and
    // inside the letters (seqret reads none of these).
    {"comments_everywhere",
     kHead + "[written by hand [with a nested comment]]\nBEGIN [c] DATA;\n"
             "  DIMENSIONS [rows] NTAX=2 NCHAR=6;\n  FORMAT DATATYPE=PROTEIN [x] GAP=-;\n"
             "  MATRIX\n  [first row]\n  seq1 [c] MKV[inside]-LL\n  seq2 MKVA[end]LL\n;\nEND;\n",
     {{"seq1", "MKV-LL"}, {"seq2", "MKVALL"}},
     nullptr,
     "nexus",
     nullptr},
    // As seqret writes NEXUS, read the same by all three.
    {"seqret_layout",
     kHead + "\nbegin data;\ndimensions ntax=2 nchar=12;\nformat interleave datatype=protein "
             "missing=X gap=-;\n\n"
             "matrix\nHBB_HUMAN            MVHLTPEEKS AV\nHBA_HUMAN            MV-LSPADKT "
             "NV\n;\n\nend;\n",
     {{"HBB_HUMAN", "MVHLTPEEKSAV"}, {"HBA_HUMAN", "MV-LSPADKTNV"}},
     nullptr,
     "nexus",
     "nexus"},
    // A TAXA block names the taxa; the CHARACTERS block's matrix uses a match character.
    {"taxa_and_characters_with_matchchar",
     kHead +
         "BEGIN TAXA;\n  DIMENSIONS NTAX=3;\n  TAXLABELS HBB_HUMAN HBB_HORSE HBA_HUMAN;\nEND;\n"
         "BEGIN CHARACTERS;\n  DIMENSIONS NCHAR=8;\n  FORMAT DATATYPE=PROTEIN GAP=- MATCHCHAR=.;\n"
         "  MATRIX\nHBB_HUMAN MVHLTPEE\nHBB_HORSE ...-S.A.\nHBA_HUMAN ..-.S..D\n  ;\nEND;\n",
     {{"HBB_HUMAN", "MVHLTPEE"}, {"HBB_HORSE", "MVH-SPAE"}, {"HBA_HUMAN", "MV-LSPED"}},
     nullptr,
     "nexus",
     nullptr},
    // Rows over several lines, counted by NCHAR; sets of states stand for one position.
    {"rows_over_lines_and_state_sets",
     kHead + "begin data;\ndimensions ntax=2 nchar=10;\nformat datatype=dna missing=N gap=-;\n"
             "matrix\nfirst ACGTA\nCGTAC\nsecond AC{AG}TA\nCG-AN\n;\nend;\n",
     {{"first", "ACGTACGTAC"}, {"second", "AC?TACG-AN"}},
     nullptr,
     nullptr,
     nullptr},
    {"interleave_yes_without_blank_lines",
     kHead + "BEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=6;\nFORMAT INTERLEAVE=YES GAP=.;\nMATRIX\n"
             "a MKV\nb MK.\na LLA\nb .LA\n;\nEND;\n",
     {{"a", "MKVLLA"}, {"b", "MK--LA"}},
     nullptr,
     nullptr,
     nullptr},
    // Each matrix is its own alignment; every row of both is listed.
    {"two_data_blocks",
     kHead +
         "BEGIN DATA;\n  DIMENSIONS NTAX=2 NCHAR=4;\n  FORMAT DATATYPE=PROTEIN GAP=-;\n  MATRIX\n"
         "alpha MKV-\nbeta  MKVA\n;\nEND;\nBEGIN DATA;\n  DIMENSIONS NTAX=2 NCHAR=3;\n"
         "  FORMAT DATATYPE=DNA GAP=.;\n  MATRIX\nalpha ACG\nbeta  AC.\n;\nEND;\n",
     {{"alpha", "MKV-"}, {"beta", "MKVA"}, {"alpha", "ACG"}, {"beta", "AC-"}},
     nullptr,
     nullptr,
     nullptr},
    // Counts that disagree with the matrix: refused.
    {"fewer_rows_than_ntax",
     kHead + "BEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=4;\nFORMAT GAP=-;\nMATRIX\na MKVL\nb "
             "MKV-\n;\nEND;\n",
     {},
     "The MATRIX on line 5 holds 2 rows, but NTAX says 3.",
     nullptr,
     nullptr},
    {"row_longer_than_nchar_interleaved",
     kHead + "BEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=4;\nFORMAT INTERLEAVE;\nMATRIX\na MKVL\nb "
             "MKV-\n\na W\nb -\n;\nEND;\n",
     {},
     "Row 'a' on line 6 holds 5 letters, but NCHAR says 4.",
     nullptr,
     nullptr},
    // A row short of NCHAR takes the next name as letters; the name after it has none.
    {"sequential_row_short_of_nchar",
     kHead + "BEGIN DATA;\nDIMENSIONS NTAX=3 NCHAR=4;\nMATRIX\na MKVL\nb MKV\nc MKVL\n;\nEND;\n",
     {},
     "Row 'MKVL' on line 7 holds 0 letters, but NCHAR says 4.",
     nullptr,
     nullptr},
    {"ntax_of_the_taxa_block",
     kHead +
         "BEGIN TAXA;\nDIMENSIONS NTAX=3;\nEND;\nBEGIN CHARACTERS;\nDIMENSIONS NCHAR=2;\nMATRIX\n"
         "a MK\nb MV\n;\nEND;\n",
     {},
     "holds 2 rows, but NTAX says 3.",
     nullptr,
     nullptr},
    {"taxon_not_among_the_taxlabels",
     kHead +
         "BEGIN TAXA;\nDIMENSIONS NTAX=2;\nTAXLABELS 'Homo sapiens' Pan;\nEND;\nBEGIN CHARACTERS;\n"
         "DIMENSIONS NCHAR=2;\nMATRIX\nHomo_sapiens MK\nGorilla MV\n;\nEND;\n",
     {},
     "Taxon 'Gorilla' on line 10 is not among the TAXLABELS.",
     nullptr,
     nullptr},
    {"transposed_matrix",
     kHead + "BEGIN DATA;\nDIMENSIONS NTAX=2 NCHAR=2;\nFORMAT TRANSPOSE;\nMATRIX\nc1 AB\nc2 "
             "CD\n;\nEND;\n",
     {},
     "is TRANSPOSEd",
     nullptr,
     nullptr},
};

class NexusTokens : public ::testing::TestWithParam<qvtest::OracleCase> {};

TEST_P(NexusTokens, ReadAsTheStandardSays)
{
    qvtest::CheckOracleCase("rdnex", "nex", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Readers, NexusTokens, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
