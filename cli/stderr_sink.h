// The command-line tool's message sink: every numbered message goes to standard error and
// the dialog's default button is taken, so nothing ever waits for a user.
#pragma once

#include <cstdio>

#include "message_sink.h"

namespace qv {

class StderrSink : public MessageSink {
public:
    int Message(MessageKind, int, int, int dialogId, const std::string& text) override
    {
        std::fprintf(stderr, "quiravo-cli: %s\n", text.c_str());
        ++count_;
        return dialogId == DlgYesNoCancel ? IdYes : IdOk;
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

} // namespace qv
