// Menus from the menu tables.
#include "menu_builder.h"

#include "menu_tables.h"

#include <QAction>
#include <QMenu>
#include <QString>

namespace qv {

QString MenuText(const char* tableText)
{
    // A null text counts as empty. "Open\bCtrl+O" becomes "Open", a tab and "Ctrl+O".
    QString text = QString::fromLatin1(tableText ? tableText : "");
    text.replace(QLatin1Char('\b'), QLatin1Char('\t'));
    return text;
}

QList<QMenu*> BuildMenu(int menuId, QWidget* parent)
{
    QList<QMenu*> topLevel;
    // The popups open at this point of the table, innermost last: Popup pushes, End pops, and
    // items and separators go to the last one. Popup, Item, Popup, Item, End, End thus gives one
    // top-level popup with a submenu.
    QList<QMenu*> stack;
    auto table = MenuTable(menuId);
    bool flat = !table.empty() && table.front().kind != MenuEntry::Popup;
    if (flat) {
        // Menu 42 is one popup of items rather than a menu bar.
        auto* popup = new QMenu(parent);
        topLevel.push_back(popup);
        stack.push_back(popup);
    }
    for (const MenuEntry& e : table) {
        switch (e.kind) {
        case MenuEntry::Popup: {
            // Outside any popup this starts a new top-level one owned by parent; inside one it
            // becomes a submenu owned by the enclosing popup.
            QMenu* popup = stack.isEmpty() ? new QMenu(MenuText(e.text), parent)
                                           : stack.back()->addMenu(MenuText(e.text));
            if (stack.isEmpty())
                topLevel.push_back(popup);
            stack.push_back(popup);
            break;
        }
        case MenuEntry::End:
            if (!stack.isEmpty())
                stack.pop_back();
            break;
        case MenuEntry::Separator:
            if (!stack.isEmpty())
                stack.back()->addSeparator();
            break;
        case MenuEntry::Item:
            // An item outside any popup is dropped, just as a surplus End is ignored.
            if (!stack.isEmpty()) {
                QAction* item = stack.back()->addAction(MenuText(e.text));
                item->setData(e.id);
            }
            break;
        }
    }
    return topLevel;
}

// Walks depth first in display order. A submenu contributes its items but not the entry that opens
// it, and a null popup gives an empty list.
QList<QAction*> MenuItems(QMenu* popup)
{
    QList<QAction*> items;
    if (!popup)
        return items;
    for (QAction* a : popup->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            items += MenuItems(a->menu());
        else
            items.push_back(a);
    }
    return items;
}

}  // namespace qv
