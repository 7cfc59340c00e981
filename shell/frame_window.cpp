// Frame window and command routing.
#include "frame_window.h"

#include "about_dialogs.h"
#include "colour_tables.h"
#include "command_ids.h"
#include "frame_status_bar.h"
#include "help_window.h"
#include "key_bindings.h"
#include "menu_builder.h"
#include "message_boxes.h"
#include "message_ids.h"
#include "overview_panel.h"
#include "recent_files.h"
#include "settings.h"
#include "startup_report.h"
#include "string_table.h"
#include "tool_bar_sets.h"
#include "window_arrangement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace qv {

// Menu items, accelerators and toolbar buttons all end in Command, which looks the id up in the
// frame's table and lets the frame, the active MDI child or both carry it out. A change of the
// active window arrives in OnActivation, which swaps menu bar and toolbar set to suit the new
// child and remembers that child in activeSub_ and activeChild_. Item states are asked from the
// child when a menu opens, button states after a command or a window switch. The popups of the
// three menus are built once, in the constructor, and InstallMenu only exchanges them. Closing the
// frame asks the children one by one and deletes those that agree.
MdiChild* ChildOf(QMdiSubWindow* window)
{
    if (!window)
        return nullptr;
    if (auto* child = dynamic_cast<MdiChild*>(window))
        return child;
    // A subwindow without a widget, or with one that is no MdiChild, gives null, so callers test
    // the result before using it.
    return dynamic_cast<MdiChild*>(window->widget());
}

FrameWindow::FrameWindow(const QString& settingsPath, const QString& welcome, QWidget* parent)
    : QMainWindow(parent), settingsPath_(settingsPath)
{
    setObjectName(QStringLiteral("QuiravoWndFrm2"));
    // The residue colours of [ColorScheme] hold for every editor window, print and picture
    // of this run, so they are read before any window can be drawn.
    LoadColourTables(settingsPath.toStdString());
    // The title is cut to 40 characters; an empty text falls back to the fixed name below.
    QString title = QString::fromStdString(LoadText(MsgProgramName).str()).left(40);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Quiravo") : title);
    setWindowIcon(QIcon(QStringLiteral(":/icons/quiravo.svg")));

    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MdiClient"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    // The window passed with the signal is ignored: OnActivation asks the MDI area for its current
    // window itself.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { OnActivation(); });

    auto* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setObjectName(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setFloatable(false);
    toolSets_ = new ToolBarSets(
        bar, [this](int id) { Command(id); }, [this](int id) { ShowCommandHelp(id); });

    status_ = new FrameStatusBar(this);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addWidget(status_, 1);
    status_->SetSimpleText(welcome);

    // The accelerator table as the [Keys] section of the settings changes it; the menus then
    // show the keys that are really bound.
    const KeyBindings keys = ReadKeyBindings(settingsPath.toStdString());
    BuildMenus();
    // Without changes from the settings the key texts made by BuildMenu stand as they are.
    if (keys.fromSettings)
        for (const QList<QMenu*>& popups : menus_)
            for (QMenu* popup : popups)
                ShowKeysInMenu(popup, keys);
    ReportUnusedKeys(keys);
    InstallMenu(menu::Frame);
    toolSets_->ShowSet(ToolbarSet::Frame);

    // The same keys work whichever window of the program has the focus.
    for (const KeyBinding& a : keys.keys) {
        auto* accel = new QAction(this);
        accel->setShortcut(a.key);
        accel->setShortcutContext(Qt::ApplicationShortcut);
        accel->setData(a.command);
        // A copy for the lambda, which outlives both the loop and the local key table.
        int id = a.command;
        connect(accel, &QAction::triggered, this, [this, id] { Command(id); });
        addAction(accel);
    }

    InstallCloseWindowKey(*this, *mdi_);
    overview_ = new OverviewPanel(*this, *mdi_);

    setAcceptDrops(true);
    resize(FirstFrameSize(*this, QSize(900, 640)));

    // At log-out the children are asked only if the session manager allows dialogs. The
    // interaction is given back with release before a refusal cancels the log-out; no window is
    // closed here.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (manager.allowsInteraction()) {
            bool agreed = QueryChildrenClose();
            manager.release();
            if (!agreed)
                manager.cancel();
        }
    });
    // Registered last, so code that reaches the window through Frame() finds menus, toolbar and
    // status bar in place.
    SetFrame(this);
}

