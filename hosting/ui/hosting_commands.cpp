// The hosting commands: dialogs in front of the hosting paths.
#include "hosting_commands.h"

#include <QMdiArea>
#include <QMessageBox>

#include "add_path.h"
#include "addfunc_dialog.h"
#include "addfunc_window.h"
#include "file_dialogs.h"
#include "filter_entries.h"
#include "import_session.h"
#include "save_path.h"
#include "string_table.h"

#include <string>

namespace qv {

// Runs the user's file and module commands: each checks that it can work at all, asks through a
// dialog where one is needed, and passes the choice to the hosting path that does the work. A
// cancelled dialog comes back as OutcomeCancelled, apart from failure, so callers can tell the two
// apart. Both save commands end in SaveAndTell, which moves the document to its new file name only
// after the write succeeded. The module commands share one shortcut table, which has to be rebuilt
// whenever [AddFunc] changes.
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
    // Checked before the dialog, so the user isn't asked for a file that no filter could read.
    if (FilterKeys(env.settingsPath, OpenSection).empty()) {
        env.Warn(MsgOpenFilterMissing);
        return OutcomeFailed;
    }
    QString file;
    if (ChooseAddFile(editWindow, env.settingsPath, file) != 1)
        return OutcomeCancelled;
    return AddFromFile(env, file.toLocal8Bit().toStdString(), doc);
}

namespace {

// Saves and, when it was written, says what went where.
Outcome SaveAndTell(const HostEnv& env, const std::string& file, AlignmentDoc& doc, int keyIndex,
                    QString* saved)
{
    // The name is changed after the save, so a failed one leaves the document tied to its earlier
    // file.
    const Outcome r = SaveDocument(env, file, doc, keyIndex);
    // The document is now that file: its title, the next save and View Source follow it.
    if (r == OutcomeDone)
        doc.SetFileName(file);
    if (r != OutcomeDone || !saved)
        return r;
    std::string type;
    // keyIndex counts every key of the section, so it is compared with each entry's own index and
    // not used as a place in this list.
    for (const FilterEntry& e : FilterEntries(env.settingsPath, SaveSection))
        if (e.keyIndex == keyIndex)
            type = e.key;
    const std::string count = std::to_string(doc.nSeqCount());
    *saved = QString::fromLocal8Bit(
        LoadText(MsgSavedWhere, count.c_str(), file.c_str(), type.c_str()).c_str());
    return r;
}

// Save over the document's own file: when the file holds more sequences than the window
// (some were not chosen at the open, or rows were deleted), the user is asked before the
// others are lost. True to go on.
bool AgreedToDropRows(const HostEnv& env, QWidget* editWindow, const AlignmentDoc& doc)
{
    // The filter's count is all that is wanted: no sequence is copied (a limit of 0).
    ImportedSeqs onDisk;
    // offer.count is the number the file holds. With 12 in the file and 10 rows here the user is
    // asked; with 10 and 10, or fewer in the file, the save goes on unasked.
    ImportOffer offer;
    ImportViaFilters(env, doc.sFileName(), OpenAll, 0, OpenMessages, onDisk, &offer);
    if (offer.count <= doc.nSeqCount())
        return true;
    const std::string held = std::to_string(offer.count), kept = std::to_string(doc.nSeqCount());
    const QString question = QString::fromLocal8Bit(
        LoadText(MsgSaveDropsRows, doc.sFileName().c_str(), held.c_str(), kept.c_str()).c_str());
    // No is the default button, so a hasty Enter keeps the file as it is.
    return QMessageBox::question(editWindow, QStringLiteral("Save"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

Outcome SaveAsCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, QString* saved)
{
    // Tested before the rows, so missing save types are reported even for an empty document.
    if (FilterKeys(env.settingsPath, SaveSection).empty()) {
        env.Warn(MsgSaveFilterMissing);
        return OutcomeFailed;
    }
    if (!doc.HasRows())
        return OutcomeCancelled;
    QString file;
    int keyIndex = 0;
    if (ChooseSaveFile(editWindow, env.settingsPath, file, keyIndex,
                       QString::fromLocal8Bit(doc.sFileName().c_str())) != 1)
        return OutcomeCancelled;
    return SaveAndTell(env, file.toLocal8Bit().toStdString(), doc, keyIndex, saved);
}

Outcome SaveCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, QString* saved)
{
    if (!doc.HasRows())
        return OutcomeCancelled;
    // A negative index means the document can't be written back in its own format; Save As then
    // lets the user pick a type, and also gives the warning when there are no types.
    const int keyIndex = OwnFormatKeyIndex(env, doc.sFileName());
    if (keyIndex < 0)
        return SaveAsCommand(env, editWindow, doc, saved);
    // Asked on this path alone, since here the document's own file is overwritten without a file
    // dialog.
    if (!AgreedToDropRows(env, editWindow, doc))
        return OutcomeCancelled;
    return SaveAndTell(env, doc.sFileName(), doc, keyIndex, saved);
}

Outcome AddFuncsCommand(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, QMdiArea* area,
                        std::function<void()> onHelp)
{
    // The callback holds env by reference, which is enough because the dialog ends within this
    // call. A Refresh rebuilds the shortcuts at once, even if the dialog is cancelled afterwards.
    AddFuncDialog dlg(
        env, editWindow, [&env] { RebuildProgramShortcutTable(env.settingsPath); },
        std::move(onHelp));
    if (dlg.exec() != QDialog::Accepted)
        return OutcomeCancelled;
    // The maker is needed just for the run; a window it makes owns its module record and stays
    // after the maker is gone.
    MdiModuleWindowMaker maker(area);
    return RunAddFunc(env, doc, editWindow, dlg.ModuleFile(), &maker);
}

AddFuncShortcutTable& ProgramShortcutTable()
{
    // Built on the first call and then shared, so a rebuild is seen by the next key press.
    static AddFuncShortcutTable table;
    return table;
}

void RebuildProgramShortcutTable(const std::string& settingsPath)
{
    ProgramShortcutTable().Rebuild(settingsPath);
}

bool IsAddFuncShortcutKey(const AlignmentDoc& doc, int key, Qt::KeyboardModifiers modifiers)
{
    // Keys up to 0x20, the space among them, are refused before the look-up. Match gives a place
    // in the table, so 0 is a hit and a negative value means no shortcut.
    return doc.HasRows() && key > 0x20 &&
           ProgramShortcutTable().Match(modifiers & Qt::AltModifier, modifiers & Qt::ShiftModifier,
                                        modifiers & Qt::ControlModifier, key) >= 0;
}

bool AddFuncShortcutKey(const HostEnv& env, QWidget* editWindow, AlignmentDoc& doc, int key,
                        Qt::KeyboardModifiers modifiers, QMdiArea* area)
{
    // The same limits as in IsAddFuncShortcutKey, repeated so that this call doesn't depend on
    // that test having been made.
    if (!doc.HasRows() || key <= 0x20)
        return false;
    MdiModuleWindowMaker maker(area);
    return RunAddFuncShortcut(env, ProgramShortcutTable(), doc, editWindow,
                              modifiers & Qt::AltModifier, modifiers & Qt::ShiftModifier,
                              modifiers & Qt::ControlModifier, key, &maker);
}

}  // namespace qv
