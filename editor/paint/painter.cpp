// The painter: one routine per part of the picture, all drawing through the canvas.
#include "painter.h"

#include "alignment_doc.h"
#include "annotation_painter.h"
#include "cell_colours.h"
#include "colour_cells.h"
#include "colour_tables.h"
#include "consensus.h"
#include "letters.h"
#include "row_lines.h"
#include "ruler_text.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace qv {
namespace {

// Draws an editor window or a picture of the whole alignment through the canvas. PaintWindow draws
// the ruler, the rows from top to bottom, the annotation rows and, on screen, the divider, then
// records the scroll position it used. Screen and Visible start at the view's first row and
// column, the other two modes at the alignment's origin, and only Screen limits the ruler and rows
// to the update area. Small cells on screen go to PaintColourRows in one draw instead of PaintRow.
// Canvas colours carry over between calls, so routines return to the plain ones with ResetText.
bool OnScreen(PaintMode m)
{
    return m == PaintMode::Screen || m == PaintMode::Visible;
}

char Upper(char c)
{
    return char(std::toupper(static_cast<unsigned char>(c)));
}

// The selected block, normalised; valid is false when there is no selection.
struct SelBlock {
    bool valid = false;
    // Rows s0 to s1 include both ends, while position p1 is the first one after the block. The
    // defaults describe an empty block.
    int s0 = 0, s1 = -1, p0 = 0, p1 = 0;
};
SelBlock Selection(const AlignmentDoc& doc)
{
    SelBlock b;
    if (doc.nSelStartPos() == -1)
        return b;
    // Selecting upwards or to the left puts the end before the start, so both pairs are sorted.
    // Positions 12 and 4 give p0 = 4 and p1 = 12, which covers positions 4 to 11.
    b.valid = true;
    b.s0 = std::min(doc.nSelStartSeq(), doc.nSelEndSeq());
    b.s1 = std::max(doc.nSelStartSeq(), doc.nSelEndSeq());
    b.p0 = std::min(doc.nSelStartPos(), doc.nSelEndPos());
    b.p1 = std::max(doc.nSelStartPos(), doc.nSelEndPos());
    return b;
}

void ResetText(const PaintView& view, Canvas& canvas)
{
    canvas.SetFont(view.font, view.nCharWidth, view.nLineHeight);
    canvas.SetTextColor(view.sys.windowText);
    canvas.SetBkColor(view.sys.window);
    // drawRun turns the opaque background off for coloured runs in pictures, so a reset has to
    // turn it on again.
    canvas.SetBkOpaque(true);
}

// Colours of one letter cell.
struct CellColours {
    Rgb fore, back;
    bool coloured;
    friend bool operator==(const CellColours& a, const CellColours& b)
    {
        // The coloured flag counts too, because drawRun draws plain and coloured runs differently
        // in a picture even when their colours match.
        return a.fore == b.fore && a.back == b.back && a.coloured == b.coloured;
    }
};

// An outline in the text colour around the selected block (its part in this row), so the
// selection stands out from scheme colours that resemble the highlight.
void OutlineSelection(const PaintView& view, const SelBlock& sel, int row, int x0, int x1, int top,
                      int bottom, Canvas& canvas)
{
    const Rgb ink = view.sys.windowText;
    const int cw = view.nCharWidth;
    // A side is drawn only where the visible piece ends at the selection's own edge. With p0 = 3
    // and the view scrolled to position 5, that edge lies two cells left of x0, so no line
    // suggests that the selection begins there.
    if (x0 == view.LetterX() + (sel.p0 - view.nFirstPos) * cw)
        canvas.FillRect({x0, top, x0 + 2, bottom}, ink);
    if (x1 == view.LetterX() + (sel.p1 - view.nFirstPos) * cw)
        canvas.FillRect({x1 - 2, top, x1, bottom}, ink);
    if (row == sel.s0)
        canvas.FillRect({x0, top, x1, top + 1}, ink);
    if (row == sel.s1)
        canvas.FillRect({x0, bottom - 1, x1, bottom}, ink);
}

}  // namespace

