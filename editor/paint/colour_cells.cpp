// Letter cells as colour only.
#include "colour_cells.h"

#include "alignment_doc.h"
#include "letters.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qv {
namespace {

Rgb Mix(Rgb a, Rgb b, int percentA)
{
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
    if (letter == '\0' || IsGap(letter) || letter == ' ')
        return sys.window;
    if (!look.coloured)
        return Mix(sys.windowText, sys.window, 45);
    return look.back == sys.window ? look.fore : look.back;
}

void RowSwatches(const AlignmentDoc& doc, const CellColourer& colourer, const SystemColours& sys,
                 int row, int first, int last, std::vector<Rgb>& out)
{
    out.assign(size_t(std::max(0, last - first)), sys.window);
    const SeqText& letters = doc.Entry(row).sLetters;
    const int end = std::min(last, letters.size());
    const bool diff = doc.bViewDiff() && row != 0;
    const SeqText& row0 = doc.Entry(0).sLetters;
    const bool colouring = doc.bColouring();
    const CellLook plain{sys.windowText, sys.window, false};
    for (int c = first; c < end; ++c) {
        const char letter = letters[c];
        // In the differences view a residue like the first row's shows as the dot: light.
        if (diff && c < row0.size() && !IsGap(row0[c]) && SameResidue(row0[c], letter))
            continue;
        const CellLook look = colouring ? colourer.Of(letter, c) : plain;
        out[size_t(c - first)] = SwatchOf(look, letter, sys);
    }
}

void PaintColourCells(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, int row,
                      int top, int first, int last)
{
    if (last <= first)
        return;
    const CellColourer colourer(doc, view.sys);
    std::vector<Rgb> colours;
    RowSwatches(doc, colourer, view.sys, row, first, last, colours);
    if (doc.nSelStartPos() != -1) {
        const int s0 = std::min(doc.nSelStartSeq(), doc.nSelEndSeq());
        const int s1 = std::max(doc.nSelStartSeq(), doc.nSelEndSeq());
        const int p0 = std::min(doc.nSelStartPos(), doc.nSelEndPos());
        const int p1 = std::max(doc.nSelStartPos(), doc.nSelEndPos());
        if (row >= s0 && row <= s1)
            for (int c = std::max(first, p0); c < std::min(last, p1); ++c)
                colours[size_t(c - first)] = view.sys.highlight;
    }
    const int x = view.LetterX() + (first - view.nFirstPos) * view.nCharWidth;
    canvas.FillCellRow(x, top, view.nCharWidth, view.nLineHeight, colours);
}

}  // namespace qv
