// GUI message sink: numbered dialogs through the frame, or a message box without one.
#include "gui_message_sink.h"

#include <QApplication>
#include <QMessageBox>

namespace qv {

// Each call picks its route by whether a frame was given: the frame shows the numbered resources,
// otherwise Qt shows the text itself and Status does nothing.
int GuiMessageSink::Message(MessageKind kind, int helpContext, int textId, int dialogId,
                            const std::string& text)
{
    if (frame_)
        return kind == MessageKind::Error
                   ? frame_->ShowError(owner_, helpContext, textId, dialogId)
                   : frame_->ShowWarning(owner_, helpContext, textId, dialogId);
    const auto icon = kind == MessageKind::Error ? QMessageBox::Critical : QMessageBox::Warning;
    // owner_ reads as null once its widget is destroyed, so the box then opens without a parent.
    QMessageBox box(icon, kind == MessageKind::Error ? "Error !" : "Warning !",
                    QString::fromLocal8Bit(text.c_str()), QMessageBox::Ok, owner_);
    box.exec();
    return IdOk;
}

void GuiMessageSink::Status(int textId, const std::string& text)
{
    if (!frame_)
        return;
    if (textId)
        frame_->ShowStatusString(textId);
    else
        frame_->SetStatusSimpleText(QString());
}

void GuiMessageSink::Busy(bool on)
{
    if (frame_) {
        on ? frame_->SetWaitCursor() : frame_->SetArrowCursor();
        return;
    }
    // Override cursors form a stack, so each Busy(true) needs one matching Busy(false) or the wait
    // cursor stays.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace qv
