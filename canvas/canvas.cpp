// The canvas's drawing of cell rows, cell grids and texts of one colour from its simpler calls.
#include "canvas.h"

#include <algorithm>
#include <utility>

namespace qv {

void Canvas::FillCellRow(int x, int y, int cellWidth, int cellHeight, std::span<const Rgb> colours)
{
    // The runs of each colour, colours in the order they first come.
    std::vector<std::pair<Rgb, std::vector<CanvasRect>>> byColour;
    for (size_t from = 0; from < colours.size();) {
        const Rgb colour = colours[from];
        size_t to = from + 1;
        while (to < colours.size() && colours[to] == colour)
            ++to;
        // A linear search keeps the colours in first-come order.
        auto it = std::find_if(byColour.begin(), byColour.end(),
                               [&](const auto& e) { return e.first == colour; });
        if (it == byColour.end())
            it = byColour.insert(byColour.end(), {colour, {}});
        it->second.push_back(
            {x + int(from) * cellWidth, y, x + int(to) * cellWidth, y + cellHeight});
        from = to;
    }
    for (const auto& [colour, rects] : byColour)
        FillRects(rects, colour);
}

void Canvas::FillCellGrid(const CellGrid& grid)
{
    for (int r = 0; r < grid.rows; ++r) {
        // Rows beyond the end of lengths count as empty.
        const int n = r < int(grid.lengths.size()) ? grid.lengths[size_t(r)] : 0;
        if (n <= 0)
            continue;
        // Rows lie columns entries apart however short they are: with 10 columns, row 2 starts at
        // colours[20]. The colours must reach at + n, since subspan doesn't check.
        const size_t at = size_t(r) * size_t(grid.columns);
        FillCellRow(grid.left, grid.top + r * grid.pitch, grid.cellWidth, grid.cellHeight,
                    std::span<const Rgb>(grid.colours).subspan(at, size_t(n)));
    }
}

void Canvas::TextsInColour(std::span<const CanvasText> texts, Rgb colour)
{
    // The background colour needs no saving, as it isn't changed here.
    const Rgb oldColour = TextColor();
    const bool oldOpaque = BkOpaque();
    SetTextColor(colour);
    SetBkOpaque(false);
    for (const CanvasText& t : texts)
        TextOut(t.x, t.y, t.text);
    SetTextColor(oldColour);
    SetBkOpaque(oldOpaque);
}

}  // namespace qv
