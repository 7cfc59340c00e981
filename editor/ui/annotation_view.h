// The View menu's annotation rows in an editor window: switching a row on or off (for the
// window, and in the settings for the windows to come) and the check marks.
#pragma once

#include "editor_commands.h"

namespace qv {

// The handler of the View menu's switch k (see annotation_settings.h).
EditorCommandHook AnnotationToggle(int k);
// The switch a command flips; -1 for any other command.
int AnnotationSwitchOfCommand(int command);

}  // namespace qv
