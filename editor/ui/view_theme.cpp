// Choosing the editor's light or dark colours.
#include "view_theme.h"

#include "residue_schemes.h"
#include "settings.h"

#include <cctype>

namespace qv {
namespace {
// The casts lose nothing, as QColor gives each channel as 0 to 255; alpha is dropped.
Rgb FromQColor(const QColor& c)
{
    return Rgb{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
}
}  // namespace

SystemColours ViewColours(const QPalette& pal, const std::string& settingsPath)
{
    // An empty path skips the read and leaves the theme empty, which counts as light below.
    std::string theme = settingsPath.empty()
                            ? std::string()
                            : ReadSetting("EditWindow", "Theme", settingsPath.c_str()).str();
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : theme)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    // Any text other than "dark" and "auto" gives the light look, so a misspelt setting is not an
    // error.
    const bool dark =
        theme == "dark" || (theme == "auto" && IsDark(FromQColor(pal.color(QPalette::Window))));
    SystemColours sys;
    sys.highlight = FromQColor(pal.color(QPalette::Highlight));
    sys.highlightText = FromQColor(pal.color(QPalette::HighlightedText));
    if (!dark) {
        sys.windowText = FromQColor(pal.color(QPalette::Text));
        sys.window = Rgb{255, 255, 255};
        // A dark desktop's light text stays readable on the white cells.
        if (IsDark(sys.window) == IsDark(sys.windowText))
            sys.windowText = Rgb{0, 0, 0};
        return sys;
    }
    // With dark forced on a light desktop, the palette's base and text would defeat the setting,
    // so each is kept only if it suits a dark view.
    const Rgb base = FromQColor(pal.color(QPalette::Base));
    sys.window = IsDark(base) ? base : Rgb{30, 30, 30};
    const Rgb text = FromQColor(pal.color(QPalette::Text));
    sys.windowText = IsDark(text) ? Rgb{230, 230, 230} : text;
    return sys;
}

}  // namespace qv
