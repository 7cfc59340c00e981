// The frame's toolbar and its three button sets (frame, editor, source view): which buttons
// are shown, and their enabled, checked and pressed states.
#pragma once

#include "menu_tables.h"

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QIcon;
class QToolBar;

namespace qv {

class ToolBarSets : public QObject {
    Q_OBJECT
public:
    // onCommand runs when a button is clicked, onHelp when one is hovered or pressed.
    ToolBarSets(QToolBar* bar, std::function<void(int)> onCommand, std::function<void(int)> onHelp);

    // Removes every button and adds the set's buttons, all enabled and released; the editor
    // set starts with Add (its first record, Open, is dropped again).
    void ShowSet(ToolbarSet set);
    ToolbarSet CurrentSet() const { return set_; }

    // The shown buttons in order; a separator has command 0.
    QList<int> ShownCommands() const;
    // The shown button of a command, or null.
    QAction* Button(int command) const;

    void Enable(int command, bool enable);
    void Check(int command, bool checked);
    bool IsChecked(int command) const;
    bool IsEnabled(int command) const;

private:
    QToolBar* bar_;
    std::function<void(int)> onCommand_;
    std::function<void(int)> onHelp_;
    ToolbarSet set_ = ToolbarSet::Frame;
    QList<QAction*> shown_;
};

// The picture of a toolbar button (a theme icon where the desktop has one, else our own).
QIcon CommandIcon(int command);

}  // namespace qv
