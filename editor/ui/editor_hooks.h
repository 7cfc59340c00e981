// Hooks through which other parts of the program (dialogs, clipboard, printing, pictures,
// hosting paths) take over editor commands. A command without a hook does nothing.
#pragma once

#include <QString>
#include <Qt>

#include <functional>

namespace qv {

class EditWindow;

// Carries out one command for the window; returns 1 when it did something, else 0.
using EditorCommandHook = std::function<int(EditWindow& window)>;
// A file dropped on the window: add its sequences to the window's document.
using EditorDropHook = std::function<int(EditWindow& window, const QString& path)>;
// A key offered to the additional functions' shortcut table; true when it was taken.
using EditorKeyHook =
    std::function<bool(EditWindow& window, int key, Qt::KeyboardModifiers modifiers)>;

class EditorHooks {
public:
    // Commands with hooks: Add 1102, Save As 1103, View Source 1105, Print 1107, pictures
    // 1108 and 1109, Copy 1142, Paste 1143, Find 1145, Go To 1146, Edit Name
    // 1147 and 1406, Mult Align 1163, Select Region 1169, Add.Funcs 1170, Preferences 1181,
    // About 1202. Font 1182 and Print Font 1183 open the window's own font dialogs unless a
    // hook replaces them.
    static void Set(int command, EditorCommandHook hook);
    static const EditorCommandHook* Get(int command);
    // Runs the hook of command; 0 when there is none.
    static int Run(int command, EditWindow& window);

    static void SetDropHook(EditorDropHook hook);
    static const EditorDropHook& DropHook();
    static void SetKeyHook(EditorKeyHook hook);
    static const EditorKeyHook& KeyHook();

    // Removes every hook (tests).
    static void Clear();
};

} // namespace qv
