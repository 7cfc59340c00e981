// The editor window's command table: every command the window shows, with what it needs to
// be enabled, what carries it out and what the window brings up to date afterwards.
#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <span>

namespace qv {

class EditWindow;

// Carries out one command for the window; returns 1 when it did something, else 0.
using EditorCommandHook = std::function<int(EditWindow& window)>;
// A file dropped on the window: add its sequences to the window's document.
using EditorDropHook = std::function<int(EditWindow& window, const QString& path)>;
// A key offered to the additional functions' shortcut table; true when it was taken.
using EditorKeyHook =
    std::function<bool(EditWindow& window, int key, Qt::KeyboardModifiers modifiers)>;

// When a command's menu item and toolbar button are enabled.
enum class CommandEnable {
    Always,    // whatever the document holds
    Rows,      // while the document has rows
    Document,  // as the document's menu states decide (editor/model/menu_state.h)
};

// What the window brings up to date around a command, in the order listed. The status line,
// the Group and Undo/Redo buttons follow every command.
enum CommandEffect : unsigned {
    PadRowsFirst = 1u << 0,        // before: every row padded with gaps to the longest
    NewCaret = 1u << 1,            // the caret built again (when there are rows)
    MoveCaret = 1u << 2,           // the caret moved to the cursor
    EvenEndGaps = 1u << 3,         // end gaps common to every row cut
    ClampSelection = 1u << 4,      // the selection kept inside the rows
    CursorRowName = 1u << 5,       // the name of the cursor's row changed
    MouseRowName = 1u << 6,        // the name of the row under the mouse changed
    FirstRowsLayout = 1u << 7,     // scroll ranges and layout when the first rows came
    Repaint = 1u << 8,             // the whole window painted again
    CursorIntoView = 1u << 9,      // scrolled to the cursor
    SelectionIntoView = 1u << 10,  // scrolled to the selection
};

struct EditorCommand {
    int id;
    CommandEnable enable;
    bool withoutRows;           // carried out when the document has no rows
    EditorCommandHook handler;  // null until the program fills it in (then it does nothing)
    unsigned effects;
    bool byFrame = false;  // the frame carries it out; the window only gives its state
};

// The table, shared by every editor window. The program fills in the handlers of the commands
// its other parts carry out (dialogs, clipboard, hosting paths, printing, pictures, source
// view); the window's own commands (Close, View Diff, Help, the document's commands, the
// font dialogs) have built-in handlers, which a filled-in handler replaces.
class EditorCommands {
public:
    static std::span<const EditorCommand> Rows();
    // The row of a command; null when the editor window does not know it.
    static const EditorCommand* Find(int command);

    // Fills in the handler of a command that has a row (null puts back the built-in one).
    static void SetHandler(int command, EditorCommandHook hook);
    // The handler of a command; null when it has none.
    static const EditorCommandHook* Handler(int command);
    // Runs the handler of command; 0 when there is none.
    static int Run(int command, EditWindow& window);

    static void SetDropHandler(EditorDropHook hook);
    static const EditorDropHook& DropHandler();
    static void SetKeyHandler(EditorKeyHook hook);
    static const EditorKeyHook& KeyHandler();

    // Puts back the built-in handlers and removes every filled-in one (tests).
    static void Clear();
};

}  // namespace qv
