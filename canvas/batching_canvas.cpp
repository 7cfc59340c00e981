// The batching canvas: rectangles held by colour, texts held in order, drawn at Flush.
#include "batching_canvas.h"

#include <algorithm>

namespace qv {

void BatchingCanvas::Flush()
{
    if (fills_.empty() && texts_.empty())
        return;
    for (const auto& [colour, rects] : fills_)
        target_.FillRects(rects, colour);
    fills_.clear();
    target_.SetBkOpaque(false);
    for (const HeldText& t : texts_) {
        target_.SetTextColor(t.colour);
        target_.TextOut(t.x, t.y, t.text);
    }
    texts_.clear();
    SyncTarget();
}

void BatchingCanvas::SyncTarget()
{
    target_.SetTextColor(text_);
    target_.SetBkColor(bk_);
    target_.SetBkOpaque(opaque_);
}

void BatchingCanvas::SetFont(const FontDesc& font, int cellWidth, int cellHeight)
{
    // The same font again (a print job sets it for every line) keeps what is held.
    if (fontSet_ && font == font_ && cellWidth == cellW_ && cellHeight == cellH_)
        return;
    Flush();
    fontSet_ = true;
    font_ = font;
    cellW_ = std::max(1, cellWidth);
    cellH_ = std::max(1, cellHeight);
    target_.SetFont(font, cellWidth, cellHeight);
}

void BatchingCanvas::TextOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    if (opaque_)
        FillRect({x, y, x + int(text.size()) * cellW_, y + cellH_}, bk_);
    // A text that goes on where the last one ended, in its colour, joins it.
    if (!texts_.empty()) {
        HeldText& last = texts_.back();
        if (last.y == y && last.colour == text_ && last.x + int(last.text.size()) * cellW_ == x) {
            last.text.append(text);
            return;
        }
    }
    texts_.push_back({x, y, std::string(text), text_});
}

void BatchingCanvas::FillRect(const CanvasRect& rect, Rgb colour)
{
    if (rect.IsEmpty())
        return;
    auto it = std::find_if(fills_.begin(), fills_.end(),
                           [&](const auto& e) { return e.first == colour; });
    if (it == fills_.end())
        it = fills_.insert(fills_.end(), {colour, {}});
    // A rectangle that goes on where the colour's last one ended, on its row, joins it.
    if (!it->second.empty()) {
        CanvasRect& last = it->second.back();
        if (last.top == rect.top && last.bottom == rect.bottom && last.right == rect.left) {
            last.right = rect.right;
            return;
        }
    }
    it->second.push_back(rect);
}

void BatchingCanvas::FillRects(std::span<const CanvasRect> rects, Rgb colour)
{
    for (const CanvasRect& r : rects)
        FillRect(r, colour);
}

void BatchingCanvas::ExtTextOutOpaqueClipped(const CanvasRect& rect, int x, int y,
                                             std::string_view text)
{
    Flush();
    SyncTarget();
    target_.ExtTextOutOpaqueClipped(rect, x, y, text);
}

void BatchingCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb colour)
{
    Flush();
    target_.FillPolygon(points, colour);
}

void BatchingCanvas::Line(int x0, int y0, int x1, int y1, Rgb colour)
{
    Flush();
    target_.Line(x0, y0, x1, y1, colour);
}

void BatchingCanvas::FocusRect(const CanvasRect& rect)
{
    Flush();
    target_.FocusRect(rect);
}

void BatchingCanvas::SetClip(const CanvasRect* rect)
{
    Flush();
    target_.SetClip(rect);
}

}  // namespace qv
