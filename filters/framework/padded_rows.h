// The rows of the formats whose rows all have one length (Stockholm, PHYLIP, NEXUS): the
// written names and the length every row is padded to with end gaps.
#ifndef QV_PADDED_ROWS_H
#define QV_PADDED_ROWS_H

#include "export_frame.h"
#include "export_names.h"

#include <string>
#include <vector>

namespace qv::exportframe {

struct PaddedRows {
    std::vector<std::string> names;  // by the shared name rule
    std::size_t length = 0;          // the longest row's letters
};

PaddedRows MakePaddedRows(std::span<const SeqText> seqs, const NameRule& rule);

// Writes letters followed by "-" up to length.
inline void PutPadded(OutBuffer& out, std::string_view letters, std::size_t length)
{
    out.Put(letters);
    out.Fill('-', length - letters.size());
}

}  // namespace qv::exportframe

#endif
