// Installs the editor commands served by the dialogs and the clipboard: Find, Go To, Edit
// Name, Select Region, Preferences, the font dialogs, the About box, Copy and Paste.
#pragma once

namespace qv {

// Called once at program start, after the application object exists.
void InstallEditorDialogHooks();

}  // namespace qv
