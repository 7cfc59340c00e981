// Drawing the annotation rows: computed rows as bars (the consensus with its letter),
// secondary structure as helices and strands, posterior probabilities as shades, other lines
// as their letters.
#include "annotation_painter.h"

#include "letters.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

// Turns the chosen annotation rows into a list of row descriptions, then draws them or renders
// them as text. AnnotationRowsShown builds that list, and its order gives the line numbers used
// for painting and for AnnotationCellText. The window rows, a page's cells and a row's own lines
// all end in PaintSpecs, which differs between them only by the view and the list it gets.
// Computed values come from the document's ComputedRows, the characters of file lines from
// LineText.
constexpr const char* kComputedNames[kComputedRowKinds] = {"Conservation", "Quality", "Consensus",
                                                           "Occupancy"};

bool IsStructureTag(const std::string& tag)
{
    return tag == "SS" || tag == "SS_cons";
}

bool IsProbabilityTag(const std::string& tag)
{
    return tag == "PP" || tag == "PP_cons";
}

// The text of a file line in the alignment's columns.
std::string LineText(const AlignmentDoc& doc, const ShownAnnotationRow& which, std::string* tag)
{
    // The index is used unchecked, so a description must come from the same document with its
    // annotations unchanged since.
    if (which.kind == AnnotationKind::FileColumns) {
        const AnnotationLine& l = doc.Annotations().columnLines[static_cast<size_t>(which.index)];
        *tag = l.tag;
        return l.text;
    }
    // A row of -1 is resolved to the cursor's row at each call, so such a description follows the
    // cursor. The entry must have annotations, since the pointer is followed without a test.
    const SeqEntry& e = doc.Entry(which.row >= 0 ? which.row : doc.nCurSeq());
    const auto& line = e.annotations->residueLines[static_cast<size_t>(which.index)];
    *tag = line.tag;
    return ColumnText(line, e.sLetters.str());
}

// The Jalview colour ramp of the conservation and quality bars: dark red to yellow.
Rgb Ramp(double share)
{
    // Clamped first, because a share outside 0..1 would not fit the byte channels. Share 0 gives
    // red 76 and green 0; share 0.5 gives red 165 and green 114.
    share = std::clamp(share, 0.0, 1.0);
    return Rgb{static_cast<std::uint8_t>(255 * (0.3 + 0.7 * share)),
               static_cast<std::uint8_t>(255 * 0.9 * share), 0};
}

// A posterior probability character as a share of one: '0'..'9' tenths, '*' all.
double Probability(char c)
{
    if (c == '*')
        return 1.0;
    // A digit stands for the middle of its tenth: '0' gives 0.05 and '9' gives 0.95. Any character
    // but a digit or '*' gives -1, which the painter takes as nothing to draw.
    if (c >= '0' && c <= '9')
        return (c - '0' + 0.5) / 10.0;
    return -1;
}

}  // namespace

const char* ComputedRowName(int kind)
{
    return kind >= 0 && kind < kComputedRowKinds ? kComputedNames[kind] : "";
}

std::vector<ShownAnnotationRow> AnnotationRowsShown(const AlignmentDoc& doc,
                                                    const AnnotationChoice& choice)
{
    std::vector<ShownAnnotationRow> rows;
    if (!doc.HasRows())
        return rows;
    for (int k = 0; k < kComputedRowKinds; ++k)
        if (choice.computed[k])
            rows.push_back({AnnotationKind::Computed, k, kComputedNames[k]});
    if (choice.fileLines) {
        const auto& lines = doc.Annotations().columnLines;
        for (size_t i = 0; i < lines.size(); ++i)
            rows.push_back({AnnotationKind::FileColumns, static_cast<int>(i), lines[i].tag});
    }
    // The cursor may lie outside the rows, so it is checked before its entry is read. The
    // descriptions keep row at -1, meaning the cursor's row.
    if (choice.sequenceLines && doc.nCurSeq() < doc.nSeqCount()) {
        const SeqEntry& e = doc.Entry(doc.nCurSeq());
        if (e.annotations)
            for (size_t i = 0; i < e.annotations->residueLines.size(); ++i)
                // The tag first: a long name is cut by the name column, the tag stays seen.
                rows.push_back({AnnotationKind::SequenceLine, static_cast<int>(i),
                                e.annotations->residueLines[i].tag + " " + e.sName.str()});
    }
    return rows;
}

AnnotationChoice UnderAlignment(const AnnotationChoice& choice)
{
    AnnotationChoice c = choice;
    c.sequenceLines = false;
    return c;
}

