// The editor's zoom levels.
#include "zoom_levels.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

struct Ratio {
    int num, den;
};
// The steps from the font's cell down: each shows noticeably more of the alignment.
constexpr Ratio kRatios[] = {{1, 1}, {3, 4},  {1, 2},  {1, 3},  {1, 4}, {1, 6},
                             {1, 8}, {1, 12}, {1, 16}, {1, 24}, {1, 32}};

// Rounds to the nearest pixel, but never below 1, so that no cell or font gets size zero: 9 at 1:2
// is 4.5 and gives 5, 9 at 1:32 gives 1.
int Scaled(int v, Ratio r)
{
    return std::max(1, int(std::lround(double(v) * r.num / r.den)));
}

}  // namespace

std::vector<ZoomLevel> ZoomLevels(const FontDesc& font, int cellWidth, int cellHeight)
{
    const int baseFont = font.height > 0 ? font.height : kDefaultFontHeight;
    std::vector<ZoomLevel> levels;
    for (const Ratio r : kRatios) {
        ZoomLevel z;
        z.cellWidth = Scaled(cellWidth, r);
        z.cellHeight = Scaled(cellHeight, r);
        // Small cells can round to the size before: 1x2 at 3:4 is 1x2 again, and a zoom step to it
        // would change nothing.
        if (!levels.empty() && z.cellWidth == levels.back().cellWidth &&
            z.cellHeight == levels.back().cellHeight)
            continue;
        // The pixel level after the loop stands for this size, so the list has an entry even for a
        // 1x1 font cell.
        if (z.cellWidth == 1 && z.cellHeight == 1)
            break;
        // Level 0 keeps its letters however small its cell. From a 16 pixel cell, 1:2 gives 8 and
        // keeps letters; 1:3 gives 5, and font height 0 asks for colour only.
        const bool readable = z.cellHeight >= kReadableCellHeight || levels.empty();
        z.fontHeight = readable ? Scaled(baseFont, r) : 0;
        z.label = std::to_string(r.num) + ":" + std::to_string(r.den);
        levels.push_back(z);
    }
    ZoomLevel pixel;
    pixel.label = "1 px";
    if (levels.empty() || levels.back().cellWidth != 1 || levels.back().cellHeight != 1)
        levels.push_back(pixel);
    return levels;
}

}  // namespace qv
