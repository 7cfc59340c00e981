// Reading an editor window's fonts, switches and colour scheme from the settings file.
#include "edit_settings.h"

#include "alignment_doc.h"
#include "display_settings.h"
#include "settings.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

// Turns settings text into fonts and passes display settings on to the document. ParseFontText
// takes its four fields apart with Field and Number, and FontText joins the same four in the same
// order, so a change to one needs the other. Field returns an empty string for a missing field,
// which Number reads as 0.
std::string Field(const std::string& text, int n)
{
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = text.find(',', at);
        if (at == std::string::npos)
            return {};
        ++at;
    }
    const size_t end = text.find(',', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

long Number(const std::string& s)
{
    return std::strtol(s.c_str(), nullptr, 10);
}

}  // namespace

FontDesc ParseFontText(const std::string& text)
{
    FontDesc f;
    if (text.empty())
        return f;
    std::string face = Field(text, 0);
    while (!face.empty() && face.back() == ' ')
        face.pop_back();
    while (!face.empty() && face.front() == ' ')
        face.erase(0, 1);
    if (!face.empty())
        f.face = face.substr(0, 31);
    const long size = Number(Field(text, 1));
    // Sizes outside 1 to 999 are dropped, so "Courier,1200" gets height 0, the same as a missing
    // size.
    f.height = size > 0 && size < 1000 ? int(size) : 0;
    f.bold = Number(Field(text, 2)) != 0;
    f.italic = Number(Field(text, 3)) != 0;
    return f;
}

std::string FontText(const FontDesc& f)
{
    return f.face + "," + std::to_string(f.height) + "," + (f.bold ? "1" : "0") + "," +
           (f.italic ? "1" : "0");
}

void LoadFonts(const std::string& path, FontDesc& screen, FontDesc& print)
{
    screen = ParseFontText(ReadSetting("EditWindow", "Font", path.c_str()).str());
    print = ParseFontText(ReadSetting("EditWindow", "PrintFont", path.c_str()).str());
}

bool LoadSchemeColours(AlignmentDoc& doc, const std::string& path, const std::string& scheme)
{
    // The digits are read into a copy, so a failed read leaves the document's own switches as they
    // were.
    DisplaySwitches d = doc.Display();
    if (!ReadSchemeColours(path, scheme, d.aLetterColour))
        return false;
    doc.SetDisplay(d);
    return true;
}

void LoadSwitches(AlignmentDoc& doc, const std::string& path, bool& shortcutSwitch)
{
    ApplyDisplaySettings(doc, path);
    shortcutSwitch = ReadEditSwitch(path, "ExtModShortCut");
}

}  // namespace qv
