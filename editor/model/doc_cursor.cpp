// Cursor movement with Shift selection, Ctrl row exchange and Ctrl row shift.
#include <algorithm>

#include "alignment_doc.h"

namespace qv {

// Moves the cursor, then lets the modifiers decide what else happens. Shift or a mouse drag
// extends the selection, whose anchor is set before the move so that it starts at the old
// position. Ctrl with one row up or down carries the row along through SwapRows, and Ctrl with one
// column goes to ShiftRow.
int AlignmentDoc::MoveCursor(int dx, int dy, Mods mods) {
  if (groupMode_ && dy != 0) return 0;
  if (!HasRows()) return 0;
  bool extending = mods.shift || mods.mouseSelecting;
  if (extending && nSelStartPos == -1) {
    nSelStartPos = nSelEndPos = nCurPos;
    nSelStartSeq = nSelEndSeq = nCurSeq;
  }
  int oldSeq = nCurSeq;
  nCurSeq = std::clamp(nCurSeq + dy, 0, nSeqCount() - 1);
  nCurPos = std::max(0, nCurPos + dx);
  nCurPos = std::min(nCurPos, extending ? maxLength_ : rows_[nCurSeq].sLetters.size());
  if (extending) {
    nSelEndPos = nCurPos;
    nSelEndSeq = groupMode_ ? groupCount_ - 1 : nCurSeq;
  }
  obs_->CursorMoved(dx, dy);

  if (mods.ctrl && dx == 0 && (dy == 1 || dy == -1) && !groupMode_) {
    // At the first or last row the clamp leaves nCurSeq unchanged, so there is no neighbour to
    // swap with.
    if (nCurSeq != oldSeq) SwapRows(oldSeq, nCurSeq);
  } else if (mods.ctrl && dy == 0 && (dx == 1 || dx == -1)) {
    ShiftRow(dx);
    RecalcMaxLength();
    return 1;
  }

  if (!extending) {
    if (nSelStartPos == -1) return 1;
    ClearSelection();
    obs_->SetButton(kCmdCut, ButtonState::Disabled);
  } else {
    if (nSelStartPos != nSelEndPos) obs_->SetButton(kCmdCut, ButtonState::Enabled);
    obs_->ScrollCursorIntoView();
  }
  obs_->SelectionChanged();
  obs_->UpdateStatusLine();
  return 1;
}

}  // namespace qv
