// The hosting commands: dialogs in front of the hosting paths.
#include "hosting_commands.h"

#include <QMdiArea>

#include "add_path.h"
#include "addfunc_dialog.h"
#include "addfunc_window.h"
#include "file_dialogs.h"
#include "filter_entries.h"
#include "save_path.h"

namespace qv {

OpenResult OpenFileCommand(const HostEnv& env, QWidget* owner)
{
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        return {};
    }
    QString file;
    if (ChooseOpenFile(owner, env.settingsPath, file) != 1) {
        OpenResult cancelled;
        cancelled.result = OutcomeCancelled;
        return cancelled;
    }
    return OpenDocument(env, file.toLocal8Bit().toStdString(), OpenAsk);
}

Outcome AddCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc)
{
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        return OutcomeFailed;
    }
    QString file;
    if (ChooseAddFile(editWindow, env.settingsPath, file) != 1)
        return OutcomeCancelled;
    return AddFromFile(env, file.toLocal8Bit().toStdString(), doc);
}

Outcome SaveAsCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc)
{
    if (FilterKeys(env.settingsPath, SaveSection).empty()) {
        env.Warn(MsgSaveFilterMissing);
        return OutcomeFailed;
    }
    if (!doc.HasRows())
        return OutcomeCancelled;
    QString file;
    int keyIndex = 0;
    if (ChooseSaveFile(editWindow, env.settingsPath, file, keyIndex) != 1)
        return OutcomeCancelled;
    const std::string path = file.toLocal8Bit().toStdString();
    const Outcome saved = SaveDocument(env, path, doc, keyIndex);
    // The document is now that file: its title, the next save and View Source follow it.
    if (saved == OutcomeDone)
        doc.SetFileName(path);
    return saved;
}

Outcome AddFuncsCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, QMdiArea* area,
                        std::function<void()> onHelp)
{
    AddFuncDialog dlg(
        env, editWindow, [&env] { RebuildProgramShortcutTable(env.settingsPath); },
        std::move(onHelp));
    if (dlg.exec() != QDialog::Accepted)
        return OutcomeCancelled;
    MdiModuleWindowMaker maker(area);
    return RunAddFunc(env, doc, editWindow, dlg.ModuleFile(), &maker);
}

AddFuncShortcutTable& ProgramShortcutTable()
{
    static AddFuncShortcutTable table;
    return table;
}

void RebuildProgramShortcutTable(const std::string& settingsPath)
{
    ProgramShortcutTable().Rebuild(settingsPath);
}

bool AddFuncShortcutKey(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, int key,
                        Qt::KeyboardModifiers modifiers, QMdiArea* area)
{
    if (!doc.HasRows() || key <= 0x20)
        return false;
    MdiModuleWindowMaker maker(area);
    return RunAddFuncShortcut(env, ProgramShortcutTable(), doc, editWindow,
                              modifiers & Qt::AltModifier, modifiers & Qt::ShiftModifier,
                              modifiers & Qt::ControlModifier, key, &maker);
}

}  // namespace qv
