// AlignmentDoc: construction, row access, snapshots, end gaps, group mode and selection.
#include "alignment_doc.h"

#include <algorithm>
#include <cstring>

namespace qv {

AlignmentDoc::AlignmentDoc()
{
    // An empty document counts as saved, so IsModified answers false until rows are added.
    TakeSavedSnapshot();
}

AlignmentDoc::AlignmentDoc(const char* const* letters, const char* const* names,
                           std::string fileName, std::shared_ptr<const void> textOwner)
    : sFileName_(std::move(fileName))
{
    int count = 0;
    // The letters list ends at its first null pointer; a null list gives a document without rows.
    if (letters)
        while (letters[count])
            ++count;
    Build(count, letters, names, nullptr, nullptr, textOwner);
}

AlignmentDoc::AlignmentDoc(const std::vector<std::string>& letters,
                           const std::vector<std::string>& names, std::string fileName)
    : sFileName_(std::move(fileName))
{
    Build(static_cast<int>(letters.size()), nullptr, nullptr, &letters, &names, nullptr);
}

void AlignmentDoc::Build(int count, const char* const* letters, const char* const* names,
                         const std::vector<std::string>* vl, const std::vector<std::string>* vn,
                         const std::shared_ptr<const void>& textOwner)
{
    count = std::min(count, MaxSeqCount);
    // Once set, the flag stays set and names is not read again. With names {A, null} and three
    // rows, row 1 meets the null and sets it, and row 2 reads nothing past the end of the list.
    bool namesEnded = names == nullptr;
    // A text of the owner's blocks becomes a row's view of it.
    auto text = [&textOwner](const char* t) {
        if (!textOwner)
            return SeqText(t);
        return SeqText(textOwner, t, static_cast<int>(std::strlen(t)));
    };
    for (int i = 0; i < count; ++i) {
        SeqEntry e;
        if (vl) {
            e.sLetters = SeqText((*vl)[static_cast<size_t>(i)]);
            if (i < static_cast<int>(vn->size()))
                e.sName = SeqText((*vn)[static_cast<size_t>(i)]);
        } else {
            e.sLetters = text(letters[i]);
            if (!namesEnded && !names[i])
                namesEnded = true;  // a shorter name list reads empty
            if (!namesEnded)
                e.sName = text(names[i]);
        }
        // The loading place is kept as the row's number, which travels with the row when the order
        // changes.
        e.nNumber = i;
        e.bMarked = 0;
        maxNameLen_ = std::max(maxNameLen_, e.sName.size());
        // The statistics have to be taken before the entry is moved into the store, since its
        // letters are gone from e afterwards.
        AddStats(e);
        rows_.PushBack(std::move(e));
    }
    // The cut relies on the statistics of every row being in place. The longest length is read
    // after it, so it is the length after cutting.
    CutToCapacity();  // a row never holds more than MaxSeqLength letters
    maxLength_ = stats_.MaxLength();
    TakeSavedSnapshot();
}

// ---------------------------------------------------------------- read access

bool AlignmentDoc::HasSelection() const
{
    // A start of -1 means no selection; equal start and end positions are a block without columns
    // and count as none too.
    return nSelStartPos_ != -1 && nSelStartPos_ != nSelEndPos_;
}

// Puts anchor and moving end in ascending order. An anchor at position 9 in row 4 with its end at
// position 3 in row 2 gives rows 2..4 and positions 3..9, the last exclusive. Rows are limited to
// the existing ones, but positions may still lie beyond the row ends. Without a selection or rows,
// all fields stay -1.
Block AlignmentDoc::SelectedBlock() const
{
    Block b;
    if (nSelStartPos_ == -1 || !HasRows())
        return b;
    int last = nSeqCount() - 1;
    b.r0 = std::clamp(std::min(nSelStartSeq_, nSelEndSeq_), 0, last);
    b.r1 = std::clamp(std::max(nSelStartSeq_, nSelEndSeq_), 0, last);
    b.p0 = std::max(0, std::min(nSelStartPos_, nSelEndPos_));
    b.p1 = std::max(0, std::max(nSelStartPos_, nSelEndPos_));
    return b;
}

// Counts the letters before pos that are not gaps; the letter at pos itself is not included. With
// - as the gap, position 3 in A-CG gives 2. A position past the row's end counts the whole row,
// and an unknown row gives 0.
int AlignmentDoc::ResidueNumber(int row, int pos) const
{
    if (row < 0 || row >= nSeqCount())
        return 0;
    const SeqText& t = rows_[row].sLetters;
    int n = 0, end = std::min(pos, t.size());
    for (int i = 0; i < end; ++i)
        if (t[i] != GapChar)
            ++n;
    return n;
}

// ---------------------------------------------------------------- rows

void AlignmentDoc::NotifyMaxLength()
{
    obs_->MaxLengthChanged();
}

void AlignmentDoc::RecalcMaxLength()
{
    maxLength_ = stats_.MaxLength();
    NotifyMaxLength();
}

void AlignmentDoc::SwapRows(int a, int b)
{
    if (a < 0 || b < 0 || a >= nSeqCount() || b >= nSeqCount())
        return;
    // Taken after the index check, so a refused swap leaves no undo step.
    TakeUndoSnapshot();
    rows_.Swap(a, b);
    obs_->InvalidateRow(a);
    obs_->InvalidateRow(b);
}

UndoState AlignmentDoc::CurrentState() const
{
    return UndoState{rows_, stats_, markedCount_, nCurPos_, nCurSeq_, annotations_};
}

void AlignmentDoc::TakeUndoSnapshot()
{
    // Records the state as it stands, so callers take the snapshot before they change anything.
    history_.Record(CurrentState());
    // Read back from the history's top instead of from the cursor, so the remembered place belongs
    // to the step that Undo would return to.
    nUndoCurPos_ = history_.Top().curPos;
    nUndoCurSeq_ = history_.Top().curSeq;
    obs_->SetButton(kCmdUndo, ButtonState::Enabled);
}

void AlignmentDoc::TakeStepSnapshot()
{
    if (history_.Levels() > 1)
        TakeUndoSnapshot();
}

void AlignmentDoc::Restore(UndoState s)
{
    // Has to be read before the rows are replaced, because the caret is created or destroyed below
    // by comparing before with after.
    const bool hadRows = HasRows();
    rows_ = std::move(s.rows);
    stats_ = std::move(s.stats);
    markedCount_ = s.markedCount;
    // In group mode the group is the marked rows at the top, whose count a step may change.
    if (groupMode_)
        groupCount_ = markedCount_;
    nCurPos_ = s.curPos;
    nCurSeq_ = s.curSeq;
    // A state without annotation lines leaves the present ones, so annotations_ does not become
    // null here.
    if (s.annotations)
        annotations_ = std::move(s.annotations);
    if (history_.CanUndo()) {
        nUndoCurPos_ = history_.Top().curPos;
        nUndoCurSeq_ = history_.Top().curSeq;
    }
    maxLength_ = stats_.MaxLength();  // keep the longest-row figure exact after the restore
    NotifyMaxLength();
    if (hadRows != HasRows()) {  // every row was deleted, or comes back
        if (HasRows())
            obs_->CreateEditCaret();
        else
            obs_->DestroyCaret();
    }
    // The column counts are matched to the restored rows, before the repaint is asked for.
    columns_.Follow(rows_);
    obs_->ScrollCursorIntoView();
    obs_->InvalidateAll();
    obs_->SetButton(kCmdUndo, history_.CanUndo() ? ButtonState::Enabled : ButtonState::Disabled);
}

int AlignmentDoc::Undo()
{
    UndoState before;
    // The present state is handed over along with the request, so that the history can offer it to
    // Redo.
    if (!history_.Undo(CurrentState(), before))
        return 0;
    Restore(std::move(before));
    return 1;
}

int AlignmentDoc::Redo()
{
    UndoState after;
    if (!history_.Redo(CurrentState(), after))
        return 0;
    Restore(std::move(after));
    return 1;
}

void AlignmentDoc::TakeSavedSnapshot()
{
    saved_.rows = rows_;
    saved_.held = true;
}

// Compares from cheap to costly: the row count, then whole chunks, then letters and names row by
// row. Rows are compared by place, so a changed order counts as a modification where letters or
// names differ, while marks are not looked at.
bool AlignmentDoc::IsModified() const
{
    int n = nSeqCount();
    if (n != saved_.rows.size())
        return true;
    if (n > 0 && !saved_.held)
        return true;
    for (int c = 0; c < rows_.ChunkCount(); ++c) {
        // A chunk still shared with the saved rows cannot differ from them, so its rows need no
        // comparison.
        if (rows_.SameChunk(saved_.rows, c))
            continue;
        // The last chunk may be partly filled: if a chunk held 64 rows, 100 rows would end the
        // second one at 100, not 128.
        int end = std::min(n, (c + 1) * RowStore::kChunk);
        for (int i = c * RowStore::kChunk; i < end; ++i) {
            const SeqEntry& a = rows_[i];
            const SeqEntry& b = saved_.rows[i];
            if (a.sLetters != b.sLetters || a.sName != b.sName)
                return true;
        }
    }
    return false;
}

// The order matters: rows are cut first so that the longest length is within the limit, and
// padding then uses that length as its target. The column counts follow last because trimming can
// change the rows once more.
void AlignmentDoc::EndEdit(EndGaps endGaps)
{
    CutToCapacity();
    RecalcMaxLength();
    if (endGaps == EndGaps::Even)
        TrimCommonEndGaps();
    columns_.Follow(rows_);
}

void AlignmentDoc::PadToMaxLength()
{
    PadRows();
    // Keep is needed here: Even would take the common end gaps off again when automatic end gaps
    // are on.
    EndEdit(EndGaps::Keep);
}

void AlignmentDoc::PadRows()
{
    // With automatic end gaps on, padding also runs at the end of other edits, where a snapshot
    // would record rows that are already changed.
    if (!display_.bAddGaps)
        TakeUndoSnapshot();
    int first = 0, last = nSeqCount() - 1;
    if (groupMode_ && !display_.bAddGaps)
        last = groupCount_ - 1;
    int target = maxLength_;
    // The length statistics tell without visiting a row whether there is anything to pad.
    bool allFull = stats_.CountOfLength(target) == nSeqCount() && stats_.MaxLength() == target;
    if (!allFull) {
        for (int r = first; r <= last; ++r) {
            // Rows at or above the target are skipped, so Resize lengthens rows here and cuts
            // none.
            if (rows_[r].sLetters.size() >= target)
                continue;
            EditLetters(
                r, [&](SeqText& t) { t.Resize(target); }, true);
        }
    }
    obs_->InvalidateAll();  // covers every padded tail
}

void AlignmentDoc::TrimCommonEndGaps()
{
    if (!display_.bAddGaps)
        return;
    PadRows();
    RecalcMaxLength();
    if (HasRows()) {
        // Every row now has nMaxLength letters; the common end gaps are those after the
        // rightmost content end.
        int n = maxLength_ - stats_.MaxContentEnd();
        // For example, rows of 12 letters whose rightmost content ends at 9 share 3 end gaps and
        // are shortened to 9.
        if (n > 0) {
            int newLen = maxLength_ - n;
            for (int r = 0; r < nSeqCount(); ++r)
                EditLetters(
                    r, [&](SeqText& t) { t.Resize(newLen); }, true);
            obs_->InvalidateAll();  // every row lost its tail
            maxLength_ = newLen;
            // The cursor may stand one place after the last letter, so the new length itself is
            // still allowed.
            if (nCurPos_ > maxLength_)
                nCurPos_ = maxLength_;
        }
    }
    CutToCapacity();
}

void AlignmentDoc::CutToCapacity()
{
    // The usual case ends here on the statistics alone, without a walk over the rows.
    if (stats_.MaxLength() <= MaxSeqLength)
        return;
    for (int r = 0; r < nSeqCount(); ++r)
        if (rows_[r].sLetters.size() > MaxSeqLength)
            EditLetters(r, [](SeqText& t) { t.Resize(MaxSeqLength); });
    if (maxLength_ > MaxSeqLength)
        maxLength_ = stats_.MaxLength();
}

// ---------------------------------------------------------------- group mode

int AlignmentDoc::SetGroupMode(bool on, Mods mods)
{
    if (on == groupMode_)
        return 0;
    if (markedCount_ == 0)
        return 0;
    MoveCursor(0, 0, mods);
    // An undo state holds no group mode flag, so a step from before the switch would bring back
    // rows in an order that does not fit the new mode.
    history_.Clear();
    obs_->SetButton(kCmdUndo, ButtonState::Disabled);
    int n = nSeqCount();
    if (on) {
        // Origins must be recorded before the first swap, as they are what restores this order
        // later.
        for (int r = 0; r < n; ++r)
            rows_.Mut(r).nOrigin = r;
        int j = 0;
        for (int k = 0; k < n; ++k) {
            if (rows_[k].bMarked) {
                // Position j is the first unmarked row or k itself, so marked rows keep their
                // order while unmarked ones may not: a, b, C with C marked becomes C, b, a.
                rows_.Swap(j, k);
                ++j;
            }
        }
        groupCount_ = j;
        nCurSeq_ = 0;
    } else {
        // Rows return to their recorded origin; rows added since group mode was switched on
        // have none and follow them in the order they were added.
        std::vector<int> order(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r)
            order[static_cast<size_t>(r)] = r;
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const SeqEntry& x = rows_[a];
            const SeqEntry& y = rows_[b];
            bool xa = x.nOrigin < 0, ya = y.nOrigin < 0;
            // If just one of the two has an origin, a goes first exactly when b is the one
            // without.
            if (xa != ya)
                return ya;  // rows with an origin first
            if (!xa)
                return x.nOrigin < y.nOrigin;
            return x.nNumber < y.nNumber;
        });
        RowStore sorted;
        for (int r : order)
            sorted.PushBack(rows_[r]);
        rows_ = std::move(sorted);
        groupCount_ = 0;
    }
    groupMode_ = on;
    obs_->InvalidateAll();  // every row may stand elsewhere now
    if (nCurSeq_ >= n)
        nCurSeq_ = n ? n - 1 : 0;
    obs_->CreateEditCaret();
    obs_->ScrollCursorIntoView();
    obs_->SetButton(kCmdGroup, on ? ButtonState::Checked : ButtonState::Enabled);
    return 1;
}

