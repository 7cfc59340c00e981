// Shared helpers of the shell tests: the application object, temporary settings files, a small
// real MDI child, and a driver for modal dialogs.
#pragma once

#include "frame_services.h"
#include "modal_answer.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

class QApplication;

namespace qvtest {

// The one QApplication of the test process (offscreen), with the help path set to bin/help.
QApplication& App();

// A temporary directory holding a settings file with the given text.
class SettingsDir {
public:
    explicit SettingsDir(const QString& iniText = QString());
    QString Path() const { return path_; }
    QString Dir() const { return dir_.path(); }
    // A real file inside the directory.
    QString MakeFile(const QString& name) const;

private:
    QTemporaryDir dir_;
    QString path_;
};

// A small MDI child that records what the frame does with it.
class TestChild : public QWidget, public qv::MdiChild {
public:
    TestChild(int menuId, qv::ToolbarSet set, bool receivesAll = false);

    int MenuId() const override { return menuId_; }
    qv::ToolbarSet ToolbarButtons() const override { return set_; }
    bool ReceivesAllCommands() const override { return all_; }
    bool HandleCommand(int command) override;
    qv::CommandState StateOf(int command) const override { return states.value(command); }
    bool CloseQuery() override;
    void Activated(bool active) override { activations.push_back(active); }

    QList<int> commands;
    QMap<int, qv::CommandState> states;
    bool mayClose = true;
    int closeQuestions = 0;
    QList<bool> activations;

private:
    int menuId_;
    qv::ToolbarSet set_;
    bool all_;
};

// Clicks the button of a message dialog that returns id.
void PressButton(QWidget* dialog, int id);

}  // namespace qvtest
