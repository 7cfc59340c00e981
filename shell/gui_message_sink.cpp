// Message sink shown through the frame's dialogs and status bar.
#include "gui_message_sink.h"

#include "frame_services.h"
#include "message_boxes.h"
#include "message_dialog.h"
#include "message_ids.h"

namespace qv {

// Turns the messages, progress texts and busy signals of a MessageSink into modal dialogs, status
// bar texts and cursor changes.
int GuiMessageSink::Message(MessageKind kind, int helpContext, int textId, int dialogId,
                            const std::string& text)
{
    // Any kind other than Error gets the warning caption and the asterisk icon.
    bool error = kind == MessageKind::Error;
    MessageRecord record{QString::fromStdString(text), helpContext, error ? IconHand : IconAsterisk,
                         NumberedText(error ? MsgErrorCaption : MsgWarningCaption)};
    return RunMessageDialog(FrameWidget(), record, dialogId);
}

void GuiMessageSink::Status(int textId, const std::string& text)
{
    // Without a frame the text is dropped; textId 0 clears the bar whatever the text.
    if (FrameServices* frame = Frame())
        frame->SetStatusSimpleText(textId == 0 ? QString() : QString::fromStdString(text));
}

void GuiMessageSink::Busy(bool on)
{
    if (on)
        SetWaitCursor();
    else
        SetArrowCursor();
}

}  // namespace qv

namespace qv {
MessageSink* TheGuiMessageSink()
{
    // Made at the first call and kept until exit; callers must not delete it.
    static GuiMessageSink sink;
    return &sink;
}
}  // namespace qv