int WidestName(const AlignmentDoc& doc)
{
    // The width is counted in characters; FittedNameWidth turns it into pixels.
    int widest = 0;
    for (int r = 0, n = doc.nSeqCount(); r < n; ++r)
        widest = std::max(widest, doc.Entry(r).sName.size());
    return widest;
}

int FittedNameWidth(const AlignmentDoc& doc, const PaintView& view, int widestName)
{
    int w = std::min(view.nNameWidth, view.clientWidth - 10);
    // A negative widestName asks for a count over all rows; a caller that already knows the width
    // can pass it and spare the scan.
    int widest = (widestName >= 0 ? widestName : WidestName(doc)) * view.nCharWidth;
    // The column is only ever narrowed here. Names of 12 letters in 8-pixel cells need 96 + 11
    // pixels, so a divider at 200 moves to 107, while one at 90 stays put.
    if (widest > 0 && w > widest + 11)
        w = widest + 11;
    return w;
}

PictureSize WholePictureSize(const AlignmentDoc& doc, const PaintView& view)
{
    PictureSize s;
    s.width = view.nNameWidth + kLetterIndent + doc.nMaxLength() * view.nCharWidth;
    // The top of the row after the last is the bottom of all rows. PaintWindow places a picture's
    // annotation rows at that same height, so the two must agree.
    s.height = RowTop(doc, view, 0, doc.nSeqCount()) + AnnotationAreaHeight(doc, view);
    return s;
}

void PaintWindow(const AlignmentDoc& doc, PaintView& view, Canvas& canvas, PaintMode mode)
{
    // An empty document gets only the message; the code below relies on there being a row 0.
    if (!doc.HasRows()) {
        ResetText(view, canvas);
        canvas.TextOut(10, 10, kNoDataText);
        return;
    }
    PaintRuler(doc, view, canvas, mode);
    int first = 0, last = doc.nSeqCount() - 1;
    if (OnScreen(mode)) {
        first = view.nFirstSeq;
        // The view may have room for more rows than the document holds.
        last = std::min(view.nLastSeq, doc.nSeqCount() - 1);
    }
    // Cells of colour only are drawn for every row at once (rows of one line each).
    const bool colourRows = view.colourCells && OnScreen(mode);
    if (colourRows)
        PaintColourRows(doc, view, canvas, first, last, mode == PaintMode::Screen);
    const int lh = view.nLineHeight;
    // RowTop is asked once and the loop then adds up heights, because a row with lines of its own
    // is taller than one line.
    int top = RowTop(doc, view, OnScreen(mode) ? view.nFirstSeq : 0, first);
    for (int r = first; r <= last && !colourRows; ++r) {
        const int rowTop = top;
        const int lines = RowLineCount(doc, view, r);
        // The height is added before the update area is tested, so rows that are skipped still
        // push the later ones down.
        top += lines * lh;
        if (mode == PaintMode::Screen &&
            !view.rcPaint.Meets({0, rowTop, view.clientWidth, rowTop + lines * lh}))
            continue;
        PaintRow(doc, view, canvas, r, mode, rowTop);
        // The row's own #=GR lines under it.
        if (lines > 1)
            PaintRowAnnotationLines(doc, view, canvas, !OnScreen(mode), r, rowTop + lh);
    }
    // The annotation rows: at the window's foot on screen, after the last row in a picture.
    if (const int area = AnnotationAreaHeight(doc, view); area > 0)
        PaintAnnotationRows(doc, view, canvas, !OnScreen(mode),
                            OnScreen(mode) ? view.clientHeight - area
                                           : RowTop(doc, view, 0, doc.nSeqCount()));
    // The divider comes after the rows, so their text cannot cover it; the 0 stands for the
    // window's full height.
    if (OnScreen(mode))
        DrawDivider(view, canvas, 0);
    view.nPrevFirstPos = view.nFirstPos;
    view.nPrevFirstSeq = view.nFirstSeq;
}

