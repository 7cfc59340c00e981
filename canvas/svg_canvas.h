// A canvas that writes SVG as it draws: rectangles, polygons and lines as elements, text as
// <text> elements whose characters each stand at their own cell of the grid, streamed to an
// output so that a figure of any size is never held in memory.
#pragma once

#include "canvas.h"

#include <functional>
#include <ostream>
#include <string>

namespace qv {

class SvgCanvas final : public Canvas {
public:
    // The ascent in pixels of a font (top of a cell to its baseline), which only the caller's
    // font machinery knows.
    using AscentOf = std::function<int(const FontDesc&)>;

    // Writes the SVG header for a width x height picture (pixels) on a white background.
    SvgCanvas(std::ostream& out, int width, int height, AscentOf ascentOf);
    SvgCanvas(const SvgCanvas&) = delete;
    SvgCanvas& operator=(const SvgCanvas&) = delete;

    // Closes an open clip group and the document. Nothing may be drawn afterwards.
    void Finish();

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
    void FillPolygon(std::span<const CanvasPoint> points, Rgb colour) override;
    void Line(int x0, int y0, int x1, int y1, Rgb colour) override;
    // An outline by inversion belongs to interactive feedback; a figure has none.
    void FocusRect(const CanvasRect&) override {}
    void SetClip(const CanvasRect* rect) override;

    // The font-family list written for a face: the face, then the generic monospace family.
    static std::string FontFamily(const std::string& face);

private:
    void Text(int x, int y, std::string_view text);
    void OpenFontGroup();
    void CloseFontGroup();

    std::ostream& out_;
    AscentOf ascentOf_;
    FontDesc font_;
    int cellW_ = 8, cellH_ = 16, ascent_ = 12;
    bool fontGroupOpen_ = false;
    bool clipOpen_ = false;
    int clipCount_ = 0;
    Rgb text_{0, 0, 0}, bk_{255, 255, 255};
    bool opaque_ = true;
    bool finished_ = false;
};

}  // namespace qv
