// Cursor movement with Shift selection, Ctrl row exchange and Ctrl row shift.
#include <algorithm>

#include "alignment_doc.h"

namespace qv {

// Moves the cursor by a column and row step, then lets the modifiers decide what else happens:
// Shift or a mouse drag extends a selection, Ctrl with one vertical step exchanges rows, and Ctrl
// with one horizontal step shifts letters and returns early. The selection's anchor is set before
// the cursor moves, so it keeps the starting place.
int AlignmentDoc::MoveCursor(int dx, int dy, Mods mods)
{
    if (groupMode_ && dy != 0)
        return 0;
    if (!HasRows())
        return 0;
    bool extending = mods.shift || mods.mouseSelecting;
    if (extending && nSelStartPos_ == -1) {
        nSelStartPos_ = nSelEndPos_ = nCurPos_;
        nSelStartSeq_ = nSelEndSeq_ = nCurSeq_;
    }
    int oldSeq = nCurSeq_;
    nCurSeq_ = std::clamp(nCurSeq_ + dy, 0, nSeqCount() - 1);
    nCurPos_ = std::max(0, nCurPos_ + dx);
    // While extending, the cursor may pass the end of a short row, up to maxLength_; otherwise it
    // stops just after the row's last letter.
    nCurPos_ = std::min(nCurPos_, extending ? maxLength_ : rows_[nCurSeq_].sLetters.size());
    if (extending) {
        nSelEndPos_ = nCurPos_;
        nSelEndSeq_ = groupMode_ ? groupCount_ - 1 : nCurSeq_;
    }
    obs_->CursorMoved(dx, dy);

    if (mods.ctrl && dx == 0 && (dy == 1 || dy == -1) && !groupMode_) {
        if (nCurSeq_ != oldSeq)
            SwapRows(oldSeq, nCurSeq_);
    } else if (mods.ctrl && dy == 0 && (dx == 1 || dx == -1)) {
        ShiftRow(dx);
        RecalcMaxLength();
        return 1;
    }

    if (!extending) {
        if (nSelStartPos_ == -1)
            return 1;
        ClearSelection();
        obs_->SetButton(kCmdCut, ButtonState::Disabled);
    } else {
        if (nSelStartPos_ != nSelEndPos_)
            obs_->SetButton(kCmdCut, ButtonState::Enabled);
        obs_->ScrollCursorIntoView();
    }
    obs_->SelectionChanged();
    obs_->UpdateStatusLine();
    return 1;
}

}  // namespace qv