FrameWindow::~FrameWindow()
{
    // The children go after this object's members; their signals must not reach it any more.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        disconnect(sub, nullptr, this, nullptr);
    for (const QList<QMenu*>& popups : menus_)
        for (QMenu* popup : popups) {
            // findChildren also goes down into nested submenus, which WireMenu connected to this
            // object in the same way as their parents.
            QList<QMenu*> menus = popup->findChildren<QMenu*>();
            menus << popup;
            for (QMenu* menu : menus)
                disconnect(menu, nullptr, this, nullptr);
        }
    // Another frame registered in the meantime stays registered.
    if (Frame() == this)
        SetFrame(nullptr);
}

// ---- menus -----------------------------------------------------------------------------------

void FrameWindow::BuildMenus()
{
    // The popups stay in menus_ for the life of the frame, with the menu id as key, so a window
    // switch needs no rebuilding.
    for (int id : {int(menu::Frame), int(menu::Editor), int(menu::SourceView)}) {
        QList<QMenu*> popups = BuildMenu(id, this);
        for (QMenu* popup : popups)
            WireMenu(popup, true);
        menus_.insert(id, popups);
    }
}

void FrameWindow::WireAction(QAction* action)
{
    // The id is read when the action fires, not when it is wired. An item without data yields 0,
    // which Command ignores.
    connect(action, &QAction::triggered, this, [this, action] { Command(action->data().toInt()); });
}

void FrameWindow::WireMenu(QMenu* popup, bool topLevel)
{
    // Lets eventFilter see F1 while this popup is open; submenus get their own filter through the
    // recursion below.
    popup->installEventFilter(this);
    connect(popup, &QMenu::aboutToShow, this, [this, popup] { PrepareMenu(popup); });
    connect(popup, &QMenu::hovered, this, [this](QAction* a) {
        DestroySplash();
        ShowCommandHelp(a->data().toInt());
    });
    if (topLevel) {
        // Only a top-level popup records and restores the mode. By the time a submenu opens, the
        // help texts have already put the bar in simple mode, and recording again would lose the
        // editor's parts.
        connect(popup, &QMenu::aboutToShow, this,
                [this] { partsBeforeMenu_ = !status_->IsSimple(); });
        // When the menu closes the help text goes; an editor's status line comes back.
        connect(popup, &QMenu::aboutToHide, this, [this] {
            if (partsBeforeMenu_)
                status_->ShowParts();
            else
                status_->SetSimpleText(QString());
        });
    }
    // Submenu titles are not wired as commands; the recursion passes false so that they leave the
    // status bar's mode alone.
    for (QAction* a : popup->actions()) {
        if (a->menu())
            WireMenu(a->menu(), false);
        else if (!a->isSeparator())
            WireAction(a);
    }
}

void FrameWindow::InstallMenu(int menuId)
{
    // An id without a built menu falls back to the frame's menu, so the bar is not left empty.
    if (!menus_.contains(menuId))
        menuId = menu::Frame;
    if (menuId == menuId_)
        return;
    // Clearing takes the popups off the bar without deleting them; menus_ still holds them for the
    // next switch.
    menuBar()->clear();
    for (QMenu* popup : menus_.value(menuId))
        menuBar()->addMenu(popup);
    menuId_ = menuId;
    // The callback connects the new recent-file items to Command, as WireMenu did for the fixed
    // ones.
    RebuildRecentFilesMenu(FilePopup(menuId), RecentFileList(settingsPath_.toStdString()),
                           [this](QAction* a) { WireAction(a); });
}

