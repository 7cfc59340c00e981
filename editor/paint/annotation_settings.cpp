// Reading and writing the annotation row switches, and the command line's list of rows.
#include "annotation_settings.h"

#include "settings.h"

#include <cctype>

namespace qv {

namespace {
// Maps the annotation switches to numbers, so that one loop can read them from the settings and
// one call can write a single switch. The keys follow the numbering of SwitchOf and SetSwitch: the
// computed rows first, then the file lines, then the sequence lines. ParseAnnotationList shares
// the keys of the computed rows.
constexpr const char* kSection = "Annotations";
constexpr const char* kKeys[kAnnotationSwitchCount] = {
    "Conservation", "Quality", "Consensus", "Occupancy", "FileLines", "SequenceLines"};
}  // namespace

const char* AnnotationSwitchKey(int k)
{
    return k >= 0 && k < kAnnotationSwitchCount ? kKeys[k] : "";
}

bool SwitchOf(const AnnotationChoice& c, int k)
{
    if (k >= 0 && k < kComputedRowKinds)
        return c.computed[k];
    // Numbers outside the switches read as off, and SetSwitch ignores them.
    return k == kComputedRowKinds ? c.fileLines : k == kComputedRowKinds + 1 && c.sequenceLines;
}

void SetSwitch(AnnotationChoice& c, int k, bool on)
{
    if (k >= 0 && k < kComputedRowKinds)
        c.computed[k] = on;
    else if (k == kComputedRowKinds)
        c.fileLines = on;
    else if (k == kComputedRowKinds + 1)
        c.sequenceLines = on;
}

AnnotationChoice ReadAnnotationChoice(const std::string& settingsPath)
{
    AnnotationChoice c;
    // Only the exact text "1" switches a row on; anything else counts as off.
    for (int k = 0; k < kAnnotationSwitchCount; ++k)
        SetSwitch(c, k, ReadSetting(kSection, kKeys[k], settingsPath.c_str()).str() == "1");
    return c;
}

void WriteAnnotationSwitch(const std::string& settingsPath, int k, bool on)
{
    if (k >= 0 && k < kAnnotationSwitchCount)
        WriteSetting(on ? "1" : "0", kSection, kKeys[k], settingsPath.c_str());
}

bool ParseAnnotationList(const std::string& list, AnnotationChoice& out, std::string& bad)
{
    // Cleared first, so an empty list means no rows. After a failure it still holds the words
    // accepted before the bad one.
    out = AnnotationChoice{};
    size_t at = 0;
    while (at <= list.size()) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos)
            comma = list.size();
        std::string word = list.substr(at, comma - at);
        for (char& ch : word)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        at = comma + 1;
        // Empty words are skipped: "Quality,,file" selects two rows.
        if (word.empty())
            continue;
        bool known = false;
        for (int k = 0; k < kComputedRowKinds; ++k) {
            std::string key = kKeys[k];
            for (char& ch : key)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (word == key) {
                out.computed[k] = true;
                known = true;
            }
        }
        // File lines go by this short word, not their settings key; no word selects sequence
        // lines.
        if (word == "file") {
            out.fileLines = true;
            known = true;
        }
        if (!known) {
            bad = word;
            return false;
        }
    }
    return true;
}

}  // namespace qv
