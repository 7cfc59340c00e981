// Documents with the names real files carry (FASTA headers with descriptions, long and
// look-alike identifiers, empty and blank names) go through every writer; EMBOSS seqret,
// Biopython, Clustal Omega and our own readers must then read the same rows, letters and
// names: distinct ones where the format needs them, the headers as they were where it holds
// repeats (Pearson).
#include "built_plugins.h"
#include "field_readers.h"
#include "other_readers.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using qvtest::FirstWord;
using qvtest::Gapless;
using qvtest::Seq;
using qvtest::Sequence;

// A 130-column alignment row (three CLUSTAL blocks, three MSF blocks) that differs per row.
std::string Row(int i)
{
    const std::string residues = "ACDEFGHIKLMNPQRSTVWY";
    std::string s;
    for (int k = 0; k < 130; ++k)
        s += (k + i) % 11 == 0 ? '-' : residues[(k * 7 + i * 3) % residues.size()];
    return s;
}

// The headers of a FASTA file as sequence databases and pipelines write them.
const char* const kHeaders[] = {
    "NP_000549.1 hemoglobin subunit alpha [Homo sapiens]",
    "sp|P68871|HBB_HUMAN Hemoglobin subunit beta OS=Homo sapiens OX=9606 GN=HBB PE=1 SV=2",
    "sequence_name_0001",
    "sequence_name_0002",
    "a_very_long_identifier_of_forty_chars_01 from a pipeline",
    "a_very_long_identifier_of_forty_chars_02 from a pipeline",
    "NP_000549.1 the same accession again, another description",
    "XP_1 x",
};

// Names that only a document (edited names) holds.
const char* const kEditedNames[] = {"", "   ", "my seq", "my seq", "x_2", "x", "x"};

struct Document {
    const char* label;
    std::vector<Seq> seqs;
};

// The real-world headers arrive as a user gets them: through the Pearson reader.
std::vector<Seq> FromFasta()
{
    std::string text;
    int i = 0;
    for (const char* h : kHeaders)
        text += std::string(">") + h + "\n" + Row(i++) + "\n";
    qvtest::FilterLib rdssq("rdssq");
    const auto r = qvtest::Import(rdssq, qvtest::WriteTemp("headers.fa", text));
    std::vector<Seq> seqs;
    for (const Sequence& s : r.seqs)
        seqs.push_back({s.name, s.letters});
    return seqs;
}

std::vector<Seq> Edited()
{
    std::vector<Seq> seqs;
    int i = 0;
    for (const char* n : kEditedNames)
        seqs.push_back({n, Row(i++)});
    return seqs;
}

std::vector<Seq> OneRow()
{
    return {{"NP_000549.1 hemoglobin subunit alpha", Row(0)}};
}

struct WriterCase {
    const char* writer;
    const char* ext;
    const char* reader;       // our import filter
    const char* seqret;       // seqret's format name (null: it reads not every such file)
    const char* biopython;    // Biopython's format name
    const char* clustalo;     // Clustal Omega's format name (null: it reads none such)
    bool repeats;             // the format holds repeated names: they are written as they are
    bool wholeNames = false;  // a name with blanks is one name (quoted), not a first word
};

const WriterCase kWriters[] = {
    {"wraln", "aln", "rdaln", "clustal", "clustal", "clu", false},
    {"wrmsf", "msf", "rdmsf", "msf", "msf", "msf", false},
    {"wrssq", "ssq", "rdssq", "pearson", "fasta", "fa", true},
    {"wrstk", "sto", "rdstk", "stockholm", "stockholm", "st", false},
    // seqret reads strict PHYLIP only and no quoted NEXUS names with blanks, Clustal Omega no
    // relaxed PHYLIP and no NEXUS (phylip_nexus_roundtrip_test.cpp has seqret where it reads).
    {"wrphy", "phy", "rdphy", nullptr, "phylip-relaxed", nullptr, false},
    {"wrnex", "nex", "rdnex", nullptr, "nexus", nullptr, false, true},
};

TEST(NamesInteropTable, HasARowForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, kWriters, "the names cases",
                             [](const WriterCase& w) { return w.writer; });
}

struct Case {
    WriterCase w;
    int document;  // 0 FASTA headers, 1 edited names, 2 one row
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.w.writer << " " << c.document;
}

