// The batching canvas draws the same picture as the calls made one by one on a QtCanvas: cells
// of coloured letters, plain lines, rectangles, a line and clipped text between them, a change
// of font. Both pictures are painted into images and compared pixel by pixel.
#include "batching_canvas.h"
#include "qt_canvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

QGuiApplication& App()
{
    static int argc = 1;
    static char name[] = "batching_canvas_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

// Cells wider than the glyphs, so that no letter reaches into its neighbour.
constexpr int kCellW = 14, kCellH = 18;
const FontDesc kFont{"DejaVu Sans Mono", 14};
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGrey{128, 128, 128},
    kGreen{0, 255, 0}, kBlue{0, 0, 255};

using Scene = std::function<void(Canvas&)>;

// scale 1: a screen-like image, whose canvas copies glyph cells; 2: a scaled page, drawn as a
// printer's is (glyph runs, the cell grids as images).
QImage Picture(const Scene& scene, bool batched, int scale = 1)
{
    QImage img(400 * scale, 200 * scale, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(scale, scale);
    QtCanvas direct(p);
    if (batched) {
        BatchingCanvas batch(direct);
        scene(batch);
        batch.Flush();
    } else {
        scene(direct);
    }
    p.end();
    return img;
}

// A row of letters drawn cell by cell, opaque, each in the colours of its class.
void CellRow(Canvas& c, int y, const std::string& letters, int cellW = kCellW)
{
    const std::vector<std::pair<Rgb, Rgb>> classes = {
        {kRed, kGrey}, {kBlack, kGreen}, {kBlack, kWhite}, {kWhite, kBlue}};
    c.SetBkOpaque(true);
    for (size_t i = 0; i < letters.size(); ++i) {
        const auto& [fore, back] = classes[(letters[i] * 7u) % classes.size()];
        c.SetTextColor(fore);
        c.SetBkColor(back);
        c.TextOut(10 + int(i) * cellW, y, std::string_view(&letters[i], 1));
    }
}

// Lines of cells as a print draws them: the backgrounds of a row, then its letters by colour.
void PrintedRow(Canvas& c, int y, const std::string& letters)
{
    const std::vector<std::pair<Rgb, Rgb>> classes = {
        {kRed, kGrey}, {kBlack, kGreen}, {kBlack, kWhite}, {kWhite, kBlue}};
    std::vector<Rgb> backs;
    for (char l : letters)
        backs.push_back(classes[(l * 7u) % classes.size()].second);
    c.FillCellRow(10, y, kCellW, kCellH, backs);
    c.SetBkOpaque(false);
    for (size_t i = 0; i < letters.size(); ++i) {
        c.SetTextColor(classes[(letters[i] * 7u) % classes.size()].first);
        c.TextOut(10 + int(i) * kCellW, y, std::string_view(&letters[i], 1));
    }
    c.SetBkOpaque(true);
}

struct SceneCase {
    const char* what;
    Scene scene;
    int scale = 1;
};

TEST(BatchingCanvas, DrawsWhatTheCallsDrawOneByOne)
{
    App();
    const std::string row1 = "MKVLAAGWWWRRRLLLPPGG-AC", row2 = "MKILA--GWYRRHLLIPPG--CC";
    const std::vector<SceneCase> cases = {
        {"coloured cells, two rows",
         [&](Canvas& c) {
             c.SetFont(kFont, kCellW, kCellH);
             CellRow(c, 10, row1);
             c.SetFont(kFont, kCellW, kCellH);  // set again for the next line, as a print does
             CellRow(c, 30, row2);
         }},
        {"plain opaque lines and transparent text over rectangles",
         [&](Canvas& c) {
             c.SetFont(kFont, kCellW, kCellH);
             c.SetTextColor(kBlack);
             c.SetBkColor(kWhite);
             c.SetBkOpaque(true);
             c.TextOut(10, 10, "alpha");
             c.TextOut(10 + 5 * kCellW, 10, row1);
             c.FillRect({10, 40, 10 + 3 * kCellW, 40 + kCellH}, kGrey);
             c.FillRect({10 + 3 * kCellW, 40, 10 + 6 * kCellW, 40 + kCellH}, kGrey);
             const CanvasRect more[] = {{10 + 6 * kCellW, 40, 10 + 8 * kCellW, 40 + kCellH},
                                        {10 + 10 * kCellW, 40, 10 + 12 * kCellW, 40 + kCellH}};
             c.FillRects(more, kGreen);
             c.SetBkOpaque(false);
             c.SetTextColor(kRed);
             c.TextOut(10, 40, "MKVL");
             c.TextOut(10 + 4 * kCellW, 40, "AAGW");
             c.SetTextColor(kBlue);
             c.TextOut(10 + 8 * kCellW, 40, "RRLL");
         }},
        {"a line, a polygon and clipped text drawn over held cells",
         [&](Canvas& c) {
             c.SetFont(kFont, kCellW, kCellH);
             CellRow(c, 10, row1);
             c.Line(10, 18, 300, 18, kBlack);
             const CanvasPoint triangle[] = {{20, 5}, {60, 5}, {40, 40}};
             c.FillPolygon(triangle, kBlue);
             CellRow(c, 50, row2);
             c.SetTextColor(kBlack);
             c.SetBkColor(kGreen);
             c.ExtTextOutOpaqueClipped({30, 50, 80, 60}, 30, 50, "WWWWWW");
             CellRow(c, 70, row1);
             const CanvasRect clip{0, 0, 120, 200};
             c.SetClip(&clip);
             CellRow(c, 90, row2);
             c.SetClip(nullptr);
             c.FocusRect({5, 5, 100, 30});
         }},
        {"printed rows of cells, a text line between, rows of two lengths, on a scaled page",
         [&](Canvas& c) {
             c.SetFont(kFont, kCellW, kCellH);
             PrintedRow(c, 10, row1);
             PrintedRow(c, 30, row2);
             c.SetTextColor(kBlack);
             c.SetBkColor(kWhite);
             c.TextOut(10, 50, ". . . . 10");
             PrintedRow(c, 70, row2.substr(0, 9));
             PrintedRow(c, 90, row1);
         },
         2},
        {"rows of cells that overlap, the later on top, and rows at two places",
         [&](Canvas& c) {
             c.SetFont(kFont, kCellW, kCellH);
             c.FillCellRow(10, 10, kCellW, kCellH, std::vector<Rgb>{kRed, kBlue, kRed, kGrey});
             c.FillCellRow(10, 20, kCellW, kCellH, std::vector<Rgb>{kGreen, kGreen, kBlue});
             PrintedRow(c, 50, row1);
             c.FillCellRow(200, 100, kCellW, kCellH, std::vector<Rgb>{kRed, kBlue, kRed});
         },
         2},
        {"a change of font between rows",
         [&](Canvas& c) {
             c.SetFont(kFont, kCellW, kCellH);
             CellRow(c, 10, row1);
             // Bold letters are wider: their cells too.
             c.SetFont({"DejaVu Sans Mono", 14, true, false}, kCellW + 4, kCellH);
             CellRow(c, 30, row1, kCellW + 4);
             c.SetFont(kFont, kCellW + 2, kCellH);
             CellRow(c, 50, row2, kCellW + 2);
         }},
    };
    for (const SceneCase& sc : cases) {
        SCOPED_TRACE(sc.what);
        const QImage direct = Picture(sc.scene, false, sc.scale),
                     batched = Picture(sc.scene, true, sc.scale);
        int differ = 0;
        for (int y = 0; y < direct.height(); ++y)
            for (int x = 0; x < direct.width(); ++x)
                differ += direct.pixel(x, y) != batched.pixel(x, y);
        EXPECT_EQ(differ, 0);
        // The scene drew something.
        QImage blank(direct.size(), direct.format());
        blank.fill(Qt::white);
        EXPECT_NE(direct, blank);
    }
}

// What the canvas reports is what was set, before and after a Flush.
TEST(BatchingCanvas, KeepsTheStateThatWasSet)
{
    App();
    QImage img(50, 50, QImage::Format_RGB32);
    QPainter p(&img);
    QtCanvas direct(p);
    BatchingCanvas batch(direct);
    batch.SetTextColor(kRed);
    batch.SetBkColor(kGrey);
    batch.SetBkOpaque(true);
    batch.SetFont(kFont, kCellW, kCellH);
    batch.TextOut(0, 0, "M");
    EXPECT_EQ(batch.TextColor(), kRed);
    EXPECT_EQ(batch.BkColor(), kGrey);
    EXPECT_TRUE(batch.BkOpaque());
    batch.Flush();
    EXPECT_EQ(direct.TextColor(), kRed);
    EXPECT_EQ(direct.BkColor(), kGrey);
    EXPECT_TRUE(direct.BkOpaque());
}

}  // namespace
}  // namespace qv
