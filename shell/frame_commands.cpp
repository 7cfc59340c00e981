// The frame window's command table and its handlers. Every frame command is enabled whenever
// the frame carries it out.
#include "frame_commands.h"

#include "about_dialogs.h"
#include "command_ids.h"
#include "frame_window.h"
#include "help_window.h"
#include "overview_panel.h"
#include "recent_files.h"
#include "window_arrangement.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace qv {

// Maps command ids to handlers of the frame. FindCommand looks up the row of an id, and the row's
// scope tells whether the frame or the active child comes first. Handlers share one signature:
// those of a numbered family use the index, and the others ignore it. The rows are static, so the
// span and the row pointers stay valid after the call.
std::span<const FrameCommand> FrameWindow::CommandTable()
{
    using F = FrameWindow;
    static const FrameCommand rows[] = {
        {cmd::Open, 1, FrameScope::Frame, &F::RunOpen},
        {cmd::PrintSetup, 1, FrameScope::Frame, &F::RunPrintSetup},
        {cmd::RecentFirst, cmd::RecentLast - cmd::RecentFirst + 1, FrameScope::BeforeChild,
         &F::OpenRecentFile},
        {cmd::Tile, 1, FrameScope::Frame, &F::RunTile},
        {cmd::Cascade, 1, FrameScope::Frame, &F::RunCascade},
        {cmd::Exit, 1, FrameScope::Frame, &F::RunExit},
        {cmd::HelpContents, 1, FrameScope::Frame, &F::RunHelpContents},
        {cmd::About, 1, FrameScope::Frame, &F::RunAbout},
        {cmd::HelpSearch, 1, FrameScope::Frame, &F::RunHelpSearch},
        {cmd::HelpOnHelp, 1, FrameScope::Frame, &F::RunHelpOnHelp},
        {cmd::Overview, 1, FrameScope::Frame, &F::RunOverview},
        // Up to 65534: 65535 is no window.
        {cmd::WindowListFirst, 65535 - cmd::WindowListFirst, FrameScope::AfterChild,
         &F::ActivateListed},
    };
    return rows;
}

const FrameCommand* FrameWindow::FindCommand(int id)
{
    for (const FrameCommand& row : CommandTable())
        if (id >= row.id && id - row.id < row.count)
            return &row;
    return nullptr;
}

void FrameWindow::RunOpen(int)
{
    DestroySplash();
    if (openCommandHook_)
        openCommandHook_();
}

void FrameWindow::RunOverview(int)
{
    if (overview_)
        overview_->Toggle();
}

void FrameWindow::ShowFrameCheck(QAction* item, int id) const
{
    // Other items are left as they are, so only the overview item becomes checkable here.
    if (id != cmd::Overview)
        return;
    item->setCheckable(true);
    item->setChecked(overview_ && overview_->isVisible());
}

void FrameWindow::RunPrintSetup(int)
{
    if (printSetupHook_)
        printSetupHook_();
}

void FrameWindow::RunTile(int)
{
    mdi_->tileSubWindows();
}
void FrameWindow::RunCascade(int)
{
    CascadeWindows(*mdi_);
}
void FrameWindow::RunExit(int)
{
    // The close waits for the event loop, so the menu or key handler that called this has returned
    // before the window closes.
    QTimer::singleShot(0, this, &QWidget::close);
}
void FrameWindow::RunHelpContents(int)
{
    TheHelpWindow()->ShowContents();
}
void FrameWindow::RunHelpSearch(int)
{
    TheHelpWindow()->ShowSearch(QString());
}
void FrameWindow::RunHelpOnHelp(int)
{
    TheHelpWindow()->ShowHelpOnHelp();
}

void FrameWindow::RunAbout(int)
{
    // An editor window shows its own About box; the frame's is for the other windows.
    MdiChild* child = ActiveChild();
    // The frame's box appears when there is no active child or when the child's HandleCommand
    // returns false.
    if (!child || !child->HandleCommand(cmd::About))
        ShowAbout(this);
}

void FrameWindow::ActivateListed(int index)
{
    // Creation order doesn't change when another window is activated, so an index keeps its window
    // while the set of windows stays the same. Id 65000 is index 0, the oldest window.
    QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::CreationOrder);
    // An index past the last window is ignored, since the id range is far larger than the list.
    if (index >= 0 && index < windows.size())
        mdi_->setActiveSubWindow(windows[index]);
}

void FrameWindow::OpenRecentFile(int index)
{
    // RecentFile is asked with numbers from 1, so id 1122 arrives as index 0 and asks for file 1.
    // An empty path opens nothing.
    std::string path = RecentFile(settingsPath_.toStdString(), index + 1);
    if (!path.empty())
        OpenFile(QString::fromStdString(path), 0);
}

}  // namespace qv
