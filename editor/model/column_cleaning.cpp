// Removing gap-only or gappy columns and redundant rows from the document.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "alignment_doc.h"

namespace qv {

namespace {

std::vector<std::string_view> Texts(const std::vector<std::string>& rows)
{
    return {rows.begin(), rows.end()};
}

}  // namespace

std::vector<int> AlignmentDoc::RemoveColumns(bool gapOnly, double maxGapFraction)
{
    const EditEnd end(*this);
    std::vector<std::string> texts;
    for (int r = 0; r < nSeqCount(); ++r)
        texts.push_back(rows_[r].sLetters.str());
    const std::vector<int> columns = ColumnsToRemove(Texts(texts), gapOnly, maxGapFraction);
    if (columns.empty())
        return columns;
    // Taken before any row changes, and after the early return, so a call that finds nothing to
    // remove takes no snapshot.
    TakeUndoSnapshot();
    std::vector<bool> goes;
    for (int c : columns) {
        // The columns must come in ascending order, since resizing to a smaller c would cut off
        // marks already set. Columns {1, 3} give four flags, and "A-C-E" becomes "ACE", its last
        // column lying past the flags.
        goes.resize(static_cast<size_t>(c) + 1, false);
        goes[static_cast<size_t>(c)] = true;
    }
    for (int r = 0; r < nSeqCount(); ++r) {
        const std::string& s = texts[static_cast<size_t>(r)];
        std::string kept;
        kept.reserve(s.size());
        for (size_t c = 0; c < s.size(); ++c)
            if (c >= goes.size() || !goes[c])
                kept.push_back(s[c]);
        if (kept.size() != s.size())
            EditLetters(r, [&](SeqText& t) { t.Assign(kept); });
    }
    // Columns have moved under the selection and the cursor: the selection goes, the cursor
    // keeps its place in what is left.
    const int before = nCurPos_;
    // A cursor at 4 moves to 2 when columns 1 and 3 go. If its own column goes, that one isn't
    // counted, and the cursor stands on whatever closes up into its place.
    nCurPos_ -= static_cast<int>(
        std::count_if(columns.begin(), columns.end(), [&](int c) { return c < before; }));
    ClearSelection();
    obs_->InvalidateAll();
    return columns;
}

std::vector<std::string> AlignmentDoc::RemoveRedundantRows(double maxIdentity, KeepRow keep)
{
    const EditEnd end(*this);
    std::vector<std::string> names;
    // In group mode just the first groupCount_ rows are compared; the rows below them are kept.
    const int judged = groupMode_ ? std::min(groupCount_, nSeqCount()) : nSeqCount();
    std::vector<std::string> texts;
    for (int r = 0; r < judged; ++r)
        texts.push_back(rows_[r].sLetters.str());
    const std::vector<int> gone = RedundantRows(Texts(texts), maxIdentity, keep);
    if (gone.empty())
        return names;
    TakeUndoSnapshot();
    std::vector<bool> goes(static_cast<size_t>(nSeqCount()), false);
    for (int r : gone) {
        goes[static_cast<size_t>(r)] = true;
        names.push_back(rows_[r].sName.str());
    }
    RowStore kept;
    int cursorRow = 0;
    for (int r = 0; r < nSeqCount(); ++r) {
        if (goes[static_cast<size_t>(r)])
            continue;
        // Ends as the new index of the last kept row at or above the cursor: with rows 1 and 2
        // gone, a cursor on row 2 goes to 0 and one on row 3 to 1. It stays 0 if none is kept
        // there.
        if (r <= nCurSeq_)
            cursorRow = kept.size();
        kept.PushBack(rows_[r]);
    }
    ReplaceRows(std::move(kept));
    if (groupMode_)
        groupCount_ = markedCount_;
    nCurSeq_ = cursorRow;
    ClearSelection();
    obs_->InvalidateAll();
    return names;
}

}  // namespace qv
