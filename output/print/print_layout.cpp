// Builds the printed lines of an alignment: blocks of columns, ruler, rows, conservation marks.
#include "print_layout.h"

#include "alignment_doc.h"
#include "annotation_painter.h"
#include "consensus.h"
#include "letters.h"
#include "pam250_table.h"
#include "ruler_text.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace qv {

// Turns a range of an alignment's rows and columns into printed text lines, handed out one at a
// time. The helper functions choose the range, size the name column and font, and build the ruler
// and conservation texts. AlignmentLineSource cuts the range into blocks of columns_ positions,
// and each Next() call returns one line and moves the shared block, step and column counters on.
// BlockLines() must count exactly the lines Next() will emit for a block, because the page loop
// uses that number to decide on a page break.
PrintRange WholeRange(const AlignmentDoc& doc)
{
    PrintRange r;
    r.firstRow = 0;
    r.lastRow = doc.nSeqCount() - 1;
    r.firstPos = 0;
    r.endPos = doc.nMaxLength();
    return r;
}

// The selection may run in either direction: positions 7 to 3 give firstPos 3 and endPos 7, so
// 3..6 are printed. Equal positions give an empty range, as does a negative bound, which returns
// the default range with lastRow -1.
PrintRange SelectionRange(const AlignmentDoc& doc)
{
    PrintRange r;
    if (doc.nSelStartPos() < 0 || doc.nSelEndPos() < 0 || doc.nSelStartSeq() < 0 ||
        doc.nSelEndSeq() < 0)
        return r;
    r.firstRow = std::max(0, std::min(doc.nSelStartSeq(), doc.nSelEndSeq()));
    r.lastRow = std::min(doc.nSeqCount() - 1, std::max(doc.nSelStartSeq(), doc.nSelEndSeq()));
    r.firstPos = std::min(doc.nSelStartPos(), doc.nSelEndPos());
    r.endPos = std::max(doc.nSelStartPos(), doc.nSelEndPos());
    return r;
}

int PrintNameColumns(const AlignmentDoc& doc, const PrintRange& range, const PrintGeometry& geo)
{
    int widest = 0;
    for (int r = std::max(0, range.firstRow); r <= range.lastRow && r < doc.nSeqCount(); ++r)
        widest = std::max(widest, doc.Entry(r).sName.size());
    // Taking the larger value keeps clamp's upper bound from falling below its lower one on a
    // narrow page. With 84 columns the limit is 42, so a widest name of 20 gives 21 and one of 60
    // gives 42.
    const int most = std::max(PrintGeometry::kNameColumns, geo.Columns() / 2);
    return std::clamp(widest + 1, PrintGeometry::kNameColumns, most);
}

int PrintFontHeight(int size)
{
    // A negative size is treated like 0. Size 10 gives 2830 / 100 = 28.
    const int s = size > 0 ? size : kDefaultFontHeight;
    return int(s * 283 / 100);  // 2.83 with the fraction dropped, in integers
}

std::string PrintRulerText(int start, int end, int width)
{
    if (end <= start)
        return {};
    // RulerText gets 1-based positions with the end still excluded, hence + 1 on both. The resize
    // then pads or cuts its result to a fixed length.
    std::string t = RulerText(start + 1, end + 1);
    t.resize(size_t(std::max(width, end - start)), ' ');
    return t;
}

std::string ConservationMarks(const AlignmentDoc& doc, int r0, int r1, int from, int to)
{
    std::string out;
    if (to <= from)
        return out;
    out.assign(size_t(to - from), ' ');
    for (int c = from; c < to; ++c) {
        // The comparison is by byte, so a column of identical gaps also gets "*", and so does each
        // letter when r0 equals r1.
        const char first = doc.Entry(r0).sLetters[c];
        // A column that no row reaches holds nothing to be conserved.
        bool same = first != '\0';
        for (int r = r0 + 1; same && r <= r1; ++r)
            same = doc.Entry(r).sLetters[c] == first;
        if (same) {
            out[size_t(c - from)] = '*';
            continue;
        }
        // Every pair must be similar; a pair's verdict depends only on its two letters, so
        // testing each pair of distinct letters present is the same as testing all row pairs.
        std::uint32_t present = 0;
        bool ok = true;
        for (int r = r0; ok && r <= r1; ++r) {
            const int k = pam250::Index(static_cast<unsigned char>(doc.Entry(r).sLetters[c]));
            if (k < 0)
                ok = false;
            else
                present |= std::uint32_t(1) << k;
        }
        if (ok && pam250::AllPairsSimilar(present))
            out[size_t(c - from)] = '.';
    }
    return out;
}

