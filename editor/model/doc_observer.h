// DocObserver: what a document asks of the window that shows it. Every call defaults to
// doing nothing, so a document works without a window.
#pragma once

#include "message_ids.h"

namespace qv {

enum class ButtonState { Disabled, Enabled, Checked };

// Toolbar and message ids the document refers to.
enum : int {
    kCmdUndo = 1140,
    kCmdCut = 1141,
    kCmdGroup = 1161,
};

// The messages a document shows through its observer (message_ids.h).
inline constexpr int kMsgInsertDisabled = MsgInsertDisabled;
inline constexpr int kMsgDeleteDisabled = MsgDeleteDisabled;
inline constexpr int kMsgWorking = MsgWorking;
inline constexpr int kMsgSeqTooLong = MsgSeqTooLong;

class DocObserver {
public:
    virtual ~DocObserver() = default;

    virtual void InvalidateRow(int row) {}               // the row's whole line
    virtual void InvalidateRowTail(int pos, int row) {}  // the line from a position rightwards
    virtual void InvalidateAll() {}                      // invalidate and repaint the window
    virtual void SelectionChanged() {}                   // repaint old and new selection
    virtual void RepaintRuler() {}
    virtual void MaxLengthChanged() {}  // scroll range and status line
    virtual void UpdateStatusLine() {}
    virtual void UpdateCaret() {}
    virtual void CreateEditCaret() {}  // caret height follows group mode
    virtual void DestroyCaret() {}
    virtual void ScrollCursorIntoView() {}
    // A cursor move by (dx, dy): the window scrolls when the cursor reached an edge of the view.
    virtual void CursorMoved(int dx, int dy) {}
    virtual void SetButton(int commandId, ButtonState state) {}
    virtual void ShowMessage(int messageId) {}  // a MessageId
    virtual void SetWaitCursor(bool on) {}
    virtual void ShowStatusText(int textId) {}  // 0: empty text
    virtual void CopySelectionToClipboard() {}  // Shift+Delete with a selection
};

}  // namespace qv
