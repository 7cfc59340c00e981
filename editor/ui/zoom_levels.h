// The editor's zoom levels: cell sizes from the font's cell down to one pixel per residue and
// per row, and whether letters can still be read at a level.
#pragma once

#include "canvas.h"

#include <string>
#include <vector>

namespace qv {

struct ZoomLevel {
    int cellWidth = 1, cellHeight = 1;
    int fontHeight = 0;  // pixel height of the letters' font; 0 when cells are colour only
    std::string label;   // "1:1", "1:4", "1 px"
};

// The levels for a font whose cell is fontCell: level 0 is the font's own cell, each next
// one smaller, the last one pixel per residue and per row.
std::vector<ZoomLevel> ZoomLevels(const FontDesc& font, int cellWidth, int cellHeight);

// Letters are drawn at cells at least this tall; smaller cells show their colour only.
inline constexpr int kReadableCellHeight = 8;

}  // namespace qv
