// Builds Qt menus from the menu tables: every item is a QAction whose data() is its command id.
#pragma once

#include <QList>

class QAction;
class QMenu;
class QWidget;

namespace qv {

// The top-level popups of menu 40, 43 or 44 (or the items of 42 in one popup), in order.
// Item texts show their shortcut text right-aligned; shortcuts themselves are the
// accelerators', so menu items carry none.
QList<QMenu*> BuildMenu(int menuId, QWidget* parent);

// Table text to Qt menu text: "\b" becomes the tab that right-aligns a shortcut text.
QString MenuText(const char* tableText);

// Every item of a popup and of its submenus (separators excluded).
QList<QAction*> MenuItems(QMenu* popup);

}  // namespace qv
