// What the frame window offers the windows inside it (toolbar, status bar, message dialogs,
// help, cursors), and what every kind of MDI child offers the frame (commands, menu states,
// the close question). The shell implements FrameServices; editor, source view and
// additional-function windows implement MdiChild. Command routing stays in the frame.
#pragma once

#include "menu_tables.h"

#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
class QMdiArea;

namespace qv {

class FrameServices {
public:
    virtual ~FrameServices() = default;

    // The frame's MDI area, where document windows are placed.
    virtual QMdiArea* MdiArea() = 0;

    // Toolbar: the active button set and each button's state.
    virtual void ShowToolbarSet(ToolbarSet set) = 0;
    virtual void EnableToolButton(int command, bool enable) = 0;
    virtual void CheckToolButton(int command, bool checked) = 0;
    virtual bool IsToolButtonChecked(int command) const = 0;
    virtual bool IsToolButtonEnabled(int command) const = 0;

    // Status bar: simple mode with one text, or multi-part mode (parts end at the given x).
    virtual void SetStatusSimpleText(const QString& text) = 0;
    virtual void ShowStatusString(int textId) = 0;
    virtual void SetStatusParts(const std::vector<int>& rightEdges) = 0;
    virtual void SetStatusPartText(int part, const QString& text) = 0;

    // Message dialogs 21, 22 and 23 with the numbered text (placeholders %1.. from args);
    // they return the id of the button pressed (1 OK, 2 Cancel, 6 Yes, 7 No).
    virtual int ShowWarning(QWidget* owner, int helpContext, int textId, int dialogId,
                            const QStringList& args = {}) = 0;
    virtual int ShowError(QWidget* owner, int helpContext, int textId, int dialogId,
                          const QStringList& args = {}) = 0;
    // The same warning under a caption of its own (the document it is about, for instance);
    // a frame without captions of its own shows the plain warning.
    virtual int ShowWarningCaptioned(QWidget* owner, const QString& caption, int helpContext,
                                     int textId, int dialogId)
    {
        (void)caption;
        return ShowWarning(owner, helpContext, textId, dialogId);
    }

    // Help window on a context number (0: the contents).
    virtual void ShowHelp(int context) = 0;

    virtual void SetWaitCursor() = 0;
    virtual void SetArrowCursor() = 0;

    // The settings file every part of the program reads and writes.
    virtual QString SettingsPath() const = 0;
    // Open a file through the import path (flag 2: all sequences without asking).
    virtual void OpenFile(const QString& path, int flag) = 0;
    // Rebuild the recent-files entries of the menus (after a file was opened).
    virtual void RebuildRecentFiles() = 0;
};

// The frame of this process (null before it exists and in tools without windows).
FrameServices* Frame();
void SetFrame(FrameServices* frame);

// Enabled and checked state of one command, asked when a menu is about to open.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

class MdiChild {
public:
    virtual ~MdiChild() = default;

    // The menu the frame shows while this child is active (43 editor, 44 source view) and
    // its toolbar set. Additional-function windows receive every command (ReceivesAll).
    virtual int MenuId() const = 0;
    virtual ToolbarSet ToolbarButtons() const = 0;
    virtual bool ReceivesAllCommands() const { return false; }

    // Carries out a command forwarded by the frame; false when the child does not know it.
    virtual bool HandleCommand(int command) = 0;
    // State of a command's menu item and toolbar button, asked when a menu opens and after
    // every command.
    virtual CommandState StateOf(int command) const { return {}; }

    // The close question: true when the child may close (also for the log-out query).
    virtual bool CloseQuery() { return true; }
    // Activation changes, after the frame switched menu and toolbar.
    virtual void Activated(bool active) {}
};

}  // namespace qv
