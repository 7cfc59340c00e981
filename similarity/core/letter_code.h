// Residue codes used in similarity scoring: one signed byte per alignment position.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::sim {

// The scoring alphabet; a residue's code is its index here (X, and anything unknown, is 0).
inline constexpr std::string_view kCodeOrder = "XCSTPAGNDEQHRKMILVFYW";
inline constexpr int kResidueCount = 20;
inline constexpr std::int8_t kGapCode = -2;

// Code of one letter: -2 for "-", 0 for "X" and unknown characters, 1..20 for residues
// (upper-cased first). Only codes above 0 are scored.
std::int8_t LetterCode(char letter);

// Codes of a whole text, one per character.
std::vector<std::int8_t> LetterCodes(std::string_view letters);

}  // namespace qv::sim