void PaintRuler(const AlignmentDoc& doc, PaintView& view, Canvas& canvas, PaintMode mode)
{
    const int x0 = view.LetterX();
    const int cw = view.nCharWidth;
    if (mode == PaintMode::Screen &&
        !view.rcPaint.Meets(
            {x0, 0, x0 + (view.nLastPos - view.nFirstPos) * cw + cw, view.nLineHeight}))
        return;
    // Column numbers start at 1 here and last is exclusive. A picture of 50 columns has first = 1
    // and last = 51, and the conservation marks then cover columns 0 to 49.
    int first = view.nFirstPos + 1, last = view.nLastPos + 1;
    if (!OnScreen(mode)) {
        first = 1;
        last = doc.nMaxLength() + 1;
    } else if (mode == PaintMode::Visible) {
        last = view.nFirstPos + 1 + std::max(0, (view.clientWidth - x0) / cw);
    }
    ResetText(view, canvas);
    view.sRuler = RulerText(first, last);
    // A picture ends with the last column: a number there is cut rather than spilling over.
    if (!OnScreen(mode) && int(view.sRuler.size()) > last - first)
        view.sRuler.resize(size_t(std::max(0, last - first)));
    // With cells too small for letters the numbers are left out, but sRuler is still updated and
    // the marks below are still drawn.
    if (!view.colourCells)
        canvas.TextOut(x0, 0, view.sRuler);

    if (doc.bShowConsensus() && last > first) {
        const int from = first - 1, to = last - 1;
        std::vector<std::uint8_t> local;
        const std::uint8_t* cls;
        if (view.consensus) {
            // The pointer leads into the cache's own storage, so it must not be kept beyond this
            // paint: a later Get or Invalidate can move or drop the values.
            cls = view.consensus->Get(doc, from, to);
        } else {
            local.resize(size_t(to - from));
            ComputeConsensus(doc, from, to, local.data());
            cls = local.data();
        }
        // The marks are lines along the bottom of the ruler line: one pixel for similar
        // columns, two for identical ones. Runs of marked columns share one rectangle.
        const int lh = view.nLineHeight;
        // The first pass takes similar and identical columns, the second only identical ones,
        // which is how those come out two pixels thick. For classes 1, 2, 2, 0 and lines of 16
        // pixels, cells 0 to 2 are marked at y = 14 and cells 1 and 2 again at y = 15.
        for (int pass = 0; pass < 2; ++pass) {
            const std::uint8_t need = pass == 0 ? kConsSimilar : kConsIdentical;
            const int y = pass == 0 ? lh - 2 : lh - 1;
            int i = 0;
            while (i < to - from) {
                if (cls[i] < need) {
                    ++i;
                    continue;
                }
                int j = i;
                while (j < to - from && cls[j] >= need)
                    ++j;
                canvas.FillRect({x0 + i * cw, y, x0 + j * cw, y + 1}, view.sys.windowText);
                i = j;
            }
        }
    }
    canvas.SetTextColor(view.sys.windowText);
}

