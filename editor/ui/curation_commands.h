// The editor's curation commands: selection edits, removing columns and redundant rows and
// sorting, each with a status-line note of what it did.
#pragma once

#include "alignment_doc.h"

namespace qv {

class EditWindow;

int DeleteGapsInSelectionCommand(EditWindow& w);
int SlideSelectionCommand(EditWindow& w, int dir);
int SortRowsCommand(EditWindow& w, AlignmentDoc::RowOrder order);
// Removes the columns the rule names and notes how many went (the gappy-column dialog and the
// gap-only command both end here).
int RemoveColumnsCommand(EditWindow& w, bool gapOnly, double maxGapFraction);
// Removes the redundant rows and notes how many went and the first one's name.
int RemoveRedundantCommand(EditWindow& w, double maxIdentity, KeepRow keep);

}  // namespace qv
