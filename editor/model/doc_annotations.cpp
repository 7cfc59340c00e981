// The document's annotation lines: setting them from the file and keeping them on their
// residues and columns through the edits.
#include "alignment_doc.h"

namespace qv {

void AlignmentDoc::SetFileAnnotations(AlignmentAnnotations alignment,
                                      std::vector<RowAnnotationsPtr> rows)
{
    annotations_ = std::make_shared<const AlignmentAnnotations>(std::move(alignment));
    const int n = std::min(nSeqCount(), static_cast<int>(rows.size()));
    for (int r = 0; r < n; ++r)
        if (rows[static_cast<std::size_t>(r)] || rows_[r].annotations)
            rows_.Mut(r).annotations = std::move(rows[static_cast<std::size_t>(r)]);
    // The lines are part of the file as it was read, not a change.
    TakeSavedSnapshot();
}

void AlignmentDoc::SetRowAnnotations(int row, RowAnnotationsPtr annotations)
{
    if (row >= 0 && row < nSeqCount())
        rows_.Mut(row).annotations = std::move(annotations);
}

void AlignmentDoc::FollowRowAnnotations(SeqEntry& e, const std::string& before)
{
    auto next = std::make_shared<RowAnnotations>(*e.annotations);
    FollowResidues(*next, before, e.sLetters.str());
    e.annotations = std::move(next);
}

void AlignmentDoc::ColumnsChanged(int first, int last, int at, int n)
{
    if (n == 0 || annotations_->columnLines.empty() || first != 0 || last != nSeqCount() - 1)
        return;
    auto next = std::make_shared<AlignmentAnnotations>(*annotations_);
    if (n > 0)
        InsertColumns(*next, at, n);
    else
        EraseColumns(*next, at, -n);
    annotations_ = std::move(next);
}

}  // namespace qv
