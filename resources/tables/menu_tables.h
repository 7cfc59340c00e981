// Menus 40, 42, 43 and 44, accelerator table 54 and the three toolbar sets, as data.
// The Qt side builds QMenus, QActions and toolbars from these tables; nothing here uses Qt.
#pragma once

#include <span>

namespace qv {

// One entry of a menu table, read in order: Popup opens a submenu that lasts until its End.
// In a text "\b" separates the item from its right-aligned shortcut text.
struct MenuEntry {
    enum Kind { Item, Separator, Popup, End };
    Kind kind;
    int id;             // command id of an Item, 0 otherwise
    const char* text;   // item or popup text, null for Separator and End
    bool rightAligned;  // a top-level popup shown at the right end of the menu bar (Help)
};

// The entries of menu 40, 42, 43 or 44; empty for any other number.
std::span<const MenuEntry> MenuTable(int menuId);

// Accelerator table 54: a key (Qt's QKeySequence portable text, e.g. "Ctrl+O") and a command.
struct AcceleratorEntry {
    const char* key;
    int command;
};
std::span<const AcceleratorEntry> AcceleratorTable();

// Toolbar sets. A separator has command 0. Check buttons toggle.
struct ToolButtonEntry {
    int command;
    bool check;
};
enum class ToolbarSet { Frame, Editor, SourceView };
// The buttons of a set in order, separators included. The editor set holds all 26 records;
// installing it deletes the first one (Open) again, so the editor's bar starts with Add.
std::span<const ToolButtonEntry> ToolbarButtons(ToolbarSet set);

}  // namespace qv
