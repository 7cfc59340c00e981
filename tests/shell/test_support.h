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
    QString Path() const { return m_path; }
    QString Dir() const { return m_dir.path(); }
    // A real file inside the directory.
    QString MakeFile(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// A small MDI child that records what the frame does with it.
class TestChild : public QWidget, public qv::MdiChild {
public:
    TestChild(int menuId, qv::ToolbarSet set, bool receivesAll = false);

    int MenuId() const override { return m_menuId; }
    qv::ToolbarSet ToolbarButtons() const override { return m_set; }
    bool ReceivesAllCommands() const override { return m_all; }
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
    int m_menuId;
    qv::ToolbarSet m_set;
    bool m_all;
};

// Clicks the button of a message dialog that returns id.
void PressButton(QWidget* dialog, int id);

}  // namespace qvtest
