// The computed annotation rows of real alignments opened through the real filters, against
// an independent computation from the published definitions (Biopython reading the file and
// its BLOSUM62), and the same values after edits kept up column by column.
#include "host_fixture.h"
#include "open_path.h"
#include "shell_command.h"

#include <cstdio>
#include <sstream>

namespace {

using namespace qvt;

struct Expected {
    int conservation;
    double quality;
    char consensus;
    double percent;
    int occupancy;
};

std::vector<Expected> Oracle(const std::string& file, const std::string& format)
{
    const std::string script = std::string(QV_TEST_DATA) + "/../hosting/annotation_rows_oracle.py";
    std::istringstream in(qvtest::CommandOutput("/usr/bin/python3 " + qvtest::ShellQuote(script) +
                                                " " + qvtest::ShellQuote(file) + " " + format));
    std::vector<Expected> out;
    Expected e{};
    while (in >> e.conservation >> e.quality >> e.consensus >> e.percent >> e.occupancy)
        out.push_back(e);
    return out;
}

void ExpectRows(qv::AlignmentDoc& doc, const std::vector<Expected>& expected)
{
    qv::AnnotationRows& rows = doc.ComputedRows();
    ASSERT_EQ(rows.Width(), static_cast<int>(expected.size()));
    for (int c = 0; c < rows.Width(); ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        const Expected& e = expected[static_cast<size_t>(c)];
        const qv::ColumnValues& v = rows.Values(c);
        EXPECT_EQ(v.conservation, e.conservation);
        EXPECT_NEAR(rows.QualityOf(c), e.quality, 1e-4);
        EXPECT_EQ(v.consensus, e.consensus);
        EXPECT_NEAR(v.consensusPercent, e.percent, 1e-4);
        EXPECT_EQ(v.occupancy, e.occupancy);
    }
}

}  // namespace

TEST(ComputedRows, MatchTheDefinitionsOnRealAlignments)
{
    const ScratchDir dir("computedrows");
    HostSetup h(dir, ShippedSettings());
    const struct {
        const char* file;
        const char* format;
    } cases[] = {
        {"PF00032_seed.sth", "stockholm"},  // Pfam seed: cytochrome b
        {"w_prot.msf", "msf"},              // EMBOSS test data: ragged ends, many gaps
        {"aligned.fa", "fasta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(QV_TEST_DATA) + "/filters/" + c.file;
        qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
        ASSERT_EQ(r.result, qv::OutcomeDone);
        const std::vector<Expected> expected = Oracle(path, c.format);
        ASSERT_FALSE(expected.empty());
        ExpectRows(*r.doc, expected);
        // Conservation, consensus and quality vary over these columns: the test sees them.
        int scored = 0;
        for (const Expected& e : expected)
            scored += e.conservation >= 0 && e.conservation < 10;
        EXPECT_GT(scored, 0);
    }
}

TEST(ComputedRows, EditsKeepTheValuesOfTheEditedColumns)
{
    const ScratchDir dir("computededits");
    HostSetup h(dir, ShippedSettings());
    const std::string path = std::string(QV_TEST_DATA) + "/filters/PF00032_seed.sth";
    qv::OpenResult r = qv::OpenDocument(h.env, path, qv::OpenAll);
    ASSERT_EQ(r.result, qv::OutcomeDone);
    qv::AlignmentDoc& doc = *r.doc;
    doc.SetInsertEnable(1);
    doc.SetDeleteEnable(1);
    doc.ComputedRows().QualityMax();  // every column computed once before the edits
    // A residue typed, a gap typed and a letter deleted in different rows; then undo.
    doc.SetCursor(20, 3);
    ASSERT_EQ(doc.InsertAtCursor('W', qv::Mods{true, false, false}), 1);
    doc.SetCursor(5, 0);
    ASSERT_EQ(doc.InsertAtCursor('-'), 1);
    doc.SetCursor(40, 7);
    ASSERT_EQ(doc.DeleteAtCursor(), 1);
    // The values the document kept up against those of the edited rows counted afresh.
    qv::AlignmentDoc fresh(Letters(doc), Names(doc));
    qv::AnnotationRows& kept = doc.ComputedRows();
    qv::AnnotationRows& counted = fresh.ComputedRows();
    ASSERT_EQ(kept.Width(), counted.Width());
    for (int c = 0; c < kept.Width(); ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        EXPECT_EQ(kept.Values(c).conservation, counted.Values(c).conservation);
        EXPECT_EQ(kept.Values(c).consensus, counted.Values(c).consensus);
        EXPECT_EQ(kept.Values(c).occupancy, counted.Values(c).occupancy);
        EXPECT_DOUBLE_EQ(kept.QualityOf(c), counted.QualityOf(c));
    }
    while (doc.Undo()) {
    }
    ExpectRows(doc, Oracle(path, "stockholm"));
}
