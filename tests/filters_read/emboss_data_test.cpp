// Every file of EMBOSS's installed test data that one of our readers accepts is read as the
// program reads it (the first filter in the shipped settings' order that accepts it) and
// compared with what EMBOSS seqret reads from it: the same rows, names and letters.
#include "built_plugins.h"
#include "other_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

namespace {

namespace fs = std::filesystem;
using qvtest::FilterLib;
using qvtest::FirstWord;
using qvtest::Gapless;
using qvtest::ReadWithSeqret;
using qvtest::Sequence;

const fs::path kRoot = "/usr/share/EMBOSS/test";

struct Reader {
    const char* lib;
    const char* seqretFormat;
};

// The shipped [OpenSequences] order, in which the program probes the filters.
const Reader kReaders[] = {
    {"rdaln", "clustal"}, {"rdnbrf", "pir"},  {"rdssq", "fasta"},
    {"rdsprot", "swiss"}, {"rdsemi", "ig"},   {"rdstk", "stockholm"},
    {"rdphy", "phylip"},  {"rdnex", "nexus"}, {"rdmsf", "msf"},
};

// PHYLIP's own programs take characters 0, 1 and ? in the PHYLIP layout; the PHYLIP reader
// keeps them as they stand, seqret reads no sequence from such a file.
const char* const kDiscreteCharacters = "PHYLIP discrete-character data, not sequences to seqret";

// Files a reader accepts by their first line although they hold another format, and files
// our readers refuse by design; each with the reason it is not compared.
const std::map<std::string, const char*> kNotCompared = {
    {"data/1atn.pxyz", "protein coordinates"},
    {"data/1hmp_a.ccf", "structure file"},
    {"data/DRCAT.dat", "database catalogue"},
    {"data/prosite.dat", "motif database"},
    {"data/em498477.emblcon", "EMBL contig without sequence"},
    {"data/h4a01h6.s1.exp", "Staden experiment file"},
    {"data/xb63c7.s1.exp", "Staden experiment file"},
    {"data/cutg.codon", "codon usage table"},
    {"data/nuc.pat", "pattern file"},
    {"data/nucseq.pat", "pattern file"},
    {"data/memenew/INO_up800.s", "MEME input with a comment line in the sequence"},
    {"data/dna.strider", "DNA Strider file"},
    {"data/dna.m-strider", "DNA Strider file"},
    {"data/noid.fa", "a header without a name is refused"},
    {"data/dna.nonewline", "a header without a name is refused"},
    {"data/testids.fasta", "a header without a name is refused"},
    {"data/structure/rocplot/hitsin/data1.hits", "search hits file"},
    {"data/structure/rocplot/hitsin/data2.hits", "search hits file"},
    {"data/structure/seqnr/hitsin/54894.dhf", "domain hits file"},
    {"data/structure/seqnr/hitsred/54894.dhf", "domain hits file"},
    {"data/dna.phylip", "PHYLIP file, in which the GCG reader finds no sequences"},
    {"data/dna.phylip3", "PHYLIP file, in which the GCG reader finds no sequences"},
    {"data/testseqs.ncbi", "NCBI file whose descriptions run on over several lines"},
    {"data/evolution/clique.dat", kDiscreteCharacters},
    {"data/evolution/discboot.dat", kDiscreteCharacters},
    {"data/evolution/dollop.dat", kDiscreteCharacters},
    {"data/evolution/dolmove.dat", kDiscreteCharacters},
    {"data/evolution/dolpenny.dat", kDiscreteCharacters},
    {"data/evolution/mix.dat", kDiscreteCharacters},
    {"data/evolution/move.dat", kDiscreteCharacters},
    {"data/evolution/pars.dat", kDiscreteCharacters},
    {"data/evolution/penny.dat", kDiscreteCharacters},
};

bool EndsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool NotCompared(const std::string& rel)
{
    if (kNotCompared.count(rel))
        return true;
    // EMBL flat files and the packed sequence and reference files of EMBOSS's test
    // databases; PIR reference files (annotation without sequences); structure files.
    const bool database = rel.rfind("embl/", 0) == 0 || rel.rfind("gb/", 0) == 0;
    return (database &&
            (EndsWith(rel, ".dat") || EndsWith(rel, ".seq") || EndsWith(rel, ".ref"))) ||
           (rel.rfind("pir/", 0) == 0 && EndsWith(rel, ".ref")) || EndsWith(rel, ".ccf") ||
           rel.find(".scop") != std::string::npos;
}

struct DataCase {
    std::string file;  // relative to kRoot
    Reader reader;
};

void PrintTo(const DataCase& c, std::ostream* os)
{
    *os << c.file << " " << c.reader.lib;
}

std::vector<DataCase> Discover()
{
    std::vector<DataCase> cases;
    std::error_code ec;
    if (!fs::is_directory(kRoot, ec))
        return cases;
    std::vector<std::unique_ptr<FilterLib>> libs;
    for (const Reader& r : kReaders)
        libs.push_back(std::make_unique<FilterLib>(r.lib));
    std::vector<std::string> files;
    for (auto it = fs::recursive_directory_iterator(kRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.rfind("Makefile", 0) != 0 &&
            it->file_size(ec) < (3u << 20))
            files.push_back(fs::relative(it->path(), kRoot).string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& rel : files) {
        if (NotCompared(rel))
            continue;
        const std::string path = (kRoot / rel).string();
        for (std::size_t i = 0; i < libs.size(); ++i)
            if (libs[i]->IsValidFile(path.c_str(), nullptr) == 1) {
                cases.push_back({rel, kReaders[i]});
                break;
            }
    }
    return cases;
}

// Read as protein, so that seqret keeps every letter as it stands (it writes the X of a
// nucleotide sequence as N).
const char* const kSeqretOptions = "-sprotein1";

// seqret names a FASTA record by the accession it finds in database-style identifiers
// ("gi|123|", "db:entry") and replaces some characters; such names are not compared.
bool SeqretKeepsName(const std::string& id)
{
    return id.find_first_of("|:/>") == std::string::npos;
}

// seqret writes X for PHYLIP's unknown "?" and for the "+" of restriction-site data; we keep
// the characters as they stand.
std::string SeqretLetters(std::string letters)
{
    for (char& ch : letters)
        if (ch == '?' || ch == '+')
            ch = 'X';
    return letters;
}

class EmbossData : public ::testing::TestWithParam<DataCase> {};

TEST_P(EmbossData, ReadsWhatSeqretReads)
{
    const DataCase& c = GetParam();
    const std::string path = (kRoot / c.file).string();
    FilterLib lib(c.reader.lib);
    const qvtest::ImportResult ours = qvtest::Import(lib, path);
    // EMBL entries go to the SWISS-PROT reader; seqret's own EMBL reader is the reference for
    // them (its SWISS-PROT reader keeps the ";" after an EMBL identifier).
    const char* format = EndsWith(c.file, "embl") ? "embl" : c.reader.seqretFormat;
    const std::vector<Sequence> ref = ReadWithSeqret(format, path, kSeqretOptions);
    if (ref.empty()) {
        // A file our reader's first look accepts but which holds no sequences seqret can
        // read (a count matrix, distances, gene frequencies): the reader must refuse it.
        EXPECT_NE(ours.init, 1) << "seqret reads no sequence from " << path << ", " << c.reader.lib
                                << " read " << ours.seqs.size();
        return;
    }
    ASSERT_EQ(ours.init, 1);
    ASSERT_EQ(ours.seqs.size(), ref.size());
    for (std::size_t i = 0; i < ref.size(); ++i) {
        const std::string name =
            std::string(c.reader.lib) == "rdssq" ? FirstWord(ours.seqs[i].name) : ours.seqs[i].name;
        if (SeqretKeepsName(name)) {
            EXPECT_EQ(name, ref[i].name) << "row " << i;
        }
        EXPECT_EQ(SeqretLetters(Gapless(ours.seqs[i].letters)), Gapless(ref[i].letters))
            << ref[i].name;
    }
}

std::string CaseLabel(const ::testing::TestParamInfo<DataCase>& info)
{
    std::string s = info.param.file;
    for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return s;
}

// A new reader takes part the day it is built: the table must name its seqret format.
TEST(EmbossDataReaders, HasARowForEachBuiltReader)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltReaders, kReaders, "the EMBOSS data readers",
                             [](const Reader& r) { return std::string_view(r.lib); });
}

INSTANTIATE_TEST_SUITE_P(Files, EmbossData, ::testing::ValuesIn(Discover()), CaseLabel);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(EmbossData);

}  // namespace
