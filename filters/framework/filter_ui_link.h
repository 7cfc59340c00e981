// How a filter library reaches its windows in filterui.so: the companion is loaded only when
// Qt Widgets is already in the process, so a batch run never loads Qt for a filter.
#pragma once

#include "filter_ui.h"

namespace qv::filterui {

struct Entries {
    QvUiRunningFn running;
    QvUiMessageBoxFn messageBox;
    QvUiChooseSequencesFn chooseSequences;
};

// The companion's entries, or null when no window can be shown: Qt Widgets is not loaded
// (then no GUI application can be running), or the companion could not be loaded (said once
// on standard error). Never throws.
const Entries* Companion() noexcept;

}  // namespace qv::filterui
