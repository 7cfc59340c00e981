// A canvas that moves everything drawn on another canvas by a fixed offset, so a picture made
// of several parts (the blocks of a wrapped figure) draws each part as if at the origin.
#pragma once

#include "canvas.h"

#include <vector>

namespace qv {

// Holds nothing but the target and the offset: font, colours and background mode live in the
// target, so settings made here stay there afterwards, and the target must outlive this object.
// The batch calls are not overridden; their base versions end in FillRect or TextOut here, which
// add the offset exactly once.
class OffsetCanvas final : public Canvas {
public:
    OffsetCanvas(Canvas& target, int dx, int dy) : t_(target), dx_(dx), dy_(dy) {}

    void SetFont(const FontDesc& f, int w, int h) override { t_.SetFont(f, w, h); }
    void SetTextColor(Rgb c) override { t_.SetTextColor(c); }
    void SetBkColor(Rgb c) override { t_.SetBkColor(c); }
    void SetBkOpaque(bool o) override { t_.SetBkOpaque(o); }
    Rgb TextColor() const override { return t_.TextColor(); }
    Rgb BkColor() const override { return t_.BkColor(); }
    bool BkOpaque() const override { return t_.BkOpaque(); }

    void TextOut(int x, int y, std::string_view text) override
    {
        t_.TextOut(x + dx_, y + dy_, text);
    }
    void ExtTextOutOpaqueClipped(const CanvasRect& r, int x, int y, std::string_view text) override
    {
        t_.ExtTextOutOpaqueClipped(Moved(r), x + dx_, y + dy_, text);
    }
    void FillRect(const CanvasRect& r, Rgb c) override { t_.FillRect(Moved(r), c); }
    void FillPolygon(std::span<const CanvasPoint> points, Rgb c) override
    {
        // The caller's points are read-only, so a copy is moved.
        std::vector<CanvasPoint> moved(points.begin(), points.end());
        for (CanvasPoint& p : moved) {
            p.x += dx_;
            p.y += dy_;
        }
        t_.FillPolygon(moved, c);
    }
    void Line(int x0, int y0, int x1, int y1, Rgb c) override
    {
        t_.Line(x0 + dx_, y0 + dy_, x1 + dx_, y1 + dy_, c);
    }
    void FocusRect(const CanvasRect& r) override { t_.FocusRect(Moved(r)); }
    void SetClip(const CanvasRect* r) override
    {
        // Null means no limit, so it is passed on as null; there is no rectangle to move.
        if (!r) {
            t_.SetClip(nullptr);
            return;
        }
        // This rectangle lives only until the return, so the target has to read it during the
        // call.
        const CanvasRect moved = Moved(*r);
        t_.SetClip(&moved);
    }

private:
    // Moves both corners, so the size stays: {0, 0, 8, 16} with offset (100, 20) becomes {100, 20,
    // 108, 36}.
    CanvasRect Moved(const CanvasRect& r) const
    {
        return {r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_};
    }
    Canvas& t_;
    int dx_, dy_;
};

}  // namespace qv
