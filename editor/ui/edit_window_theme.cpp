// The editor window following palette and desktop theme changes with its light or dark look.
#include "edit_window.h"

#include "view_theme.h"

#include <QEvent>

namespace qv {

void EditWindow::FollowPalette()
{
    const FrameServices* frame = Frame();
    const std::string settings = frame ? frame->SettingsPath().toStdString() : std::string();
    const SystemColours sys = ViewColours(palette(), settings);
    const auto same = [](const SystemColours& a, const SystemColours& b) {
        return a.window == b.window && a.windowText == b.windowText && a.highlight == b.highlight &&
               a.highlightText == b.highlightText;
    };
    if (same(sys, view_.sys))
        return;
    view_.sys = sys;
    // Canvas, names, ruler and caret all take their colours from view_.sys.
    viewport()->update();
}

void EditWindow::changeEvent(QEvent* e)
{
    QAbstractScrollArea::changeEvent(e);
    const QEvent::Type t = e->type();
    if (t == QEvent::PaletteChange || t == QEvent::ApplicationPaletteChange ||
        t == QEvent::ThemeChange)
        FollowPalette();
}

}  // namespace qv