QMenu* FrameWindow::FilePopup(int menuId) const
{
    QList<QMenu*> popups = menus_.value(menuId);
    return popups.isEmpty() ? nullptr : popups.front();
}

QMenu* FrameWindow::WindowListPopup(int menuId) const
{
    QList<QMenu*> popups = menus_.value(menuId);
    // With fewer than two popups there is no second from the right, so the first one, or null, is
    // the answer. With eight popups the list goes to index 6.
    if (menuId == menu::Frame || popups.size() < 2)
        return popups.isEmpty() ? nullptr : popups.front();
    return popups[popups.size() - 2];
}

void FrameWindow::RebuildRecentFiles()
{
    // Each menu has a File popup of its own, so the list is read once and put into all of them,
    // not just the one on show.
    std::vector<std::string> files = RecentFileList(settingsPath_.toStdString());
    for (int id : menus_.keys())
        RebuildRecentFilesMenu(FilePopup(id), files, [this](QAction* a) { WireAction(a); });
}

void FrameWindow::UpdateWindowList(QMenu* popup)
{
    // The entries of the last call, separator included, are found by their property. actions()
    // returns a copy, so removing while walking it is fine, and deleteLater keeps the objects
    // valid until control is back in the event loop.
    for (QAction* a : popup->actions()) {
        if (a->property("qvWindowList").toBool()) {
            popup->removeAction(a);
            a->deleteLater();
        }
    }
    QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    QAction* sep = popup->addSeparator();
    sep->setProperty("qvWindowList", true);
    QMdiSubWindow* current = mdi_->currentSubWindow();
    for (int i = 0; i < windows.size(); ++i) {
        // Qt's placeholder for the modified mark would show literally in a menu. Doubling the
        // ampersand keeps it from becoming a shortcut mark: "R&D" becomes "R&&D" and is displayed
        // as "R&D".
        QString title = windows[i]->windowTitle().remove(QStringLiteral("[*]"));
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine windows get a digit as menu key, the tenth and later ones the bare title.
        // The number is filled in before the title, so a "%1" or "%2" inside a title is not taken
        // for a placeholder.
        QAction* item =
            popup->addAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(title) : title);
        item->setProperty("qvWindowList", true);
        // The id carries the window's place in creation order: the third entry gets
        // WindowListFirst + 2.
        item->setData(cmd::WindowListFirst + i);
        item->setCheckable(true);
        item->setChecked(windows[i] == current);
        WireAction(item);
    }
}

void FrameWindow::PrepareMenu(QMenu* popup)
{
    // The lists are renewed first, so that their new items take part in the state update below.
    if (popup == FilePopup(menuId_))
        RebuildRecentFilesMenu(popup, RecentFileList(settingsPath_.toStdString()),
                               [this](QAction* a) { WireAction(a); });
    if (popup == WindowListPopup(menuId_))
        UpdateWindowList(popup);
    QList<QAction*> items;
    for (QAction* a : popup->actions())
        if (!a->isSeparator() && !a->menu())
            items.push_back(a);
    ApplyStates(items, true);
    // A submenu's title is grayed when none of its items can be chosen ("Mark Oper" in group
    // mode), so its states are brought up to date with its parent's.
    for (QAction* a : popup->actions()) {
        QMenu* sub = a->menu();
        if (!sub)
            continue;
        // The submenu comes first, because the test below reads the enabled states this call sets.
        // Nested titles are settled by the same recursion, and a submenu without items ends up
        // grayed.
        PrepareMenu(sub);
        bool any = false;
        for (QAction* item : sub->actions())
            any = any || (!item->isSeparator() && item->isEnabled());
        a->setEnabled(any);
    }
}

