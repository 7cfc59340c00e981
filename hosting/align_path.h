// Mult Align: hands the document's sequences (all, the group, or a selected region) to the
// aligner library named by [MultAlign] MultAlignName and puts the aligned letters back.
#pragma once

#include "alignment_doc.h"
#include "host_env.h"
#include "outcome.h"

namespace qv {

// Done after aligning, Cancelled when nothing was done (empty region), Failed after message
// 7043 (the aligner failed or the user stopped it). The undo snapshot is taken before the library is called, so one Undo
// restores the rows.
Outcome MultAlign(const HostEnv& env, AlignmentDoc& doc);

// Realigns the selected block: the selected columns of the selection's rows (in group mode
// the group's rows) go to the same aligner and come back in their place, the other rows
// getting gap columns where the block grew (AlignmentDoc::ReplaceSelectedBlock), as one undo
// step. Cancelled without a selected block.
Outcome RealignSelection(const HostEnv& env, AlignmentDoc& doc);

}  // namespace qv
