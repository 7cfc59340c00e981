// The frame's key bindings: the accelerator table, changed by the [Keys] section of the
// settings (CommandName=Key; Key...), and the key texts the menus show.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QMenu;

namespace qv {

struct KeyBinding {
    QKeySequence key;
    int command;
};

struct KeyBindings {
    std::vector<KeyBinding> keys;  // the keys given by the settings first, then the table's
    bool fromSettings = false;     // false: [Keys] is missing or empty, the table stands
    QStringList unused;            // the [Keys] entries (or keys) that could not be used

    // The keys of a command in order.
    std::vector<QKeySequence> KeysOf(int command) const;
    // The first key of a command as a menu shows it; empty without a key.
    QString MenuKeyText(int command) const;
};

// The accelerator table with the [Keys] section applied. A named command gets exactly the
// keys its entry lists (none for an empty value); every other command keeps the table's keys
// except those a named command took. Keys are Qt's portable texts ("Ctrl+Shift+Z"), several
// separated by ';'. An unknown name, a key Qt cannot read or a key already given to another
// named command is left out and listed in `unused`.
KeyBindings ReadKeyBindings(const std::string& settingsPath);

// Splits a [Keys] value into its key texts: "Ctrl+Z; Alt+Backspace" gives both, and a ';'
// right after '+' is the key itself ("Ctrl+;").
QStringList SplitKeyList(const QString& value);

// One line on standard error when entries of [Keys] were left out: their count and the first.
void ReportUnusedKeys(const KeyBindings& bindings);

// Rewrites the shortcut text of every item of popup and its submenus to the item's first key
// (no text for an item without a key), so the menus show what the keys do.
void ShowKeysInMenu(QMenu* popup, const KeyBindings& bindings);

}  // namespace qv
