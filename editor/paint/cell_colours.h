// The colours of one letter cell: the document's scheme (colour digits or a named residue
// scheme), conservation shading, and letters that keep their contrast on the cell.
#pragma once

#include "canvas.h"
#include "paint_view.h"

#include <cstdint>

namespace qv {

class AlignmentDoc;
class ColumnStats;
struct ResidueScheme;

// Whether a cell's colours depend on the other rows of its column (a column-based scheme, a
// scheme threshold or conservation shading, with colouring on): an edit of one row then
// changes the colours of its whole column.
bool ColoursFollowColumns(const AlignmentDoc& doc);

struct CellLook {
    Rgb fore, back;
    bool coloured = false;  // false: the plain colours of the view
};

// Chooses cell colours for one paint of the document; the scheme is looked up once.
class CellColourer {
public:
    CellColourer(const AlignmentDoc& doc, const SystemColours& sys);
    // letter is what the cell shows (in the differences view the first row's letter).
    CellLook Of(char letter, int column) const;

private:
    bool Shaded(int column) const;

    const AlignmentDoc& doc_;
    CellLook plain_;
    const ResidueScheme* scheme_ = nullptr;  // nullptr: the colour digits
    const ColumnStats* stats_ = nullptr;
    bool darkView_ = false;  // plain cells are dark (the dark theme)
    int shade_ = 0;          // percent identity a column must pass to be coloured (0: every column)
    // The painter asks for each cell twice in a row (ending one run, starting the next).
    mutable int lastColumn_ = -1;
    mutable char lastLetter_ = 0;
    mutable CellLook last_;
};

}  // namespace qv
