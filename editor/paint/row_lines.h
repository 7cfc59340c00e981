// Where each alignment row stands on screen and in pictures: one line per row, and one more
// for each of the row's own #=GR lines when the view shows them under their rows. Every place
// that turns a row into a y or a y into a row goes through these functions.
#pragma once

#include "alignment_doc.h"
#include "paint_view.h"

namespace qv {

// The view draws the rows' #=GR lines under them.
bool RowLinesShown(const PaintView& view);
// The lines row takes: 1, plus its #=GR lines when they are shown.
int RowLineCount(const AlignmentDoc& doc, const PaintView& view, int row);
// The y of row's top when row `first` stands on the line under the ruler (rows above first and
// past the last row take one line each).
int RowTop(const AlignmentDoc& doc, const PaintView& view, int first, int row);
// The row whose lines hold y, rows from first as RowTop counts them (first - 1 on the ruler).
int RowAtY(const AlignmentDoc& doc, const PaintView& view, int first, int y);
// The last row whose own line ends at height or above, rows from first (first - 1 for none).
int LastRowWithin(const AlignmentDoc& doc, const PaintView& view, int first, int height);
// The first row from which every row to the last fits in height (0 when all fit).
int FirstRowShowingEnd(const AlignmentDoc& doc, const PaintView& view, int height);

}  // namespace qv
