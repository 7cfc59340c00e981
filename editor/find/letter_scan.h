// Scans over a row's letters for the search: case-insensitive substring search with an
// upper-case needle, and tests for gaps and lower-case letters, sixteen letters at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace qv {

// The letter as the search compares it: a-z turned into A-Z, everything else unchanged.
inline char FoldLetter(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// The first index at which hay, with its letters folded, holds needle (which must already be
// folded); npos when it does not occur. An empty needle occurs at 0.
size_t FindFolded(std::string_view hay, std::string_view needle);

// Whether the folded letters of a equal b (already folded); sizes must match.
bool EqualsFolded(std::string_view a, std::string_view b);

// Whether text holds any of a-z.
bool HasLowerCase(std::string_view text);

}  // namespace qv
