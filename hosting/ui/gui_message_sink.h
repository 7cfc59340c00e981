// The hosting paths' messages in a GUI: the frame's numbered message dialogs, status text
// and wait cursor; without a frame a plain message box and the application's cursor.
#pragma once

#include <QPointer>
#include <QWidget>

#include "frame_services.h"
#include "message_sink.h"

namespace qv {

class GuiMessageSink : public MessageSink {
public:
    GuiMessageSink(FrameServices* frame, QWidget* owner) : frame_(frame), owner_(owner) {}

    int Message(MessageKind kind, int helpContext, int textId, int dialogId,
                const std::string& text) override;
    void Status(int textId, const std::string& text) override;
    void Busy(bool on) override;

private:
    FrameServices* frame_;
    QPointer<QWidget> owner_;
};

} // namespace qv