void AlignmentDoc::ReorderRows(const std::vector<int>& from)
{
    const int n = nSeqCount();
    if (static_cast<int>(from.size()) != n)
        return;
    // The same rows are only put in another order, so length statistics and marked count stay
    // valid. The cursor and selection are not moved along.
    RowStore moved;
    for (int r : from)
        moved.PushBack(rows_[r]);
    rows_ = std::move(moved);
    obs_->InvalidateAll();
}

void AlignmentDoc::RegroupRows()
{
    if (!groupMode_)
        return;
    const int n = nSeqCount();
    RowStore grouped;
    // One pass gathers the marked rows and a second the others, which keeps the order within both
    // parts.
    for (bool marked : {true, false})
        for (int r = 0; r < n; ++r)
            if ((rows_[r].bMarked != 0) == marked)
                grouped.PushBack(rows_[r]);
    rows_ = std::move(grouped);
    groupCount_ = markedCount_;
    nCurSeq_ = 0;
    if (n > 0)
        nCurPos_ = std::min(nCurPos_, rows_[0].sLetters.size());
    // With no marked row left the group is empty and the mode ends; the rows stay in their present
    // order instead of going back to their origins.
    if (groupCount_ == 0) {
        groupMode_ = false;
        obs_->SetButton(kCmdGroup, ButtonState::Disabled);
    }
    obs_->InvalidateAll();
    obs_->CreateEditCaret();
}