void FrameWindow::ApplyStates(const QList<QAction*>& actions, bool menuItems)
{
    MdiChild* child = ActiveChild();
    bool all = child && child->ReceivesAllCommands();
    for (QAction* a : actions) {
        int id = a->data().toInt();
        // Items without a command keep the state they have.
        if (id == 0)
            continue;
        // The frame's own commands are always offered, unless the child takes them.
        const FrameCommand* row = FindCommand(id);
        // This follows the routing in Command. Without a child everything is enabled; a row of
        // Frame scope is left to the child only if that child receives all commands; rows of other
        // scopes stay enabled; an id without a row is always the child's to judge.
        if (!child || (row && (row->scope != FrameScope::Frame || !all))) {
            a->setEnabled(true);
            ShowFrameCheck(a, id);
            continue;
        }
        CommandState state = child->StateOf(id);
        a->setEnabled(state.enabled);
        // A menu item shows a check mark when checked; a toolbar button stays a push button
        // unless its table makes it a check button (Mark Seq must not stay pressed).
        if (state.checked && menuItems)
            a->setCheckable(true);
        // A menu item once made checkable stays so, and its mark is taken off here when the state
        // is no longer checked.
        if (a->isCheckable())
            a->setChecked(state.checked);
    }
}

void FrameWindow::RefreshToolbarStates()
{
    QList<QAction*> buttons;
    // A shown command may have no button, in which case it is skipped.
    for (int id : toolSets_->ShownCommands())
        if (QAction* b = toolSets_->Button(id))
            buttons.push_back(b);
    ApplyStates(buttons, false);
}

// ---- activation ------------------------------------------------------------------------------

MdiChild* FrameWindow::ActiveChild() const
{
    return ChildOf(ActiveSubWindow());
}

QMdiSubWindow* FrameWindow::ActiveSubWindow() const
{
    // The current window stays the same while another program has the focus, where activeSubWindow
    // would give null; menus and commands keep their target.
    return mdi_->currentSubWindow();
}

void FrameWindow::OnActivation()
{
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    // Repeated signals for the same window stop here. After the last window is destroyed both
    // pointers are null and look equal, so switchPending_ is needed to bring the frame's own menu
    // back.
    if (sub == activeSub_ && !switchPending_)
        return;
    switchPending_ = false;
    // activeSub_ turns null by itself when its window dies, and activeChild_ does not; testing
    // both keeps a dead child from being called.
    if (activeSub_ && activeChild_)
        activeChild_->Activated(false);
    activeSub_ = sub;
    activeSubKey_ = sub;
    activeChild_ = ChildOf(sub);
    // The property marks windows already connected, so that activating one again adds no second
    // handler.
    if (sub && !sub->property("qvWatched").toBool()) {
        sub->setProperty("qvWatched", true);
        // Two owners of one key would leave it dead: the frame's Ctrl+F4 closes the window.
        DropSystemMenuCloseKeys(*sub);
        // A closing window gets no deactivation call; the next one (or none) takes over.
        connect(sub, &QObject::destroyed, this, [this](QObject* gone) {
            // Compared by address only: a window being destroyed is no QMdiSubWindow any more.
            if (gone == activeSubKey_ || !activeSub_) {
                // activeSub_ is already null when destroyed is emitted, which is why the plain
                // address is compared too.
                activeChild_ = nullptr;
                activeSub_ = nullptr;
                activeSubKey_ = nullptr;
                switchPending_ = true;
                // Waits until the destruction is over and the MDI area has settled on its current
                // window. If an activation signal comes first, it clears switchPending_ and this
                // call returns early.
                QTimer::singleShot(0, this, [this] { OnActivation(); });
            }
        });
    }
    MdiChild* child = activeChild_;
    // The child hears of its activation last, when menu, toolbar and button states are already its
    // own and it can set up the status bar.
    InstallMenu(child ? child->MenuId() : int(menu::Frame));
    toolSets_->ShowSet(child ? child->ToolbarButtons() : ToolbarSet::Frame);
    RefreshToolbarStates();
    if (child)
        child->Activated(true);
}

