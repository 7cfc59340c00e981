// The file-type entries of [OpenSequences] and [SaveSequences]: key = the file-type text,
// value = "library,pattern". Shared by the open, add and save paths, their dialogs and the CLI.
#pragma once

#include <string>
#include <vector>

namespace qv {

inline constexpr const char* OpenSection = "OpenSequences";
inline constexpr const char* SaveSection = "SaveSequences";

struct FilterEntry {
    std::string key;    // file-type text, e.g. "PEARSON files"
    std::string value;  // the whole value
    bool hasComma = false;
    std::string library;  // value before the first comma
    std::string pattern;  // value after the first comma, e.g. "*.ssq"
    int keyIndex = 0;     // position among the section's keys
};

// The keys of section in file order.
std::vector<std::string> FilterKeys(const std::string& settingsPath, const char* section);

// The counted keys (up to the first empty key or one that begins with a space) with their
// values, in order.
std::vector<FilterEntry> FilterEntries(const std::string& settingsPath, const char* section);

// The entries a file dialog offers: the counted ones whose value has a comma. Each keeps its
// keyIndex, so the chosen type finds its own library even when entries were left out.
std::vector<FilterEntry> DialogFileTypes(const std::string& settingsPath, const char* section);

// The patterns of an entry ("*.ssq;*.fa" gives both), and whether fileName matches one.
std::vector<std::string> SplitPatterns(const std::string& pattern);
bool MatchesPattern(const std::string& fileName, const std::string& pattern);

// Splits "library,pattern" at the first comma.
FilterEntry ParseFilterValue(const std::string& key, const std::string& value);

}  // namespace qv
