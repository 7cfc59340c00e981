// The batching canvas: rectangles held by colour, rows of cells and texts held in order, drawn
// at Flush.
#include "batching_canvas.h"

#include <algorithm>
#include <numeric>

namespace qv {

void BatchingCanvas::Flush()
{
    if (fills_.empty() && rows_.empty() && texts_.empty())
        return;
    for (const auto& [colour, rects] : fills_)
        target_.FillRects(rects, colour);
    fills_.clear();
    FlushRows();
    // The texts of each colour together, colours in the order they first came.
    std::vector<bool> done(texts_.size(), false);
    std::vector<CanvasText> same;
    for (size_t i = 0; i < texts_.size(); ++i) {
        if (done[i])
            continue;
        same.clear();
        for (size_t j = i; j < texts_.size(); ++j)
            if (!done[j] && texts_[j].colour == texts_[i].colour) {
                same.push_back({texts_[j].x, texts_[j].y, texts_[j].text});
                done[j] = true;
            }
        target_.TextsInColour(same, texts_[i].colour);
    }
    texts_.clear();
    SyncTarget();
}

void BatchingCanvas::FlushRows()
{
    if (rows_.empty())
        return;
    std::vector<bool> done(rows_.size(), false);
    std::vector<const HeldRow*> group;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (done[i])
            continue;
        const HeldRow& first = rows_[i];
        group.clear();
        for (size_t j = i; j < rows_.size(); ++j)
            if (!done[j] && rows_[j].x == first.x && rows_[j].cellW == first.cellW &&
                rows_[j].cellH == first.cellH) {
                group.push_back(&rows_[j]);
                done[j] = true;
            }
        std::stable_sort(group.begin(), group.end(),
                         [](const HeldRow* l, const HeldRow* r) { return l->y < r->y; });
        // The line pitch: the largest step that every row's top is a whole number of.
        int pitch = 0;
        size_t columns = 0;
        for (const HeldRow* r : group) {
            pitch = std::gcd(pitch, r->y - group.front()->y);
            columns = std::max(columns, r->colours.size());
        }
        if (pitch == 0)
            pitch = first.cellH;
        const long long rows = (group.back()->y - group.front()->y) / pitch + 1;
        // Rows that overlap, or a grid far emptier than its rows, go one by one.
        if (pitch < first.cellH || rows > 4 * (long long)group.size() + 16) {
            for (const HeldRow* r : group)
                target_.FillCellRow(r->x, r->y, r->cellW, r->cellH, r->colours);
            continue;
        }
        CellGrid grid;
        grid.left = first.x;
        grid.top = group.front()->y;
        grid.cellWidth = first.cellW;
        grid.cellHeight = first.cellH;
        grid.pitch = pitch;
        grid.columns = int(columns);
        grid.rows = int(rows);
        grid.colours.assign(size_t(rows) * columns, Rgb{255, 255, 255});
        grid.lengths.assign(size_t(rows), 0);
        for (const HeldRow* r : group) {
            const size_t at = size_t((r->y - grid.top) / pitch);
            // Two rows at one place: the later one is drawn over the earlier.
            std::copy(r->colours.begin(), r->colours.end(),
                      grid.colours.begin() + long(at * columns));
            grid.lengths[at] = std::max(grid.lengths[at], int(r->colours.size()));
        }
        target_.FillCellGrid(grid);
    }
    rows_.clear();
}

void BatchingCanvas::FillCellRow(int x, int y, int cellWidth, int cellHeight,
                                 std::span<const Rgb> colours)
{
    if (colours.empty())
        return;
    rows_.push_back({x, y, std::max(1, cellWidth), std::max(1, cellHeight),
                     std::vector<Rgb>(colours.begin(), colours.end())});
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
