// Draws an alignment document on a canvas: ruler with position numbers and consensus marks,
// mark triangles, names, letters in scheme colours, the differences view, the selection and
// the divider, for the screen and for pictures of the visible part or the whole alignment.
#pragma once

#include "canvas.h"
#include "paint_view.h"

namespace qv {

class AlignmentDoc;

// The text shown in place of an alignment without rows.
inline constexpr const char* kNoDataText = "No data provided";

// Everything of the mode. In mode Screen the caller has already laid the view out (first and
// last visible cells) and only what meets view.rcPaint is drawn.
void PaintWindow(const AlignmentDoc& doc, PaintView& view, Canvas& canvas, PaintMode mode);
// One row; 0 when the document has no rows. top: the row's y when the caller knows it
// (-1: from RowTop).
int PaintRow(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int row,
             PaintMode mode, int top = -1);
void PaintRuler(const AlignmentDoc& doc, PaintView& view, Canvas& canvas, PaintMode mode);
// The two divider lines; bottom 0 means the client's bottom.
void DrawDivider(const PaintView& view, Canvas& canvas, int bottom);
// The inverted outline that follows the divider while it is dragged.
void DrawDividerFeedback(const PaintView& view, Canvas& canvas);

// The name column narrowed to the widest name (never widened) and kept inside the client.
// widestName: the longest name in characters when the caller knows it (-1: measure them).
int FittedNameWidth(const AlignmentDoc& doc, const PaintView& view, int widestName = -1);
int WidestName(const AlignmentDoc& doc);

// Size of a picture of the whole alignment: all rows and columns, ruler and name column.
struct PictureSize {
    int width = 0, height = 0;
};
PictureSize WholePictureSize(const AlignmentDoc& doc, const PaintView& view);

}  // namespace qv
