// The status line texts, and the parts the window writes through the frame.
#include "status_line.h"
#include "test_frame.h"

#include <QApplication>
#include <QFontMetrics>

namespace qv {
namespace {

// Checks the ten status texts in two ways: straight from StatusLineTexts on documents set up by
// hand, and as the parts an editor window sends to the test frame after keys. Rows and positions
// count from 0 in the document and from 1 in the texts, so a selection end at row 4, position 10
// reads 5:11.
struct StatusCase {
    const char* what;
    std::string row;
    int pos;
    int selStartSeq, selStartPos, selEndSeq, selEndPos;
    QString part0, part9;
};

TEST(StatusLineTexts, PositionResidueAndSelection)
{
    // The number in brackets is one more than the letters before the cursor: at position 1233,
    // after 34 gaps, 1199 letters precede it, giving 1,200. The last block spans rows 0 to 2 but
    // starts and ends at position 3, so it holds no column.
    const StatusCase cases[] = {
        {"thousands separators", std::string(34, '-') + std::string(1300, 'A'), 1233, -1, -1, -1,
         -1, "Pos 1,234(1,200)", ""},
        {"after the last letter", "AB-CD-E", 7, -1, -1, -1, -1, "Pos 8(6)", ""},
        {"selection as stored, anchor first", "ACDEFGHIKLMN", 0, 4, 10, 1, 3, "Pos 1(1)",
         "Sel 5:11 to 2:3"},
        {"empty block shows nothing", "ACDEFG", 2, 0, 3, 2, 3, "Pos 3(3)", ""},
    };
    for (const auto& c : cases) {
        AlignmentDoc doc(std::vector<std::string>(5, c.row), std::vector<std::string>(5, "n"));
        doc.SetCursor(c.pos, doc.nCurSeq());
        // SetSelection takes position before row, the reverse of the fields' order.
        doc.SetSelection(c.selStartPos, c.selStartSeq, c.selEndPos, c.selEndSeq);
        const QStringList t = StatusLineTexts(doc);
        ASSERT_EQ(t.size(), 10) << c.what;
        EXPECT_EQ(t[0], c.part0) << c.what;
        EXPECT_EQ(t[1], "Seq 1") << c.what;
        EXPECT_EQ(t[9], c.part9) << c.what;
    }
}

TEST(StatusLineTexts, SwitchParts)
{
    AlignmentDoc doc(std::vector<std::string>{"AC", "AC"}, std::vector<std::string>{"a", "b"});
    QStringList t = StatusLineTexts(doc);
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(t[k], "") << k;
    doc.SetColouring(1);
    doc.SetDeleteEnable(1);
    doc.SetInsertEnable(1);
    doc.SetOnlyUpper(1);
    doc.SetViewDiff(1);
    doc.SetAddGaps(1);
    doc.SetMarked(1, true);
    doc.SetGroupMode(true);
    t = StatusLineTexts(doc);
    // Part k takes entry k - 2, so Group, switched on last, comes first.
    const char* expected[] = {"Group ", "Color ", "Del ", "Ins ", "Upper ", "Diff ", "Auto "};
    for (int k = 2; k <= 8; ++k)
        EXPECT_EQ(t[k], expected[k - 2]) << k;
}

TEST_F(EditorTest, WindowWritesTenPartsSizedFromTheTemplates)
{
    Open({"AB-CD-E", "ACDEFGHIKL"});
    Key(Qt::Key_End);
    EXPECT_EQ(frame->parts[0], "Pos 8(6)");
    EXPECT_EQ(frame->parts[1], "Seq 1");
    // New windows start with letter insertion and deletion off.
    EXPECT_EQ(frame->parts[4], "");
    EXPECT_EQ(frame->parts[5], "");
    ASSERT_EQ(frame->partEdges.size(), 10u);
    // Each part holds the widest text it can show, with room for its frame.
    const QFontMetrics fm(QApplication::font());
    // Edges add up from the left, so a part's width is its edge less the one before.
    EXPECT_GT(frame->partEdges[0], fm.horizontalAdvance("Pos 32,767(32,767)") + 4);
    EXPECT_GT(frame->partEdges[1] - frame->partEdges[0], fm.horizontalAdvance("Seq 100,000") + 4);
    EXPECT_EQ(frame->partEdges[9], -1);
    Key(Qt::Key_Down);
    EXPECT_EQ(frame->parts[1], "Seq 2");
}

}  // namespace
}  // namespace qv