// ---------------------------------------------------------------- selection

void AlignmentDoc::ClearSelection()
{
    // The start position of -1 is what other methods test for no selection.
    nSelStartPos_ = nSelStartSeq_ = nSelEndPos_ = nSelEndSeq_ = -1;
}

// The cursor is kept within the longest row as the rows stand now, so a caller may set it
// before the lengths are settled.
void AlignmentDoc::SetCursor(int pos, int seq)
{
    // The inner maximum keeps the upper bound at 0 when there are no rows; std::clamp requires a
    // bound not below the lower one.
    nCurSeq_ = std::clamp(seq, 0, std::max(0, nSeqCount() - 1));
    nCurPos_ = std::clamp(pos, 0, std::max(0, stats_.MaxLength()));
}

void AlignmentDoc::SetSelection(int startPos, int startSeq, int endPos, int endSeq)
{
    if (startPos == -1) {
        ClearSelection();
        return;
    }
    const int last = std::max(0, nSeqCount() - 1);
    nSelStartPos_ = std::max(0, startPos);
    nSelStartSeq_ = std::clamp(startSeq, 0, last);
    nSelEndPos_ = std::max(0, endPos);
    nSelEndSeq_ = std::clamp(endSeq, 0, last);
}

void AlignmentDoc::ClampSelection()
{
    if (nSelStartPos_ == -1)
        return;
    const int last = std::max(0, nSeqCount() - 1);
    // Unlike SetSelection, this also limits positions to the longest length, and a block lying
    // wholly beyond it shrinks to no columns.
    nSelStartPos_ = std::clamp(nSelStartPos_, 0, maxLength_);
    nSelEndPos_ = std::clamp(nSelEndPos_, 0, maxLength_);
    nSelStartSeq_ = std::clamp(nSelStartSeq_, 0, last);
    nSelEndSeq_ = std::clamp(nSelEndSeq_, 0, last);
}

