// The annotation rows under the alignment: which rows a view shows, their height, their
// drawing (bars, structure, shades, letters) with their names in the name column, and the
// text of one cell for a tooltip.
#pragma once

#include <string>
#include <vector>

#include "alignment_doc.h"
#include "canvas.h"
#include "paint_view.h"

namespace qv {

enum class AnnotationKind { Computed, FileColumns, SequenceLine };

struct ShownAnnotationRow {
    AnnotationKind kind;
    int index;          // the computed row, or the line among the file's lines
    std::string label;  // shown in the name column
    int row = -1;       // a sequence line's row (-1: the cursor's)
};

// The rows shown, in their order: the computed ones, the file's column lines, then the
// cursor row's per-residue lines.
std::vector<ShownAnnotationRow> AnnotationRowsShown(const AlignmentDoc& doc,
                                                    const AnnotationChoice& choice);
int AnnotationAreaHeight(const AlignmentDoc& doc, const PaintView& view);
// The rows a window or picture shows under the alignment: the chosen ones but the rows' own
// #=GR lines, which stand under their rows there (row_lines.h).
AnnotationChoice UnderAlignment(const AnnotationChoice& choice);
// One row's cells for columns from..to-1 on a printed page: the first cell's left edge at x,
// its top at top, cells cw x ch, drawn as the window draws them (no name).
void PaintAnnotationCells(const AlignmentDoc& doc, const ShownAnnotationRow& which, Canvas& canvas,
                          const FontDesc& font, int x, int top, int cw, int ch, int from, int to);
// Row's own #=GR lines, drawn from y = top down, one line each.
void PaintRowAnnotationLines(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas,
                             bool wholeWidth, int row, int top);

// Draws the rows from y = top down; on screen the visible columns, otherwise all of them.
void PaintAnnotationRows(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas,
                         bool wholeWidth, int top);

// "Conservation 7", "Consensus L 45%", "SS_cons H": the value of row `line` (counted from the
// first row shown) at column; empty outside the rows.
std::string AnnotationCellText(const AlignmentDoc& doc, const AnnotationChoice& choice, int line,
                               int column);

// The row's characters for columns from..to-1, as a printed line shows them: the
// conservation score (0-9, "+", "*"), quality and occupancy in tenths of their range (0-9),
// the consensus residue, a file line's own characters; blank where there is no value.
std::string AnnotationRowText(const AlignmentDoc& doc, const ShownAnnotationRow& which, int from,
                              int to);

// The names of the computed rows as the name column, the View menu and the command line
// give them.
const char* ComputedRowName(int kind);

}  // namespace qv