// Uses the same filtered choice as PaintAnnotationRows, so the height reserved matches the lines
// drawn. Change the filter in both or the area and its content disagree.
int AnnotationAreaHeight(const AlignmentDoc& doc, const PaintView& view)
{
    const AnnotationChoice foot = UnderAlignment(view.annotations);
    if (!foot.Any())
        return 0;
    return static_cast<int>(AnnotationRowsShown(doc, foot).size()) * view.nLineHeight;
}

namespace {
// Declared ahead because the public painters call it before its definition further down.
void PaintSpecs(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, bool wholeWidth,
                int top, const std::vector<ShownAnnotationRow>& rows);
}  // namespace

void PaintAnnotationRows(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas,
                         bool wholeWidth, int top)
{
    PaintSpecs(doc, view, canvas, wholeWidth, top,
               AnnotationRowsShown(doc, UnderAlignment(view.annotations)));
}

void PaintAnnotationCells(const AlignmentDoc& doc, const ShownAnnotationRow& which, Canvas& canvas,
                          const FontDesc& font, int x, int top, int cw, int ch, int from, int to)
{
    if (to <= from)
        return;
    // A view of just these cells: the letters start at x, the area ends with the last cell.
    PaintView v;
    v.nCharWidth = cw;
    v.nLineHeight = ch;
    v.nNameWidth = x - kLetterIndent;
    v.nFirstPos = from;
    // The view's last position is inclusive while to is not; PaintSpecs adds the one back. Columns
    // 60 to 120 become first 60 and last 119, and column 60 is drawn at x.
    v.nLastPos = to - 1;
    v.clientWidth = x + (to - from) * cw;
    v.font = font;
    ShownAnnotationRow cells = which;
    // An empty label keeps the background fill from starting at 0, so whatever lies left of x on
    // the page is not painted over.
    cells.label.clear();
    PaintSpecs(doc, v, canvas, false, top, {cells});
}

void PaintRowAnnotationLines(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas,
                             bool wholeWidth, int row, int top)
{
    const SeqEntry& e = doc.Entry(row);
    if (!e.annotations || e.annotations->residueLines.empty())
        return;
    std::vector<ShownAnnotationRow> lines;
    // Each description carries the row explicitly, so the lines belong to this row wherever the
    // cursor is. The label is the tag alone, without the name that AnnotationRowsShown adds.
    for (size_t i = 0; i < e.annotations->residueLines.size(); ++i)
        lines.push_back({AnnotationKind::SequenceLine, static_cast<int>(i),
                         e.annotations->residueLines[i].tag, row});
    PaintSpecs(doc, view, canvas, wholeWidth, top, lines);
}