std::vector<Case> AllCases()
{
    std::vector<Case> cases;
    for (const WriterCase& w : kWriters)
        for (int d = 0; d < 3; ++d)
            cases.push_back({w, d});
    return cases;
}

using qvtest::ExpectSameRows;

class NamesInterop : public ::testing::TestWithParam<Case> {};

TEST_P(NamesInterop, EveryReaderSeesEveryRow)
{
    const Case& c = GetParam();
    const std::vector<Seq> doc = c.document == 0   ? FromFasta()
                                 : c.document == 1 ? Edited()
                                                   : OneRow();
    ASSERT_FALSE(doc.empty());

    qvtest::WriterPlugin writer(c.w.writer);
    ASSERT_TRUE(writer.Loaded()) << writer.Error();
    qvtest::TempDir dir;
    const std::string file = dir.File(std::string("ours.") + c.w.ext);
    ASSERT_EQ(writer.Save(file, doc), 1);

    // Our own reader; a Pearson name is the whole header, its first word the identifier.
    qvtest::FilterLib reader(c.w.reader);
    const qvtest::ImportResult ours = qvtest::Import(reader, file);
    ASSERT_EQ(ours.init, 1) << qvtest::ReadFile(file);
    std::vector<Sequence> ourRows = ours.seqs;
    for (Sequence& s : ourRows)
        if (!c.w.wholeNames)
            s.name = FirstWord(s.name);
    ExpectSameRows(ourRows, doc, std::string("our ") + c.w.reader, c.w.repeats);
    // Pearson headers come back as they were read (but for blanks at their ends).
    auto trimmed = [](const std::string& t) {
        const auto from = t.find_first_not_of(' '), to = t.find_last_not_of(' ');
        return from == std::string::npos ? std::string() : t.substr(from, to - from + 1);
    };
    for (std::size_t i = 0; c.w.repeats && i < doc.size() && i < ours.seqs.size(); ++i) {
        if (!FirstWord(doc[i].name).empty()) {
            EXPECT_EQ(trimmed(ours.seqs[i].name), trimmed(doc[i].name));
        }
    }

    int status = 0;
    if (c.w.seqret) {
        const std::vector<Sequence> bySeqret =
            qvtest::ReadWithSeqret(c.w.seqret, file, "", &status);
        ASSERT_EQ(status, 0) << "seqret (package emboss) failed on\n" << qvtest::ReadFile(file);
        ExpectSameRows(bySeqret, doc, "seqret", c.w.repeats);
        // One identifier per row, the same in every program.
        for (std::size_t i = 0; i < bySeqret.size() && i < ourRows.size(); ++i)
            EXPECT_EQ(bySeqret[i].name, ourRows[i].name);
    }

    const std::vector<Sequence> byBiopython =
        qvtest::ReadWithBiopython(c.w.biopython, file, &status);
    ASSERT_EQ(status, 0) << "Biopython (package python3-biopython) failed on\n"
                         << qvtest::ReadFile(file);
    ExpectSameRows(byBiopython, doc, "Biopython", c.w.repeats);
    for (std::size_t i = 0; i < byBiopython.size() && i < ourRows.size(); ++i)
        EXPECT_EQ(byBiopython[i].name, ourRows[i].name);

    // Clustal Omega aligns what it reads, so it needs two sequences at least.
    if (doc.size() > 1 && c.w.clustalo) {
        std::string messages;
        std::vector<Sequence> byClustalo =
            qvtest::ReadWithClustalo(c.w.clustalo, file, &status, &messages);
        ASSERT_EQ(status, 0) << "clustalo (package clustalo) failed: " << messages << " on\n"
                             << qvtest::ReadFile(file);
        if (!c.w.repeats)
            byClustalo = qvtest::InOrderOf(ourRows, byClustalo);
        ExpectSameRows(byClustalo, doc, "clustalo", c.w.repeats, true);
        for (std::size_t i = 0; i < byClustalo.size() && i < ourRows.size(); ++i)
            EXPECT_EQ(byClustalo[i].name, ourRows[i].name);
    }
}

std::string CaseLabel(const ::testing::TestParamInfo<Case>& info)
{
    static const char* const kDocs[] = {"fasta_headers", "edited_names", "one_row"};
    return std::string(info.param.w.writer) + "_" + kDocs[info.param.document];
}

INSTANTIATE_TEST_SUITE_P(Writers, NamesInterop, ::testing::ValuesIn(AllCases()), CaseLabel);

}  // namespace
