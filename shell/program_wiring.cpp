// The program's wiring of hooks into the frame and the editor window.
#include "program_wiring.h"

#include "editor_dialog_hooks.h"
#include "frame_window.h"
#include "gui_message_sink.h"
#include "hosting_commands.h"
#include "hosting_wiring.h"
#include "output_hooks.h"
#include "preferences_dialog.h"
#include "print_setup.h"
#include "tree_hooks.h"

namespace qv {

void WireProgram(FrameWindow& frame)
{
    // Open, add, save, align and the additional functions run through the hosting paths.
    InstallHostingHooks(TheGuiMessageSink());
    // Find, Go To, Preferences, fonts, clipboard; printing, pictures and the source view.
    InstallEditorDialogHooks();
    InstallOutputHooks();
    // The tree window and Sort by tree.
    InstallTreeHooks();
    frame.SetOpenCommandHook(MakeOpenCommandHook(TheGuiMessageSink()));
    frame.SetOpenFileHook(MakeOpenFileHook(TheGuiMessageSink()));
    frame.SetPrintSetupHook([&frame] { RunPrintSetup(&frame); });
    PreferencesDialog::SetShortcutTableRebuilder([&frame] {
        RebuildProgramShortcutTable(frame.SettingsPath().toLocal8Bit().toStdString());
    });
}

}  // namespace qv
