// Small helpers shared by the editor's dialogs: control ids, numeric fields read the way the
// dialogs expect, and the Help button that opens the dialog's help topic.
#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace qv {

// Names a control "ctl<id>" and records its id, so that code and tests find it by its id.
template <class W> W* WithId(W* w, int id)
{
    w->setObjectName(QStringLiteral("ctl%1").arg(id));
    w->setProperty("controlId", id);
    return w;
}

// A numeric field read as an unsigned number: blanks around it are ignored; an empty field,
// or one holding anything but digits, reads 0. Very large numbers stop at 1000000000.
long ReadUnsigned(const QString& text);

// A "&Help" button (id 3002) that opens help topic `context` and leaves the dialog open.
QPushButton* MakeHelpButton(QWidget* parent, int context);

// Opens help topic `context` through the frame (nothing without a frame).
void ShowDialogHelp(int context);

}  // namespace qv
