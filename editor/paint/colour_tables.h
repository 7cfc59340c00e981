// The program-wide residue colour tables (ten foreground and ten background colours).
#pragma once

#include "canvas.h"

#include <string>

namespace qv {

extern Rgb aForeColour[10];
extern Rgb aBackColour[10];

// Puts the built-in colours back into both tables.
void ResetColourTables();
// Fills both tables from section "ColorScheme" of the settings file: keys ColorFore0..9 and
// ColorBack0..9 hold "red,green,blue" (each modulo 256); a missing or empty key keeps the
// built-in colour.
void LoadColourTables(const std::string& settingsPath);
// "r,g,b" as a colour; fields that are missing or not numbers read as 0.
Rgb ParseColourTriple(const std::string& text);

}  // namespace qv
