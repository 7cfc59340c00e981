// Enabled and checked state of the editor's Edit and Sequence menu items and popup items.
#pragma once

#include "alignment_doc.h"

namespace qv {

struct MenuState {
    bool enabled = false;
    bool checked = false;
    bool operator==(const MenuState&) const = default;
};

// The state of one command's item; unknown ids come back disabled. Paste follows the
// clipboard, which the caller knows.
MenuState StateOf(const AlignmentDoc& doc, int commandId, bool clipboardHasText = false);

}  // namespace qv
