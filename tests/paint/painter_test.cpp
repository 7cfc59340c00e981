// The painter drawn into real images through the QPainter canvas: colours, selection, marks,
// consensus underline, differences view, names and the empty document.
#include "alignment_doc.h"
#include "colour_tables.h"
#include "painter.h"
#include "qt_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Paints small alignments into white images through PaintWindow and then reads single pixels or
// counts dark ones to check what was drawn. The fixture owns one PaintView that the tests share
// with the painter: SetUp gives it font metrics and a window size, Layout derives the visible
// range from a document, and Paint renders it. A test therefore calls Layout after building its
// document and changes scroll position or update area only afterwards. Nothing is compared with
// stored pictures; expectations come from the colour tables, the view's own metrics or a second
// painting with one switch changed.
void EnsureApp()
{
    static int argc = 1;
    static char name[] = "paint_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app =
        QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

class PainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before MeasureFont, since Qt needs a running QGuiApplication for font work.
        EnsureApp();
        // The colour tables are global, so entries loaded from a settings file by another test
        // would otherwise carry over into the expected colours here.
        ResetColourTables();
        view.font = FontDesc{"DejaVu Sans Mono", 14, false, false};
        const CellMetrics m = MeasureFont(view.font);
        view.nCharWidth = m.charWidth;
        view.nLineHeight = m.lineHeight;
        view.nNameWidth = 60;
        view.clientWidth = 320;
        // Room for the ruler line and five rows, more than any document here has.
        view.clientHeight = 6 * view.nLineHeight;
        view.rcPaint = {0, 0, view.clientWidth, view.clientHeight};
        view.sys.highlight = {0, 0, 128};
        view.sys.highlightText = {255, 255, 255};
    }
    // Needs the character width from SetUp, and resets the scroll position to the origin, so a
    // test that scrolls must do so after this call.
    void Layout(const AlignmentDoc& doc)
    {
        view.nFirstPos = 0;
        // With a cell 8 pixels wide, (320 - 60 - 5) / 8 gives 31 columns, which a four-letter
        // alignment cuts to 4. This is a count, one past the last column, whereas nLastSeq below
        // is the index of the last row itself.
        view.nLastPos =
            std::min(doc.nMaxLength(), (view.clientWidth - view.nNameWidth - 5) / view.nCharWidth);
        view.nFirstSeq = 0;
        view.nLastSeq = doc.nSeqCount() - 1;
    }
    QImage Paint(const AlignmentDoc& doc, PaintMode mode, int w = 0, int h = 0)
    {
        QImage img(w ? w : view.clientWidth, h ? h : view.clientHeight, QImage::Format_RGB32);
        // Pixels that the painter leaves alone stay white, which is how the tests recognise
        // unpainted areas.
        img.fill(Qt::white);
        QPainter p(&img);
        QtCanvas canvas(p);
        PaintWindow(doc, view, canvas, mode);
        return img;
    }
    // A pixel near the top-left corner of a cell: background, never glyph.
    QColor CellBack(const QImage& img, int pos, int row) const
    {
        // The position counts visible columns, not alignment positions, so in a scrolled view 0 is
        // the column at nFirstPos. The row is moved down by one because the ruler takes the first
        // line.
        return img.pixelColor(view.LetterX() + pos * view.nCharWidth + 1,
                              (row + 1) * view.nLineHeight + 1);
    }
    // Counts pixels whose qGray is under 60. Black text counts, and so does the selection blue (0,
    // 0, 128) with a grey value of 20, while pure green (127) and pure red (87) do not.
    int DarkPixels(const QImage& img, QRect r) const
    {
        int n = 0;
        // QRect's bottom and right are inclusive, so <= covers exactly the height and width given.
        // The rectangle has to lie inside the image.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 60)
                    ++n;
        return n;
    }
    PaintView view;
};

