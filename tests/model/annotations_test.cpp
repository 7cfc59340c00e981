// Annotation lines in the document: a row's residue-wise lines follow its gap and letter
// edits, the alignment's column-wise lines follow inserted and erased columns, and both follow
// row moves, deletions, undo and redo.
#include <gtest/gtest.h>

#include "model_test_support.h"

using namespace qv;
using namespace qvtest;

namespace {

// Three rows of a small Pfam-like alignment; row 1 carries secondary structure and posterior
// probabilities, the alignment a consensus structure and a reference line.
struct AnnotatedDoc {
    AlignmentDoc doc{std::vector<std::string>{"MKV-LA", "MR-ILA", "MKVIL-"},
                     std::vector<std::string>{"A1", "B2", "C3"}};
    AnnotatedDoc()
    {
        doc.SetDisplayFromSettings(DisplaySwitches{}, 10);
        doc.SetInsertEnable(1);
        doc.SetDeleteEnable(1);
        std::vector<RowAnnotationsPtr> rows(3);
        rows[1] = std::make_shared<RowAnnotations>(
            RowAnnotationsOf("GS\tAC\tP12345.1\nGR\tSS\tHH.EE-\nGR\tPP\t98.7*-\n", "MR-ILA"));
        doc.SetFileAnnotations(AlignmentAnnotationsOf("GF\tID\tTest\nGC\tSS_cons\tHHHEE.\n"
                                                      "GC\tRF\txxxxx.\n"),
                               std::move(rows));
    }
    std::string Gr(int row, int line) const
    {
        const SeqEntry& e = doc.Entry(row);
        return e.annotations ? ColumnText(e.annotations->residueLines[line], e.sLetters.str())
                             : std::string("none");
    }
    std::string Gc(int line) const { return doc.Annotations().columnLines[line].text; }
};

}  // namespace

TEST(Annotations, ChannelTextReadsBackTheSameLines)
{
    const std::string letters = "MR-ILA";
    const RowAnnotations row = RowAnnotationsOf("GS\tDE\tsome protein\nGR\tSS\tHH.EE-\n", letters);
    ASSERT_EQ(row.residueLines.size(), 1u);
    EXPECT_EQ(row.residueLines[0].perResidue, "HHEE-");
    EXPECT_EQ(ChannelText(row, letters), "GS\tDE\tsome protein\nGR\tSS\tHH.EE-\n");
    const AlignmentAnnotations aln = AlignmentAnnotationsOf("GF\tAC\tPF00001\nGC\tRF\txx.x\n");
    EXPECT_EQ(ChannelText(aln, 6), "GF\tAC\tPF00001\nGC\tRF\txx.x..\n");
    EXPECT_EQ(ChannelText(aln, 2), "GF\tAC\tPF00001\nGC\tRF\txx\n");
    // A character other than the line's gap filler in a gap column stays in its run of gaps.
    RowAnnotations marked = RowAnnotationsOf("GR\tSS\t<<..<>-\n", "MK--V-L");
    EXPECT_EQ(ChannelText(marked, "MK--V-L"), "GR\tSS\t<<..<>-\n");
    FollowResidues(marked, "MK--V-L", "-MK--V--L");
    EXPECT_EQ(ColumnText(marked.residueLines[0], "-MK--V--L"), ".<<..<>.-");
    // Lines without both tabs are no annotation.
    EXPECT_TRUE(AlignmentAnnotationsOf("GF ID x\nGC\tRF\n").empty());
}

