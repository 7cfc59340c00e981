// Letter cells drawn as colour only, for views too small to read letters: the editor zoomed
// out and the overview share one colour per cell.
#pragma once

#include "canvas.h"
#include "cell_colours.h"
#include "paint_view.h"

#include <array>
#include <span>
#include <vector>

namespace qv {

class AlignmentDoc;

// The one colour that stands for a cell: the scheme's background, or its letter colour where
// the background is the window's; gaps and cells past the row's end are the window's colour
// and plain residues a grey between text and window.
Rgb SwatchOf(const CellLook& look, char letter, const SystemColours& sys);

// The colours of cells for one paint or one slice of the overview, as the painter's
// CellColourer sees them, the differences view included. Where colours depend on the letter
// alone they are looked up in a table of the 256 letters instead of asked cell by cell.
class Swatches {
public:
    Swatches(const AlignmentDoc& doc, const SystemColours& sys);
    // Cells [first, last) of row into out (last - first colours).
    void Row(int row, int first, int last, Rgb* out) const;

private:
    const AlignmentDoc& doc_;
    SystemColours sys_;
    CellColourer colourer_;
    bool byLetter_ = false;
    std::array<Rgb, 256> table_{};
};

// Draws cells [first, last) of row at the view's cell size with their top at top, the
// selected block in the highlight colour.
void PaintColourCells(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int row,
                      int top, int first, int last);

// The rows firstRow..lastRow of an on-screen view as colour only, in one draw: the cells that
// meet the update area (all visible ones when screen is false), the selection, the marks and
// the name strip of a row being dragged. Names are too small to be read and left out.
void PaintColourRows(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int firstRow,
                     int lastRow, bool screen);

}  // namespace qv