AlignmentLineSource::AlignmentLineSource(const AlignmentDoc& doc, const PrintRange& range,
                                         const PrintOptions& options, int blockColumns,
                                         std::string title, int nameColumns)
    : doc_(doc), range_(range), options_(options), columns_(std::max(1, blockColumns)),
      title_(std::move(title)), nameColumns_(std::max(1, nameColumns))
{
    // A range without rows may still span positions; collapsing it makes the width 0 as well.
    if (range_.IsEmpty())
        range_.endPos = range_.firstPos;
    const int width = std::max(0, range_.endPos - range_.firstPos);
    // Rounds up so a short last block counts: 130 positions at 60 per block give (130 + 59) / 60 =
    // 3. An empty range has no blocks, and Next() then returns the title alone.
    blocks_ = range_.IsEmpty() ? 0 : (width + columns_ - 1) / columns_;
}

std::string AlignmentLineSource::RulerLine() const
{
    // Cut to the block's width: a short last block keeps the number of its last column.
    return std::string(size_t(nameColumns_), ' ') + PrintRulerText(start_, end_, columns_);
}

std::string AlignmentLineSource::ConservationLine() const
{
    return std::string(size_t(nameColumns_), ' ') +
           ConservationMarks(doc_, range_.firstRow, range_.lastRow, start_, end_);
}

void AlignmentLineSource::SequenceLine(int row, PrintLine& line) const
{
    const SeqEntry& e = doc_.Entry(row);
    line.kind = PrintLine::Sequence;
    line.name = e.sName.str().substr(0, size_t(nameColumns_ - 1));
    line.name.resize(size_t(nameColumns_ - 1), ' ');
    line.text.clear();
    line.colourOf.clear();
    line.looks.clear();
    // A row that ends inside the block gives a shorter text, and one that ends before it gives an
    // empty text.
    const int stop = std::min(end_, e.sLetters.size());
    // The reference is row 0 of the document, not the first printed row, so a selection of rows
    // 3..5 is still compared with row 0.
    const bool diff = options_.diff && row != 0;
    line.looks.clear();
    std::optional<CellColourer> colourer;
    if (options_.colours)
        colourer.emplace(doc_, SystemColours{});
    for (int p = start_; p < stop; ++p) {
        const char ch = e.sLetters[p];
        char shown = ch;
        if (diff && ch != GapChar && ch == doc_.Entry(0).sLetters[p])
            shown = '.';
        line.text.push_back(shown);
        if (options_.colours) {
            // Colours come from the real letter ch, so a position shown as "." keeps that letter's
            // colour. Both vectors grow in step with text, one entry per character.
            const int cls = LetterClass(static_cast<unsigned char>(ch));
            line.colourOf.push_back(cls < 0 ? -1 : doc_.aLetterColour()[cls]);
            line.looks.push_back(colourer->Of(ch, p));
        }
    }
}

int AlignmentLineSource::AnnotationLines() const
{
    const AnnotationChoice foot = UnderAlignment(options_.annotations);
    return foot.Any() ? static_cast<int>(AnnotationRowsShown(doc_, foot).size()) : 0;
}

int AlignmentLineSource::RowOwnLines(int row) const
{
    // Next() passes row -1 when no row's own lines are pending, and the 0 returned here makes it
    // go on to the next step.
    if (!options_.annotations.sequenceLines || row < 0 || row >= doc_.nSeqCount())
        return 0;
    const SeqEntry& e = doc_.Entry(row);
    return e.annotations ? static_cast<int>(e.annotations->residueLines.size()) : 0;
}

