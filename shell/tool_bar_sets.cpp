// Toolbar button sets built from the toolbar tables.
#include "tool_bar_sets.h"

#include "command_ids.h"
#include "message_boxes.h"
#include "string_table.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QIcon>
#include <QToolBar>

namespace qv {

// Builds the frame's toolbar from table records and keeps the list of its current actions. ShowSet
// replaces that list as a whole, and the lookups and state setters all go through Button, which
// searches it by the command number stored in each action's data. Button states therefore last
// only until the next ShowSet. User actions travel the other way, through the two callbacks given
// to the constructor.
QIcon CommandIcon(int command)
{
    struct Picture {
        int command;
        const char* theme;
        const char* file;
    };
    static const Picture kPictures[] = {
        {cmd::Open, "document-open", "open"},
        {cmd::Add, "list-add", "add"},
        {cmd::ViewSource, "text-x-generic", "source"},
        {cmd::SaveAs, "document-save-as", "save"},
        {cmd::Print, "document-print", "print"},
        {cmd::PrintSetup, "document-page-setup", "print_setup"},
        {cmd::Undo, "edit-undo", "undo"},
        {cmd::Redo, "edit-redo", "redo"},
        {cmd::Cut, "edit-cut", "cut"},
        {cmd::Copy, "edit-copy", "copy"},
        {cmd::Paste, "edit-paste", "paste"},
        {cmd::Find, "edit-find", "find"},
        {cmd::MarkSeq, nullptr, "mark_seq"},
        {cmd::MarkAll, nullptr, "mark_all"},
        {cmd::GroupOper, nullptr, "group"},
        {cmd::ViewDiff, nullptr, "diff"},
        {cmd::AddFuncs, nullptr, "add_func"},
        {cmd::MultAlign, nullptr, "align"},
        {cmd::Preferences, "preferences-system", "preferences"},
        {cmd::Font, "preferences-desktop-font", "font"},
        {cmd::Close, "window-close", "close"},
        {cmd::Exit, "application-exit", "exit"},
        {cmd::HelpContents, "help-contents", "help"},
    };
    for (const Picture& p : kPictures) {
        if (p.command != command)
            continue;
        // Our own pictures first: the sequence-specific buttons have no theme counterpart, and
        // one drawing style across the bar reads better than a mix.
        QString own = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(p.file));
        // A picture in the program's resources wins over the desktop theme; MarkSeq, for example,
        // has no theme name, so without its own picture it gets an empty icon.
        if (QFile::exists(own))
            return QIcon(own);
        return p.theme ? QIcon::fromTheme(QLatin1String(p.theme)) : QIcon();
    }
    return {};
}

// The bar is the parent, so this object dies with it and bar_ needs no separate release. No button
// exists until ShowSet runs, although CurrentSet already answers Frame. Either callback may be
// empty.
ToolBarSets::ToolBarSets(QToolBar* bar, std::function<void(int)> onCommand,
                         std::function<void(int)> onHelp)
    : QObject(bar), bar_(bar), onCommand_(std::move(onCommand)), onHelp_(std::move(onHelp))
{}

void ToolBarSets::ShowSet(ToolbarSet set)
{
    bar_->clear();
    // Deletion waits for the event loop because a button's own triggered handler may lead here,
    // and its action must outlive that signal.
    for (QAction* a : shown_)
        a->deleteLater();
    shown_.clear();
    set_ = set;

    auto buttons = ToolbarButtons(set);
    bool dropFirst = set == ToolbarSet::Editor;
    for (const ToolButtonEntry& b : buttons) {
        if (dropFirst) {
            dropFirst = false;
            continue;
        }
        if (b.command == 0) {
            shown_.push_back(bar_->addSeparator());
            continue;
        }
        auto* button = new QAction(CommandIcon(b.command), QString(), this);
        button->setData(b.command);
        button->setToolTip(CommandHelpText(b.command));
        button->setCheckable(b.check);
        // The lambdas capture this copy, since b refers to a table entry only during the loop
        // pass.
        int id = b.command;
        connect(button, &QAction::triggered, this, [this, id] {
            if (onCommand_)
                onCommand_(id);
        });
        connect(button, &QAction::hovered, this, [this, id] {
            if (onHelp_)
                onHelp_(id);
        });
        bar_->addAction(button);
        // The bar creates the button widget in addAction, so it can be looked up only afterwards.
        if (auto* widget = qobject_cast<QAbstractButton*>(bar_->widgetForAction(button))) {
            widget->setObjectName(QStringLiteral("ToolButton%1").arg(id));
            connect(widget, &QAbstractButton::pressed, this, [this, id] {
                if (onHelp_)
                    onHelp_(id);
            });
        }
        shown_.push_back(button);
    }
}

QList<int> ToolBarSets::ShownCommands() const
{
    QList<int> ids;
    for (QAction* a : shown_)
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

// Separators carry no data, which reads as 0, so without the separator test Button(0) would return
// one.
QAction* ToolBarSets::Button(int command) const
{
    for (QAction* a : shown_)
        if (!a->isSeparator() && a->data().toInt() == command)
            return a;
    return nullptr;
}

void ToolBarSets::Enable(int command, bool enable)
{
    if (QAction* a = Button(command))
        a->setEnabled(enable);
}

// setChecked emits toggled but not triggered, so syncing a button's state here does not run
// onCommand_.
void ToolBarSets::Check(int command, bool checked)
{
    if (QAction* a = Button(command)) {
        if (a->isCheckable())
            a->setChecked(checked);
    }
}

// False also when the current set lacks the command.
bool ToolBarSets::IsChecked(int command) const
{
    QAction* a = Button(command);
    return a && a->isChecked();
}

bool ToolBarSets::IsEnabled(int command) const
{
    QAction* a = Button(command);
    return a && a->isEnabled();
}

}  // namespace qv
