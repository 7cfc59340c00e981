// Reading a document's display switches, colour scheme and undo depth from the settings file.
#include "display_settings.h"

#include <algorithm>
#include <cstdlib>

#include "alignment_doc.h"
#include "settings.h"

namespace qv {

namespace {
// Turns text entries of the settings file into switches, colour numbers and limited counts for a
// document. ApplyDisplaySettings gathers the whole set and hands it over in one call, while the
// readers can also be used singly. Numeric entries pass through Number, where strtol gives 0 for
// missing or non-numeric text, so a switch without an entry is off.
long Number(const std::string& s)
{
    return std::strtol(s.c_str(), nullptr, 10);
}
}  // namespace

bool ReadEditSwitch(const std::string& settingsPath, const char* key)
{
    return Number(ReadSetting("EditWindow", key, settingsPath.c_str()).str()) > 0;
}

bool ReadSchemeColours(const std::string& settingsPath, const std::string& scheme,
                       int (&colours)[kLetterClassCount])
{
    if (scheme.empty())
        return false;
    const std::string digits =
        ReadSetting("EditColouring", scheme.c_str(), settingsPath.c_str()).str();
    if (digits.empty())
        return false;
    // Stops at the shorter of the entry and the array: "37x" sets 3, 7 and 0 and leaves later
    // colours as they were.
    for (size_t i = 0; i < digits.size() && i < static_cast<size_t>(kLetterClassCount); ++i) {
        const char d = digits[i];
        colours[i] = d >= '0' && d <= '9' ? d - '0' : 0;
    }
    return true;
}

DisplaySwitches ReadDisplaySwitches(const std::string& settingsPath)
{
    DisplaySwitches s;
    s.bViewDiff = ReadEditSwitch(settingsPath, "Conservative");
    s.bColouring = ReadEditSwitch(settingsPath, "Colouring");
    s.bOnlyUpper = ReadEditSwitch(settingsPath, "OnlyUpper");
    s.bAddGaps = ReadEditSwitch(settingsPath, "AddGaps");
    s.bShowConsensus = ReadEditSwitch(settingsPath, "ShowConsensus");
    s.bInsertEnable = 0;
    s.bDeleteEnable = 0;
    s.sSchemeName = ReadSetting("EditWindow", "EditColouring", settingsPath.c_str()).str();
    // The result can be ignored because the colours start at 0 and stay so without a scheme.
    ReadSchemeColours(settingsPath, s.sSchemeName, s.aLetterColour);
    // Clamped as a long before narrowing to int, so 250 becomes 100 and -5 becomes 0.
    s.nShadeThreshold = static_cast<int>(std::clamp<long>(
        Number(ReadSetting("EditWindow", "ConservationShading", settingsPath.c_str()).str()), 0,
        100));
    return s;
}

int ReadUndoLevels(const std::string& settingsPath)
{
    // The lower bound turns the 0 of a missing entry into one step.
    return static_cast<int>(std::clamp<long>(
        Number(ReadSetting("EditWindow", "UndoLevels", settingsPath.c_str()).str()), 1, 1000));
}

void ApplyDisplaySettings(AlignmentDoc& doc, const std::string& settingsPath)
{
    doc.SetDisplayFromSettings(ReadDisplaySwitches(settingsPath), ReadUndoLevels(settingsPath));
}

}  // namespace qv