int AlignmentLineSource::BlockLines() const
{
    int own = 0;
    for (int r = range_.firstRow; r <= range_.lastRow; ++r)
        own += RowOwnLines(r);
    // The lone 1 is the conservation line. With a ruler, 4 rows, 2 own lines and 3 annotation rows
    // the sum is 1 + 4 + 2 + 1 + 3 = 11.
    return (options_.ruler ? 1 : 0) + (range_.lastRow - range_.firstRow + 1) + own + 1 +
           AnnotationLines();
}

bool AlignmentLineSource::Next(PrintLine& line)
{
    keep_ = 0;
    if (block_ < 0) {
        // The title goes with the first block.
        keep_ = blocks_ > 0 ? 1 + BlockLines() : 0;
        line = PrintLine{};
        line.kind = PrintLine::Title;
        line.text = title_;
        block_ = 0;
        step_ = options_.ruler ? 0 : 1;
        start_ = range_.firstPos;
        end_ = std::min(start_ + columns_, range_.endPos);
        return true;
    }
    // Own lines cannot be lost here: the conservation step follows the last row, so block_
    // advances only after they are out.
    if (block_ >= blocks_)
        return false;
    // The caller may pass the same line each time, so leftovers from the previous one are cleared;
    // text and kind are set in every branch below.
    line.name.clear();
    line.annotation = -1;
    line.annotationRow = -1;
    line.colourOf.clear();
    line.looks.clear();
    // A row's own #=GR lines follow its sequence line, each with its tag as its name.
    if (rowLine_ < RowOwnLines(rowOfLines_)) {
        const SeqEntry& e = doc_.Entry(rowOfLines_);
        const auto& own = e.annotations->residueLines[static_cast<size_t>(rowLine_)];
        const ShownAnnotationRow which{AnnotationKind::SequenceLine, rowLine_, own.tag,
                                       rowOfLines_};
        line.kind = PrintLine::Annotation;
        line.annotation = rowLine_++;
        line.annotationRow = rowOfLines_;
        line.firstColumn = start_;
        line.name = which.label.substr(0, 15);
        line.name.resize(15, ' ');
        line.text = AnnotationRowText(doc_, which, start_, end_);
        return true;
    }
    rowOfLines_ = -1;
    const int rows = range_.lastRow - range_.firstRow + 1;
    // Only the first step of a block announces its size. Block 0 is left out because the title
    // already counted it.
    if (step_ == (options_.ruler ? 0 : 1) && block_ > 0)
        keep_ = BlockLines();
    if (step_ == 0) {
        line.kind = PrintLine::Ruler;
        line.text = RulerLine();
    } else if (step_ <= rows) {
        SequenceLine(range_.firstRow + step_ - 1, line);
        rowOfLines_ = range_.firstRow + step_ - 1;
        rowLine_ = 0;
    } else if (step_ == rows + 1) {
        line.kind = PrintLine::Conservation;
        line.text = ConservationLine();
    } else {
        // An annotation row: its name in the name column, its characters under the letters.
        const std::vector<ShownAnnotationRow> shown =
            AnnotationRowsShown(doc_, UnderAlignment(options_.annotations));
        // Steps after the conservation line index the annotation rows from 0: with 4 rows, step 5
        // is conservation and step 6 gives 6 - 4 - 2 = 0.
        line.annotation = step_ - rows - 2;
        const ShownAnnotationRow& which = shown[static_cast<size_t>(line.annotation)];
        line.kind = PrintLine::Annotation;
        line.firstColumn = start_;
        line.name = which.label.substr(0, 15);
        line.name.resize(15, ' ');
        line.text = AnnotationRowText(doc_, which, start_, end_);
    }
    // The bound uses the same choice of annotation rows as the branch above, which keeps the index
    // within shown. Own lines return earlier and use up no step.
    if (++step_ > rows + 1 + AnnotationLines()) {
        ++block_;
        step_ = options_.ruler ? 0 : 1;
        start_ = range_.firstPos + block_ * columns_;
        end_ = std::min(start_ + columns_, range_.endPos);
    }
    return true;
}

}  // namespace qv
