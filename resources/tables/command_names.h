// Names of the commands a key can be bound to in the [Keys] section of the settings.
#pragma once

#include <span>
#include <string_view>

namespace qv {

struct CommandName {
    const char* name;  // as the settings write it, e.g. "SaveAs"
    int command;
};

// Every bindable command, in menu order.
std::span<const CommandName> CommandNames();

// The command of a name (case-insensitive), 0 for an unknown name.
int CommandByName(std::string_view name);

// The name of a command, null when it has none.
const char* NameOfCommand(int command);

}  // namespace qv
