// Font dialogs for the editor window's screen and print fonts.
#include "font_choice.h"

#include "edit_settings.h"
#include "edit_window.h"
#include "frame_services.h"
#include "qt_canvas.h"
#include "settings.h"

#include <QFontDialog>
#include <QFontInfo>

namespace qv {
namespace {

int Choose(EditWindow& window, const FontDesc& current, const char* key, bool screen) {
    QFontDialog dialog(MakeQFont(current), &window);
    dialog.setOption(QFontDialog::MonospacedFonts, true);
    dialog.setWindowTitle(screen ? QStringLiteral("Font") : QStringLiteral("Print Font"));
    if (dialog.exec() != QDialog::Accepted) return 0;
    const FontDesc chosen = FontDescOf(dialog.selectedFont());
    if (Frame()) {
        const std::string path = Frame()->SettingsPath().toStdString();
        if (!path.empty())
            WriteSetting(FontText(chosen).c_str(), "EditWindow", key, path.c_str());
    }
    if (screen)
        window.SetScreenFont(chosen);
    else
        window.SetPrintFont(chosen);
    return 1;
}

} // namespace

FontDesc FontDescOf(const QFont& font) {
    FontDesc d;
    d.face = font.family().toStdString().substr(0, 31);
    if (d.face.empty()) d.face = "Courier";
    d.height = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    d.bold = font.weight() >= QFont::Bold;
    d.italic = font.italic();
    return d;
}

int ChooseScreenFont(EditWindow& window) {
    return Choose(window, window.ScreenFont(), "Font", true);
}

int ChoosePrintFont(EditWindow& window) {
    return Choose(window, window.PrintFont(), "PrintFont", false);
}

} // namespace qv
