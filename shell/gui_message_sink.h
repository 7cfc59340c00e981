// The message sink of the windowed program: numbered messages in the message dialogs, progress
// texts in the status bar, the wait cursor while busy.
#pragma once

#include "message_sink.h"

namespace qv {

class GuiMessageSink : public MessageSink {
public:
    int Message(MessageKind kind, int helpContext, int textId, int dialogId,
                const std::string& text) override;
    void Status(int textId, const std::string& text) override;
    void Busy(bool on) override;
};

}  // namespace qv

namespace qv {
// The program's one GUI sink, for the paths that report through a MessageSink.
MessageSink* TheGuiMessageSink();
}  // namespace qv
