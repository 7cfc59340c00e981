// Building the clipboard text of the selected block.
#include "block_text.h"

#include "alignment_doc.h"

#include <algorithm>

namespace qv {

// Both functions cut the selected block, rows r0 to r1 inclusive and columns p0 up to but not
// including p1, out of the stored rows. BlockText clips at a row's end, while BlockFasta pads
// first.
std::string BlockText(const AlignmentDoc& doc)
{
    if (doc.nSelStartPos() == -1 || !doc.HasRows())
        return {};
    const Block b = doc.SelectedBlock();
    if (b.r0 < 0 || b.r1 < b.r0)
        return {};
    std::string out;
    out.reserve(size_t(b.r1 - b.r0 + 1) * size_t(std::max(0, b.p1 - b.p0) + 2));
    for (int r = b.r0; r <= b.r1; ++r) {
        const std::string row = doc.Entry(r).sLetters.str();
        // A row of 5 letters and a block of columns 3 to 8 give from 3 and to 5, so two letters; a
        // row of 2 gives 2 and 2, an empty line.
        const int from = std::clamp(b.p0, 0, int(row.size()));
        const int to = std::clamp(b.p1, from, int(row.size()));
        out.append(row, size_t(from), size_t(to - from));
        out += "\r\n";
    }
    return out;
}

std::string BlockFasta(const AlignmentDoc& doc)
{
    if (!doc.HasSelection() || !doc.HasRows())
        return {};
    const Block b = doc.SelectedBlock();
    if (b.r0 < 0 || b.r1 < b.r0 || b.p1 <= b.p0)
        return {};
    constexpr int kLine = 60;
    std::string out;
    for (int r = b.r0; r <= b.r1; ++r) {
        std::string row = doc.Entry(r).sLetters.str();
        // The padding keeps each p below within the row, since append throws when its start lies
        // past the end.
        row.resize(std::max(row.size(), size_t(b.p1)), GapChar);
        out += '>';
        out += doc.Entry(r).sName.str();
        out += '\n';
        for (int p = b.p0; p < b.p1; p += kLine) {
            out.append(row, size_t(p), size_t(std::min(kLine, b.p1 - p)));
            out += '\n';
        }
    }
    return out;
}

}  // namespace qv