namespace {
// Draws each description as one line of height lh, for columns f up to but not including last. The
// background of the whole block is filled first, so cells without a value stay blank. The
// character width must not be zero, since the name column is divided by it.
void PaintSpecs(const AlignmentDoc& doc, const PaintView& view, Canvas& canvas, bool wholeWidth,
                int top, const std::vector<ShownAnnotationRow>& rows)
{
    if (rows.empty())
        return;
    const int cw = view.nCharWidth, lh = view.nLineHeight, x0 = view.LetterX();
    const int f = wholeWidth ? 0 : view.nFirstPos;
    // The view may reach past the alignment, so the end is capped at its longest row.
    const int last = wholeWidth ? doc.nMaxLength() : std::min(view.nLastPos + 1, doc.nMaxLength());
    const int right = wholeWidth ? x0 + doc.nMaxLength() * cw : view.clientWidth;
    // The name column and the cells (only the cells when no row has a name, as on a page).
    const bool named = std::any_of(rows.begin(), rows.end(),
                                   [](const ShownAnnotationRow& r) { return !r.label.empty(); });
    canvas.FillRect({named ? 0 : x0, top, right, top + lh * static_cast<int>(rows.size())},
                    view.sys.window);
    canvas.SetFont(view.font, cw, lh);
    const auto cellX = [&](int c) { return x0 + (c - f) * cw; };
    const Rgb text = view.sys.windowText;
    for (size_t k = 0; k < rows.size(); ++k) {
        const ShownAnnotationRow& which = rows[k];
        const int y = top + static_cast<int>(k) * lh, bottom = y + lh;
        // The row's name in the name column, cut to it.
        canvas.SetTextColor(text);
        // Text is drawn without a background so that a consensus letter does not wipe out the bar
        // beneath it.
        canvas.SetBkOpaque(false);
        // A name column narrower than its indent would give a negative count, which as a size_t
        // would be huge and let the whole label through; hence the floor of 0.
        const int fit = std::max(0, (view.nNameWidth - kNameX) / cw);
        canvas.TextOut(kNameX, y, which.label.substr(0, static_cast<size_t>(fit)));
        const auto bar = [&](int c, double share, Rgb colour) {
            // The bar grows from the bottom and leaves one pixel free on each side of the cell.
            // With a line height of 20 a share of 0.5 gives 9 pixels and a full share 18; a share
            // that rounds to 0 draws nothing.
            const int h = static_cast<int>((lh - 2) * std::clamp(share, 0.0, 1.0) + 0.5);
            if (h > 0)
                canvas.FillRect({cellX(c) + 1, bottom - 1 - h, cellX(c) + cw - 1, bottom - 1},
                                colour);
        };
        if (which.kind == AnnotationKind::Computed) {
            AnnotationRows& values = doc.ComputedRows();
            // Quality has no fixed range, so bars are scaled to the largest value, which is asked
            // for only when this row needs it. A maximum of 0 draws no bars and avoids the
            // division.
            const double qualityMax =
                which.index == static_cast<int>(ComputedRow::Quality) ? values.QualityMax() : 0;
            for (int c = f; c < last; ++c) {
                const ColumnValues& v = values.Values(c);
                switch (static_cast<ComputedRow>(which.index)) {
                case ComputedRow::Conservation:
                    // A negative score means the column has none. The top score is 11, so a score
                    // of 7 fills 7/11 of the height.
                    if (v.conservation >= 0)
                        bar(c, v.conservation / 11.0, Ramp(v.conservation / 11.0));
                    break;
                case ComputedRow::Quality:
                    if (qualityMax > 0)
                        bar(c, values.QualityOf(c) / qualityMax,
                            Ramp(values.QualityOf(c) / qualityMax));
                    break;
                case ComputedRow::Consensus:
                    // The bar comes before the letter, or it would cover it.
                    bar(c, v.consensusPercent / 100.0, Rgb{176, 196, 222});
                    if (v.consensus != '-') {
                        canvas.SetTextColor(text);
                        canvas.TextOut(cellX(c), y, std::string(1, v.consensus));
                    }
                    break;
                case ComputedRow::Occupancy:
                    if (values.Rows() > 0)
                        bar(c, static_cast<double>(v.occupancy) / values.Rows(),
                            Rgb{128, 128, 128});
                    break;
                }
            }
            continue;
        }
        std::string tag;
        const std::string line = LineText(doc, which, &tag);
        // A file line may be shorter than the alignment; columns past its end keep the background.
        for (int c = f; c < last && c < static_cast<int>(line.size()); ++c) {
            const char ch = line[static_cast<size_t>(c)];
            if (IsProbabilityTag(tag)) {
                const double p = Probability(ch);
                if (p >= 0) {
                    // The likelier the residue, the deeper the blue: '0' gives 245 for red and
                    // green, '*' gives 55.
                    const auto g = static_cast<std::uint8_t>(255 - 200 * p);
                    canvas.FillRect({cellX(c), y + 1, cellX(c) + cw, bottom - 1}, Rgb{g, g, 255});
                }
                continue;
            }
            if (IsStructureTag(tag) && (ch == 'H' || ch == 'G' || ch == 'I')) {
                // A helix: a red band, rounded where it begins and ends.
                const bool starts = c == 0 || line[static_cast<size_t>(c - 1)] != ch;
                const bool ends = c + 1 >= static_cast<int>(line.size()) ||
                                  line[static_cast<size_t>(c + 1)] != ch;
                canvas.FillRect({cellX(c) + (starts ? 2 : 0), y + 3, cellX(c) + cw - (ends ? 2 : 0),
                                 bottom - 3},
                                Rgb{220, 40, 40});
                continue;
            }
            if (IsStructureTag(tag) && (ch == 'E' || ch == 'B')) {
                // A strand: a green band ending in an arrow head.
                const bool ends = c + 1 >= static_cast<int>(line.size()) ||
                                  line[static_cast<size_t>(c + 1)] != ch;
                const Rgb green{40, 160, 40};
                // The last cell of a run holds the head instead of the band, so a strand of one
                // cell is only a head. The outline repeats its first point to close the shape.
                if (ends) {
                    const CanvasPoint head[4] = {{cellX(c), y + 1},
                                                 {cellX(c) + cw, (y + bottom) / 2},
                                                 {cellX(c), bottom - 1},
                                                 {cellX(c), y + 1}};
                    canvas.FillPolygon(head, green);
                } else {
                    canvas.FillRect({cellX(c), y + 5, cellX(c) + cw, bottom - 5}, green);
                }
                continue;
            }
            if (ch == '.' || ch == '-' || ch == '_' || ch == ' ' || ch == '~')
                continue;
            // Only in structure lines; elsewhere a C is an ordinary letter and is drawn.
            if (IsStructureTag(tag) && ch == 'C')  // coil: no shape
                continue;
            canvas.SetTextColor(text);
            canvas.TextOut(cellX(c), y, std::string(1, ch));
        }
    }
    // Puts back the opaque text background switched off in the loop, so later drawing on this
    // canvas is not affected.
    canvas.SetBkOpaque(true);
}
}  // namespace

