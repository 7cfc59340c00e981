// Dialog 36 "Add.Funcs": the modules of [AddFunc] in a sorted list with the selected one's
// long description; Start chooses one, Refresh rescans the program directory.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "host_env.h"

class QListWidget;
class QLabel;

namespace qv {

class AddFuncDialog : public QDialog {
    Q_OBJECT
public:
    enum : int { IdList = 3004, IdDescription = 3001, IdRefresh = 3020, IdHelp = 3002 };

    // onRefreshed runs after a Refresh rewrote [AddFunc] (to rebuild the shortcut table);
    // onHelp shows help topic 36.
    AddFuncDialog(const HostEnv& env, QWidget* owner, std::function<void()> onRefreshed = {},
                  std::function<void()> onHelp = {});

    // The module file chosen by Start (field 1 of the selected key's value; empty when no
    // entry was selected).
    const std::string& ModuleFile() const { return moduleFile_; }

    // The index started last, kept for the program's lifetime.
    static int RememberedIndex();
    static void SetRememberedIndex(int index);

private:
    void Fill();
    void ShowDescription();
    void Start();
    void Refresh();

    const HostEnv& env_;
    std::function<void()> onRefreshed_;
    QListWidget* list_;
    QLabel* description_;
    std::string moduleFile_;
};

}  // namespace qv
