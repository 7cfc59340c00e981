// The editor window's habits that the settings switch on: Shift+wheel scrolls sideways, a
// refused letter key is explained once in the status line, and notes in the status line.
#include "edit_window.h"

#include "doc_observer.h"
#include "frame_services.h"
#include "message_ids.h"
#include "settings.h"
#include "status_line.h"
#include "string_table.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace qv {

namespace {

// [EditWindow] key of the settings this window's frame reads: on when its number is above 0.
bool SwitchedOn(const char* key)
{
    if (!Frame())
        return false;
    const std::string file = Frame()->SettingsPath().toLocal8Bit().toStdString();
    return std::atoi(ReadSetting("EditWindow", key, file.c_str()).c_str()) > 0;
}

}  // namespace

void EditWindow::SetStatusNote(const QString& note)
{
    statusNote_ = note;
    ShowStatusNote(Frame(), note);
}

// With RefusalHint=1 a refused letter key earns no message box: the first refused insertion
// and the first refused deletion in this window say in the status line how to turn them on,
// later ones beep. Without the setting the message box stands, as it always did.
bool EditWindow::RefusalExplained(int messageId)
{
    if (messageId != kMsgInsertDisabled && messageId != kMsgDeleteDisabled)
        return false;
    if (!SwitchedOn("RefusalHint"))
        return false;
    const unsigned bit = messageId == kMsgInsertDisabled ? 1u : 2u;
    if (refusalsExplained_ & bit) {
        QApplication::beep();
        return true;
    }
    refusalsExplained_ |= bit;
    const int hint = bit == 1u ? MsgInsertHint : MsgDeleteHint;
    SetStatusNote(QString::fromStdString(LoadText(hint).str()));
    return true;
}

// With ShiftWheelSideways=1 the wheel with Shift held scrolls the columns (wheel away from
// the user: to the left), as many as Qt's wheel setting gives lines; every other wheel event
// is the scroll area's.
void EditWindow::wheelEvent(QWheelEvent* e)
{
    if (ZoomByWheel(e))
        return;
    if (shiftWheelSideways_ < 0)
        shiftWheelSideways_ = SwitchedOn("ShiftWheelSideways") ? 1 : 0;
    const QPoint delta = e->angleDelta();
    if (shiftWheelSideways_ == 0 || !(e->modifiers() & Qt::ShiftModifier) || delta.x() != 0 ||
        delta.y() == 0) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // A step of the wheel is 120; finer wheels send parts of it, which add up here.
    wheelRemainder_ += delta.y();
    const int steps = wheelRemainder_ / 120;
    wheelRemainder_ -= steps * 120;
    if (steps != 0) {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() - steps * QApplication::wheelScrollLines() * bar->singleStep());
    }
    e->accept();
}

}  // namespace qv
