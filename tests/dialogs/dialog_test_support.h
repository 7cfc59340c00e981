// Support for the dialog and clipboard tests: a small frame that records what the editor
// tells it (messages, help topics, toolbar states) with a real MDI area and a settings file
// in a temporary directory, editor windows on real documents, and a driver that acts on the
// next modal dialog as soon as it is shown.
#pragma once

#include "edit_window.h"
#include "frame_services.h"
#include "modal_answer.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qvtest {

class TestFrame : public qv::FrameServices {
public:
    TestFrame();
    ~TestFrame() override;

    QMdiArea* MdiArea() override { return area.get(); }
    void ShowToolbarSet(qv::ToolbarSet) override {}
    void EnableToolButton(int command, bool enable) override { enabled[command] = enable; }
    void CheckToolButton(int command, bool on) override { checked[command] = on; }
    bool IsToolButtonChecked(int command) const override;
    bool IsToolButtonEnabled(int command) const override;
    void SetStatusSimpleText(const QString&) override {}
    void ShowStatusString(int) override {}
    void SetStatusParts(const std::vector<int>&) override {}
    void SetStatusPartText(int, const QString&) override {}
    int ShowWarning(QWidget* owner, int helpContext, int textId, int dialogId,
                    const QStringList& args = {}) override;
    int ShowError(QWidget* owner, int helpContext, int textId, int dialogId,
                  const QStringList& args = {}) override
    {
        return ShowWarning(owner, helpContext, textId, dialogId, args);
    }
    void ShowHelp(int context) override { helpContexts.push_back(context); }
    void SetWaitCursor() override {}
    void SetArrowCursor() override {}
    QString SettingsPath() const override { return settingsPath; }
    void OpenFile(const QString&, int) override {}
    void RebuildRecentFiles() override {}

    struct Message {
        QWidget* owner;
        int textId, dialogId;
        QStringList args;
    };
    std::unique_ptr<QMdiArea> area;
    std::map<int, bool> enabled, checked;
    std::vector<int> helpContexts;
    std::vector<Message> messages;
    QString settingsPath;
};

// The application object every widget test needs.
QApplication& App();

// The control with id `id` of a dialog.
template <class W> W* Ctl(QWidget* dialog, int id)
{
    return dialog->findChild<W*>(QStringLiteral("ctl%1").arg(id));
}
// Clicks the button with id `id`.
void Press(QWidget* dialog, int id);

// A fresh frame with a settings file per test; Open puts editor windows into its MDI area.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes the settings file before windows are opened.
    void WriteSettings(const std::string& text);
    std::string ReadSettingsFile() const;
    qv::EditWindow* Open(const std::vector<std::string>& letters,
                         std::vector<std::string> names = {});
    std::string Row(qv::EditWindow* w, int r) const { return w->Doc().Entry(r).sLetters.str(); }
    // Runs a command as the frame forwards it.
    void Command(qv::EditWindow* w, int id) { w->HandleCommand(id); }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestFrame> frame;
};

}  // namespace qvtest
