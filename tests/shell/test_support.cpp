// Helpers shared by the shell tests.
#include "test_support.h"

#include "help_window.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

namespace qvtest {

QApplication& App()
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static rather than locals of the first call.
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    // Built on the first call only and never deleted; later calls return the same object.
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        qv::SetHelpPath(QStringLiteral(QV_BIN_DIR "/help"));
        return a;
    }();
    return *app;
}

SettingsDir::SettingsDir(const QString& iniText)
{
    path_ = dir_.filePath(QStringLiteral("quiravo.ini"));
    // A null text leaves the file missing, while an empty but non-null text creates an empty file.
    if (!iniText.isNull()) {
        QFile f(path_);
        if (f.open(QIODevice::WriteOnly))
            f.write(iniText.toUtf8());
    }
}

QString SettingsDir::MakeFile(const QString& name) const
{
    QString path = dir_.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(">seq\nACDE\n");
    return path;
}

TestChild::TestChild(int menuId, qv::ToolbarSet set, bool receivesAll)
    : menuId_(menuId), set_(set), all_(receivesAll)
{
    resize(200, 120);
}

bool TestChild::HandleCommand(int command)
{
    commands.push_back(command);
    return true;
}

bool TestChild::CloseQuery()
{
    ++closeQuestions;
    return mayClose;
}

void PressButton(QWidget* dialog, int id)
{
    // Returns right after the click, because the click may close the dialog and its buttons with
    // it. An id without a button does nothing.
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->property("qvId").toInt() == id) {
            b->click();
            return;
        }
    }
}

}  // namespace qvtest
