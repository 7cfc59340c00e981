// The caret and the mark triangle as they stand in the window's backing store, at the device
// pixel ratio the process runs with: CTest runs these cases at scale factors 1, 1.5 and 2
// (QT_SCALE_FACTOR). The caret keeps a solid dark core with light edges on every cell colour,
// at its cell; the triangle is whole from the window's left edge, also when scrolled.
#include "test_frame.h"

#include "colour_tables.h"
#include "command_ids.h"

#include <QApplication>
#include <QScrollBar>

#include <cmath>
#include <cstdlib>
#include <string>

namespace qv {
namespace {

class ScaleTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Open({"A"});
        ratio = win->devicePixelRatioF();
        // The factor CTest asked for has reached the window.
        if (const char* factor = std::getenv("QT_SCALE_FACTOR")) {
            ASSERT_DOUBLE_EQ(ratio, std::atof(factor));
        }
    }
    // Device pixel rows [first, last] that lie wholly inside logical rows [top, bottom).
    int DeviceTop(int top) const { return int(std::ceil(top * ratio)); }
    int DeviceBottom(int bottom) const { return int(std::floor(bottom * ratio)) - 1; }

    double ratio = 1;
};

// Columns of an image, classed over the device rows [y0, y1].
enum class Column { Dark, Light, Mixed };
Column ClassOf(const QImage& img, int x, int y0, int y1)
{
    bool dark = true, light = true;
    for (int y = y0; y <= y1; ++y) {
        const QRgb p = img.pixel(x, y);
        const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
        const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
        dark = dark && hi <= 64;
        light = light && lo >= 192;
    }
    return dark ? Column::Dark : light ? Column::Light : Column::Mixed;
}

TEST_F(ScaleTest, CaretKeepsADarkCoreAndLightEdgesOnEveryCellColour)
{
    for (const CellPalette& p : CellPalettes()) {
        ASSERT_NO_FATAL_FAILURE(OpenColourCells(p));
        for (int k = 0; k <= 10; ++k) {
            SCOPED_TRACE(std::string(p.what) + " cell " + std::to_string(k) + " at ratio " +
                         std::to_string(ratio));
            Key(Qt::Key_Home);
            for (int i = 0; i < k; ++i)
                Key(Qt::Key_Right);
            Key(Qt::Key_Down);
            ASSERT_EQ(win->Doc().nCurPos(), k);
            ASSERT_EQ(win->Doc().nCurSeq(), 1);
            ASSERT_TRUE(win->CaretShown());
            win->viewport()->repaint();  // the caret shows in its blink's on phase
            const QImage img = OnScreen();
            const QRect caret = win->CaretRect();
            const int y0 = DeviceTop(caret.top()), y1 = DeviceBottom(caret.bottom() + 1);
            // The dark columns from the caret's left edge on (the name divider lies further
            // left, two pixels before the first cell).
            const int from = int(std::floor((caret.left() - 1) * ratio));
            const int to = int(std::ceil((caret.right() + 3) * ratio));
            int darkLeft = -1, darkRight = -1;
            for (int x = from; x <= to; ++x) {
                if (ClassOf(img, x, y0, y1) != Column::Dark)
                    continue;
                if (darkLeft < 0)
                    darkLeft = x;
                darkRight = x;
            }
            ASSERT_GE(darkLeft, 0) << "no solid dark caret column";
            for (int x = darkLeft; x <= darkRight; ++x)
                EXPECT_EQ(ClassOf(img, x, y0, y1), Column::Dark) << "a gap in the core at " << x;
            EXPECT_EQ(ClassOf(img, darkLeft - 1, y0, y1), Column::Light) << "left edge";
            EXPECT_EQ(ClassOf(img, darkRight + 1, y0, y1), Column::Light) << "right edge";
            // The caret stands at the cell's left edge, not somewhere inside the cell.
            const double cellLeft = win->CellOrigin(k, 1).x() * ratio;
            EXPECT_LE(std::abs(darkLeft - cellLeft), ratio) << "caret off its cell";
        }
    }
    ResetColourTables();
}

TEST_F(ScaleTest, MarkTriangleIsWholeAtTheLeftEdge)
{
    const std::vector<std::string> rows(4, std::string(300, 'A'));
    struct Case {
        const char* what;
        int scrollTo;  // first column shown
    };
    for (const Case c : {Case{"unscrolled", 0}, Case{"scrolled", 120}}) {
        SCOPED_TRACE(std::string(c.what) + " at ratio " + std::to_string(ratio));
        Open(rows, {"MYG_PHYCA_with_a_long_name", "HBA_HUMAN", "HBB_HUMAN", "No Name"});
        Key(Qt::Key_Down);
        win->HandleCommand(cmd::MarkSeq);
        ASSERT_TRUE(win->Doc().Entry(1).bMarked);
        win->horizontalScrollBar()->setValue(c.scrollTo);
        QApplication::processEvents();
        ASSERT_EQ(win->View().nFirstPos, c.scrollTo);
        const QImage img = OnScreen();
        const QRgb hi = win->palette().color(QPalette::Highlight).rgb();
        const int lh = win->LineHeight();
        const int top = 2 * lh, bottom = 3 * lh;  // row 1 lies below the ruler and row 0
        const int y0 = DeviceTop(top), y1 = DeviceBottom(bottom);
        // The left edge of the window is the triangle's upright side, top to bottom (the
        // rasteriser leaves out at most a pixel at either end).
        int edge = 0;
        for (int y = y0; y <= y1; ++y)
            edge += img.pixel(0, y) == hi;
        EXPECT_GE(edge, y1 - y0 - 1);
        // The whole shape: its area, its tip ten pixels on at mid height, nothing beside it.
        int area = 0, outside = 0;
        const int tipRow = int((top + bottom) / 2.0 * ratio);
        int tip = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < int(12 * ratio); ++x) {
                if (img.pixel(x, y) != hi)
                    continue;
                if (y >= y0 - 1 && y <= y1 + 1)
                    ++area;
                else
                    ++outside;
                if (y == tipRow)
                    tip = std::max(tip, x);
            }
        const double expected = 10 * ratio * lh * ratio / 2;
        EXPECT_NEAR(area, expected, expected * 0.15);
        EXPECT_EQ(outside, 0);
        EXPECT_NEAR(tip, 10 * ratio, 1 + ratio);
    }
}

}  // namespace
}  // namespace qv
