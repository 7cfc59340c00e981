// Documents with the names of real data sets (species names with blanks, quotes, look-alike
// names, empty ones; protein, DNA and discrete-character rows) saved by wrphy.so and wrnex.so
// and read back by our readers, Biopython and seqret: the same names and letters for each, and
// one message for the names the file had to change.
#include "other_readers.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using qvtest::Seq;
using qvtest::Sequence;

struct Document {
    const char* label;
    std::vector<Seq> seqs;
};

const Document kSpecies = {"species",
                           {{"Ganaspidium didionae", "ACGT-ACGTTAGC"},
                            {"Salmo gair", "ACGTTACG--AGC"},
                            {"it's a name", "ACGTNACGTAAG"},
                            {"Homo_sapiens", "ACG-TACGTAAGC"}}};
const Document kProteins = {"proteins",
                            {{"HBB_HUMAN", "MVHLTPEEKSAVTALWGKV"},
                             {"HBA_HUMAN", "MV-LSPADKTNVKAAWGKVGAHAG"},
                             {"PETD/65-160", "MKV"}}};
const Document kDiscrete = {"discrete",
                            {{"taxon_1", "0120-1"}, {"taxon 2", "01?211"}, {"taxon3", "110"}}};
const Document kLookAlikes = {
    "look_alikes", {{"Salmo gair", "MKVL"}, {"Salmo_gair", "MKV-"}, {"", "MK"}, {"   ", "M"}}};

struct RoundTrip {
    const char* writer;
    const char* ext;
    const char* reader;
    const Document* doc;
    std::vector<std::string> names;  // as every program reads them back
    const char* message;             // the writer's message on standard error (null: none)
    const char* biopython;           // null: not read by Biopython
    const char* seqret;              // null: not read by seqret
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.writer << " " << c.doc->label;
}

// seqret reads strict PHYLIP only, NEXUS names without blanks and no digits as letters;
// Biopython's strict "phylip" needs names of 10 characters at most.
const RoundTrip kCases[] = {
    {"wrphy",
     "phy",
     "rdphy",
     &kSpecies,
     {"Ganaspidium_didionae", "Salmo_gair", "it's_a_name", "Homo_sapiens"},
     "names changed: 3 (first \"Ganaspidium didionae\" written as \"Ganaspidium_didionae\")",
     "phylip-relaxed",
     nullptr},
    {"wrphy",
     "phy",
     "rdphy",
     &kProteins,
     {"HBB_HUMAN", "HBA_HUMAN", "PETD/65-160"},
     nullptr,
     "phylip-relaxed",
     nullptr},
    {"wrphy",
     "phy",
     "rdphy",
     &kDiscrete,
     {"taxon_1", "taxon_2", "taxon3"},
     "names changed: 1 (first \"taxon 2\" written as \"taxon_2\")",
     "phylip",
     nullptr},
    {"wrphy",
     "phy",
     "rdphy",
     &kLookAlikes,
     {"Salmo_gair", "Salmo_ga_2", "seq3", "seq4"},
     "names changed: 4 (first \"Salmo gair\" written as \"Salmo_gair\")",
     "phylip",
     "phylip"},
    {"wrnex",
     "nex",
     "rdnex",
     &kSpecies,
     {"Ganaspidium didionae", "Salmo gair", "it's a name", "Homo_sapiens"},
     nullptr,
     "nexus",
     nullptr},
    {"wrnex",
     "nex",
     "rdnex",
     &kProteins,
     {"HBB_HUMAN", "HBA_HUMAN", "PETD/65-160"},
     nullptr,
     "nexus",
     "nexus"},
    {"wrnex",
     "nex",
     "rdnex",
     &kDiscrete,
     {"taxon_1", "taxon 2", "taxon3"},
     nullptr,
     "nexus",
     nullptr},
    {"wrnex",
     "nex",
     "rdnex",
     &kLookAlikes,
     {"Salmo gair", "Salmo_gair_2", "seq3", "seq4"},
     "names changed: 3 (first \"Salmo_gair\" written as \"Salmo_gair_2\")",
     "nexus",
     nullptr},
};

class PhylipNexusRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PhylipNexusRoundTrip, EveryReaderReadsTheSameNamesAndLetters)
{
    const RoundTrip& c = GetParam();
    qvtest::WriterPlugin writer(c.writer);
    ASSERT_TRUE(writer.Loaded()) << writer.Error();
    qvtest::TempDir dir;
    const std::string file = dir.File(std::string(c.doc->label) + "." + c.ext);
    testing::internal::CaptureStderr();
    const int saved = writer.Save(file, c.doc->seqs);
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(saved, 1) << err;
    if (c.message)
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    else
        EXPECT_EQ(err, "");

    // Every row padded with end gaps to the longest.
    std::size_t longest = 0;
    for (const Seq& s : c.doc->seqs)
        longest = std::max(longest, s.letters.size());
    std::vector<Sequence> expected;
    for (std::size_t i = 0; i < c.doc->seqs.size(); ++i) {
        const std::string& l = c.doc->seqs[i].letters;
        expected.push_back({c.names[i], l + std::string(longest - l.size(), '-')});
    }
    const std::string text = qvtest::ReadFile(file);

    qvtest::FilterLib reader(c.reader);
    const qvtest::ImportResult ours = qvtest::Import(reader, file);
    ASSERT_EQ(ours.init, 1) << text;
    EXPECT_EQ(ours.seqs, expected) << "our " << c.reader << "\n" << text;
    if (c.biopython) {
        EXPECT_EQ(qvtest::ReadWithBiopython(c.biopython, file), expected) << "Biopython\n" << text;
    }
    if (c.seqret) {
        EXPECT_EQ(qvtest::ReadWithSeqret(c.seqret, file), expected) << "seqret\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, PhylipNexusRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             return std::string(info.param.writer) + "_" + info.param.doc->label;
                         });

// What our writer puts in a NEXUS file it read comes back unchanged: NEXUS to NEXUS keeps
// quoted names with blanks and the data type.
TEST(NexusToNexus, KeepsQuotedNamesAndDataType)
{
    qvtest::WriterPlugin writer("wrnex");
    ASSERT_TRUE(writer.Loaded()) << writer.Error();
    qvtest::TempDir dir;
    const std::string first = dir.File("first.nex");
    ASSERT_EQ(writer.Save(first, kSpecies.seqs), 1);
    qvtest::FilterLib reader("rdnex");
    const qvtest::ImportResult read = qvtest::Import(reader, first);
    ASSERT_EQ(read.init, 1);
    std::vector<Seq> again;
    for (const Sequence& s : read.seqs)
        again.push_back({s.name, s.letters});
    const std::string second = dir.File("second.nex");
    ASSERT_EQ(writer.Save(second, again), 1);
    EXPECT_EQ(qvtest::ReadFile(second), qvtest::ReadFile(first));
    EXPECT_NE(qvtest::ReadFile(first).find("'Ganaspidium didionae' "), std::string::npos);
    EXPECT_NE(qvtest::ReadFile(first).find("DATATYPE=DNA"), std::string::npos);
}

}  // namespace
