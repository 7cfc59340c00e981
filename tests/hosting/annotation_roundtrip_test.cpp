// Stockholm annotation lines through the real filters: opened, edited (a gap in one row, a
// row moved) and saved, then read back by Biopython against the original; a format without
// a place for them says what it left out.
#include "add_path.h"
#include "filter_entries.h"
#include "host_fixture.h"
#include "open_path.h"
#include "save_path.h"
#include "shell_command.h"

#include <cstdlib>

namespace {

using namespace qvt;

// A Pfam seed in two blocks: per-residue secondary structure and posterior probabilities,
// accessions and descriptions of the sequences, consensus lines of the columns.
const char* const kPfam = R"(# STOCKHOLM 1.0
#=GF ID   Kazal_1
#=GF AC   PF00050.24
#=GF DE   Kazal-type serine protease inhibitor domain
#=GF AU   Finn RD
#=GF CC   Kazal inhibitors inhibit serine proteases such as
#=GF CC   trypsin and elastase.
#=GF SQ   3
#=GS IOVO_MELGA/2-56   AC P68390.1
#=GS ISK1_HUMAN/25-79  AC P00995.2
#=GS ISK1_HUMAN/25-79  DE Serine protease inhibitor Kazal-type 1
#=GS IPK3_SHEEP/11-60  AC P05556.1

IOVO_MELGA/2-56           LAAVSVDCSEYPKPACTLEYRPLCGSDN
#=GR IOVO_MELGA/2-56 SS   CCCCCCCCSSSCCSCCCCCCCCCCTTCC
#=GR IOVO_MELGA/2-56 PP   8999********************9876
ISK1_HUMAN/25-79          ..DSLGREAKCYNELNGCTKIYDPVCGT
#=GR ISK1_HUMAN/25-79 PP  ..68899****************99998
IPK3_SHEEP/11-60          ...KPACPRNYNPVCGSDG..TYPNECV
#=GC SS_cons              ..-----HHHHH-EEEE......SS-SS
#=GC seq_cons             ..sslp.CsxYp.pVCGoDG.TYsNpCp

IOVO_MELGA/2-56           KTYGNKCNFCNAVV
#=GR IOVO_MELGA/2-56 SS   HHHHHHHHHHHCCC
#=GR IOVO_MELGA/2-56 PP   5444455566677*
ISK1_HUMAN/25-79          DGNTYPNECVLCFE
#=GR ISK1_HUMAN/25-79 PP  99********9865
IPK3_SHEEP/11-60          LCSKIRQ-NG....
#=GC SS_cons              HHHHHHHHHHHH--
#=GC seq_cons             hsLsNlChp.sp..
//
)";

// An Rfam seed: RNA with '.' gaps, base pairs in the consensus structure, a reference line.
const char* const kRfam = R"(# STOCKHOLM 1.0
#=GF AC   RF00005
#=GF ID   tRNA
#=GF DE   tRNA
#=GF SE   Eddy SR
#=GF SS   Published; PMID:8256282
#=GF TP   Gene; tRNA;
#=GS X54300.1/1-72   DE  Bos taurus mitochondrial tRNA-Phe
#=GS AB009835.1/1-71 DR  PDB; 1EHZ A; 1-71;

X54300.1/1-72         GUUUAUGUAGCUUAAC.CAAAGCAUGGCACUGAAAAUGCCAAGAUGGGUA.ACCCA
#=GR X54300.1/1-72 SS <<<<<<<.<<<<.......>>>>.<<<<<.......>>>>>.....<<<<<.....
AB009835.1/1-71       GCGGAUUUAGCUCAGUUGGGAGAGCGCCAGACUGAAGAUCUGGAGGUCCUGUGUUC
#=GC SS_cons          <<<<<<<..<<<<.........>>>>.<<<<<.......>>>>>.....<<<<<..
#=GC RF               gccgcuaUaGCuCAGuuGGu.AGAGCgccgcCuuGcaaggcgGAgGucaggggUuC
//
)";

class AnnotationRoundTrip : public ::testing::Test {
protected:
    ScratchDir dir{"annotations"};
    HostSetup h{dir, ShippedSettings()};

    // The place of the named type among the [SaveSequences] keys.
    int KeyOf(const std::string& type) const
    {
        const auto types = qv::DialogFileTypes(h.env.settingsPath, qv::SaveSection);
        for (const auto& t : types)
            if (t.key == type)
                return t.keyIndex;
        ADD_FAILURE() << type;
        return -1;
    }
};

}  // namespace

