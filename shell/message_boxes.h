// Warnings, errors and fatal errors with numbered texts; the wait and arrow cursors; centring
// a window on its owner; the status texts of commands.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace qv {

// Text id from the string table with "%1".. filled from args (empty when there is no such id).
QString NumberedText(int id, const QStringList& args = {});

// Dialog 21, 22 or 23 with text textId; caption 7021 "Warning !" and the information icon,
// or caption 7031 "Error !" and the critical icon. Return the button id (1, 2, 6 or 7).
int ShowWarning(QWidget* owner, int helpContext, int textId, int dialogId,
                const QStringList& args = {});
// The warning under the given caption instead of "Warning !".
int ShowWarningCaptioned(QWidget* owner, const QString& caption, int helpContext, int textId,
                         int dialogId);
int ShowError(QWidget* owner, int helpContext, int textId, int dialogId,
              const QStringList& args = {});

// Caption 7032, text "Fatal Error occured due to\n" + text textId; then the program ends with 1.
[[noreturn]] void FatalError(int textId);
// Caption "Fatal Error", text "No Free memory"; then the program ends with 1.
[[noreturn]] void FatalOutOfMemory();
// The text FatalError shows (at most 510 characters).
QString FatalErrorText(int textId);

// Moves window so that its centre lies on the centre of owner's window (the screen when owner
// is null), keeping its size.
void CentreWindow(QWidget* window, QWidget* owner);

// The frame's window, or null when there is none (dialogs centre on it).
QWidget* FrameWidget();

void SetWaitCursor();
void SetArrowCursor();

// Status texts: a command's help text (at most 100 characters, empty when it has none) and a
// progress text (at most 128 characters).
QString CommandHelpText(int id);
QString StatusStringText(int id);

}  // namespace qv