QColor Q(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

// The third row is shorter than the others, to test cells past a row's end, and the second name is
// too long for the 60-pixel name column.
AlignmentDoc MakeDoc()
{
    return AlignmentDoc(std::vector<std::string>{"ACDA", "ACWA", "AC"},
                        std::vector<std::string>{"first", "second_and_long_name", "third"});
}

TEST_F(PainterTest, LetterCellsTakeTheirSchemeColours)
{
    AlignmentDoc doc = MakeDoc();
    doc.SetColouring(1);
    for (int i = 0; i < 20; ++i)
        doc.SetLetterColour(i, i % 10);  // A 0, C 1, D 2, W 8
    Layout(doc);
    struct Case {
        PaintMode mode;
        int pos, row;
        QColor expected;
    };
    const Case cases[] = {
        {PaintMode::Screen, 0, 0, Q(aBackColour[0])},
        {PaintMode::Screen, 1, 0, Q(aBackColour[1])},
        {PaintMode::Screen, 2, 1, Q(aBackColour[8])},
        {PaintMode::Screen, 3, 1, Q(aBackColour[0])},  // last cell of a run
        {PaintMode::Screen, 3, 2, QColor(Qt::white)},  // beyond the row's end
        {PaintMode::WholeBitmap, 3, 0, Q(aBackColour[0])},
        {PaintMode::WholeBitmap, 2, 1, Q(aBackColour[8])},
        {PaintMode::Visible, 1, 2, Q(aBackColour[1])},
    };
    for (const auto& c : cases) {
        const QImage img = Paint(doc, c.mode);
        EXPECT_EQ(CellBack(img, c.pos, c.row), c.expected)
            << "mode " << int(c.mode) << " cell " << c.pos << "," << c.row;
    }
}

TEST_F(PainterTest, SelectionIsHighlightedOnScreenOnly)
{
    AlignmentDoc doc = MakeDoc();
    doc.SetColouring(1);
    Layout(doc);
    // The corners arrive in reverse order and are expected to cover positions 1 and 2 of rows 1
    // and 2: the higher position is excluded, but the last row is included.
    doc.SetSelection(3, 2, 1, 1);  // dragged upward and to the left
    const QImage screen = Paint(doc, PaintMode::Screen);
    EXPECT_EQ(CellBack(screen, 1, 1), Q(view.sys.highlight));
    EXPECT_EQ(CellBack(screen, 2, 1), Q(view.sys.highlight));
    EXPECT_EQ(CellBack(screen, 1, 2), Q(view.sys.highlight));
    EXPECT_NE(CellBack(screen, 3, 1), Q(view.sys.highlight));  // end position excluded
    EXPECT_NE(CellBack(screen, 0, 1), Q(view.sys.highlight));
    EXPECT_EQ(CellBack(screen, 2, 2), QColor(Qt::white));  // beyond the short row
    const QImage whole = Paint(doc, PaintMode::WholeBitmap);
    EXPECT_NE(CellBack(whole, 1, 1), Q(view.sys.highlight));
}

TEST_F(PainterTest, ScrolledSelectionKeepsLettersInTheirColumns)
{
    AlignmentDoc doc(std::vector<std::string>{"ACDEFGHIKLMNPQ"}, std::vector<std::string>{"r"});
    Layout(doc);
    // Set after Layout, which would put it back to 0. The selection covers positions 2 to 5, so
    // only 4 and 5 are still in view, as visible cells 0 and 1, and visible cell 2 is the excluded
    // end.
    view.nFirstPos = 4;
    doc.SetSelection(2, 0, 6, 0);
    const QImage img = Paint(doc, PaintMode::Screen);
    // Positions 4 and 5 are the first two visible cells.
    EXPECT_EQ(CellBack(img, 0, 0), Q(view.sys.highlight));
    EXPECT_EQ(CellBack(img, 1, 0), Q(view.sys.highlight));
    EXPECT_NE(CellBack(img, 2, 0), Q(view.sys.highlight));
}

TEST_F(PainterTest, MarkedRowsShowTheTriangleInEveryMode)
{
    AlignmentDoc doc = MakeDoc();
    doc.SetMarked(1, true);
    Layout(doc);
    for (PaintMode mode : {PaintMode::Screen, PaintMode::Visible, PaintMode::WholeBitmap}) {
        const QImage img = Paint(doc, mode);
        // Row 1 is the third line of the picture, after the ruler and row 0, so its middle lies
        // two and a half line heights down.
        const int mid1 = 2 * view.nLineHeight + view.nLineHeight / 2;
        const int mid0 = view.nLineHeight + view.nLineHeight / 2;
        // The mark uses the highlight colour even in the whole-bitmap picture, where a selection
        // is not highlighted.
        EXPECT_EQ(img.pixelColor(2, mid1), Q(view.sys.highlight)) << int(mode);
        EXPECT_EQ(img.pixelColor(2, mid0), QColor(Qt::white)) << int(mode);
    }
}

TEST_F(PainterTest, IdenticalColumnGetsTheUnderline)
{
    AlignmentDoc doc(std::vector<std::string>{"AAAW", "AWAA"}, std::vector<std::string>{"a", "b"});
    doc.SetShowConsensus(1);
    // The two pictures differ only in the consensus switch, so extra dark pixels in a ruler cell
    // can come only from the underline.
    Layout(doc);
    const QImage with = Paint(doc, PaintMode::Screen);
    doc.SetShowConsensus(0);
    const QImage without = Paint(doc, PaintMode::Screen);
    const auto rulerCell = [&](int pos) {
        return QRect(view.LetterX() + pos * view.nCharWidth, 0, view.nCharWidth, view.nLineHeight);
    };
    // Columns 0 and 2 are identical (odd positions 1 and 3 carry no ruler dot), column 1 not.
    EXPECT_GT(DarkPixels(with, rulerCell(0)), DarkPixels(without, rulerCell(0)));
    EXPECT_GT(DarkPixels(with, rulerCell(2)), DarkPixels(without, rulerCell(2)));
    EXPECT_EQ(DarkPixels(with, rulerCell(1)), DarkPixels(without, rulerCell(1)));
    // Painting leaves the ruler text in the shared view. Column 1 has a dot in both pictures, so
    // its equal counts above still hold.
    EXPECT_EQ(view.sRuler.substr(0, 4), " . .");
}

TEST_F(PainterTest, EmptyDocumentShowsOnlyTheNoDataText)
{
    AlignmentDoc doc;
    // Layout is not called, so the view keeps its initial row and column range.
    const QImage img = Paint(doc, PaintMode::Screen);
    EXPECT_GT(DarkPixels(img, QRect(10, 10, 150, view.nLineHeight)), 20);
    // The strips above and below the text span the full width, so a black divider line crossing
    // them would fail the test too.
    EXPECT_EQ(DarkPixels(img, QRect(0, 0, img.width(), 9)), 0);
    EXPECT_EQ(DarkPixels(img, QRect(0, 10 + view.nLineHeight + 2, img.width(), 20)), 0);
}

TEST_F(PainterTest, NamesAreCutToTheColumnAndDividerIsDrawn)
{
    AlignmentDoc doc = MakeDoc();
    Layout(doc);
    const QImage img = Paint(doc, PaintMode::Screen);
    // The long name is cut to whole cells left of the divider; the divider lines are black.
    const int fit = (view.nNameWidth - 11) / view.nCharWidth;
    // Names start 11 pixels from the left. With cells 8 pixels wide, 49 / 8 gives 6 whole letters
    // and an end at 59, leaving one column to check before the divider at 60. Cells of 7 pixels
    // would end exactly at 60 and leave nothing to check, which the assertion below catches.
    const int end = 11 + fit * view.nCharWidth;
    ASSERT_LT(end, view.nNameWidth);
    EXPECT_EQ(
        DarkPixels(img, QRect(end, 2 * view.nLineHeight, view.nNameWidth - end, view.nLineHeight)),
        0);
    EXPECT_GT(DarkPixels(img, QRect(11, 2 * view.nLineHeight, end - 11, view.nLineHeight)), 20);
    EXPECT_EQ(img.pixelColor(view.nNameWidth, 5), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(view.nNameWidth + 3, 5), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(view.nNameWidth + 1, 5), QColor(Qt::white));
}

TEST_F(PainterTest, OnlyTheUpdateAreaIsRepainted)
{
    AlignmentDoc doc = MakeDoc();
    doc.SetColouring(1);
    Layout(doc);
    // An update area covering only row 1: rows 0 and 2 and the ruler stay untouched.
    view.rcPaint = {0, 2 * view.nLineHeight, view.clientWidth, 3 * view.nLineHeight};
    // Rows 0 and 2 also begin with a coloured A, so white in their first cells shows that they
    // were not painted.
    const QImage img = Paint(doc, PaintMode::Screen);
    EXPECT_EQ(CellBack(img, 0, 0), QColor(Qt::white));
    EXPECT_EQ(CellBack(img, 0, 2), QColor(Qt::white));
    EXPECT_EQ(CellBack(img, 0, 1), Q(aBackColour[doc.aLetterColour()[0]]));
}

TEST_F(PainterTest, DifferencesViewColoursDotsLikeTheFirstRow)
{
    // The second row differs from the first in case at position 0 and in letter at position 2, and
    // both rows have a gap at position 3.
    AlignmentDoc doc(std::vector<std::string>{"ACD-", "aCW-"}, std::vector<std::string>{"a", "b"});
    doc.SetColouring(1);
    doc.SetViewDiff(1);
    for (int i = 0; i < 20; ++i)
        doc.SetLetterColour(i, i % 10);
    Layout(doc);
    const QImage diff = Paint(doc, PaintMode::Screen);
    doc.SetViewDiff(0);
    const QImage plain = Paint(doc, PaintMode::Screen);
    const auto cell = [&](int pos, int row) {
        return QRect(view.LetterX() + pos * view.nCharWidth, (row + 1) * view.nLineHeight,
                     view.nCharWidth, view.nLineHeight);
    };
    // "a" under "A" becomes a dot (fewer dark pixels) in A's colour; W stays a letter.
    EXPECT_LT(DarkPixels(diff, cell(0, 1)), DarkPixels(plain, cell(0, 1)));
    // The dot takes colour number 0, that of the A above it, as the lower-case letter would.
    EXPECT_EQ(CellBack(diff, 0, 1), Q(aBackColour[0]));
    EXPECT_EQ(DarkPixels(diff, cell(2, 1)), DarkPixels(plain, cell(2, 1)));
    // Gaps are never replaced, and the first row shows its letters.
    EXPECT_EQ(DarkPixels(diff, cell(3, 1)), DarkPixels(plain, cell(3, 1)));
    EXPECT_EQ(DarkPixels(diff, cell(0, 0)), DarkPixels(plain, cell(0, 0)));
}

}  // namespace
}  // namespace qv
