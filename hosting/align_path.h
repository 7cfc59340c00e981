// Mult Align: hands the document's sequences (all, the group, or a selected region) to the
// aligner library named by [MultAlign] MultAlignName and puts the aligned letters back.
#pragma once

#include "alignment_doc.h"
#include "host_env.h"

namespace qv {

// The library's result (1 after aligning), 0 when nothing was done (empty region), -1 after
// message 7043. The undo snapshot is taken before the library is called, so one Undo
// restores the rows.
int MultAlign(const HostEnv& env, AlignmentDoc& doc);

} // namespace qv
