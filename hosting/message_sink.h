// How the UI-free hosting paths tell the user something: the GUI shows the numbered message
// dialogs, the command-line tool prints the same texts on standard error.
#pragma once

#include <string>

#include "message_ids.h"

namespace qv {

enum class MessageKind { Warning, Error };

class MessageSink {
public:
    virtual ~MessageSink() = default;

    // Shows message textId (text is its string with the placeholders already filled in) in
    // dialog dialogId and returns the id of the button that closed it. A sink without a user
    // must not block: it reports the text and returns the dialog's default button.
    virtual int Message(MessageKind kind, int helpContext, int textId, int dialogId,
                        const std::string& text) = 0;

    // A short progress text such as 7045 "Loading... Please wait..." (textId 0 clears it).
    virtual void Status(int textId, const std::string& text) {}

    // Wait cursor on (true) or off (false) around long operations.
    virtual void Busy(bool on) {}
};

}  // namespace qv
