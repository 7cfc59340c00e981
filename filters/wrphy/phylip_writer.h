// Writes sequences as an interleaved PHYLIP alignment, strict names when every name allows.
#ifndef QV_WRPHY_PHYLIP_WRITER_H
#define QV_WRPHY_PHYLIP_WRITER_H

#include "export_frame.h"

#include <string>
#include <vector>

namespace qv::wrphy {

// The names as written: words joined with "_", then the shared rule, in the strict 10-column
// field when every joined name is at most 10 characters long, else whole (relaxed).
std::vector<std::string> PhylipNames(std::span<const exportframe::SeqText> seqs);

void WritePhylip(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

}  // namespace qv::wrphy

#endif
