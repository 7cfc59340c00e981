// The command-line tool's message sink: every numbered message goes to standard error and
// the dialog's default button is taken, so nothing ever waits for a user.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "message_sink.h"

namespace qv {

class StderrSink : public MessageSink {
public:
    int Message(MessageKind, int, int, int dialogId, const std::string& text) override
    {
        std::fprintf(stderr, "quiravo-cli: %s\n", Shown(text).c_str());
        ++count_;
        return dialogId == DlgYesNoCancel ? IdYes : IdOk;
    }
    int Count() const { return count_; }
    // Messages name path as shown instead (a private copy of standard input or output is
    // called by what the user gave).
    void ShowPathAs(std::string path, std::string shown)
    {
        if (!path.empty() && path != shown)
            names_.emplace_back(std::move(path), std::move(shown));
    }

private:
    std::string Shown(std::string text) const
    {
        for (const auto& [path, shown] : names_)
            for (size_t at = text.find(path); at != std::string::npos;
                 at = text.find(path, at + shown.size()))
                text.replace(at, path.size(), shown);
        return text;
    }
    std::vector<std::pair<std::string, std::string>> names_;
    int count_ = 0;
};

}  // namespace qv
