// Reading an editor window's fonts, switches and colour scheme from the settings file.
#include "edit_settings.h"

#include "alignment_doc.h"
#include "settings.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

std::string Field(const std::string& text, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        at = text.find(',', at);
        if (at == std::string::npos) return {};
        ++at;
    }
    const size_t end = text.find(',', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

long Number(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

bool Switch(const char* key, const std::string& path) {
    return Number(ReadSetting("EditWindow", key, path.c_str()).str()) > 0;
}

} // namespace

FontDesc ParseFontText(const std::string& text) {
    FontDesc f;
    if (text.empty()) return f;
    std::string face = Field(text, 0);
    while (!face.empty() && face.back() == ' ') face.pop_back();
    while (!face.empty() && face.front() == ' ') face.erase(0, 1);
    if (!face.empty()) f.face = face.substr(0, 31);
    const long size = Number(Field(text, 1));
    f.height = size > 0 && size < 1000 ? int(size) : 0;
    f.bold = Number(Field(text, 2)) != 0;
    f.italic = Number(Field(text, 3)) != 0;
    return f;
}

std::string FontText(const FontDesc& f) {
    return f.face + "," + std::to_string(f.height) + "," + (f.bold ? "1" : "0") + "," +
           (f.italic ? "1" : "0");
}

void LoadFonts(const std::string& path, FontDesc& screen, FontDesc& print) {
    screen = ParseFontText(ReadSetting("EditWindow", "Font", path.c_str()).str());
    print = ParseFontText(ReadSetting("EditWindow", "PrintFont", path.c_str()).str());
}

bool LoadSchemeColours(AlignmentDoc& doc, const std::string& path, const std::string& scheme) {
    if (scheme.empty()) return false;
    const std::string digits = ReadSetting("EditColouring", scheme.c_str(), path.c_str()).str();
    if (digits.empty()) return false;
    for (size_t i = 0; i < digits.size() && i < size_t(kLetterClassCount); ++i) {
        const char d = digits[i];
        doc.SetLetterColour(int(i), d >= '0' && d <= '9' ? d - '0' : 0);
    }
    return true;
}

void LoadSwitches(AlignmentDoc& doc, const std::string& path, bool& shortcutSwitch) {
    doc.SetViewDiff(Switch("Conservative", path));
    doc.SetColouring(Switch("Colouring", path));
    doc.SetOnlyUpper(Switch("OnlyUpper", path));
    doc.SetAddGaps(Switch("AddGaps", path));
    shortcutSwitch = Switch("ExtModShortCut", path);
    doc.SetShowConsensus(Switch("ShowConsensus", path));
    // Missing, zero or not a number: the single undo snapshot.
    doc.SetUndoLevels(int(std::clamp<long>(
        Number(ReadSetting("EditWindow", "UndoLevels", path.c_str()).str()), 1, 1000)));
    doc.SetInsertEnable(0);
    doc.SetDeleteEnable(0);
    for (int i = 0; i < kLetterClassCount; ++i) doc.SetLetterColour(i, 0);
    doc.SetSchemeName(ReadSetting("EditWindow", "EditColouring", path.c_str()).str());
    LoadSchemeColours(doc, path, doc.sSchemeName());
}

} // namespace qv
