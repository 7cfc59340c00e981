// What an editor window reads from the settings file when it is created: its fonts, its
// display and editing switches and its colour scheme.
#pragma once

#include "canvas.h"

#include <string>

namespace qv {

class AlignmentDoc;

// The font text "face,size,bold,italic" (for example Courier,13,0,0). A missing or
// non-numeric field reads as 0; an empty face keeps "Courier".
FontDesc ParseFontText(const std::string& text);
std::string FontText(const FontDesc& font);

// "EditWindow"/"Font" and "EditWindow"/"PrintFont"; Courier at the default height when empty.
void LoadFonts(const std::string& settingsPath, FontDesc& screen, FontDesc& print);

// The switches Conservative, Colouring, OnlyUpper, AddGaps, ExtModShortCut, ShowConsensus
// (on when greater than 0), the number of undo steps UndoLevels (1 to 1000; 1 when missing),
// the scheme name EditColouring and the scheme's colour digits.
// Letters the scheme does not cover, and digits that are not 0-9, get colour number 0.
// Insertion and deletion of letters start off.
void LoadSwitches(AlignmentDoc& doc, const std::string& settingsPath, bool& shortcutSwitch);

// The colour digits of one scheme into the document's letter colours; false (nothing
// changed) when the scheme has no entry.
bool LoadSchemeColours(AlignmentDoc& doc, const std::string& settingsPath,
                       const std::string& scheme);

}  // namespace qv
