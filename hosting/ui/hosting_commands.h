// The hosting commands as the frame and the editor window call them: each shows its dialog
// where there is one and runs the hosting path. The callers wire these into their hooks
// (File Open 1101, recent files and dropped files; Add 1102, Save As 1103, Mult Align 1163,
// Add.Funcs 1170, the shortcut keys and files dropped on an editor window).
#pragma once

#include <QString>
#include <Qt>

#include <functional>

#include "addfunc_host.h"
#include "alignment_doc.h"
#include "host_env.h"
#include "open_path.h"

class QMdiArea;
class QWidget;

namespace qv {

// File Open: 7034 without filters (no dialog), else the Open dialog and the import with the
// filter's sequence list. The caller shows the document of a result Done.
OpenResult OpenFileCommand(const HostEnv& env, QWidget* owner);

// Add: 7034 without filters (Failed), else the "Add Sequence from" dialog (Cancelled when
// cancelled) and the addition's outcome (AddFromFile).
Outcome AddCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc);

// Save As: 7049 without types (Failed); Cancelled for an empty document or a cancelled
// dialog; else the save's outcome: Done when the file was written and the document counts as
// saved, Failed after its messages.
Outcome SaveAsCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc,
                      QString* saved = nullptr);

// Save: the document written back to its own file through the writer of the file's format
// (OwnFormatKeyIndex), with the safety of Save As; Save As when the document has no file or
// no writer writes its format. When the file holds more sequences than the window, the user is
// asked before they are lost (Cancelled on No). On Done, saved (when given) holds what the status line says:
// how many sequences went to which file in which format.
Outcome SaveCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc,
                    QString* saved = nullptr);

// Add.Funcs: dialog 36, then the chosen module (window modules become MDI children of
// area). Returns what RunAddFunc returned, or Cancelled when the dialog was cancelled.
Outcome AddFuncsCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, QMdiArea* area,
                        std::function<void()> onHelp = {});

// The program's shortcut table (rebuild at start, after Refresh and after Preferences OK).
AddFuncShortcutTable& ProgramShortcutTable();
void RebuildProgramShortcutTable(const std::string& settingsPath);

// True when the key with these modifiers is one of the program's module shortcuts for doc
// (a cheap look-up in the table, so that most keys need no hosting environment).
bool IsAddFuncShortcutKey(const AlignmentDoc& doc, int key, Qt::KeyboardModifiers modifiers);

// A key of an editor window: true when it started a module (the window then ignores it).
bool AddFuncShortcutKey(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, int key,
                        Qt::KeyboardModifiers modifiers, QMdiArea* area);

}  // namespace qv
