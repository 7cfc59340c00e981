// The annotation rows a window shows, as the settings keep them ([Annotations], one switch a
// row) and as the command line names them.
#pragma once

#include <string>

#include "annotation_choice.h"

namespace qv {

// The switches of the View menu's rows in their order: the four computed rows, the file's
// column lines, the cursor row's lines.
inline constexpr int kAnnotationSwitchCount = kComputedRowKinds + 2;
// The settings key of switch k ("Conservation", ..., "FileLines", "SequenceLines").
const char* AnnotationSwitchKey(int k);
bool SwitchOf(const AnnotationChoice& c, int k);
void SetSwitch(AnnotationChoice& c, int k, bool on);

// All off when the settings say nothing, as windows were before the rows existed.
AnnotationChoice ReadAnnotationChoice(const std::string& settingsPath);
void WriteAnnotationSwitch(const std::string& settingsPath, int k, bool on);

// "conservation,quality,consensus,occupancy,file" (any of them, any order; "file" shows the
// file's column lines); false with the first unknown word in bad.
bool ParseAnnotationList(const std::string& list, AnnotationChoice& out, std::string& bad);

}  // namespace qv
