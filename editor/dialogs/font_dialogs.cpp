// Choosing the screen and print fonts through the platform's font dialog.
#include "font_dialogs.h"

#include "edit_settings.h"
#include "edit_window.h"
#include "frame_services.h"
#include "qt_canvas.h"
#include "settings.h"

#include <QFontDatabase>
#include <QFontDialog>

#include <cmath>

namespace qv {

FontDesc FontDescFromQFont(const QFont& font, double dpi) {
    FontDesc d;
    const QString family = font.family();
    if (!family.isEmpty()) d.face = family.toLatin1().left(31).toStdString();
    if (font.pixelSize() > 0)
        d.height = font.pixelSize();
    else if (font.pointSizeF() > 0)
        d.height = int(std::lround(font.pointSizeF() * dpi / 72.0));
    d.bold = font.weight() == QFont::Bold;
    d.italic = font.italic();
    return d;
}

QFont DialogFontOf(const FontDesc& desc, double dpi) {
    QFont f = MakeQFont(desc);
    const int px = desc.height > 0 ? desc.height : kDefaultFontHeight;
    f.setPointSizeF(px * 72.0 / dpi);
    // Name the family's matching style, so the dialog shows it instead of its first style.
    const QString family = QString::fromStdString(desc.face);
    for (const QString& style : QFontDatabase::styles(family)) {
        // Oblique styles count as italic (the database's italic() tells only true italics).
        const QFont styled = QFontDatabase::font(family, style, 12);
        if (styled.italic() == desc.italic && (styled.weight() >= QFont::Bold) == desc.bold) {
            f.setStyleName(style);
            break;
        }
    }
    return f;
}

namespace {

// Runs a fixed-pitch font dialog from `current`; true with `chosen` set on OK.
bool RunFontDialog(EditWindow& window, const FontDesc& current, const QString& title,
                   FontDesc& chosen) {
    const double dpi = window.logicalDpiY();
    QFontDialog dlg(DialogFontOf(current, dpi), &window);
    dlg.setObjectName(QStringLiteral("FontDialog"));
    dlg.setWindowTitle(title);
    dlg.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    if (dlg.exec() != QDialog::Accepted) return false;
    chosen = FontDescFromQFont(dlg.selectedFont(), dpi);
    return true;
}

void WriteFont(const char* key, const FontDesc& font) {
    if (!Frame()) return;
    const std::string path = Frame()->SettingsPath().toLocal8Bit().toStdString();
    WriteSetting(FontText(font).c_str(), "EditWindow", key, path.c_str());
}

} // namespace

int ChooseScreenFont(EditWindow& window) {
    FontDesc font;
    if (!RunFontDialog(window, window.ScreenFont(), QObject::tr("Font"), font)) return 0;
    window.SetScreenFont(font);
    WriteFont("Font", font);
    return 1;
}

int ChoosePrintFont(EditWindow& window) {
    FontDesc font;
    if (!RunFontDialog(window, window.PrintFont(), QObject::tr("Print Font"), font)) return 0;
    window.SetPrintFont(font);
    WriteFont("PrintFont", font);
    return 1;
}

} // namespace qv
