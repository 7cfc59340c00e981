// The registry of editor command hooks.
#include "editor_hooks.h"

#include <map>

namespace qv {
namespace {
// Keeps one process-wide table from command number to callback, plus single drop and key
// callbacks. Set fills or erases table entries, Run finds one through Get and calls it, and Clear
// empties everything.
struct Registry {
    std::map<int, EditorCommandHook> commands;
    EditorDropHook drop;
    EditorKeyHook key;
};
Registry& R() {
    static Registry r;
    return r;
}
} // namespace

void EditorHooks::Set(int command, EditorCommandHook hook) {
    // An empty function erases the entry, so a stored hook is always callable and Run need not
    // test it again.
    if (hook)
        R().commands[command] = std::move(hook);
    else
        R().commands.erase(command);
}

const EditorCommandHook* EditorHooks::Get(int command) {
    auto it = R().commands.find(command);
    return it == R().commands.end() ? nullptr : &it->second;
}

int EditorHooks::Run(int command, EditWindow& window) {
    const EditorCommandHook* hook = Get(command);
    return hook ? (*hook)(window) : 0;
}

void EditorHooks::SetDropHook(EditorDropHook hook) { R().drop = std::move(hook); }
const EditorDropHook& EditorHooks::DropHook() { return R().drop; }
void EditorHooks::SetKeyHook(EditorKeyHook hook) { R().key = std::move(hook); }
const EditorKeyHook& EditorHooks::KeyHook() { return R().key; }

void EditorHooks::Clear() {
    R().commands.clear();
    R().drop = nullptr;
    R().key = nullptr;
}

} // namespace qv