void AlignmentDoc::SetMouseCell(int pos, int seq)
{
    nMousePos_ = pos;
    nMouseSeq_ = seq;
}

void AlignmentDoc::SelectInRow(int row, int fromPos, int toPos)
{
    // The rows of the old selection are repainted before its fields are overwritten, as its extent
    // is unknown afterwards.
    if (nSelStartPos_ != -1 && HasRows()) {
        int a = std::clamp(std::min(nSelStartSeq_, nSelEndSeq_), 0, nSeqCount() - 1);
        int b = std::clamp(std::max(nSelStartSeq_, nSelEndSeq_), 0, nSeqCount() - 1);
        for (int r = a; r <= b; ++r)
            obs_->InvalidateRow(r);
    }
    nSelStartSeq_ = nSelEndSeq_ = row;
    nSelStartPos_ = fromPos;
    nSelEndPos_ = toPos;
    obs_->InvalidateRow(row);
}

// Turns a range of residues, counted from 0 with toRes exclusive, into columns. With - as the gap,
// residues 2..4 of A-CG-T start as columns 2..4; the gap at 1 shifts both to 3..5, and the gap at
// 4 extends the end to 6, which selects G-T.
void AlignmentDoc::SelectResidues(int row, int fromRes, int toRes)
{
    if (row < 0 || row >= nSeqCount())
        return;
    const SeqText& t = rows_[row].sLetters;
    int start = fromRes, end = toRes;
    for (int j = 0; j < start; ++j)
        if (t[j] == GapChar) {
            ++start;
            ++end;
        }
    // The bound grows inside the loop, so gaps met in the added columns are counted as well.
    for (int i = start; i < end; ++i)
        if (t[i] == GapChar)
            ++end;
    SelectInRow(row, start, end);
}

