// A canvas that holds a page's rectangles, rows of cells and texts and draws them together: all
// rectangles of one colour in one call, the rows of cells as grids, then the texts of each
// colour in one call, so a printed page of coloured cells costs a few drawing calls per colour
// instead of two per cell.
#pragma once

#include "canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace qv {

// Over a target canvas. Opaque text becomes its background rectangle and the text without
// background; rows of cells of one place, cell size and line pitch become one grid; what was
// held is drawn at Flush, before any call that it cannot hold (lines,
// polygons, clipped text, clipping, a change of font) and when the page ends. The result looks
// as if every call had been made in order as long as no text reaches into a rectangle drawn
// after it: on the letter grid of a page, where cells never overlap, that always holds.
class BatchingCanvas final : public Canvas {
public:
    explicit BatchingCanvas(Canvas& target) : target_(target) {}
    ~BatchingCanvas() override = default;
    BatchingCanvas(const BatchingCanvas&) = delete;
    BatchingCanvas& operator=(const BatchingCanvas&) = delete;

    // Draws what is held onto the target.
    void Flush();

    void SetFont(const FontDesc& font, int cellWidth, int cellHeight) override;
    void SetTextColor(Rgb c) override { text_ = c; }
    void SetBkColor(Rgb c) override { bk_ = c; }
    void SetBkOpaque(bool opaque) override { opaque_ = opaque; }
    Rgb TextColor() const override { return text_; }
    Rgb BkColor() const override { return bk_; }
    bool BkOpaque() const override { return opaque_; }

    void TextOut(int x, int y, std::string_view text) override;
    void ExtTextOutOpaqueClipped(const CanvasRect& rect, int x, int y,
                                 std::string_view text) override;
    void FillRect(const CanvasRect& rect, Rgb colour) override;
    void FillRects(std::span<const CanvasRect> rects, Rgb colour) override;
    void FillCellRow(int x, int y, int cellWidth, int cellHeight,
                     std::span<const Rgb> colours) override;
    void FillPolygon(std::span<const CanvasPoint> points, Rgb colour) override;
    void Line(int x0, int y0, int x1, int y1, Rgb colour) override;
    void FocusRect(const CanvasRect& rect) override;
    void SetClip(const CanvasRect* rect) override;

private:
    struct HeldText {
        int x, y;
        std::string text;
        Rgb colour;
    };
    struct HeldRow {
        int x, y, cellW, cellH;
        std::vector<Rgb> colours;
    };
    // Makes the target's colours and background mode this canvas's own.
    void SyncTarget();
    // Draws the held rows, those of one place and cell size as one grid.
    void FlushRows();

    Canvas& target_;
    bool fontSet_ = false;
    FontDesc font_;
    int cellW_ = 1, cellH_ = 1;
    Rgb text_{0, 0, 0}, bk_{255, 255, 255};
    bool opaque_ = false;
    // The held rectangles by colour, colours in the order they came.
    std::vector<std::pair<Rgb, std::vector<CanvasRect>>> fills_;
    std::vector<HeldRow> rows_;
    std::vector<HeldText> texts_;
};

}  // namespace qv
