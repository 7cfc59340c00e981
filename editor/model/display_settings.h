// Reading a document's display and editing switches, colour scheme and undo depth from the
// settings file, for every part that builds a document to show or edit.
#pragma once

#include <string>

#include "display_switches.h"

namespace qv {

class AlignmentDoc;

// "EditWindow"/key read as a switch: on when its number is greater than 0.
bool ReadEditSwitch(const std::string& settingsPath, const char* key);

// The switches Conservative, Colouring, OnlyUpper, AddGaps, ShowConsensus, the scheme name
// EditColouring and the scheme's colour digits. Letters the scheme does not cover, and digits
// that are not 0-9, get colour number 0. Insertion and deletion of letters start off.
DisplaySwitches ReadDisplaySwitches(const std::string& settingsPath);

// The colour digits of one scheme over the first letters' colours; false (nothing changed)
// when the scheme has no entry.
bool ReadSchemeColours(const std::string& settingsPath, const std::string& scheme,
                       int (&colours)[kLetterClassCount]);

// The number of undo steps UndoLevels (1 to 1000; missing, zero or not a number: 1).
int ReadUndoLevels(const std::string& settingsPath);

// Gives a new document the switches, scheme and undo depth of the settings.
void ApplyDisplaySettings(AlignmentDoc& doc, const std::string& settingsPath);

}  // namespace qv