int PaintRow(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int row,
             PaintMode mode, int rowTop)
{
    if (!doc.HasRows()) {
        ResetText(view, canvas);
        canvas.TextOut(10, 10, kNoDataText);
        return 0;
    }
    // A row outside the document draws nothing and still returns 1; 0 is kept for a document
    // without rows.
    if (row < 0 || row >= doc.nSeqCount())
        return 1;
    const bool screen = mode == PaintMode::Screen;
    const int o = OnScreen(mode) ? view.nFirstSeq : 0;
    const int f = OnScreen(mode) ? view.nFirstPos : 0;
    const int cw = view.nCharWidth, lh = view.nLineHeight;
    const int x0 = view.LetterX();
    // A negative rowTop means the caller does not know the position, and RowTop works it out from
    // the first row drawn.
    const int top = rowTop >= 0 ? rowTop : RowTop(doc, view, o, row), bottom = top + lh;
    const SeqEntry& entry = doc.Entry(row);
    // In the other modes the block stays invalid, so no cell is skipped below and the letters are
    // drawn without a highlight.
    const SelBlock sel = screen ? Selection(doc) : SelBlock{};
    const bool rowSelected = sel.valid && row >= sel.s0 && row <= sel.s1;

    ResetText(view, canvas);

    // Name, cut to the column.
    if (!view.colourCells &&
        (!screen || view.rcPaint.Meets({kMarkColumnWidth, top, view.nNameWidth, bottom}))) {
        // Only whole letters are counted: with the divider at 100 and 8-pixel cells, (100 - 11) /
        // 8 gives 11 letters.
        const int fit = std::max(0, (view.nNameWidth - kNameX) / cw);
        const int len = std::min(fit, entry.sName.size());
        std::string name(size_t(len), ' ');
        for (int i = 0; i < len; ++i)
            name[size_t(i)] = entry.sName[i];
        const bool highlighted = screen && view.nMouseMode == MouseDragSeq && row == view.nDragSeq;
        if (highlighted) {
            canvas.SetTextColor(view.sys.highlightText);
            canvas.SetBkColor(view.sys.highlight);
        }
        canvas.TextOut(kNameX, top, name);
        if (highlighted)
            ResetText(view, canvas);
    }

    // Letters.
    const SeqText& letters = entry.sLetters;
    const int rowLen = letters.size();
    const auto cellX = [&](int c) { return x0 + (c - f) * cw; };
    if (!screen ||
        view.rcPaint.Meets({x0, top, x0 + (view.nLastPos - view.nFirstPos) * cw + cw, bottom})) {
        int first, last;
        // The left edge is rounded down and the right edge up. An area from 20 to 45 pixels past
        // x0 with 8-pixel cells gives 20 / 8 = 2 and (45 + 7) / 8 = 6, so cells 2 to 5 are drawn.
        if (screen) {
            first = view.nFirstPos;
            if (view.rcPaint.left > x0)
                first += (view.rcPaint.left - x0) / cw;
            // A cell only partly inside the update area is drawn as well.
            last = view.nFirstPos + (view.rcPaint.right - x0 + cw - 1) / cw;
        } else if (mode == PaintMode::Visible) {
            first = view.nFirstPos;
            last = view.nFirstPos + (view.clientWidth - x0 + cw - 1) / cw;
        } else {
            first = 0;
            last = rowLen;
        }
        last = std::min(last, rowLen);
        // An empty range is widened to one cell. The tests below clip it to the row's length
        // again, so a row that has ended by here still draws no letter.
        if (last == first)
            last = first + 1;

        if (view.colourCells) {
            PaintColourCells(doc, view, canvas, row, top, first, std::min(last, rowLen));
        } else if (first < rowLen && last > first) {
            const int n = std::min(last, rowLen) - first;
            std::string run(size_t(n), ' ');
            for (int i = 0; i < n; ++i)
                run[size_t(i)] = letters[first + i];
            const SeqText& row0 = doc.Entry(0).sLetters;
            if (doc.bViewDiff() && row != 0) {
                for (int i = 0; i < n; ++i) {
                    const char r0 = row0[first + i];
                    // Gaps and missing letters in row 0 never produce a dot, so the row's own
                    // character stays visible opposite them.
                    if (r0 != '\0' && r0 != GapChar && Upper(r0) == Upper(run[size_t(i)]))
                        run[size_t(i)] = '.';
                }
            }
            if (doc.bColouring()) {
                const CellColourer colourer(doc, view.sys);
                const auto coloursOf = [&](int i) {
                    char c = run[size_t(i)];
                    // A dot takes the colour of the first row's letter it stands for, so matching
                    // cells keep their scheme colour in the differences view.
                    if (c == '.')
                        c = row0[first + i];
                    const CellLook look = colourer.Of(c, first + i);
                    return CellColours{look.fore, look.back, look.coloured};
                };
                const auto skipped = [&](int i) {
                    const int c = first + i;
                    // Selected cells are left to the highlight step further down, which saves
                    // drawing them twice.
                    return rowSelected && c >= sel.p0 && c < sel.p1;
                };
                const auto drawRun = [&](int i, int j, const CellColours& cc) {
                    canvas.SetTextColor(cc.fore);
                    const std::string_view text(run.data() + i, size_t(j - i));
                    // On screen the opaque text paints its own background. In a picture a coloured
                    // run gets a rectangle spanning exactly its cells, with transparent text on
                    // top.
                    if (screen || !cc.coloured) {
                        canvas.SetBkColor(cc.back);
                        canvas.SetBkOpaque(true);
                        canvas.TextOut(cellX(first + i), top, text);
                    } else {
                        canvas.FillRect({cellX(first + i), top, cellX(first + j), bottom}, cc.back);
                        canvas.SetBkOpaque(false);
                        canvas.TextOut(cellX(first + i), top, text);
                    }
                };
                int i = 0;
                // The runs stop before the last cell, which is drawn separately; n is at least 1
                // here, so the index is valid.
                const int lastCol = n - 1;
                while (i < lastCol) {
                    if (skipped(i)) {
                        ++i;
                        continue;
                    }
                    const CellColours cc = coloursOf(i);
                    int j = i + 1;
                    // A run grows while the colours stay equal and ends at the first selected
                    // cell, so neighbours that look alike share one text call.
                    while (j < lastCol && !skipped(j) && coloursOf(j) == cc)
                        ++j;
                    drawRun(i, j, cc);
                    i = j;
                }
                if (!skipped(lastCol)) {
                    // The last cell is drawn clipped to itself, so no glyph spills over.
                    const CellColours cc = coloursOf(lastCol);
                    const int x = cellX(first + lastCol);
                    canvas.SetTextColor(cc.fore);
                    canvas.SetBkColor(cc.back);
                    canvas.ExtTextOutOpaqueClipped({x, top, x + cw, bottom}, x, top,
                                                   std::string_view(run.data() + lastCol, 1));
                }
                ResetText(view, canvas);
            } else {
                canvas.TextOut(cellX(first), top, run);
            }
        }

        // Selected letters in the highlight colours, always the row's own letters.
        if (rowSelected && !view.colourCells) {
            const int a = std::max(sel.p0, view.nFirstPos);
            // The highlight ends at the selection's end, the edge of the drawn range or the row's
            // last letter, whichever comes first. A selection from 4 to 20 on a row of 15 letters
            // therefore stops after position 14.
            const int b = std::min({sel.p1, last, rowLen});
            if (b > a) {
                std::string text(size_t(b - a), ' ');
                for (int c = a; c < b; ++c)
                    text[size_t(c - a)] = letters[c];
                canvas.SetTextColor(view.sys.highlightText);
                canvas.SetBkColor(view.sys.highlight);
                canvas.SetBkOpaque(true);
                canvas.TextOut(cellX(a), top, text);
                ResetText(view, canvas);
                // The outline follows the text, whose opaque background would otherwise cover its
                // lines.
                if (view.outlineSelection)
                    OutlineSelection(view, sel, row, cellX(a), cellX(b), top, bottom, canvas);
            }
        }
    }

    // Mark triangle in the mark strip.
    if (entry.bMarked) {
        // The last point repeats the first to close the shape; its tip lies halfway down the row's
        // first line.
        const CanvasPoint tri[4] = {{0, top}, {10, (top + bottom) / 2}, {0, bottom}, {0, top}};
        canvas.FillPolygon(tri, view.sys.highlight);
    }
    return 1;
}

void DrawDivider(const PaintView& view, Canvas& canvas, int bottom)
{
    if (bottom == 0)
        bottom = view.clientHeight;
    canvas.Line(view.nNameWidth, 0, view.nNameWidth, bottom, Rgb{0, 0, 0});
    canvas.Line(view.nNameWidth + kDividerSecondLine, 0, view.nNameWidth + kDividerSecondLine,
                bottom, Rgb{0, 0, 0});
}

void DrawDividerFeedback(const PaintView& view, Canvas& canvas)
{
    // The frame is as wide as the strip in which a press takes hold of the divider.
    canvas.FocusRect({view.nNameWidth, 0, view.nNameWidth + kDividerGrip, view.clientHeight});
}

}  // namespace qv
