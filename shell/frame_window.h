// The frame window: menu bar, toolbar, MDI area and status bar; it routes every command between
// itself and the MDI children, keeps the recent-files and window lists, and asks the children
// before the program closes.
#pragma once

#include "frame_commands.h"
#include "frame_services.h"
#include "startup_options.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QMdiSubWindow;
class QMenu;

namespace qv {

class OverviewPanel;

class FrameStatusBar;
class ToolBarSets;

class FrameWindow : public QMainWindow, public FrameServices {
    Q_OBJECT
public:
    // settingsPath: the settings file of this run; welcome: the status bar's first text.
    FrameWindow(const QString& settingsPath, const QString& welcome, QWidget* parent = nullptr);
    ~FrameWindow() override;

    // FrameServices
    QMdiArea* MdiArea() override { return mdi_; }
    void ShowToolbarSet(ToolbarSet set) override;
    void EnableToolButton(int command, bool enable) override;
    void CheckToolButton(int command, bool checked) override;
    bool IsToolButtonChecked(int command) const override;
    bool IsToolButtonEnabled(int command) const override;
    void SetStatusSimpleText(const QString& text) override;
    void ShowStatusString(int textId) override;
    void SetStatusParts(const std::vector<int>& rightEdges) override;
    void SetStatusPartText(int part, const QString& text) override;
    int ShowWarning(QWidget* owner, int helpContext, int textId, int dialogId,
                    const QStringList& args = {}) override;
    int ShowError(QWidget* owner, int helpContext, int textId, int dialogId,
                  const QStringList& args = {}) override;
    int ShowWarningCaptioned(QWidget* owner, const QString& caption, int helpContext, int textId,
                             int dialogId) override;
    void ShowHelp(int context) override;
    void SetWaitCursor() override;
    void SetArrowCursor() override;
    QString SettingsPath() const override { return settingsPath_; }
    void OpenFile(const QString& path, int flag) override;
    void RebuildRecentFiles() override;

    // Carries out or forwards one command (menu item, accelerator, toolbar button).
    void Command(int id);
    // The frame's command table (frame_commands.cpp), and the row of an id (null: the
    // active child's command).
    static std::span<const FrameCommand> CommandTable();
    static const FrameCommand* FindCommand(int id);

    // Who really opens files and shows the Open dialog; replaceable until the open path is
    // wired. Without an open-file hook nothing is opened.
    void SetOpenFileHook(std::function<void(const QString& path, int flag)> hook);
    void SetOpenCommandHook(std::function<void()> hook);
    // Print Setup 1121 for every window; without a hook it does nothing.
    void SetPrintSetupHook(std::function<void()> hook);

    // Shows the frame as the settings ask ("Startup"/"Maximized" exactly "Yes": maximized).
    void ShowAtStart();
    // Splash window for durationMs; gone early on a menu highlight, Open, or a command-line file.
    void ShowSplash(int durationMs);
    void DestroySplash();
    QWidget* Splash() const { return splash_; }
    // Opens the files of the command line in order, each announced in the status bar.
    void OpenCommandLineFiles(const std::vector<CommandLineFile>& files);

    // Asks every child whether it may close, stopping at the first refusal (log-out query).
    bool QueryChildrenClose();

    // The active MDI child and its window, or null.
    MdiChild* ActiveChild() const;
    QMdiSubWindow* ActiveSubWindow() const;

    // Menu shown now (40, 43 or 44) and the popups of a menu.
    int CurrentMenuId() const { return menuId_; }
    QList<QMenu*> Popups(int menuId) const { return menus_.value(menuId); }
    QMenu* FilePopup(int menuId) const;
    // The popup that carries the window list: File in menu 40, the one second from the right
    // (Window) in the others.
    QMenu* WindowListPopup(int menuId) const;
    // What aboutToShow does: recent files, window list and item states.
    void PrepareMenu(QMenu* popup);

    ToolBarSets* ToolBarButtons() const { return toolSets_; }
    FrameStatusBar* Status() const { return status_; }
    // Help text of a command (empty when it has none) in the status bar's simple mode.
    void ShowCommandHelp(int id);

    // Enabled and checked states of the toolbar buttons, asked from the active child.
    void RefreshToolbarStates();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    void WireMenu(QMenu* popup, bool topLevel);
    void WireAction(QAction* action);
    void InstallMenu(int menuId);
    void OnActivation();
    void ApplyStates(const QList<QAction*>& actions, bool menuItems);
    // The check mark of a frame command that has one (Overview while its panel is shown);
    // other items are left as they are.
    void ShowFrameCheck(QAction* item, int id) const;
    void UpdateWindowList(QMenu* popup);
    // Handlers of the command table; index is the id's place in its family.
    void RunOpen(int index);
    void RunPrintSetup(int index);
    void RunTile(int index);
    void RunCascade(int index);
    void RunExit(int index);
    void RunHelpContents(int index);
    void RunHelpSearch(int index);
    void RunHelpOnHelp(int index);
    void RunAbout(int index);
    void ActivateListed(int index);
    void OpenRecentFile(int index);
    void RunOverview(int index);

    QString settingsPath_;
    QMdiArea* mdi_;
    ToolBarSets* toolSets_;
    FrameStatusBar* status_;
    QMap<int, QList<QMenu*>> menus_;
    int menuId_ = 0;
    QPointer<QMdiSubWindow> activeSub_;
    const QObject* activeSubKey_ = nullptr;  // activeSub_'s address, for identity tests
    MdiChild* activeChild_ = nullptr;
    QPointer<QWidget> splash_;
    bool partsBeforeMenu_ = false;
    bool shownOnce_ = false;
    bool switchPending_ = false;  // the active window went away; menus and bar must follow
    std::function<void(const QString&, int)> openFileHook_;
    std::function<void()> openCommandHook_;
    std::function<void()> printSetupHook_;
    OverviewPanel* overview_ = nullptr;
};

// The MdiChild of a subwindow: the subwindow itself or the widget inside it.
MdiChild* ChildOf(QMdiSubWindow* window);

}  // namespace qv
