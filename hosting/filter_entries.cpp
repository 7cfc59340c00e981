// Reading the file-type sections of the settings file and matching file patterns.
#include "filter_entries.h"

#include <fnmatch.h>

#include "settings.h"

namespace qv {

std::vector<std::string> FilterKeys(const std::string& settingsPath, const char* section)
{
    return ReadSettingKeys(section, settingsPath.c_str());
}

// Only the first comma splits: "a.so,*.x,*.y" gives library "a.so" and pattern "*.x,*.y". Without
// a comma both stay empty and hasComma stays false, which the import probe takes as the end of its
// list.
FilterEntry ParseFilterValue(const std::string& key, const std::string& value)
{
    FilterEntry e;
    e.key = key;
    e.value = value;
    const auto comma = value.find(',');
    if (comma != std::string::npos) {
        e.hasComma = true;
        e.library = value.substr(0, comma);
        e.pattern = value.substr(comma + 1);
    }
    return e;
}

std::vector<FilterEntry> FilterEntries(const std::string& settingsPath, const char* section)
{
    std::vector<FilterEntry> out;
    const auto keys = FilterKeys(settingsPath, section);
    for (size_t i = 0; i < keys.size(); ++i) {
        // Ends the list rather than skipping the key, so entries after it are not seen by any
        // caller.
        if (keys[i].empty() || keys[i][0] == ' ')
            break;
        FilterEntry e = ParseFilterValue(
            keys[i], ReadSetting(section, keys[i].c_str(), settingsPath.c_str()).c_str());
        e.keyIndex = static_cast<int>(i);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<FilterEntry> DialogFileTypes(const std::string& settingsPath, const char* section)
{
    std::vector<FilterEntry> out;
    // Entries without a comma are dropped but later ones are kept, so with the second of three
    // lacking one the result has keyIndex 0 and 2.
    for (auto& e : FilterEntries(settingsPath, section))
        if (e.hasComma)
            out.push_back(std::move(e));
    return out;
}

std::vector<std::string> SplitPatterns(const std::string& pattern)
{
    std::vector<std::string> out;
    size_t start = 0;
    // Traced on "*.ssq; *.fa" (11 characters): the pieces end at 5 and 11, the second loses its
    // leading space, and start becomes 12, which ends the loop.
    while (start <= pattern.size()) {
        size_t end = pattern.find(';', start);
        if (end == std::string::npos)
            end = pattern.size();
        std::string p = pattern.substr(start, end - start);
        while (!p.empty() && p.front() == ' ')
            p.erase(p.begin());
        while (!p.empty() && p.back() == ' ')
            p.pop_back();
        // Empty pieces, as from ";;" or a trailing ";", are dropped.
        if (!p.empty())
            out.push_back(p);
        start = end + 1;
    }
    return out;
}

bool MatchesPattern(const std::string& fileName, const std::string& pattern)
{
    const auto slash = fileName.rfind('/');
    // Only the part after the last slash is compared, ignoring case, so "*.ssq" matches
    // "/data/A.SSQ". An empty pattern matches no file.
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    for (const auto& p : SplitPatterns(pattern))
        if (::fnmatch(p.c_str(), base.c_str(), FNM_CASEFOLD) == 0)
            return true;
    return false;
}

}  // namespace qv
