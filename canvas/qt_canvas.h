// The canvas on a QPainter: the screen, images and the printer.
#pragma once

#include "canvas.h"

#include <QColor>
#include <QFont>
#include <QRawFont>

class QPainter;

namespace qv {

// The Qt font for a description: fixed pitch preferred, pixel height.
QFont MakeQFont(const FontDesc& font);

// Cell width (average character width) and line height (height plus external leading, or
// more where a printable character reaches below the descent) of a font, as the editor lays
// out its grid.
struct CellMetrics {
    int charWidth = 8;
    int lineHeight = 16;
};
CellMetrics MeasureFont(const FontDesc& font);

inline QColor ToQColor(Rgb c)
{
    return QColor(c.r, c.g, c.b);
}

class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QPainter& painter);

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
    void FillCellGrid(const CellGrid& grid) override;
    void TextsInColour(std::span<const CanvasText> texts, Rgb colour) override;
    void FillCells(int x, int y, int cellWidth, int cellHeight, int columns,
                   std::span<const Rgb> colours) override;
    void FillPolygon(std::span<const CanvasPoint> points, Rgb colour) override;
    void Line(int x0, int y0, int x1, int y1, Rgb colour) override;
    void FocusRect(const CanvasRect& rect) override;
    void SetClip(const CanvasRect* rect) override;

private:
    class GlyphCells;
    void DrawGridText(int x, int y, std::string_view text);
    // Cells drawn from pre-rendered glyph images (screen and images only).
    bool Blit(int x, int y, std::string_view text, bool opaque);

    QPainter& p_;
    QFont font_;
    QRawFont raw_;  // the font's glyphs, placed cell by cell
    bool fontSet_ = false;
    FontDesc desc_;                // the font last set, so setting it again costs nothing
    bool blit_ = false;            // glyph cells may be copied from the cache
    GlyphCells* cells_ = nullptr;  // cache for the current font and cell size
    int cellW_ = 8, cellH_ = 16, ascent_ = 12;
    Rgb text_{0, 0, 0};
    Rgb bk_{255, 255, 255};
    bool opaque_ = true;
};

}  // namespace qv
