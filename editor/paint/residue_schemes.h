// The residue colour schemes of the field (Clustal X, Zappo, Taylor, the property scales,
// percent identity, BLOSUM62, nucleotides) and the user's own schemes of RGB colours.
#pragma once

#include "canvas.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ColumnStats;

// How a scheme picks a cell's colour: by its letter alone, or by its letter and its column.
enum class SchemeKind { ByLetter, ClustalX, PercentIdentity, Blosum62 };

struct ResidueScheme {
    std::string name;  // as Preferences and quiravo-cli's --colours name it
    SchemeKind kind = SchemeKind::ByLetter;
    std::array<Rgb, 26> colour{};     // ByLetter: the background of each letter A..Z
    std::array<bool, 26> coloured{};  // ByLetter: whether the letter has a colour
    int threshold = 0;                // percent: below it a residue's cell stays plain
    bool NeedsColumns() const { return kind != SchemeKind::ByLetter || threshold > 0; }
};

// The built-in schemes in the order Preferences lists them.
const std::vector<ResidueScheme>& BuiltInSchemes();
// The user's schemes of section [UserColourSchemes] last loaded (LoadUserSchemes).
const std::vector<ResidueScheme>& UserSchemes();

// Reads the user's schemes and the names of the colour-digit schemes ([EditColouring]) from
// the settings file. A name with colour digits stays a digit scheme: FindResidueScheme does
// not answer for it.
void LoadUserSchemes(const std::string& settingsPath);
// One user scheme from its settings value; false when no item of it could be read.
// Items are separated by ';': "threshold N" (percent) or "LETTERS COLOUR" with COLOUR as
// "r,g,b" or "#rrggbb".
bool ParseUserScheme(std::string_view name, std::string_view value, ResidueScheme& out);

// The scheme of that name (case ignored): a user scheme first, then a built-in one; nullptr
// for an empty name, a colour-digit scheme of the settings and a name nobody knows.
const ResidueScheme* FindResidueScheme(std::string_view name);

// The background a scheme gives letter in column; false leaves the cell plain. Column-based
// kinds and thresholds read stats.
bool SchemeBackground(const ResidueScheme& s, char letter, int column, const ColumnStats* stats,
                      Rgb& out);

// Black or white, whichever has the higher contrast on back (relative luminance as in WCAG).
Rgb ContrastingLetter(Rgb back);
// Whether a colour is dark (white letters have the higher contrast on it).
bool IsDark(Rgb c);
// The WCAG contrast ratio of two colours, 1 (equal luminance) to 21 (black and white).
double ContrastRatio(Rgb a, Rgb b);
// The letter colour fore, moved towards black or white (whichever contrasts with back) just
// far enough to reach minRatio on back, so the letter keeps its hue where it can.
Rgb LetterWithContrast(Rgb fore, Rgb back, double minRatio);

// Clustal X: the consensus symbols that pass in a column, one bit each.
std::uint64_t ClustalXPassing(const ColumnStats& stats, int column);

}  // namespace qv