TEST_F(AnnotationRoundTrip, LinesSurviveAGapEditARowMoveAndSave)
{
    const struct {
        const char* what;
        const char* text;
        int gapRow, gapPos, moveRow;
    } cases[] = {
        {"pfam", kPfam, 0, 10, 0},
        {"pfam, edit of a row without per-residue lines", kPfam, 2, 5, 1},
        {"rfam", kRfam, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string in = dir.File("in.sto"), out = dir.File("out.sto");
        WriteFile(in, c.text);
        qv::OpenResult r = qv::OpenDocument(h.env, in, qv::OpenAll);
        ASSERT_EQ(r.result, qv::OutcomeDone);
        qv::AlignmentDoc& doc = *r.doc;
        doc.SetInsertEnable(1);
        doc.SetCursor(c.gapPos, c.gapRow);
        ASSERT_EQ(doc.InsertAtCursor('-'), 1);
        doc.SetMouseCell(0, c.moveRow);
        ASSERT_EQ(doc.MoveSeq(1402), 1);
        h.sink.texts.clear();
        ASSERT_EQ(qv::SaveDocument(h.env, out, doc, KeyOf("Stockholm files")), qv::OutcomeDone);
        EXPECT_TRUE(h.sink.texts.empty()) << h.sink.texts[0];
        const std::string oracle =
            std::string(QV_TEST_DATA) + "/../hosting/stockholm_edit_oracle.py";
        const std::string problems = qvtest::CommandOutput(
            "/usr/bin/python3 " + qvtest::ShellQuote(oracle) + " " + qvtest::ShellQuote(in) + " " +
            qvtest::ShellQuote(out) + " " + std::to_string(c.gapRow) + " " +
            std::to_string(c.gapPos) + " " + std::to_string(c.moveRow) + " 2>&1");
        EXPECT_EQ(problems, "") << ReadFile(out);
        // Undoing both edits gives the lines back where the file had them.
        while (doc.Undo()) {
        }
        ASSERT_EQ(qv::SaveDocument(h.env, out, doc, KeyOf("Stockholm files")), qv::OutcomeDone);
        const std::string unchanged = qvtest::CommandOutput(
            "/usr/bin/python3 " + qvtest::ShellQuote(oracle) + " " + qvtest::ShellQuote(in) + " " +
            qvtest::ShellQuote(out) + " -1 0 -1 2>&1");
        EXPECT_NE(unchanged.find("row order"), std::string::npos)
            << "the oracle tells a moved row from an unmoved one";
    }
}

TEST_F(AnnotationRoundTrip, FormatsWithoutAPlaceSayWhatTheyLeftOut)
{
    const std::string in = dir.File("in.sto");
    WriteFile(in, kPfam);
    qv::OpenResult r = qv::OpenDocument(h.env, in, qv::OpenAll);
    ASSERT_EQ(r.result, qv::OutcomeDone);
    for (const char* type : {"PEARSON files", "ClustalV files", "GCG/MSF files"}) {
        SCOPED_TRACE(type);
        h.sink.texts.clear();
        ASSERT_EQ(qv::SaveDocument(h.env, dir.File("out.txt"), *r.doc, KeyOf(type)),
                  qv::OutcomeDone);
        ASSERT_EQ(h.sink.texts.size(), 1u);
        // 7 #=GF, 4 #=GS, 3 #=GR and 2 #=GC lines; the first is the alignment's identifier.
        EXPECT_NE(h.sink.texts[0].find("annotation lines left out: 16 (first \"#=GF ID\")"),
                  std::string::npos)
            << h.sink.texts[0];
    }
}

TEST_F(AnnotationRoundTrip, AddedRowsKeepTheirLinesAndTheFilesOwnAreNamed)
{
    const std::string in = dir.File("in.sto");
    WriteFile(in, kPfam);
    auto doc = MakeDoc({"MKVLAAGIVALLLAAGCSSSKEE"}, {"first"});
    h.sink.ids.clear();
    ASSERT_EQ(qv::AddFromFile(h.env, in, *doc, qv::OpenAll), qv::OutcomeDone);
    ASSERT_EQ(doc->nSeqCount(), 4);
    // The added rows keep their own lines, on their residues.
    ASSERT_TRUE(doc->Entry(1).annotations);
    EXPECT_EQ(
        qv::ColumnText(doc->Entry(1).annotations->residueLines[0], doc->Entry(1).sLetters.str()),
        "CCCCCCCCSSSCCSCCCCCCCCCCTTCCHHHHHHHHHHHCCC");
    EXPECT_EQ(doc->Entry(2).annotations->features[1].text,
              "Serine protease inhibitor Kazal-type 1");
    // The file's own #=GF and #=GC lines cannot join another alignment: said with a count.
    EXPECT_TRUE(doc->Annotations().empty());
    ASSERT_EQ(h.sink.ids.size(), 1u);
    EXPECT_EQ(h.sink.ids[0], qv::MsgAddedAnnotationsLeftOut);
    EXPECT_NE(h.sink.texts[0].find("9 annotation lines of its alignment (first \"#=GF ID\")"),
              std::string::npos)
        << h.sink.texts[0];
}
