// The row-to-y mapping of a window or picture whose rows may carry their #=GR lines.
#include "row_lines.h"

#include <algorithm>

namespace qv {

bool RowLinesShown(const PaintView& view)
{
    return view.annotations.sequenceLines;
}

int RowLineCount(const AlignmentDoc& doc, const PaintView& view, int row)
{
    if (!RowLinesShown(view) || row < 0 || row >= doc.nSeqCount())
        return 1;
    const SeqEntry& e = doc.Entry(row);
    return 1 + (e.annotations ? static_cast<int>(e.annotations->residueLines.size()) : 0);
}

int RowTop(const AlignmentDoc& doc, const PaintView& view, int first, int row)
{
    const int lh = view.nLineHeight;
    if (!RowLinesShown(view) || row <= first)
        return lh * (row - first + 1);
    int top = lh;
    for (int r = first; r < row; ++r)
        top += RowLineCount(doc, view, r) * lh;
    return top;
}

int RowAtY(const AlignmentDoc& doc, const PaintView& view, int first, int y)
{
    const int lh = view.nLineHeight;
    if (!RowLinesShown(view) || y < lh)
        return y / lh + first - 1;
    int top = lh, r = first;
    for (; r < doc.nSeqCount(); ++r) {
        const int bottom = top + RowLineCount(doc, view, r) * lh;
        if (y < bottom)
            return r;
        top = bottom;
    }
    return r + (y - top) / lh;
}

int LastRowWithin(const AlignmentDoc& doc, const PaintView& view, int first, int height)
{
    const int lh = view.nLineHeight;
    if (!RowLinesShown(view))
        return first + height / lh - 2;
    int top = lh, r = first;
    while (r < doc.nSeqCount() && top + lh <= height)
        top += RowLineCount(doc, view, r++) * lh;
    if (r >= doc.nSeqCount() && top + lh <= height)
        r += (height - top) / lh;
    return r - 1;
}

int FirstRowShowingEnd(const AlignmentDoc& doc, const PaintView& view, int height)
{
    const int lh = view.nLineHeight, n = doc.nSeqCount();
    if (!RowLinesShown(view))
        return std::max(0, n - std::max(1, height / lh - 1));
    // The last row's own line under the ruler, then the rows above it while the lines of all
    // but the last still leave that line inside height.
    int first = std::max(0, n - 1), used = 0;
    while (first > 0) {
        const int lines = RowLineCount(doc, view, first - 1) * lh;
        if (lh + used + lines + lh > height)
            break;
        used += lines;
        --first;
    }
    return first;
}

}  // namespace qv
