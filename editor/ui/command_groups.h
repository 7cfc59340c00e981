// Named groups of command ids that the editor window's dispatch and enablement test.
#pragma once

#include "command_ids.h"

namespace qv::cmd {

// The entries of the name popup: Move Seq Up, Down, Top, Bottom, Mark and Edit Name.
constexpr bool IsNamePopupCommand(int id) { return id >= MoveUp && id <= PopupEditName; }
// The four entries of its Move Seq submenu.
constexpr bool IsMoveSeqCommand(int id) { return id >= MoveUp && id <= MoveBottom; }
// The recent-file entries of the File menu.
constexpr bool IsRecentFileCommand(int id) { return id >= RecentFirst && id <= RecentLast; }
// Every id an editor window knows: the File to Help menus (Add to About) and the name popup.
constexpr bool IsEditorCommand(int id) {
    return (id >= Add && id <= About) || IsNamePopupCommand(id);
}
// The commands whose enablement and check marks the document's menu states decide.
constexpr bool IsDocumentStateCommand(int id) {
    return (id >= Undo && id <= Del && id != Copy) || id == Redo ||
           (id >= MarkSeq && id <= DeleteMarked) ||
           (id >= GroupOper && id <= ReplaceUnknown && id != MultAlign) || IsNamePopupCommand(id);
}

} // namespace qv::cmd
