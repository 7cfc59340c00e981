// What every hosting path needs to know about its surroundings: the settings file, the
// program directory the plug-ins live in, where messages go, and the windows handed to
// plug-ins (null without a GUI).
#pragma once

#include <string>

#include "message_ids.h"
#include "message_sink.h"
#include "qv_export.h"

namespace qv {

struct HostEnv {
    std::string settingsPath;  // quiravo.ini in use
    std::string programDir;    // directory of the plug-ins, with or without a trailing '/'
    MessageSink* sink = nullptr;
    QvWindow frame = nullptr;   // owner of the filters' dialogs and of the messages
    QvWindow client = nullptr;  // the MDI area (additional functions)
    QvWindow toolbar = nullptr;
    QvWindow statusBar = nullptr;

    // Shows numbered message textId in the warning box (OK and Help) with the id as help
    // context. Without a sink the message is dropped.
    void Warn(int textId) const;
    // The same with detail (the reason, a file name) on a line of its own after the text;
    // an empty detail adds nothing.
    void Warn(int textId, const std::string& detail) const;
    // Status text 7045 and friends (0 clears) and the wait cursor.
    void Status(int textId) const;
    void Busy(bool on) const;
};

// Busy cursor and a status text for the life of a scope; both cleared at the end.
class BusyScope {
public:
    BusyScope(const HostEnv& env, int statusTextId) : env_(env)
    {
        env_.Busy(true);
        if (statusTextId)
            env_.Status(statusTextId);
    }
    ~BusyScope()
    {
        env_.Busy(false);
        env_.Status(0);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    const HostEnv& env_;
};

// The host's out-of-memory message (shown without a number, as the program's own).
inline constexpr const char* kNoFreeMemoryText = "No Free memory";

}  // namespace qv