std::string AnnotationRowText(const AlignmentDoc& doc, const ShownAnnotationRow& which, int from,
                              int to)
{
    std::string out;
    if (to <= from)
        return out;
    // The result has to - from characters whatever the data covers; columns without a value keep
    // their blank.
    out.assign(static_cast<size_t>(to - from), ' ');
    const auto tenths = [](double share) {
        // Scaled by 9 so that a full share is '9': 0.3 gives 2.7 + 0.5, cut to '3'.
        return static_cast<char>('0' + std::clamp(static_cast<int>(share * 9 + 0.5), 0, 9));
    };
    if (which.kind != AnnotationKind::Computed) {
        std::string tag;
        const std::string line = LineText(doc, which, &tag);
        for (int c = from; c < to && c < static_cast<int>(line.size()); ++c)
            out[static_cast<size_t>(c - from)] = line[static_cast<size_t>(c)];
        return out;
    }
    AnnotationRows& values = doc.ComputedRows();
    const double qualityMax =
        which.index == static_cast<int>(ComputedRow::Quality) ? values.QualityMax() : 0;
    for (int c = from; c < to && c < values.Width(); ++c) {
        const ColumnValues& v = values.Values(c);
        char& ch = out[static_cast<size_t>(c - from)];
        switch (static_cast<ComputedRow>(which.index)) {
        case ComputedRow::Conservation:
            if (v.conservation >= 0)
                ch = v.conservation == 11   ? '*'
                     : v.conservation == 10 ? '+'
                                            : static_cast<char>('0' + v.conservation);
            break;
        case ComputedRow::Quality:
            if (qualityMax > 0)
                ch = tenths(values.QualityOf(c) / qualityMax);
            break;
        case ComputedRow::Consensus: ch = v.consensus == '-' ? ' ' : v.consensus; break;
        case ComputedRow::Occupancy:
            if (values.Rows() > 0)
                ch = tenths(static_cast<double>(v.occupancy) / values.Rows());
            break;
        }
    }
    return out;
}

std::string AnnotationCellText(const AlignmentDoc& doc, const AnnotationChoice& choice, int line,
                               int column)
{
    const std::vector<ShownAnnotationRow> rows = AnnotationRowsShown(doc, choice);
    // Sequence lines come last in the list, so choosing them does not shift the numbers of the
    // rows above.
    if (line < 0 || line >= static_cast<int>(rows.size()) || column < 0 ||
        column >= doc.nMaxLength())
        return {};
    const ShownAnnotationRow& which = rows[static_cast<size_t>(line)];
    char buf[96];
    if (which.kind == AnnotationKind::Computed) {
        AnnotationRows& values = doc.ComputedRows();
        const ColumnValues& v = values.Values(column);
        switch (static_cast<ComputedRow>(which.index)) {
        case ComputedRow::Conservation:
            if (v.conservation < 0)
                return which.label + " - (a quarter of the column or more is gaps)";
            return which.label + " " +
                   (v.conservation == 11   ? std::string("*")
                    : v.conservation == 10 ? std::string("+")
                                           : std::to_string(v.conservation));
        case ComputedRow::Quality:
            // The value as computed, not scaled to the maximum as the bars and printed digits are.
            std::snprintf(buf, sizeof buf, "%s %.2f", which.label.c_str(),
                          values.QualityOf(column));
            return buf;
        case ComputedRow::Consensus:
            std::snprintf(buf, sizeof buf, "%s %c %.0f%%", which.label.c_str(), v.consensus,
                          v.consensusPercent);
            return buf;
        case ComputedRow::Occupancy:
            return which.label + " " + std::to_string(v.occupancy) + " of " +
                   std::to_string(values.Rows());
        }
        return {};
    }
    std::string tag;
    const std::string text = LineText(doc, which, &tag);
    // A column past the end of the line reads as '.', the same as a gap in it.
    const char ch =
        column < static_cast<int>(text.size()) ? text[static_cast<size_t>(column)] : '.';
    return which.label + " " + std::string(1, ch);
}

}  // namespace qv
