// Letter cells as colour only.
#include "colour_cells.h"

#include "alignment_doc.h"
#include "letters.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qv {
namespace {

// Reduces each letter cell to one colour and draws the cells as grids of filled boxes. Swatches
// picks the colour, from a 256-entry table when the letter alone decides it and otherwise by
// asking its CellColourer cell by cell. BlockSwatches runs it over a block of rows and overwrites
// the selected part with the highlight colour; both painting routines pass that block to
// Canvas::FillCells. Column ranges leave out their last column, while row ranges include their
// last row.
Rgb Mix(Rgb a, Rgb b, int percentA)
{
    // The weights add up to 100, so the result stays within 0 to 255. Black on white at 45 percent
    // gives (0 * 45 + 255 * 55) / 100 = 140.
    const auto m = [percentA](int x, int y) {
        return std::uint8_t((x * percentA + y * (100 - percentA)) / 100);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

bool SameResidue(char a, char b)
{
    return std::toupper(static_cast<unsigned char>(a)) ==
           std::toupper(static_cast<unsigned char>(b));
}

}  // namespace

Rgb SwatchOf(const CellLook& look, char letter, const SystemColours& sys)
{
    // Gaps and empty cells are settled before the scheme is consulted, so they stay light even
    // where a scheme would colour them.
    if (letter == '\0' || IsGap(letter) || letter == ' ')
        return sys.window;
    if (!look.coloured)
        return Mix(sys.windowText, sys.window, 45);
    // A coloured letter on a window-coloured background would vanish if the background stood for
    // it.
    return look.back == sys.window ? look.fore : look.back;
}

Swatches::Swatches(const AlignmentDoc& doc, const SystemColours& sys)
    : doc_(doc), sys_(sys), colourer_(doc, sys)
{
    byLetter_ = !doc.bColouring() || !ColoursFollowColumns(doc);
    if (!byLetter_)
        return;
    const CellLook plain{sys.windowText, sys.window, false};
    for (int c = 0; c < 256; ++c) {
        const char letter = char(c);
        // The table is built only when no colour depends on the column, so column 0 can stand for
        // every column.
        const CellLook look = doc.bColouring() ? colourer_.Of(letter, 0) : plain;
        table_[size_t(c)] = SwatchOf(look, letter, sys);
    }
}

void Swatches::Row(int row, int first, int last, Rgb* out) const
{
    // The loop below skips cells and stops at the row's end; whatever it leaves out keeps this
    // colour.
    std::fill(out, out + std::max(0, last - first), sys_.window);
    const SeqText& letters = doc_.Entry(row).sLetters;
    const int end = std::min(last, letters.size());
    const bool diff = doc_.bViewDiff() && row != 0;
    const SeqText& row0 = doc_.Entry(0).sLetters;
    const CellLook plain{sys_.windowText, sys_.window, false};
    // The stored characters are read directly; past them the row reads as gaps.
    const char* body = letters.BodyData();
    const int stored = std::min(end, letters.BodySize());
    for (int c = first; c < end; ++c) {
        const char letter = c < stored ? body[c] : GapChar;
        // In the differences view a residue like the first row's shows as the dot: light.
        if (diff) {
            // Past the end of row 0 there is nothing to compare with, so the cell keeps its own
            // colour.
            const char r0 = row0[c];
            if (r0 != '\0' && !IsGap(r0) && SameResidue(r0, letter))
                continue;
        }
        if (byLetter_) {
            // The cast keeps letters above 127 from becoming negative indexes where char is
            // signed.
            out[c - first] = table_[static_cast<unsigned char>(letter)];
        } else {
            const CellLook look = doc_.bColouring() ? colourer_.Of(letter, c) : plain;
            out[c - first] = SwatchOf(look, letter, sys_);
        }
    }
}

namespace {

// Cells [first, last) of rows r0..r1 row by row, the selected block in the highlight colour.
void BlockSwatches(const AlignmentDoc& doc, const SystemColours& sys, int r0, int r1, int first,
                   int last, std::vector<Rgb>& out)
{
    const Swatches swatches(doc, sys);
    // Callers must pass last > first, since a negative width would wrap to a huge size.
    const size_t width = size_t(last - first);
    out.resize(width * size_t(r1 - r0 + 1));
    for (int r = r0; r <= r1; ++r)
        swatches.Row(r, first, last, out.data() + size_t(r - r0) * width);
    if (doc.nSelStartPos() == -1)
        return;
    // The selection may have been made in either direction, so its ends are sorted and then
    // clipped to the block. For rows 2 to 9 and a selection from row 12 back to row 4, s0 is 4 and
    // s1 is 9.
    const int s0 = std::max(r0, std::min(doc.nSelStartSeq(), doc.nSelEndSeq()));
    const int s1 = std::min(r1, std::max(doc.nSelStartSeq(), doc.nSelEndSeq()));
    const int p0 = std::max(first, std::min(doc.nSelStartPos(), doc.nSelEndPos()));
    const int p1 = std::min(last, std::max(doc.nSelStartPos(), doc.nSelEndPos()));
    for (int r = s0; r <= s1; ++r) {
        // The selection covers a row's letters only, as at the font's size.
        const int end = std::min(p1, doc.Entry(r).sLetters.size());
        for (int c = p0; c < end; ++c)
            out[size_t(r - r0) * width + size_t(c - first)] = sys.highlight;
    }
}

}  // namespace

void PaintColourCells(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int row,
                      int top, int first, int last)
{
    if (last <= first)
        return;
    std::vector<Rgb> colours;
    BlockSwatches(doc, view.sys, row, row, first, last, colours);
    const int x = view.LetterX() + (first - view.nFirstPos) * view.nCharWidth;
    canvas.FillCells(x, top, view.nCharWidth, view.nLineHeight, last - first, colours);
}

void PaintColourRows(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int firstRow,
                     int lastRow, bool screen)
{
    const int cw = view.nCharWidth, lh = view.nLineHeight;
    const int x0 = view.LetterX();
    int r0 = firstRow, r1 = lastRow;
    int c0 = view.nFirstPos;
    int c1 = view.nFirstPos + (view.clientWidth - x0 + cw - 1) / cw;
    if (screen) {
        // The ruler takes the first line, so row r lies on line r - nFirstSeq + 1. With lines of 2
        // pixels and an update area from y = 20, the first row is nFirstSeq + 9.
        r0 = std::max(r0, view.nFirstSeq + view.rcPaint.top / lh - 1);
        r1 = std::min(r1, view.nFirstSeq + (view.rcPaint.bottom + lh - 1) / lh - 1);
        if (view.rcPaint.left > x0)
            c0 += (view.rcPaint.left - x0) / cw;
        c1 = view.nFirstPos + (view.rcPaint.right - x0 + cw - 1) / cw;
    }
    c1 = std::min(c1, doc.nMaxLength());
    const auto topOf = [&](int r) { return lh * (r - view.nFirstSeq + 1); };
    if (r1 < r0)
        return;
    // An update area wholly left of the letters leaves no columns, yet the name strip and the
    // marks below still have to be drawn.
    if (c1 > c0) {
        std::vector<Rgb> colours;
        BlockSwatches(doc, view.sys, r0, r1, c0, c1, colours);
        canvas.FillCells(x0 + (c0 - view.nFirstPos) * cw, topOf(r0), cw, lh, c1 - c0, colours);
    }
    for (int r = r0; r <= r1; ++r) {
        const int top = topOf(r), bottom = top + lh;
        if (view.nMouseMode == MouseDragSeq && r == view.nDragSeq)
            canvas.FillRect({kNameX, top, view.nNameWidth, bottom}, view.sys.highlight);
        if (!doc.Entry(r).bMarked)
            continue;
        // Rows too low for the triangle get a bar in the mark strip.
        if (lh < 6) {
            canvas.FillRect({0, top, kMarkColumnWidth - 2, bottom}, view.sys.highlight);
        } else {
            const CanvasPoint tri[4] = {{0, top}, {10, (top + bottom) / 2}, {0, bottom}, {0, top}};
            canvas.FillPolygon(tri, view.sys.highlight);
        }
    }
}

}  // namespace qv