TEST(Annotations, RowLinesFollowEditsOfTheirRow)
{
    struct Case {
        const char* what;
        int pos, row;
        std::string keys;     // '-' a gap, '<' Backspace, '>' Delete, a letter inserts it
        const char* letters;  // row 1 after the keys
        const char* ss;       // its SS line in its columns after the keys
    } cases[] = {
        {"gap before the row", 0, 1, "-", "-MR-ILA", ".HH.EE-"},
        {"gap inside", 2, 1, "--", "MR---ILA", "HH...EE-"},
        {"gap removed", 3, 1, "<", "MRILA", "HHEE-"},
        {"residue inserted", 1, 1, "k", "MkR-ILA", "H.H.EE-"},
        {"residue deleted", 0, 1, ">", "R-ILA", "H.EE-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnnotatedDoc a;
        a.doc.SetCursor(c.pos, c.row);
        for (char k : c.keys) {
            if (k == '<')
                a.doc.DeleteLeft();
            else if (k == '>')
                a.doc.DeleteAtCursor();
            else
                a.doc.InsertAtCursor(k, Mods{});
        }
        EXPECT_EQ(a.doc.Entry(1).sLetters.str().substr(0, std::string(c.letters).size()),
                  c.letters);
        const std::string ss = a.Gr(1, 0);
        EXPECT_EQ(ss.substr(0, std::string(c.ss).size()), c.ss);
        // The residues' own characters stay theirs: one per residue, in order.
        EXPECT_EQ(a.Gr(0, 0), "none");
        // Only an edit of every row moves the alignment's columns.
        EXPECT_EQ(a.Gc(0), "HHHEE.");
        while (a.doc.Undo()) {
        }
        EXPECT_EQ(a.Gr(1, 0), "HH.EE-");
        EXPECT_EQ(a.Gr(1, 1), "98.7*-");
    }
}

TEST(Annotations, ColumnLinesFollowColumnsOfEveryRow)
{
    AnnotatedDoc a;
    for (int r = 0; r < 3; ++r)
        a.doc.SetMarked(r, true);
    ASSERT_EQ(a.doc.SetGroupMode(true), 1);
    a.doc.SetCursor(2, 0);
    ASSERT_EQ(a.doc.InsertAtCursor('-', Mods{}), 1);
    EXPECT_EQ(Letters(a.doc), (std::vector<std::string>{"MK-V-LA", "MR--ILA", "MK-VIL-"}));
    EXPECT_EQ(a.Gc(0), "HH.HEE.");
    EXPECT_EQ(a.Gc(1), "xx.xxx.");
    EXPECT_EQ(a.Gr(1, 0), "HH..EE-");
    a.doc.DeleteLeft();
    a.doc.DeleteLeft();
    EXPECT_EQ(a.Gc(0), "HHEE.");
    a.doc.Undo();
    EXPECT_EQ(a.Gc(0), "HHHEE.");
    a.doc.Undo();
    EXPECT_EQ(a.Gc(0), "HH.HEE.");
    a.doc.Redo();
    a.doc.Redo();
    EXPECT_EQ(a.Gc(0), "HHEE.");
    EXPECT_EQ(a.doc.Annotations().features, (std::vector<AnnotationLine>{{"ID", "Test"}}));
}

TEST(Annotations, RowLinesTravelWithMovesAndDeletions)
{
    AnnotatedDoc a;
    a.doc.SetMouseCell(0, 1);
    ASSERT_EQ(a.doc.MoveSeq(1401), 1);  // row B2 up
    EXPECT_EQ(a.doc.Entry(0).sName.str(), "B2");
    EXPECT_EQ(a.Gr(0, 0), "HH.EE-");
    EXPECT_EQ(a.Gr(1, 0), "none");
    a.doc.SetMarked(1, true);  // A1
    a.doc.DeleteMarked();
    ASSERT_EQ(a.doc.nSeqCount(), 2);
    EXPECT_EQ(a.doc.Entry(0).annotations->features[0].text, "P12345.1");
    a.doc.SetMarked(0, true);
    a.doc.DeleteMarked();
    EXPECT_EQ(a.Gr(0, 0), "none");
    a.doc.Undo();
    EXPECT_EQ(a.Gr(0, 0), "HH.EE-");
    // Setting the file's lines is no change of the document.
    EXPECT_FALSE(AnnotatedDoc().doc.IsModified());
}
