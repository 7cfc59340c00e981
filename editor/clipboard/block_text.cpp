// Building the clipboard text of the selected block.
#include "block_text.h"

#include "alignment_doc.h"

#include <algorithm>

namespace qv {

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
        const int from = std::clamp(b.p0, 0, int(row.size()));
        const int to = std::clamp(b.p1, from, int(row.size()));
        out.append(row, size_t(from), size_t(to - from));
        out += "\r\n";
    }
    return out;
}

}  // namespace qv
