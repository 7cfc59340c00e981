// The residue colour tables and their settings keys.
#include "colour_tables.h"

#include "display_settings.h"
#include "residue_schemes.h"
#include "settings.h"

#include <cstdlib>

namespace qv {
namespace {
// Holds the ten letter and ten background colours that are looked up by colour digit, and fills
// them from the settings. LoadColourTables starts from the built-in values, lays the stored
// colours over them and only then adjusts contrast, so each letter is measured against its final
// background. Both tables are shared by the whole program, so a load changes the colours of every
// later paint.
constexpr Rgb kBuiltInBack[10] = {{0, 255, 0},     {0, 255, 255}, {255, 0, 255},   {255, 255, 0},
                                  {128, 128, 128}, {255, 0, 0},   {128, 128, 128}, {0, 255, 0},
                                  {0, 255, 255},   {0, 0, 255}};
constexpr Rgb kBuiltInFore[10] = {{0, 0, 0}, {0, 0, 0},   {0, 0, 0},   {0, 0, 0},   {0, 0, 0},
                                  {0, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}};
}  // namespace

Rgb aForeColour[10] = {{0, 0, 0}, {0, 0, 0},   {0, 0, 0},   {0, 0, 0},   {0, 0, 0},
                       {0, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}};
Rgb aBackColour[10] = {{0, 255, 0}, {0, 255, 255},   {255, 0, 255}, {255, 255, 0}, {128, 128, 128},
                       {255, 0, 0}, {128, 128, 128}, {0, 255, 0},   {0, 255, 255}, {0, 0, 255}};

void ResetColourTables()
{
    for (int i = 0; i < 10; ++i) {
        aForeColour[i] = kBuiltInFore[i];
        aBackColour[i] = kBuiltInBack[i];
    }
}

Rgb ParseColourTriple(const std::string& text)
{
    int v[3] = {0, 0, 0};
    size_t at = 0;
    // Once the last field is read, at lies past the end and the rest stay 0: "10,20" stops with at
    // = 6 and gives 10, 20, 0.
    for (int i = 0; i < 3 && at <= text.size(); ++i) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos)
            comma = text.size();
        const long n = std::strtol(text.substr(at, comma - at).c_str(), nullptr, 10);
        // The remainder of a negative number is negative, hence the added 256: -1 becomes 255 and
        // 300 becomes 44.
        v[i] = int(((n % 256) + 256) % 256);
        at = comma + 1;
    }
    return Rgb{std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2])};
}

void LoadColourTables(const std::string& settingsPath)
{
    // Without the reset, a key missing now would keep the colour of an earlier load.
    ResetColourTables();
    LoadUserSchemes(settingsPath);
    for (int i = 0; i < 10; ++i) {
        const std::string digit(1, char('0' + i));
        const TextString fore =
            ReadSetting("ColorScheme", ("ColorFore" + digit).c_str(), settingsPath.c_str());
        if (!fore.IsEmpty())
            aForeColour[i] = ParseColourTriple(fore.str());
        const TextString back =
            ReadSetting("ColorScheme", ("ColorBack" + digit).c_str(), settingsPath.c_str());
        if (!back.IsEmpty())
            aBackColour[i] = ParseColourTriple(back.str());
    }
    // [EditWindow] LetterContrast: a letter colour too close to its background (the built-in
    // red on grey, blue or green) is moved towards black or white until it reads.
    if (ReadEditSwitch(settingsPath, "LetterContrast"))
        for (int i = 0; i < 10; ++i)
            aForeColour[i] = LetterWithContrast(aForeColour[i], aBackColour[i], kMinLetterContrast);
}

}  // namespace qv
