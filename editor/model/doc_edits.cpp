// Letter-level edits at the cursor: insert, Backspace, Delete, block delete and row shift.
#include <algorithm>

#include "alignment_doc.h"

namespace qv {

void AlignmentDoc::EditedRows(int& first, int& last) const {
  if (groupMode_) {
    first = 0;
    last = std::min(groupCount_, nSeqCount()) - 1;
  } else {
    first = last = nCurSeq;
  }
}

int AlignmentDoc::InsertAtCursor(char ch, Mods mods) {
  if (mods.ctrl || !HasRows()) return 0;
  if (!bOnlyUpper && !mods.shift && ch != GapChar && ch >= 'A' && ch <= 'Z')
    ch = static_cast<char>(ch + 32);
  if (!IsKnownLetter(ch) && ch != GapChar) return 0;
  if (ch != GapChar && !bInsertEnable) {
    obs_->ShowMessage(kMsgInsertDisabled);
    return 0;
  }
  TakeUndoSnapshot();
  int first, last;
  EditedRows(first, last);
  int pos = nCurPos;
  for (int r = first; r <= last; ++r) {
    EditLetters(r, [&](SeqText& t) { t.Insert(pos, ch); });
    if (groupMode_) obs_->InvalidateRow(r);
  }
  if (groupMode_) {
    ++nCurPos;
    RecalcMaxLength();
  } else {
    RecalcMaxLength();
    obs_->InvalidateRowTail(pos, nCurSeq);
    ++nCurPos;
    if (bViewDiff) obs_->RepaintRuler();
  }
  obs_->UpdateCaret();
  CutToCapacity();
  return 1;
}

int AlignmentDoc::DeleteLeft() {
  if (!HasRows()) return 0;
  if (HasSelection()) {
    DeleteBlock();
    RecalcMaxLength();
    obs_->UpdateCaret();
    return 1;
  }
  if (nCurPos <= 0) return 0;
  int first, last;
  EditedRows(first, last);
  int at = nCurPos - 1;
  if (!bDeleteEnable)
    for (int r = first; r <= last; ++r)
      if (rows_[r].sLetters[at] != GapChar) {
        obs_->ShowMessage(kMsgDeleteDisabled);
        return 0;
      }
  TakeUndoSnapshot();
  nCurPos = at;
  for (int r = first; r <= last; ++r) {
    EditLetters(r, [&](SeqText& t) { t.Erase(at, 1); });
    if (groupMode_)
      obs_->InvalidateRow(r);
    else
      obs_->InvalidateRowTail(at, r);
  }
  RecalcMaxLength();
  obs_->UpdateCaret();
  return 1;
}

int AlignmentDoc::DeleteAtCursor(Mods mods) {
  if (!HasRows()) return 0;
  if (HasSelection()) {
    if (mods.shift) obs_->CopySelectionToClipboard();
    DeleteBlock();
    RecalcMaxLength();
    obs_->UpdateCaret();
    return 1;
  }
  int first, last;
  EditedRows(first, last);
  if (!bDeleteEnable)
    for (int r = first; r <= last; ++r)
      if (rows_[r].sLetters[nCurPos] != GapChar) {
        obs_->ShowMessage(kMsgDeleteDisabled);
        return 0;
      }
  int len = rows_[nCurSeq].sLetters.size();
  if (nCurPos < len) {
    TakeUndoSnapshot();
    int at = nCurPos;
    for (int r = first; r <= last; ++r) {
      EditLetters(r, [&](SeqText& t) { t.Erase(at, 1); });
      if (groupMode_)
        obs_->InvalidateRow(r);
      else
        obs_->InvalidateRowTail(at, r);
    }
    RecalcMaxLength();
    obs_->UpdateCaret();
    return 1;
  }
  nCurPos = len;
  return 0;
}

int AlignmentDoc::DeleteBlock() {
  if (nSelStartPos == -1 || !HasRows()) return 0;
  Block b = SelectedBlock();
  if (!bDeleteEnable)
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
    changed = true;
  }
  obs_->SetButton(kCmdCut, ButtonState::Disabled);
  ClearSelection();
  RecalcMaxLength();
  nCurPos = b.p0;
  nCurSeq = b.r0;
  return changed ? 1 : 0;
}

int AlignmentDoc::ShiftRow(int dir) {
  if (!HasRows() || (dir != 1 && dir != -1)) return 0;
  int first, last;
  EditedRows(first, last);
  bool changed = false;
  for (int r = first; r <= last; ++r) {
    if (dir < 0 && rows_[r].sLetters[0] != GapChar) continue;
    if (!changed && groupMode_) TakeUndoSnapshot();
    changed = true;
    EditLetters(r, [&](SeqText& t) {
      if (dir > 0)
        t.Insert(0, GapChar);
      else
        t.Erase(0, 1);
    });
    obs_->InvalidateRow(r);
  }
  RecalcMaxLength();
  return changed ? 1 : 0;
}

}  // namespace qv
