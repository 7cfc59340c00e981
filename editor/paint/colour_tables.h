// The program-wide residue colour tables (ten foreground and ten background colours).
#pragma once

#include "canvas.h"

#include <string>

namespace qv {

extern Rgb aForeColour[10];
extern Rgb aBackColour[10];

// The least contrast ratio a letter keeps on its cell (WCAG's minimum for large text).
inline constexpr double kMinLetterContrast = 3.0;

// Puts the built-in colours back into both tables.
void ResetColourTables();
// Fills both tables from section "ColorScheme" of the settings file: keys ColorFore0..9 and
// ColorBack0..9 hold "red,green,blue" (each modulo 256); a missing or empty key keeps the
// built-in colour. With [EditWindow] LetterContrast on, each letter colour that has less than
// kMinLetterContrast on its background is moved towards black or white until it has.
void LoadColourTables(const std::string& settingsPath);
// "r,g,b" as a colour; fields that are missing or not numbers read as 0.
Rgb ParseColourTriple(const std::string& text);

}  // namespace qv
