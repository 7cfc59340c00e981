// Key bindings from the accelerator table and the [Keys] section.
#include "key_bindings.h"

#include "command_names.h"
#include "menu_tables.h"
#include "settings.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cstdio>

namespace qv {

// Merges the user's key settings with the built-in accelerator table and puts the result into menu
// texts. ReadKeyBindings takes the settings first and then adds those table keys that do not
// conflict, so the order of the list decides which key comes first for a command. The menus show
// that first key, while entries that cannot be used are collected as readable messages for one
// report line. Lookups scan the whole list and keep its order.
std::vector<QKeySequence> KeyBindings::KeysOf(int command) const
{
    std::vector<QKeySequence> out;
    for (const KeyBinding& b : keys)
        if (b.command == command)
            out.push_back(b.key);
    return out;
}

// The native form is for display only; reading uses the portable form, so this text is not meant
// to be parsed back.
QString KeyBindings::MenuKeyText(int command) const
{
    const auto found = KeysOf(command);
    return found.empty() ? QString() : found.front().toString(QKeySequence::NativeText);
}

QStringList SplitKeyList(const QString& value)
{
    QStringList out;
    QString current;
    for (QChar c : value) {
        // "Ctrl+;; Alt+X" gives "Ctrl+;" and "Alt+X": the first ';' follows a '+' and is kept, the
        // second finds "Ctrl+;" and separates. Blank pieces are dropped, so "F3;;F4" gives two
        // keys.
        if (c == QLatin1Char(';') && !current.trimmed().endsWith(QLatin1Char('+'))) {
            if (!current.trimmed().isEmpty())
                out << current.trimmed();
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

KeyBindings ReadKeyBindings(const std::string& settingsPath)
{
    KeyBindings result;
    const char* file = settingsPath.c_str();
    const std::vector<std::string> names = ReadSettingKeys("Keys", file);
    std::vector<int> named;
    for (const std::string& name : names) {
        const QString entry = QString::fromStdString(name);
        const int command = CommandByName(name);
        if (command == 0) {
            result.unused << entry + QStringLiteral(": no such command");
            continue;
        }
        // Set for a known command even when its value is empty or none of its keys can be used.
        // Entries with unknown names alone leave it false.
        result.fromSettings = true;
        // Recorded before the keys are read, so an empty value still withholds the table's keys
        // and leaves the command without any.
        named.push_back(command);
        const QString value = QString::fromStdString(ReadSetting("Keys", name.c_str(), file).str());
        for (const QString& text : SplitKeyList(value)) {
            const QKeySequence key(text, QKeySequence::PortableText);
            // A sequence can be non-empty and still hold no key that has a text, so both tests are
            // needed.
            if (key.isEmpty() || key.toString(QKeySequence::PortableText).isEmpty()) {
                result.unused << entry + QStringLiteral("=") + text + QStringLiteral(": not a key");
                continue;
            }
            // The first entry to claim a key keeps it. A key repeated within one entry is reported
            // as well, as given to its own command.
            const auto taken = std::find_if(result.keys.begin(), result.keys.end(),
                                            [&](const KeyBinding& b) { return b.key == key; });
            if (taken != result.keys.end()) {
                result.unused << entry + QStringLiteral("=") + text +
                                     QStringLiteral(": the key is given to ") +
                                     QString::fromLatin1(NameOfCommand(taken->command));
                continue;
            }
            result.keys.push_back({key, command});
        }
    }
    // Marks the end of the keys from the settings. Table keys are checked against this part only,
    // so table entries sharing a key do not push each other out.
    const size_t given = result.keys.size();
    for (const AcceleratorEntry& a : AcceleratorTable()) {
        const QKeySequence key(QString::fromLatin1(a.key), QKeySequence::PortableText);
        if (std::find(named.begin(), named.end(), a.command) != named.end())
            continue;
        // Worked out anew in each round because push_back may reallocate the vector and invalidate
        // iterators.
        const auto end = result.keys.begin() + static_cast<std::ptrdiff_t>(given);
        if (std::any_of(result.keys.begin(), end,
                        [&](const KeyBinding& b) { return b.key == key; }))
            continue;
        result.keys.push_back({key, a.command});
    }
    return result;
}

void ReportUnusedKeys(const KeyBindings& bindings)
{
    if (bindings.unused.isEmpty())
        return;
    std::fprintf(stderr, "quiravo: [Keys]: %d entries not used (first: %s)\n",
                 static_cast<int>(bindings.unused.size()),
                 bindings.unused.front().toLocal8Bit().constData());
}

void ShowKeysInMenu(QMenu* popup, const KeyBindings& bindings)
{
    if (!popup)
        return;
    for (QAction* a : popup->actions()) {
        if (a->menu()) {
            ShowKeysInMenu(a->menu(), bindings);
            continue;
        }
        // Only items with a command id get a key text; separators and items whose data is 0 stay
        // as they are.
        if (a->isSeparator() || a->data().toInt() == 0)
            continue;
        QString text = a->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        // Cutting the old key text first lets this run repeatedly on the same menu without adding
        // a second one.
        if (tab >= 0)
            text.truncate(tab);
        const QString key = bindings.MenuKeyText(a->data().toInt());
        a->setText(key.isEmpty() ? text : text + QLatin1Char('\t') + key);
    }
}

}  // namespace qv
