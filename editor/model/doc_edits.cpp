// Letter-level edits at the cursor: insert, Backspace, Delete, block delete and row shift.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "alignment_doc.h"

namespace qv {

// Keeps a cursor the window may have left outside the rows from reaching into them.
void AlignmentDoc::ClampCursor()
{
    // The upper bound is tested first: with no rows it gives -1, which the next test turns into 0.
    // The column gets no upper limit here, so callers must still handle a cursor past the row's
    // end.
    if (nCurSeq_ >= nSeqCount())
        nCurSeq_ = nSeqCount() - 1;
    if (nCurSeq_ < 0)
        nCurSeq_ = 0;
    if (nCurPos_ < 0)
        nCurPos_ = 0;
}

// Gives an inclusive range: the leading groupCount_ rows in group mode, cut to the rows present,
// otherwise the cursor's row alone. With groupCount_ 4 and 3 rows that is 0 to 2.
void AlignmentDoc::EditedRows(int& first, int& last) const
{
    if (groupMode_) {
        first = 0;
        last = std::min(groupCount_, nSeqCount()) - 1;
    } else {
        first = last = nCurSeq_;
    }
}

// Runs each test that can refuse the letter before the undo snapshot, so a refused key leaves no
// undo step. An accepted letter goes into every row of EditedRows at the same column, then the
// cursor steps past it.
int AlignmentDoc::InsertAtCursor(char ch, Mods mods)
{
    const EditEnd end(*this);
    if (mods.ctrl || !HasRows())
        return 0;
    ClampCursor();
    // A capital is stored in lower case unless Shift is held or bOnlyUpper is set. The two cases
    // lie 32 apart in ASCII, so 'A' (65) becomes 'a' (97).
    if (!display_.bOnlyUpper && !mods.shift && ch != GapChar && ch >= 'A' && ch <= 'Z')
        ch = static_cast<char>(ch + 32);
    if (!IsKnownLetter(ch) && ch != GapChar)
        return 0;
    if (ch != GapChar && !display_.bInsertEnable) {
        obs_->ShowMessage(kMsgInsertDisabled);
        return 0;
    }
    int first, last;
    EditedRows(first, last);
    int pos = nCurPos_;
    // A full row loses its last character to the capacity cut: refused when that character is
    // a residue (or the typed letter itself), so typing never silently drops data.
    for (int r = first; r <= last; ++r) {
        const SeqText& t = rows_[r].sLetters;
        if (t.size() < MaxSeqLength)
            continue;
        // With the cursor at or past the end of a full row, the typed letter itself would land
        // beyond the capacity; anywhere else the present last character is pushed out. A full row
        // ending in a gap therefore still takes a letter further left.
        const char lost = pos >= t.size() ? ch : t[t.size() - 1];
        if (lost != GapChar) {
            obs_->ShowMessage(kMsgSeqTooLong);
            return 0;
        }
    }
    TakeUndoSnapshot();
    for (int r = first; r <= last; ++r) {
        EditLetters(r, [&](SeqText& t) { t.Insert(pos, ch); });
        if (groupMode_)
            obs_->InvalidateRow(r);
    }
    ColumnsChanged(first, last, pos, 1);
    if (groupMode_) {
        ++nCurPos_;
        RecalcMaxLength();
    } else {
        RecalcMaxLength();
        obs_->InvalidateRowTail(pos, nCurSeq_);
        ++nCurPos_;
        if (display_.bViewDiff)
            obs_->RepaintRuler();
    }
    obs_->UpdateCaret();
    return 1;
}

// Returns true, after showing the message, when deletion is locked and a row of the range holds a
// residue at this column. One residue refuses the whole column, so grouped rows stay aligned.
bool AlignmentDoc::DeletionRefused(int first, int last, int at)
{
    if (display_.bDeleteEnable)
        return false;
    for (int r = first; r <= last; ++r)
        if (rows_[r].sLetters[at] != GapChar) {
            obs_->ShowMessage(kMsgDeleteDisabled);
            return true;
        }
    return false;
}

// Shared last step of both single-letter deletes. It neither checks the lock nor takes a snapshot,
// so callers must do both first.
int AlignmentDoc::EraseColumn(int first, int last, int at)
{
    for (int r = first; r <= last; ++r) {
        EditLetters(r, [&](SeqText& t) { t.Erase(at, 1); });
        if (groupMode_)
            obs_->InvalidateRow(r);
        else
            obs_->InvalidateRowTail(at, r);
    }
    ColumnsChanged(first, last, at, -1);
    RecalcMaxLength();
    obs_->UpdateCaret();
    return 1;
}

int AlignmentDoc::DeleteLeft()
{
    const EditEnd end(*this);
    if (!HasRows())
        return 0;
    ClampCursor();
    if (HasSelection()) {
        DeleteBlock();
        RecalcMaxLength();
        obs_->UpdateCaret();
        return 1;
    }
    if (nCurPos_ <= 0)
        return 0;
    int first, last;
    EditedRows(first, last);
    int at = nCurPos_ - 1;
    if (DeletionRefused(first, last, at))
        return 0;
    TakeUndoSnapshot();
    nCurPos_ = at;
    return EraseColumn(first, last, at);
}

int AlignmentDoc::DeleteAtCursor(Mods mods)
{
    const EditEnd end(*this);
    if (!HasRows())
        return 0;
    ClampCursor();
    if (HasSelection()) {
        if (mods.shift)
            obs_->CopySelectionToClipboard();
        // The clipboard copy has to come before this call, which removes both the letters and the
        // selection.
        DeleteBlock();
        RecalcMaxLength();
        obs_->UpdateCaret();
        return 1;
    }
    int first, last;
    EditedRows(first, last);
    if (DeletionRefused(first, last, nCurPos_))
        return 0;
    int len = rows_[nCurSeq_].sLetters.size();
    if (nCurPos_ < len) {
        TakeUndoSnapshot();
        return EraseColumn(first, last, nCurPos_);
    }
    // A cursor past the row's end, say at 12 in a row of 9, is only brought back to 9; nothing is
    // erased.
    nCurPos_ = len;
    return 0;
}

// Erases columns p0 up to, but not including, p1 from rows r0 to r1. The block is read before
// ClearSelection because the cursor is placed at its upper left corner afterwards. Under the
// delete lock, a single residue in the block refuses all of it.
int AlignmentDoc::DeleteBlock()
{
    const EditEnd end(*this);
    if (nSelStartPos_ == -1 || !HasRows())
        return 0;
    Block b = SelectedBlock();
    if (!display_.bDeleteEnable)
        for (int r = b.r0; r <= b.r1; ++r)
            for (int p = b.p0; p < b.p1; ++p)
                if (rows_[r].sLetters[p] != GapChar) {
                    obs_->ShowMessage(kMsgDeleteDisabled);
                    return 0;
                }
    bool changed = false;
    if (b.p1 > b.p0) {
        TakeUndoSnapshot();
        for (int r = b.r0; r <= b.r1; ++r) {
            EditLetters(r, [&](SeqText& t) { t.Erase(b.p0, b.p1 - b.p0); });
            obs_->InvalidateRowTail(b.p0, r);
        }
        ColumnsChanged(b.r0, b.r1, b.p0, b.p0 - b.p1);
        changed = true;
    }
    obs_->SetButton(kCmdCut, ButtonState::Disabled);
    ClearSelection();
    RecalcMaxLength();
    nCurPos_ = b.p0;
    nCurSeq_ = b.r0;
    return changed ? 1 : 0;
}

// Moves letters one column by putting a gap in front or taking one away. A left shift passes over
// rows that begin with a residue, while the other rows of a group still move.
int AlignmentDoc::ShiftRow(int dir)
{
    const EditEnd end(*this, EndGaps::Keep);
    if (!HasRows() || (dir != 1 && dir != -1))
        return 0;
    ClampCursor();
    int first, last;
    EditedRows(first, last);
    bool changed = false;
    int shifted = 0;
    for (int r = first; r <= last; ++r) {
        if (dir < 0 && rows_[r].sLetters[0] != GapChar)
            continue;
        ++shifted;
        // The snapshot waits for the first row that will change, so a shift that moves nothing
        // leaves no undo step and one snapshot covers the whole group.
        if (!changed) {
            if (groupMode_)
                TakeUndoSnapshot();
            else
                TakeStepSnapshot();
        }
        changed = true;
        EditLetters(r, [&](SeqText& t) {
            if (dir > 0)
                t.Insert(0, GapChar);
            else
                t.Erase(0, 1);
        });
        obs_->InvalidateRow(r);
    }
    // A column change is reported only when the whole range moved; if 2 of 3 grouped rows shifted,
    // no single column change describes the result.
    if (shifted == last - first + 1)
        ColumnsChanged(first, last, 0, dir);
    RecalcMaxLength();
    return changed ? 1 : 0;
}

namespace {
// Splits at CR LF (or a bare LF); the text after the last break is the last line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        // In "AC\r\nDE" the break is at 3 and the line ends at 2. Testing nl > start first keeps
        // text[nl - 1] within the line, also when the break is the very first character.
        size_t end = (nl > start && text[nl - 1] == '\r') ? nl - 1 : nl;
        lines.push_back(text.substr(start, end - start));
        start = nl + 1;
    }
}
}  // namespace

