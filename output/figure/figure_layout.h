// What a figure of an alignment holds and where its parts stand: a range of rows and of
// columns, drawn in one line or wrapped in blocks of a number of columns, each block with its
// own ruler numbered by the columns it shows.
#pragma once

#include "canvas.h"
#include "paint_view.h"

#include <string>
#include <vector>

namespace qv {

class AlignmentDoc;

struct FigureOptions {
    int firstRow = 0, lastRow = -1;        // rows, both included; -1: to the last row
    int firstColumn = 0, lastColumn = -1;  // columns from 0, both included; -1: to the end
    int wrap = 0;                          // columns per block; 0: one block
};

struct FigureBlock {
    int firstColumn = 0, lastColumn = 0;  // both included
    int top = 0;                          // y of the block's ruler line
};

struct FigureLayout {
    int width = 0, height = 0;
    int firstRow = 0, lastRow = -1;
    int blockHeight = 0;  // ruler and rows of one block
    std::vector<FigureBlock> blocks;
    std::string error;  // why there is no figure (a range outside the document); empty if none
};

// Blocks are one line apart; the figure ends a few cells right of its widest block so the
// last ruler number is not cut.
inline constexpr int kFigureRightCells = 6;

FigureLayout LayOutFigure(const AlignmentDoc& doc, const PaintView& view,
                          const FigureOptions& options);
// Draws every block with the editor's painter: names, ruler with the consensus marks, the
// letters in the document's colours, the marks, the divider and the annotation rows the view
// chooses (under each block's rows).
void DrawFigure(const AlignmentDoc& doc, const PaintView& view, const FigureLayout& layout,
                Canvas& canvas);

}  // namespace qv
