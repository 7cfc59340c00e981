// Names and common length of the rows of the equal-length formats.
#include "padded_rows.h"

#include <algorithm>

namespace qv::exportframe {

PaddedRows MakePaddedRows(std::span<const SeqText> seqs, const NameRule& rule)
{
    std::vector<std::string_view> given;
    given.reserve(seqs.size());
    PaddedRows rows;
    for (const auto& s : seqs) {
        given.push_back(s.name);
        rows.length = std::max(rows.length, s.letters.size());
    }
    rows.names = MakeExportNames(given, rule).names;
    return rows;
}

}  // namespace qv::exportframe