int AlignmentDoc::Paste(std::string_view text)
{
    const EditEnd end(*this);
    if (!HasRows())
        return 0;
    ClampCursor();
    std::vector<std::string_view> lines = SplitLines(text);
    // Lines beyond the last row are dropped: with 10 rows and the cursor in row 8, counted from 0,
    // only the first two lines are used.
    int used = std::min(static_cast<int>(lines.size()), nSeqCount() - nCurSeq_);
    if (!display_.bInsertEnable)
        for (int k = 0; k < used; ++k)
            if (lines[static_cast<size_t>(k)].find_first_not_of(GapChar) !=
                std::string_view::npos) {
                obs_->ShowMessage(kMsgInsertDisabled);
                return 0;
            }
    // Rows pushed past MaxSeqLength are cut; a paste that would cut off a residue is refused
    // as a whole, so nothing is lost silently.
    for (int k = 0; k < used; ++k) {
        const std::string_view line = lines[static_cast<size_t>(k)];
        const SeqText& t = rows_[nCurSeq_ + k].sLetters;
        if (static_cast<size_t>(t.size()) + line.size() <= static_cast<size_t>(MaxSeqLength))
            continue;
        std::string s = t.str();
        s.insert(std::min<size_t>(static_cast<size_t>(nCurPos_), s.size()), line);
        // The search starts at the first place that would be cut, so a paste that pushes only gaps
        // past the capacity goes ahead.
        if (s.find_first_not_of(GapChar, MaxSeqLength) != std::string::npos) {
            obs_->ShowMessage(kMsgSeqTooLong);
            return 0;
        }
    }
    TakeUndoSnapshot();
    for (int k = 0; k < used; ++k) {
        std::string_view line = lines[static_cast<size_t>(k)];
        int row = nCurSeq_ + k;
        if (!line.empty())
            EditLetters(row, [&](SeqText& t) {
                std::string s = t.str();
                s.insert(std::min<size_t>(static_cast<size_t>(nCurPos_), s.size()), line);
                t.Assign(s);
            });
        obs_->InvalidateRow(row);
    }
    return 1;
}

}  // namespace qv
