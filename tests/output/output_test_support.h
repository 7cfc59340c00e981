// Shared helpers of the printing, picture and source view tests: the application object, a
// small frame with a real MDI area that records messages, running other programs, and a timer
// that answers the next modal dialog.
#pragma once

#include "frame_services.h"
#include "modal_answer.h"

#include <QMdiArea>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

// The QApplication of the test process (created once, offscreen).
void EnsureApp();

class RecordingFrame : public FrameServices {
public:
    RecordingFrame();
    ~RecordingFrame() override;

    QMdiArea* MdiArea() override { return area.get(); }
    void ShowToolbarSet(ToolbarSet) override {}
    void EnableToolButton(int, bool) override {}
    void CheckToolButton(int, bool) override {}
    bool IsToolButtonChecked(int) const override { return false; }
    bool IsToolButtonEnabled(int) const override { return true; }
    void SetStatusSimpleText(const QString&) override {}
    void ShowStatusString(int) override {}
    void SetStatusParts(const std::vector<int>& edges) override { partEdges = edges; }
    void SetStatusPartText(int part, const QString& text) override;
    int ShowWarning(QWidget*, int helpContext, int textId, int dialogId,
                    const QStringList& = {}) override;
    int ShowError(QWidget* o, int h, int t, int d, const QStringList& a = {}) override
    {
        return ShowWarning(o, h, t, d, a);
    }
    void ShowHelp(int context) override { helpContexts.push_back(context); }
    void SetWaitCursor() override { ++waitCursors; }
    void SetArrowCursor() override { --waitCursors; }
    QString SettingsPath() const override { return settingsPath; }
    void OpenFile(const QString&, int) override {}
    void RebuildRecentFiles() override {}

    std::unique_ptr<QMdiArea> area;
    std::vector<int> partEdges, helpContexts, messages;
    QStringList parts = QStringList(3, QString());
    int waitCursors = 0;
    QString settingsPath;
};

// Output of a command line (standard output only), and its exit status.
struct CommandResult {
    int status = -1;
    std::string out;
};
CommandResult RunCommand(const std::string& command);
// Single-quoted for the shell.
std::string Quote(const std::string& s);

// The shared answers to the next modal dialog and window (tests/common/modal_answer.h).
using qvtest::WhenModal;
using qvtest::WhenShown;

// A fresh directory under the system's temporary directory, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    const std::string& Dir() const { return dir_; }

private:
    std::string dir_;
};

std::string ReadAll(const std::string& path);
void WriteAll(const std::string& path, const std::string& bytes);

}  // namespace qv
