// Files of the field (EMBOSS's test data, the output of Clustal Omega, MAFFT, MUSCLE and
// Kalign) and documents of awkward names, read through our readers and written by each of our
// CLUSTAL, MSF, Pearson and Stockholm writers as the program saves them; Biopython, seqret,
// Clustal Omega and our own readers must read every file back with the same names and letters.
#include "built_plugins.h"
#include "field_readers.h"
#include "other_readers.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using qvtest::FirstWord;
using qvtest::Seq;
using qvtest::Sequence;

const std::string kEmboss = "/usr/share/EMBOSS/test/data/";

// Where a document comes from: a file read by one of our readers, made first by a command
// when one is given ({in} and {out} stand for the input and the file it writes).
struct Source {
    const char* label;
    const char* reader;
    const char* file;     // under EMBOSS's test data, or the aligner's input
    const char* command;  // null: the file is read as it is
};

const Source kSources[] = {
    {"emboss_globins_fasta", "rdssq", "globins.fasta", nullptr},
    {"emboss_globins_msf", "rdmsf", "globins.msf", nullptr},
    {"emboss_opsd_msf", "rdmsf", "opsd.msf", nullptr},
    {"emboss_dna_msf", "rdmsf", "dna.msf", nullptr},
    {"emboss_ecoli6s_aln", "rdaln", "ecoli6s.aln", nullptr},
    {"emboss_pfam_seed_sth", "rdstk", "PF00032_seed.sth", nullptr},
    {"clustalo", "rdaln", "globins.fasta",
     "clustalo -i {in} --outfmt=clu -o {out} --force --threads=1"},
    {"mafft", "rdssq", "globins.fasta", "mafft --quiet --thread 1 {in} > {out}"},
    {"muscle", "rdssq", "globins.fasta", "muscle -align {in} -output {out} -threads 1"},
    {"kalign", "rdssq", "globins.fasta", "kalign -i {in} -o {out}"},
    {"names_with_blanks", "rdssq", nullptr, nullptr},
    {"long_and_repeated_names", "rdssq", nullptr, nullptr},
};

// FASTA files of the names other programs' users type: taxa with blanks, long identifiers,
// repeats, a Pfam name repeated at the width of the name field.
const char* const kBlankNames = ">Salmo gair\nMKVLAAGIVGLLLA\n>Salmo "
                                "trutta\nMKVLAAGLVG-LLA\n>Ganaspidium didionae\nMKV-AAGIVGLL\n"
                                ">Homo sapiens neanderthalensis extinct hominin\nMKVLSAGIVGLLLAW\n";
const char* const kLongNames =
    ">alpha\nMKVLAAGIVG\n>alpha\nMKVLAAGLVG\n>alpha some words\nMKV-AAGIVG\n"
    ">1433_LYCES/9-246\nMKVLSAGIVG\n>1433_LYCES/9-246\nMKVLSAGIV-\n"
    ">a_very_long_identifier_of_forty_chars_01 from a pipeline\nMKVLAAG\n"
    ">a_very_long_identifier_of_forty_chars_02 from a pipeline\nMKVLAAGW\n";

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    const auto at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

// The document of a source, read once per run.
const std::vector<Seq>& Document(const Source& src, std::string& problem)
{
    static std::map<std::string, std::vector<Seq>> read;
    static std::map<std::string, std::string> problems;
    if (read.count(src.label)) {
        problem = problems[src.label];
        return read[src.label];
    }
    static qvtest::TempDir dir;
    std::string path = src.file ? kEmboss + src.file : std::string();
    if (!src.file)
        qvtest::WriteFile(path = dir.File(std::string(src.label) + ".fa"),
                          std::string(src.label) == "names_with_blanks" ? kBlankNames : kLongNames);
    if (src.command) {
        const std::string out = dir.File(std::string(src.label) + ".out");
        const std::string cmd =
            Replace(Replace(src.command, "{in}", path), "{out}", out) + " 2>" + out + ".err";
        int status = 0;
        qvtest::RunOutput(cmd, &status);
        if (status != 0)
            problems[src.label] = cmd + " failed: " + qvtest::ReadFile(out + ".err");
        path = out;
    }
    qvtest::FilterLib reader(src.reader);
    const qvtest::ImportResult r = qvtest::Import(reader, path);
    if (r.init != 1 && problems[src.label].empty())
        problems[src.label] = std::string(src.reader) + " did not read " + path;
    std::vector<Seq>& doc = read[src.label];
    for (const Sequence& s : r.seqs)
        doc.push_back({s.name, s.letters});
    problem = problems[src.label];
    return doc;
}

struct Writer {
    const char* library;
    const char* ext;
    const char* reader;       // ours
    const char* seqret;       // seqret's format (null: it reads not every such file)
    const char* biopython;    // Biopython's format
    const char* clustalo;     // Clustal Omega's format (null: it reads none such)
    bool repeats;             // the format keeps repeated names as they are
    bool wholeNames = false;  // a name with blanks is one name (quoted), not a first word
};

