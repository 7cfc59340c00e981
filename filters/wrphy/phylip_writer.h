// Writes sequences as an interleaved PHYLIP alignment, strict names when every name allows.
#ifndef QV_WRPHY_PHYLIP_WRITER_H
#define QV_WRPHY_PHYLIP_WRITER_H

#include "export_frame.h"

namespace qv::wrphy {

// Whether the names can be written in the strict 10-column field as they are: each one
// 1 to 10 characters long without blanks.
bool StrictNamesFit(std::span<const exportframe::SeqText> seqs);

void WritePhylip(exportframe::OutBuffer& out, std::span<const exportframe::SeqText> seqs);

} // namespace qv::wrphy

#endif