// ---- command routing -------------------------------------------------------------------------

void FrameWindow::Command(int id)
{
    if (id == 0)
        return;
    const FrameCommand* row = FindCommand(id);
    MdiChild* child = ActiveChild();
    // An additional-function window takes every command, the frame's own included.
    const bool all = child && child->ReceivesAllCommands();
    // An id without a row counts as AfterChild, so it goes to the child alone, or nowhere if there
    // is none.
    const FrameScope scope = row ? row->scope : FrameScope::AfterChild;
    const bool frameRuns = row && (scope != FrameScope::Frame || !all);
    // An AfterChild row runs in the child first and then in the frame. A Frame row runs in the
    // frame, or in the child instead if that receives all commands. Rows of another scope run in
    // the frame only.
    if (child && (scope == FrameScope::AfterChild || (all && scope == FrameScope::Frame)))
        child->HandleCommand(id);
    // One row can serve a family of ids: for a row with id 100, command 103 calls the handler with
    // index 3.
    if (frameRuns)
        (this->*row->run)(id - row->id);
    // The command may have closed or switched windows, so the active child is looked up afresh
    // instead of reusing the pointer above.
    RefreshToolbarStates();
}

void FrameWindow::OpenFile(const QString& path, int flag)
{
    if (openFileHook_)
        openFileHook_(path, flag);
    RebuildRecentFiles();
}

void FrameWindow::SetOpenFileHook(std::function<void(const QString&, int)> hook)
{
    // An empty function turns opening off again, since OpenFile tests the hook before calling it.
    openFileHook_ = std::move(hook);
}

void FrameWindow::SetOpenCommandHook(std::function<void()> hook)
{
    openCommandHook_ = std::move(hook);
}

void FrameWindow::SetPrintSetupHook(std::function<void()> hook)
{
    printSetupHook_ = std::move(hook);
}

// ---- start and end ---------------------------------------------------------------------------

void FrameWindow::ShowAtStart()
{
    if (ReadSetting("Startup", "Maximized", settingsPath_.toStdString().c_str()) == "Yes")
        showMaximized();
    else
        show();
}

void FrameWindow::ShowSplash(int durationMs)
{
    DestroySplash();
    auto* splash = new SplashWindow(this, durationMs);
    splash_ = splash;
    splash->show();
}

void FrameWindow::DestroySplash()
{
    // splash_ is a QPointer and reads null if the splash has been deleted meanwhile, so calling
    // this repeatedly does no harm.
    if (splash_)
        splash_->close();
    splash_ = nullptr;
}

void FrameWindow::OpenCommandLineFiles(const std::vector<CommandLineFile>& files)
{
    for (const CommandLineFile& file : files) {
        // Inside the loop, so a start without files leaves the splash up for its full time.
        DestroySplash();
        SetStatusSimpleText(QString::fromStdString(CommandLineStatusText(file)));
        OpenFile(QString::fromStdString(file.path), file.flag);
    }
}

bool FrameWindow::QueryChildrenClose()
{
    // Only asks and deletes nothing, so after a refusal the windows are all still open.
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        MdiChild* child = ChildOf(sub);
        if (child && !child->CloseQuery())
            return false;
    }
    return true;
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    // Each child in turn, the active one first; the first refusal keeps the program running.
    for (;;) {
        // Read anew in each round, because deleting a window changes which one is current.
        QMdiSubWindow* sub = mdi_->currentSubWindow();
        if (!sub) {
            QList<QMdiSubWindow*> rest = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
            if (rest.isEmpty())
                break;
            // The list runs from the earliest to the latest activation, so its last entry is the
            // window used most recently.
            sub = rest.back();
        }
        MdiChild* child = ChildOf(sub);
        if (child && !child->CloseQuery()) {
            event->ignore();
            return;
        }
        // Destroyed without a close event: the child has answered its close question already.
        delete sub;
    }
    // Reached only when no child has refused, so a cancelled close leaves the setting alone.
    // ShowAtStart reads it at the next start.
    WriteSetting(isMaximized() ? "Yes" : "No", "Startup", "Maximized",
                 settingsPath_.toStdString().c_str());
    if (QWidget* help = TheHelpWindowIfAny())
        help->close();
    DestroySplash();
    event->accept();
}

void FrameWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Show events come again after the frame was hidden; only the first one counts for the
    // measurement.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Start-up measurement: the moment the frame is first shown, for bench/shell/startup.sh.
    ReportFrameShown();
}

// ---- drag and drop, F1 in menus --------------------------------------------------------------

void FrameWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // One local file among the dragged items is enough; dropEvent leaves out the rest.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void FrameWindow::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // The paths are taken out of the event before any file is opened, and links that are not local
    // are passed over.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    for (const QString& path : paths)
        OpenFile(path, 0);
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* popup = qobject_cast<QMenu*>(watched)) {
            QAction* item = popup->activeAction();
            // The id has to be read before the popups close, while the item is still highlighted.
            // A submenu title, or no item at all, gives 0.
            int id = item && !item->menu() ? item->data().toInt() : 0;
            // Closes the submenu and the menus above it in turn, so no popup still holds the input
            // when the help appears.
            while (QWidget* open = QApplication::activePopupWidget())
                open->close();
            ShowHelp(id);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- bars, messages, help, cursors -----------------------------------------------------------

void FrameWindow::ShowToolbarSet(ToolbarSet set)
{
    toolSets_->ShowSet(set);
}
void FrameWindow::EnableToolButton(int command, bool enable)
{
    // Not lasting: RefreshToolbarStates sets the shown buttons again after the next command or
    // window switch.
    toolSets_->Enable(command, enable);
}
void FrameWindow::CheckToolButton(int command, bool checked)
{
    toolSets_->Check(command, checked);
}
bool FrameWindow::IsToolButtonChecked(int command) const
{
    return toolSets_->IsChecked(command);
}
bool FrameWindow::IsToolButtonEnabled(int command) const
{
    return toolSets_->IsEnabled(command);
}
void FrameWindow::SetStatusSimpleText(const QString& text)
{
    status_->SetSimpleText(text);
}
void FrameWindow::ShowStatusString(int textId)
{
    status_->SetSimpleText(StatusStringText(textId));
}
void FrameWindow::SetStatusParts(const std::vector<int>& rightEdges)
{
    status_->SetParts(rightEdges);
}
void FrameWindow::SetStatusPartText(int part, const QString& text)
{
    status_->SetPartText(part, text);
}
void FrameWindow::ShowCommandHelp(int id)
{
    // An id of 0 or less clears the text but still puts the bar in simple mode.
    status_->SetSimpleText(id > 0 ? CommandHelpText(id) : QString());
}

int FrameWindow::ShowWarning(QWidget* owner, int helpContext, int textId, int dialogId,
                             const QStringList& args)
{
    // The qualifier is needed: inside the class the plain name means this method, which would then
    // call itself without end. The same holds for the other forwarders with qv:: below.
    return qv::ShowWarning(owner, helpContext, textId, dialogId, args);
}

int FrameWindow::ShowError(QWidget* owner, int helpContext, int textId, int dialogId,
                           const QStringList& args)
{
    return qv::ShowError(owner, helpContext, textId, dialogId, args);
}

int FrameWindow::ShowWarningCaptioned(QWidget* owner, const QString& caption, int helpContext,
                                      int textId, int dialogId)
{
    return qv::ShowWarningCaptioned(owner, caption, helpContext, textId, dialogId);
}

void FrameWindow::ShowHelp(int context)
{
    ShowHelpTopic(context);
}
void FrameWindow::SetWaitCursor()
{
    qv::SetWaitCursor();
}
void FrameWindow::SetArrowCursor()
{
    qv::SetArrowCursor();
}

}  // namespace qv
