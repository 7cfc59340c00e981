// Letter cells drawn as colour only, for views too small to read letters: the editor zoomed
// out and the overview share one colour per cell.
#pragma once

#include "canvas.h"
#include "cell_colours.h"
#include "paint_view.h"

#include <span>
#include <vector>

namespace qv {

class AlignmentDoc;

// The one colour that stands for a cell: the scheme's background, or its letter colour where
// the background is the window's; gaps and cells past the row's end are the window's colour
// and plain residues a grey between text and window.
Rgb SwatchOf(const CellLook& look, char letter, const SystemColours& sys);

// The colours of cells [first, last) of row into out (resized to last - first), as the
// painter's CellColourer sees them, the differences view included.
void RowSwatches(const AlignmentDoc& doc, const CellColourer& colourer, const SystemColours& sys,
                 int row, int first, int last, std::vector<Rgb>& out);

// Draws cells [first, last) of row at the view's cell size with their top at top, the
// selected block in the highlight colour.
void PaintColourCells(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int row,
                      int top, int first, int last);

}  // namespace qv
