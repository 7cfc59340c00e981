// Figure blocks: each is the painter's picture of the visible part of a window scrolled to
// the block's first column and row, moved down to the block's place.
#include "figure_layout.h"

#include "alignment_doc.h"
#include "annotation_painter.h"
#include "offset_canvas.h"
#include "painter.h"
#include "row_lines.h"

#include <algorithm>

namespace qv {

// Splits the chosen rows and columns into blocks stacked from top to bottom, then paints each
// block as if it were a small window scrolled to that place. LayOutFigure checks the ranges and
// works out positions and the total size; on a bad range it returns the reason in error and no
// blocks. DrawFigure takes that layout and needs the same document and view, since the block
// height was measured with them.
FigureLayout LayOutFigure(const AlignmentDoc& doc, const PaintView& view,
                          const FigureOptions& options)
{
    FigureLayout layout;
    const int rows = doc.nSeqCount();
    const int columns = doc.nMaxLength();
    if (rows == 0 || columns == 0) {
        layout.error = "the document has no letters to draw";
        return layout;
    }
    const int r0 = options.firstRow, r1 = options.lastRow < 0 ? rows - 1 : options.lastRow;
    const int c0 = options.firstColumn,
              c1 = options.lastColumn < 0 ? columns - 1 : options.lastColumn;
    // Ranges count from 0 inside, but the message adds 1 to match numbering from 1. Passing both
    // checks guarantees at least one block, and so a step of at least 1 in the loop below.
    if (r0 < 0 || r0 > r1 || r1 >= rows) {
        layout.error = "rows " + std::to_string(r0 + 1) + "-" + std::to_string(r1 + 1) +
                       " are not within the document's " + std::to_string(rows) + " rows";
        return layout;
    }
    if (c0 < 0 || c0 > c1 || c1 >= columns) {
        layout.error = "columns " + std::to_string(c0 + 1) + "-" + std::to_string(c1 + 1) +
                       " are not within the document's " + std::to_string(columns) + " columns";
        return layout;
    }
    layout.firstRow = r0;
    layout.lastRow = r1;
    const int perBlock = options.wrap > 0 ? options.wrap : c1 - c0 + 1;
    const int lh = view.nLineHeight;
    // Each block's annotation rows stand at its foot, under its last row.
    layout.blockHeight = RowTop(doc, view, r0, r1 + 1) + AnnotationAreaHeight(doc, view);
    int top = 0, widest = 0;
    // Columns 0 to 99 with a wrap of 40 give blocks 0-39, 40-79 and 80-99. With a block height of
    // 100 and a line height of 16 their tops are 0, 116 and 232.
    for (int c = c0; c <= c1; c += perBlock) {
        const int last = std::min(c1, c + perBlock - 1);
        layout.blocks.push_back({c, last, top});
        widest = std::max(widest, last - c + 1);
        top += layout.blockHeight + lh;
    }
    layout.width = view.LetterX() + (widest + kFigureRightCells) * view.nCharWidth;
    // The loop adds a gap after the last block too, which is taken off here: 348 - 16 = 332 in the
    // example above.
    layout.height = top - lh;
    return layout;
}

void DrawFigure(const AlignmentDoc& doc, const PaintView& view, const FigureLayout& layout,
                Canvas& canvas)
{
    for (const FigureBlock& block : layout.blocks) {
        PaintView v = view;
        v.nFirstPos = block.firstColumn;
        v.nLastPos = block.lastColumn;
        v.nFirstSeq = layout.firstRow;
        v.nLastSeq = layout.lastRow;
        // The pretended window ends exactly at the block's last column, so a shorter last block
        // gets a narrower window than the others.
        v.clientWidth = v.LetterX() + (block.lastColumn - block.firstColumn + 1) * v.nCharWidth;
        v.clientHeight = layout.blockHeight;
        v.consensus = nullptr;
        OffsetCanvas moved(canvas, 0, block.top);
        PaintWindow(doc, v, moved, PaintMode::Visible);
    }
}

}  // namespace qv