const Writer kWriters[] = {
    {"wraln", "aln", "rdaln", "clustal", "clustal", "clu", false},
    {"wrmsf", "msf", "rdmsf", "msf", "msf", "msf", false},
    {"wrssq", "fa", "rdssq", "pearson", "fasta", "fa", true},
    {"wrstk", "sto", "rdstk", "stockholm", "stockholm", "st", false},
    // seqret reads strict PHYLIP only and no quoted NEXUS names with blanks, Clustal Omega no
    // relaxed PHYLIP and no NEXUS (interop_test.cpp has seqret on the files it does read).
    {"wrphy", "phy", "rdphy", nullptr, "phylip-relaxed", nullptr, false},
    {"wrnex", "nex", "rdnex", nullptr, "nexus", nullptr, false, true},
};

TEST(FieldFilesTable, HasARowForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, kWriters, "the writers of the field files");
}

struct Case {
    Source source;
    Writer writer;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.source.label << " " << c.writer.library;
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const Source& s : kSources)
        for (const Writer& w : kWriters)
            cases.push_back({s, w});
    return cases;
}

// Whether every name is one word of at most 30 characters and met once: such names are
// written as they are by every writer.
bool PlainNames(const std::vector<Seq>& doc)
{
    std::set<std::string> seen;
    for (const Seq& s : doc)
        if (s.name.empty() || s.name.size() > 30 ||
            s.name.find_first_of(" \t") != std::string::npos || !seen.insert(s.name).second)
            return false;
    return true;
}

class FieldFiles : public ::testing::TestWithParam<Case> {};

TEST_P(FieldFiles, EveryReaderReadsOurFileBack)
{
    const Case& c = GetParam();
    std::string problem;
    const std::vector<Seq>& doc = Document(c.source, problem);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_GT(doc.size(), 1u);

    qvtest::WriterPlugin writer(c.writer.library);
    ASSERT_TRUE(writer.Loaded()) << writer.Error();
    qvtest::TempDir dir;
    const std::string file = dir.File(std::string("ours.") + c.writer.ext);
    ASSERT_EQ(writer.SaveWith(file, doc, false), 1);
    const std::string text = qvtest::ReadFile(file);

    qvtest::FilterLib reader(c.writer.reader);
    const qvtest::ImportResult ours = qvtest::Import(reader, file);
    ASSERT_EQ(ours.init, 1) << text;
    std::vector<Sequence> ourRows = ours.seqs;
    for (Sequence& s : ourRows)
        if (!c.writer.wholeNames)
            s.name = FirstWord(s.name);
    qvtest::ExpectSameRows(ourRows, doc, std::string("our ") + c.writer.reader, c.writer.repeats);
    if (c.writer.repeats) {
        for (std::size_t i = 0; i < doc.size() && i < ours.seqs.size(); ++i)
            EXPECT_EQ(ours.seqs[i].name, doc[i].name) << "headers are written as they were read";
    }
    if (PlainNames(doc)) {
        for (std::size_t i = 0; i < doc.size() && i < ourRows.size(); ++i)
            EXPECT_EQ(ourRows[i].name, doc[i].name);
    }

    int status = 0;
    if (c.writer.seqret) {
        const std::vector<Sequence> bySeqret =
            qvtest::ReadWithSeqret(c.writer.seqret, file, "", &status);
        ASSERT_EQ(status, 0) << "seqret (package emboss) failed on\n" << text;
        qvtest::ExpectSameRows(bySeqret, doc, "seqret", c.writer.repeats);
        for (std::size_t i = 0; i < bySeqret.size() && i < ourRows.size(); ++i)
            EXPECT_EQ(bySeqret[i].name, ourRows[i].name) << "seqret";
    }

    const std::vector<Sequence> byBiopython =
        qvtest::ReadWithBiopython(c.writer.biopython, file, &status);
    ASSERT_EQ(status, 0) << "Biopython (package python3-biopython) failed on\n" << text;
    qvtest::ExpectSameRows(byBiopython, doc, "Biopython", c.writer.repeats);
    for (std::size_t i = 0; i < byBiopython.size() && i < ourRows.size(); ++i)
        EXPECT_EQ(byBiopython[i].name, ourRows[i].name) << "Biopython";

    if (!c.writer.clustalo)
        return;
    std::string messages;
    std::vector<Sequence> byClustalo =
        qvtest::ReadWithClustalo(c.writer.clustalo, file, &status, &messages);
    ASSERT_EQ(status, 0) << "clustalo (package clustalo) failed: " << messages << " on\n" << text;
    if (!c.writer.repeats)
        byClustalo = qvtest::InOrderOf(ourRows, byClustalo);
    qvtest::ExpectSameRows(byClustalo, doc, "clustalo", c.writer.repeats, true);
    for (std::size_t i = 0; i < byClustalo.size() && i < ourRows.size(); ++i)
        EXPECT_EQ(byClustalo[i].name, ourRows[i].name) << "clustalo";
}

INSTANTIATE_TEST_SUITE_P(Writers, FieldFiles, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.source.label) + "_" +
                                    info.param.writer.library;
                         });

}  // namespace
