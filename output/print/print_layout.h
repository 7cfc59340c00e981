// The printed alignment as a sequence of text lines: title, then per block of columns an
// optional ruler, one line per row and the conservation marks; and the page geometry in 0.1 mm.
#pragma once

#include "annotation_choice.h"
#include "canvas.h"
#include "cell_colours.h"

#include <string>
#include <vector>

namespace qv {

class AlignmentDoc;

// What the user chose for one job.
struct PrintOptions {
    bool colours = false;          // letters in their scheme colours
    bool ruler = false;            // a ruler line above every block
    bool diff = false;             // letters equal to row 0's shown as "."
    AnnotationChoice annotations;  // rows printed after the conservation marks of each block
};

// Rows firstRow..lastRow (inclusive) and positions firstPos up to endPos (excluded).
struct PrintRange {
    int firstRow = 0, lastRow = -1, firstPos = 0, endPos = 0;
    bool IsEmpty() const { return lastRow < firstRow || endPos <= firstPos; }
};
PrintRange WholeRange(const AlignmentDoc& doc);
// The selected block (rows and positions normalised); empty when there is no selection.
PrintRange SelectionRange(const AlignmentDoc& doc);

// Page and font measures, all in 0.1 mm.
struct PrintGeometry {
    int pageWidth = 0, pageHeight = 0;
    int charWidth = 1;   // average character advance
    int lineHeight = 1;  // character height + 2
    static constexpr int kLeft = 100;
    static constexpr int kNameColumns = 16;  // at least 15 for the name, one blank
    int nameColumns = kNameColumns;          // the widest printed name and one blank

    // Characters across the page.
    int Columns() const { return charWidth > 0 ? (pageWidth - 200) / charWidth : 0; }
    // Alignment columns per block.
    int BlockColumns() const { return Columns() - nameColumns; }
    // Nothing fits: no line is drawn at all.
    bool TooNarrow() const { return BlockColumns() < 1; }
    // Height of a letter's cell, whose background a coloured print fills.
    int CellHeight() const { return lineHeight - 2; }
    // Top of line k of a page, measured downwards from the page's top edge.
    int LineTop(int k) const { return (k + 1) * lineHeight + 10; }
    // After line k-1 was drawn, whether line k must go on a new page.
    bool PageFull(int k) const { return (k + 3) * lineHeight + 10 > pageHeight; }
};

// The print font's height for a font size of the settings (2.83 units of 0.1 mm per point of
// size, fraction dropped; size 0 stands for the default height).
int PrintFontHeight(int size);

// The name column for the rows of range, as the screen sizes it: the widest name and one
// blank, at least kNameColumns, and at most half the page's columns (longer names are cut
// there so a block keeps room for letters).
int PrintNameColumns(const AlignmentDoc& doc, const PrintRange& range, const PrintGeometry& geo);

// One printed line. Sequence lines keep the name apart from the letters, which start after
// the name column (the 17th column at the least); letters carry their colour number (-1: the plain colours) when printed in colour.
struct PrintLine {
    enum Kind { Title, Ruler, Sequence, Conservation, Annotation } kind = Title;
    std::string text;             // the whole line (Title, Ruler, Conservation) or the letters
    std::string name;             // Sequence: the name padded to the name column less one
    std::vector<int> colourOf;    // Sequence with colours: one colour number per letter
    std::vector<CellLook> looks;  // Sequence with colours: each letter's colours, as on screen
    // Annotation: the row among those under the block, or with annotationRow >= 0 that
    // alignment row's own #=GR line (its name in name, its characters in text), and the
    // block's first column.
    int annotation = -1;
    int annotationRow = -1;
    int firstColumn = 0;
};

// Produces the lines of one job in order; keeps its place between calls.
class AlignmentLineSource {
public:
    AlignmentLineSource(const AlignmentDoc& doc, const PrintRange& range,
                        const PrintOptions& options, int blockColumns, std::string title,
                        int nameColumns = PrintGeometry::kNameColumns);
    // The next line; false when all are done.
    bool Next(PrintLine& line);
    int BlockCount() const { return blocks_; }
    // When the line just returned begins a block (or is the title, which goes with the first
    // block): the lines from it to the block's end, to be kept on one page when they fit.
    // 0 for the other lines.
    int KeepTogether() const { return keep_; }
    const AlignmentDoc& Doc() const { return doc_; }
    const AnnotationChoice& Annotations() const { return options_.annotations; }

private:
    void SequenceLine(int row, PrintLine& line) const;
    std::string ConservationLine() const;
    std::string RulerLine() const;
    int BlockLines() const;
    int AnnotationLines() const;
    // The #=GR lines printed under row (none unless the rows' own lines are chosen).
    int RowOwnLines(int row) const;

    const AlignmentDoc& doc_;
    PrintRange range_;
    PrintOptions options_;
    int columns_;
    std::string title_;
    int nameColumns_;
    int blocks_ = 0;
    // Position: -1 before the title, then block b (0-based) and step within it (0 ruler,
    // 1..rows sequence lines, rows+1 conservation, then the annotation rows).
    int block_ = -1, step_ = 0;
    int start_ = 0, end_ = 0;
    int keep_ = 0;
    int rowOfLines_ = -1, rowLine_ = 0;  // the row whose own lines follow it, the next one
};

// Column marks for positions from..to-1 of rows r0..r1: "*" identical (the same byte in every
// row), "." every pair of rows holds residues closer than 17 on the PAM distance table, blank
// otherwise.
std::string ConservationMarks(const AlignmentDoc& doc, int r0, int r1, int from, int to);

// The ruler for positions start..end-1 (0-based), cut or padded to width characters (at
// least end-start), so a number in the last columns of a short block is kept whole.
std::string PrintRulerText(int start, int end, int width = 0);

}  // namespace qv
