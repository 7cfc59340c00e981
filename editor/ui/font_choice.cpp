// Font dialogs for the editor window's screen and print fonts.
#include "font_choice.h"

#include "edit_settings.h"
#include "edit_window.h"
#include "frame_services.h"
#include "qt_canvas.h"
#include "settings.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

#include <cmath>

namespace qv {

FontDesc FontDescFromQFont(const QFont& font, double dpi)
{
    FontDesc d;
    const QString family = font.family();
    if (!family.isEmpty())
        d.face = family.toLatin1().left(31).toStdString();
    if (font.pixelSize() > 0)
        d.height = font.pixelSize();
    else if (font.pointSizeF() > 0)
        d.height = int(std::lround(font.pointSizeF() * dpi / 72.0));
    d.bold = font.weight() == QFont::Bold;
    d.italic = font.italic();
    return d;
}

QFont DialogFontOf(const FontDesc& desc, double dpi)
{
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

bool RunFixedPitchFontDialog(QWidget* owner, const FontDesc& current, const QString& title,
                             FontDesc& chosen)
{
    const double dpi = owner ? owner->logicalDpiY() : 96.0;
    QFontDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("FontDialog"));
    dlg.setWindowTitle(title);
    // The options first: the family list is filled when the current font is set, and only
    // then does the fixed-pitch filter apply to it.
    dlg.setOptions(QFontDialog::MonospacedFonts | QFontDialog::DontUseNativeDialog);
    // A face the system does not have (the default "Courier") is shown as the family that
    // really draws the text.
    FontDesc shown = current;
    if (!QFontDatabase::families().contains(QString::fromStdString(current.face),
                                            Qt::CaseInsensitive))
        shown.face = QFontInfo(MakeQFont(current)).family().toStdString();
    dlg.setCurrentFont(DialogFontOf(shown, dpi));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    chosen = FontDescFromQFont(dlg.selectedFont(), dpi);
    return true;
}

namespace {

int Choose(EditWindow& window, const FontDesc& current, const char* key, bool screen)
{
    FontDesc chosen;
    if (!RunFixedPitchFontDialog(&window, current,
                                 screen ? QStringLiteral("Font") : QStringLiteral("Print Font"),
                                 chosen))
        return 0;
    if (screen)
        window.SetScreenFont(chosen);
    else
        window.SetPrintFont(chosen);
    if (Frame()) {
        const std::string path = Frame()->SettingsPath().toLocal8Bit().toStdString();
        if (!path.empty())
            WriteSetting(FontText(chosen).c_str(), "EditWindow", key, path.c_str());
    }
    return 1;
}

}  // namespace

int ChooseScreenFont(EditWindow& window)
{
    return Choose(window, window.ScreenFont(), "Font", true);
}

int ChoosePrintFont(EditWindow& window)
{
    return Choose(window, window.PrintFont(), "PrintFont", false);
}

}  // namespace qv
