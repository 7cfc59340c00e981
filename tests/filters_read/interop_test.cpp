// Reads files that EMBOSS seqret, Clustal Omega and Biopython write at test time (and sample
// files of those projects) and compares the names and letters with what seqret and
// Biopython read from the same files.
#include "built_plugins.h"
#include "other_readers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvtest::FilterLib;
using qvtest::Sequence;

const std::string kDataDir = std::string(QV_TEST_DATA) + "/filters/";
const std::string kScriptDir = std::string(QV_SOURCE_DIR) + "/tests/filters_read/";
const std::string kFixture = kDataDir + "aligned.fa";
const std::string kEmbossData = "/usr/share/EMBOSS/test/data/";
// Easel's reader test files, as Debian's hmmer-examples ships them.
const std::string kEasel = "/usr/share/doc/hmmer/examples/easel/esl_msa_testfiles/";
// Unaligned globins (EMBOSS's globins.fasta, names only) for the aligners to align.
const std::string kGlobins = kDataDir + "globins.fa";

using qvtest::FirstWord;
using qvtest::ReadWithBiopython;
using qvtest::ReadWithSeqret;
using qvtest::RunOutput;

bool HaveProgram(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

struct InteropCase {
    const char* label;
    const char* program;   // needed on PATH ("" for none)
    std::string producer;  // shell command writing {out} from the fixture; empty: sample file
    std::string sample;    // sample file under tests/data/filters, or an absolute path
    const char* lib;
    const char* seqretFormat;     // how seqret reads the file back (null: not compared)
    const char* biopythonFormat;  // how Biopython reads it back (null: not compared)
};

std::ostream& operator<<(std::ostream& os, const InteropCase& c)
{
    return os << c.label;
}

const std::string kSeqret = "seqret -auto -sequence " + kFixture + " -outseq {out} -osformat2 ";
const std::string kBiopython = "/usr/bin/python3 " + kScriptDir + "write_with_biopython.py ";
const std::string kClustalo = "clustalo -i " + kFixture + " -o {out} --force --outfmt=";
const std::string kKalign = "kalign -i " + kGlobins + " -o {out} 2>/dev/null -f ";

const std::vector<InteropCase> kCases = {
    {"seqret_msf", "seqret", kSeqret + "msf", "", "rdmsf", "msf", "msf"},
    {"seqret_clustal", "seqret", kSeqret + "aln", "", "rdaln", "clustal", "clustal"},
    {"seqret_pir", "seqret", kSeqret + "pir", "", "rdnbrf", "pir", "pir"},
    {"seqret_swiss", "seqret", kSeqret + "swiss", "", "rdsprot", "swiss", nullptr},
    {"seqret_ig", "seqret", kSeqret + "ig", "", "rdsemi", "ig", "ig"},
    {"seqret_fasta", "seqret", kSeqret + "fasta", "", "rdssq", "fasta", "fasta"},
    {"clustalo_clustal", "clustalo", kClustalo + "clu 2>/dev/null", "", "rdaln", "clustal",
     "clustal"},
    {"clustalo_msf", "clustalo", kClustalo + "msf 2>/dev/null", "", "rdmsf", "msf", "msf"},
    {"biopython_clustal", "", kBiopython + "clustal " + kFixture + " {out}", "", "rdaln", "clustal",
     "clustal"},
    {"biopython_pir", "", kBiopython + "pir " + kFixture + " {out}", "", "rdnbrf", "pir", "pir"},
    {"biopython_fasta", "", kBiopython + "fasta " + kFixture + " {out}", "", "rdssq", "fasta",
     "fasta"},
    {"sample_uniprot_entries", "", "", "uniprot_three.swiss", "rdsprot", "swiss", "swiss"},
    {"sample_intelligenetics", "", "", "vif_mase.ig", "rdsemi", "ig", "ig"},
    {"sample_nbrf", "", "", "dmb_prot.pir", "rdnbrf", "pir", "pir"},
    {"sample_clustalw", "", "", "opuntia.aln", "rdaln", "clustal", "clustal"},
    // Biopython pads the shorter rows of this sample with gaps to the alignment's length.
    {"sample_gcg_msf", "", "", "w_prot.msf", "rdmsf", "msf", nullptr},

    // Stockholm, PHYLIP and NEXUS. seqret reads strict PHYLIP only (names of 10 columns) and
    // neither reads nor writes the sequential layout with names touching the letters, so
    // Biopython alone checks those; seqret writes no Stockholm.
    {"seqret_phylip", "seqret", kSeqret + "phylip", "", "rdphy", "phylip", "phylip"},
    {"seqret_phylip_sequential", "seqret", kSeqret + "phylipnon", "", "rdphy", "phylipnon",
     "phylip-sequential"},
    {"seqret_nexus", "seqret", kSeqret + "nexus", "", "rdnex", "nexus", "nexus"},
    {"biopython_stockholm", "", kBiopython + "stockholm " + kFixture + " {out}", "", "rdstk",
     "stockholm", "stockholm"},
    {"biopython_phylip_strict", "", kBiopython + "phylip " + kFixture + " {out}", "", "rdphy",
     "phylip", "phylip"},
    {"biopython_phylip_relaxed", "", kBiopython + "phylip-relaxed " + kFixture + " {out}", "",
     "rdphy", nullptr, "phylip-relaxed"},
    {"biopython_phylip_sequential", "", kBiopython + "phylip-sequential " + kFixture + " {out}", "",
     "rdphy", nullptr, "phylip-sequential"},
    {"biopython_nexus", "", kBiopython + "nexus " + kFixture + " {out}", "", "rdnex", "nexus",
     "nexus"},
    // EMBOSS's own test data (package emboss-test).
    {"emboss_pfam_seed", "", "", kEmbossData + "PF00032_seed.sth", "rdstk", "stockholm",
     "stockholm"},
    {"emboss_stockholm_crlf", "", "", kEmbossData + "dosfile.sth", "rdstk", "stockholm",
     "stockholm"},
    {"emboss_stockholm_blocks", "", "", kEmbossData + "hmm/rrm.sto", "rdstk", "stockholm",
     "stockholm"},
    {"emboss_phylip_strict_names", "", "", kEmbossData + "globins-all.phy", "rdphy", "phylip",
     "phylip"},
    {"emboss_phylip_interleaved", "", "", kEmbossData + "dna.phylip", "rdphy", "phylip", "phylip"},
    {"emboss_phylip_sequential", "", "", kEmbossData + "dna.phylip3", "rdphy", "phylipnon",
     "phylip-sequential"},
    {"emboss_nexus", "", "", kEmbossData + "protalign.nxs", "rdnex", "nexus", "nexus"},

    // Aligners of today, each with the title line it writes above the CLUSTAL body (seqret
    // reads only "CLUSTAL" titles) and residue counts at the ends of the lines.
    {"clustalo_clustal_residue_counts", "clustalo",
     "clustalo -i " + kGlobins + " -o {out} --force --resno --outfmt=clu", "", "rdaln", "clustal",
     "clustal"},
    {"mafft_clustal", "mafft", "mafft --quiet --clustalout " + kGlobins + " > {out}", "", "rdaln",
     "clustal", "clustal"},
    {"kalign_clustal", "kalign", kKalign + "clu", "", "rdaln", nullptr, "clustal"},
    // Kalign's MSF header gives the length of the longest input sequence, which Biopython
    // refuses; seqret reads the blocks.
    {"kalign_msf", "kalign", kKalign + "msf", "", "rdmsf", "msf", nullptr},
    {"kalign_aligned_fasta", "kalign", kKalign + "fasta", "", "rdssq", "fasta", "fasta"},
    {"muscle_aligned_fasta", "muscle", "muscle -align " + kGlobins + " -output {out} 2>/dev/null",
     "", "rdssq", "fasta", "fasta"},
    // Easel's files: a MUSCLE title, Clustal W, A2M with lower-case insert letters, aligned FASTA.
    {"easel_clustal_muscle_title", "", "", kEasel + "clustal/clustal.good.1", "rdaln", nullptr,
     "clustal"},
    {"easel_clustal_w", "", "", kEasel + "clustal/clustal.good.2", "rdaln", "clustal", "clustal"},
    {"easel_a2m_protein", "", "", kEasel + "a2m/a2m.good.1", "rdssq", "fasta", "fasta"},
    {"easel_a2m_rna", "", "", kEasel + "a2m/a2m.good.2", "rdssq", "fasta", "fasta"},
    {"easel_afa_protein", "", "", kEasel + "afa/afa.good.1", "rdssq", "fasta", "fasta"},
    {"easel_afa_rna", "", "", kEasel + "afa/afa.good.2", "rdssq", "fasta", "fasta"},
    {"easel_afa_lower_case", "", "", kEasel + "afa/afa.good.3", "rdssq", "fasta", "fasta"},
    // GCG PileUp's header lines above the MSF line.
    {"emboss_msf_pileup_header", "", "", kEmbossData + "dna.msf8", "rdmsf", "msf", "msf"},
};

class Interop : public ::testing::TestWithParam<InteropCase> {};

TEST_P(Interop, SameNamesAndLettersAsOtherReaders)
{
    const InteropCase& c = GetParam();
    if (*c.program && !HaveProgram(c.program))
        GTEST_SKIP() << c.program << " is not installed";
    std::string path;
    if (c.producer.empty()) {
        path = c.sample[0] == '/' ? c.sample : kDataDir + c.sample;
    } else {
        path = qvtest::WriteTemp(std::string(c.label) + ".out", "");
        std::string cmd = c.producer;
        cmd.replace(cmd.find("{out}"), 5, path);
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    FilterLib lib(c.lib);
    const qvtest::ImportResult ours = qvtest::Import(lib, path);
    ASSERT_EQ(ours.valid, 1) << RunOutput("head -5 " + path);
    ASSERT_EQ(ours.init, 1);
    ASSERT_GT(ours.maxLength, 0);
    std::vector<Sequence> got = ours.seqs;
    // A Pearson name is the whole header; the other readers name a record by its first word.
    if (std::string(c.lib) == "rdssq")
        for (Sequence& s : got)
            s.name = FirstWord(s.name);

    if (c.seqretFormat) {
        const std::vector<Sequence> ref = ReadWithSeqret(c.seqretFormat, path);
        ASSERT_FALSE(ref.empty());
        EXPECT_EQ(got, ref) << "compared with seqret";
    }
    if (c.biopythonFormat) {
        const std::vector<Sequence> ref = ReadWithBiopython(c.biopythonFormat, path);
        ASSERT_FALSE(ref.empty());
        EXPECT_EQ(got, ref) << "compared with Biopython";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, Interop, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(InteropTable, HasACaseForEachBuiltReader)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltReaders, kCases, "the interop cases",
                             [](const InteropCase& c) { return c.lib; });
}

}  // namespace