// ---------------------------------------------------------------- changes from other parts

void AlignmentDoc::SetLetters(int row, std::string_view text)
{
    if (row < 0 || row >= nSeqCount())
        return;
    EditLetters(row, [&](SeqText& t) { t.Assign(text); });
    // Read from the statistics, so the length also drops when the longest row was the one
    // shortened.
    maxLength_ = stats_.MaxLength();
}

void AlignmentDoc::SetName(int row, std::string_view name)
{
    if (row < 0 || row >= nSeqCount())
        return;
    rows_.Mut(row).sName.Assign(name);
}

int AlignmentDoc::AppendRow(std::string_view letters, std::string_view name,
                            const std::shared_ptr<const void>& textOwner)
{
    if (nSeqCount() >= MaxSeqCount)
        return 0;
    SeqEntry e;
    e.sLetters = textOwner ? SeqText(textOwner, letters.data(), static_cast<int>(letters.size()))
                           : SeqText(letters);
    e.sName = SeqText(name);
    // Taken before the row is stored, so the number equals the index the row gets.
    e.nNumber = nSeqCount();
    // Marks the row as having no place in the order before group mode; switching the mode off puts
    // it after the rows that have one.
    e.nOrigin = -1;
    AddStats(e);
    rows_.PushBack(std::move(e));
    maxLength_ = stats_.MaxLength();
    return 1;
}

void AlignmentDoc::SetMarked(int row, bool marked)
{
    if (row < 0 || row >= nSeqCount())
        return;
    // Setting a mark that is already there must not touch markedCount_, which would otherwise
    // drift from the real number of marked rows.
    if ((rows_[row].bMarked != 0) == marked)
        return;
    // The row keeps its place even in group mode; RegroupRows moves it and brings the group count
    // up to date.
    rows_.Mut(row).bMarked = marked ? 1 : 0;
    markedCount_ += marked ? 1 : -1;
    obs_->InvalidateRow(row);
}

}  // namespace qv
