// The command hooks of the editor's dialogs and clipboard commands, and the Paste button that
// follows the clipboard's content.
#include "editor_dialog_hooks.h"

#include "about_dialog.h"
#include "cleaning_dialogs.h"
#include "clipboard_commands.h"
#include "command_ids.h"
#include "edit_name_dialog.h"
#include "edit_window.h"
#include "editor_commands.h"
#include "find_dialog.h"
#include "font_dialogs.h"
#include "frame_services.h"
#include "go_to_dialog.h"
#include "preferences_dialog.h"
#include "select_region_dialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv {
namespace {

// Toolbar button Paste is enabled exactly while the clipboard offers text and an editor
// window is active.
void UpdatePasteButton()
{
    FrameServices* f = Frame();
    if (!f)
        return;
    // The frame may have no MDI area, and the area no active window; both end in the return below.
    QMdiArea* area = f->MdiArea();
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    // When something other than an editor is active, the button keeps its present state instead of
    // being disabled.
    if (!sub || !qobject_cast<EditWindow*>(sub->widget()))
        return;
    f->EnableToolButton(cmd::Paste, ClipboardHasText());
}

}  // namespace

void InstallEditorDialogHooks()
{
    EditorCommands::SetHandler(cmd::Find, [](EditWindow& w) { return OpenFind(w); });
    EditorCommands::SetHandler(cmd::GoTo, [](EditWindow& w) { return GoToDialogRun(w); });
    // The row is read when the command runs, not when the handler is installed. EditNameDialogRun
    // returns 0 for a row outside the document, so it needs no check here.
    EditorCommands::SetHandler(
        cmd::EditName, [](EditWindow& w) { return EditNameDialogRun(w, w.Doc().nCurSeq()); });
    // Same dialog as above, but for the row in nMouseSeq() instead of the current one.
    EditorCommands::SetHandler(cmd::PopupEditName, [](EditWindow& w) {
        return EditNameDialogRun(w, w.Doc().nMouseSeq());
    });
    EditorCommands::SetHandler(cmd::SelectRegion,
                               [](EditWindow& w) { return SelectRegionDialogRun(w); });
    EditorCommands::SetHandler(cmd::Preferences,
                               [](EditWindow& w) { return PreferencesDialogRun(w); });
    EditorCommands::SetHandler(cmd::Font, [](EditWindow& w) { return RunScreenFontDialog(w); });
    EditorCommands::SetHandler(cmd::PrintFont, [](EditWindow& w) { return RunPrintFontDialog(w); });
    // The editor window becomes the owner of the modal box.
    EditorCommands::SetHandler(cmd::About, [](EditWindow& w) { return ShowEditorAbout(&w); });
    EditorCommands::SetHandler(cmd::Copy, [](EditWindow& w) { return CopyToClipboard(w); });
    EditorCommands::SetHandler(cmd::Paste, [](EditWindow& w) { return PasteFromClipboard(w); });
    EditorCommands::SetHandler(cmd::CopyFasta,
                               [](EditWindow& w) { return CopyFastaToClipboard(w); });
    EditorCommands::SetHandler(cmd::RemoveGappyColumns,
                               [](EditWindow& w) { return RemoveGappyColumnsDialogRun(w); });
    EditorCommands::SetHandler(cmd::RemoveRedundant,
                               [](EditWindow& w) { return RemoveRedundantDialogRun(w); });

    // Calling this function again sets the same handlers once more, but the flag keeps the signal
    // from being connected twice, which would run UpdatePasteButton twice for each change.
    static bool connected = false;
    // The flag is set only once a clipboard was there to connect to, so a later call can still
    // make the connection.
    if (!connected && QGuiApplication::clipboard()) {
        connected = true;
        // From here on a clipboard change from this or another program updates the button. Nothing
        // is updated at this point, so the button's state before the first change has to come from
        // elsewhere.
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                         &UpdatePasteButton);
    }
}

}  // namespace qv
