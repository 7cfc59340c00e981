// Sequence commands: marks, deleting marked rows, empty rows, gap and unknown-letter clean-up,
// upper case, end gaps, moving a row, and the dispatcher for Edit and Sequence commands.
#include <algorithm>
#include <cctype>

#include "alignment_doc.h"

namespace qv {

// Carries out the marking, deleting, clean-up and moving commands on the document's rows.
// ExecuteCommand turns a command number into a call, and a result of 0 means that the command was
// refused or did nothing. The letter commands take an undo snapshot first, ask ScopeOf which rows
// and positions to work on, and change a row through EditLetters. Lengths and common end gaps are
// then brought up to date where needed, and the observer obs_ is told to redraw.
int AlignmentDoc::ToggleMark(int row)
{
    if (groupMode_ || row < 0 || row >= nSeqCount())
        return 0;
    SetMarked(row, !rows_[row].bMarked);
    return 1;
}

int AlignmentDoc::MarkAll(int how)
{
    if (groupMode_ || !HasRows())
        return 0;
    // A negative how inverts each mark, 0 clears them and a positive value sets them.
    for (int r = 0; r < nSeqCount(); ++r)
        SetMarked(r, how < 0 ? !rows_[r].bMarked : how > 0);
    // After an inversion the marks may be mixed, so how alone cannot tell which state the button
    // needs.
    if (how >= 0)
        obs_->SetButton(kCmdGroup, how ? ButtonState::Enabled : ButtonState::Disabled);
    return 1;
}

void AlignmentDoc::ReplaceRows(RowStore rows)
{
    rows_ = std::move(rows);
    // Statistics and the marked count are rebuilt from nothing, so the old rows' share must be
    // cleared before the new rows are added. Callers need not adjust either of them.
    stats_.Clear();
    markedCount_ = 0;
    for (int r = 0; r < nSeqCount(); ++r) {
        AddStats(rows_[r]);
        markedCount_ += rows_[r].bMarked ? 1 : 0;
    }
}

int AlignmentDoc::DeleteMarked()
{
    if (groupMode_ || !HasRows())
        return 0;
    // Must come before the rows are replaced, so that the snapshot still holds the marked ones.
    TakeUndoSnapshot();
    obs_->SetButton(kCmdGroup, ButtonState::Disabled);
    RowStore kept;
    for (int r = 0; r < nSeqCount(); ++r)
        if (!rows_[r].bMarked)
            kept.PushBack(rows_[r]);
    // Read before kept is moved from, since its size cannot be relied on afterwards.
    bool none = kept.size() == 0;
    ReplaceRows(std::move(kept));
    // The old cursor may point at a row that has just gone, so it returns to the start before
    // anything scrolls to it.
    nCurPos_ = nCurSeq_ = 0;
    RecalcMaxLength();
    if (none)
        obs_->DestroyCaret();
    else
        obs_->ScrollCursorIntoView();
    obs_->InvalidateAll();
    return 1;
}

int AlignmentDoc::AddEmptySeq()
{
    // The limit is checked before the snapshot, so a refused command leaves no undo step.
    if (nSeqCount() >= MaxSeqCount)
        return 0;
    TakeStepSnapshot();
    AppendRow("", "No Name");
    obs_->CreateEditCaret();
    obs_->InvalidateAll();
    return 1;
}

// The rows and positions the letter commands work on; false when there is nothing to do.
bool AlignmentDoc::ScopeOf(int& r0, int& r1, int& p0, int& p1) const
{
    if (!HasRows())
        return false;
    // The group is the first groupCount_ rows, cut to the rows that exist. An empty group gives r1
    // = -1 and so no scope. In this mode any selection is ignored.
    if (groupMode_) {
        r0 = 0;
        r1 = std::min(groupCount_, nSeqCount()) - 1;
        p0 = 0;
        p1 = MaxSeqLength + 1;
        return r1 >= 0;
    }
    // A start of -1 stands for no selection, which means every row. Rows run up to and including
    // r1, while p1 is exclusive and may lie far beyond a row's end, so callers cut it to each
    // row's length.
    if (nSelStartPos_ == -1) {
        r0 = 0;
        r1 = nSeqCount() - 1;
        p0 = 0;
        p1 = MaxSeqLength + 1;
        return true;
    }
    Block b = SelectedBlock();
    r0 = b.r0;
    r1 = b.r1;
    p0 = b.p0;
    p1 = b.p1;
    // A block of no width holds no letters to work on.
    return p0 != p1;
}

// Deletes, within the scope, every character `drop` accepts; a deleted position is examined
// again, so characters that move into the scope are judged as well.
template <class Pred> bool AlignmentDoc::DeleteInScope(Pred&& drop)
{
    int r0, r1, p0, p1;
    if (!ScopeOf(r0, r1, p0, p1))
        return false;
    for (int r = r0; r <= r1; ++r) {
        const SeqText& t = rows_[r].sLetters;
        // A row that ends before p0 makes this loop empty and is skipped. Looking first also keeps
        // rows with nothing to drop out of EditLetters.
        int end = std::min(p1, t.size());
        bool any = false;
        for (int p = p0; p < end && !any; ++p)
            any = drop(t[p]);
        if (!any)
            continue;
        EditLetters(r, [&](SeqText& text) {
            std::string s = text.str();
            std::string out = s.substr(0, static_cast<size_t>(std::min<int>(p0, s.size())));
            size_t i = out.size();
            size_t limit = static_cast<size_t>(std::max(0, p1));
            // The scope keeps its right edge while characters move left into it.
            while (i < s.size()) {
                // The output length is the position the next character would take, so it decides
                // whether that character is in scope. Dropping x from "AxxCxE" with p0 = 1 and p1
                // = 3 gives "ACE": C moves to position 1, and the second group's x would land on
                // position 2, so it goes too.
                if (out.size() < limit && drop(s[i])) {
                    ++i;
                    continue;
                }
                // Once the scope is full, the rest of the row is copied without being judged.
                if (out.size() >= limit) {
                    out.append(s, i, std::string::npos);
                    break;
                }
                out.push_back(s[i++]);
            }
            text.Assign(out);
        });
    }
    return true;
}

int AlignmentDoc::RemoveCommand(bool gaps)
{
    if (!HasRows())
        return 0;
    TakeUndoSnapshot();
    obs_->SetWaitCursor(true);
    obs_->ShowStatusText(kMsgWorking);
    if (gaps)
        DeleteInScope([](char c) { return c == GapChar; });
    else
        DeleteInScope([](char c) { return c != GapChar && !IsKnownLetter(c); });
    obs_->SetWaitCursor(false);
    obs_->ShowStatusText(0);
    // Deleting letters shortens rows, so the longest length is worked out again before the common
    // end gaps are trimmed.
    RecalcMaxLength();
    TrimCommonEndGaps();
    obs_->InvalidateAll();
    return 1;
}

int AlignmentDoc::RemoveGaps()
{
    return RemoveCommand(true);
}
int AlignmentDoc::RemoveUnknown()
{
    return RemoveCommand(false);
}

int AlignmentDoc::ReplaceUnknown()
{
    if (!HasRows())
        return 0;
    TakeUndoSnapshot();
    int r0, r1, p0, p1;
    if (ScopeOf(r0, r1, p0, p1)) {
        for (int r = r0; r <= r1; ++r) {
            const SeqText& t = rows_[r].sLetters;
            int end = std::min(p1, t.size());
            for (int p = p0; p < end; ++p) {
                char c = t[p];
                // Characters that already are the replacement do not count as a reason to edit, so
                // a row holding only those is left alone.
                if (c != GapChar && !IsKnownLetter(c) && c != UnknownReplacement) {
                    EditLetters(r, [&](SeqText& text) {
                        std::string s = text.str();
                        // Starting at p is enough because everything before it in the scope has
                        // just been passed over. The length does not change, so end stays valid
                        // inside the edit.
                        for (int q = p; q < end; ++q)
                            if (s[q] != GapChar && !IsKnownLetter(s[q]))
                                s[q] = UnknownReplacement;
                        text.Assign(s);
                    });
                    // The single edit has dealt with the rest of the row, and t is not read again
                    // after it.
                    break;
                }
            }
        }
    }
    TrimCommonEndGaps();
    obs_->InvalidateAll();
    return 1;
}

int AlignmentDoc::ToUpperCase()
{
    if (!HasRows())
        return 0;
    TakeUndoSnapshot();
    int r0, r1, p0, p1;
    if (ScopeOf(r0, r1, p0, p1)) {
        for (int r = r0; r <= r1; ++r) {
            const SeqText& t = rows_[r].sLetters;
            int end = std::min(p1, t.size());
            for (int p = p0; p < end; ++p) {
                char c = t[p];
                // Lower-case characters that are not known letters keep their case.
                if (c >= 'a' && c <= 'z' && IsKnownLetter(c)) {
                    EditLetters(r, [&](SeqText& text) {
                        std::string s = text.str();
                        // In ASCII the two cases lie 32 apart: 'a' is 97 and becomes 65, 'A'.
                        for (int q = p; q < end; ++q)
                            if (s[q] >= 'a' && s[q] <= 'z' && IsKnownLetter(s[q]))
                                s[q] = char(s[q] - 32);
                        text.Assign(s);
                    });
                    break;
                }
            }
        }
    }
    obs_->InvalidateAll();
    return 1;
}

int AlignmentDoc::AddGapsToCEnd()
{
    if (!HasRows())
        return 0;
    PadRows();
    RecalcMaxLength();
    obs_->InvalidateAll();
    return 1;
}

int AlignmentDoc::MoveSeq(int commandId)
{
    // The row moved is the one recorded for the mouse, not the cursor's row.
    int n = nSeqCount(), r = nMouseSeq_;
    // In group mode the group rows must stay the marked rows at the top, and switching off
    // restores the earlier order anyway: rows are not moved.
    if (groupMode_ || r < 0 || r >= n)
        return 0;
    int to = -1;
    switch (commandId) {
    case 1401: to = r - 1; break;
    case 1402: to = r + 1; break;
    case 1403: to = 0; break;
    case 1404: to = n - 1; break;
    default: return 0;
    }
    // Moving the top row up gives -1 and moving the last row down gives n; both are refused, as is
    // a move onto its own place.
    if (to < 0 || to >= n || to == r)
        return 0;
    SwapRows(r, to);
    return 1;
}

int AlignmentDoc::ExecuteCommand(int id, Mods mods)
{
    // Undo and Redo also work without rows: deleting every row must stay undoable.
    if (!HasRows() && id != 1162 && id != 1140 && id != 1148)
        return 0;
    int rc = 0;
    switch (id) {
    case 1140: return Undo();
    case 1148: return Redo();
    // Cutting copies the selection while it still exists, then shares the deletion below. Without
    // a selection it stops here, whereas 1144 goes on to DeleteBlock.
    case 1141:
        if (!HasSelection())
            return 0;
        obs_->CopySelectionToClipboard();
        [[fallthrough]];
    case 1144:
        // The result is held back so that lengths, end gaps and caret are updated before returning
        // it.
        rc = DeleteBlock();
        RecalcMaxLength();
        TrimCommonEndGaps();
        obs_->UpdateCaret();
        return rc;
    // 1151 marks the cursor's row, 1405 the mouse's row.
    case 1151: return ToggleMark(nCurSeq_);
    case 1405: return ToggleMark(nMouseSeq_);
    case 1152: return MarkAll(1);
    case 1153: return MarkAll(0);
    case 1154: return MarkAll(-1);
    case 1155: return DeleteMarked();
    case 1161: return SetGroupMode(!groupMode_, mods);
    case 1162: return AddEmptySeq();
    case 1164: return RemoveGaps();
    case 1165: return AddGapsToCEnd();
    case 1166: return RemoveUnknown();
    case 1167: return ToUpperCase();
    case 1168: return ReplaceUnknown();
    case 1401:
    case 1402:
    case 1403:
    case 1404: return MoveSeq(id);
    default: return 0;
    }
}

}  // namespace qv
