// Ctrl+F4 for the active document window and a cascade that keeps the windows usable.
#include "window_arrangement.h"

#include "menu_tables.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace qv {

namespace {
const QKeySequence kCloseKey(QStringLiteral("Ctrl+F4"));
}  // namespace

void InstallCloseWindowKey(QMainWindow& frame, QMdiArea& area)
{
    for (const AcceleratorEntry& a : AcceleratorTable())
        if (QKeySequence(QString::fromLatin1(a.key)) == kCloseKey)
            return;
    auto* close = new QAction(&frame);
    close->setObjectName(QStringLiteral("CloseWindowKey"));
    close->setShortcut(kCloseKey);
    close->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(close, &QAction::triggered, &area, [&area] {
        if (QMdiSubWindow* sub = area.activeSubWindow())
            sub->close();
    });
    frame.addAction(close);
}

void DropSystemMenuCloseKeys(QMdiSubWindow& sub)
{
    // Qt gives the Close item the platform's close keys (Ctrl+W, and Ctrl+F4 only on some
    // desktops); Ctrl+W is the Preferences accelerator and Ctrl+F4 belongs to the frame.
    QMenu* system = sub.systemMenu();
    if (!system)
        return;
    for (QAction* a : system->actions()) {
        QList<QKeySequence> keys = a->shortcuts();
        const qsizetype before = keys.size();
        keys.removeAll(QKeySequence(QStringLiteral("Ctrl+W")));
        keys.removeAll(kCloseKey);
        if (keys.size() != before)
            a->setShortcuts(keys);
    }
}

void CascadeWindows(QMdiArea& area)
{
    QList<QMdiSubWindow*> windows;
    QMdiSubWindow* active = area.activeSubWindow();
    for (QMdiSubWindow* sub : area.subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized() && sub != active)
            windows.push_back(sub);
    if (active && active->isVisible() && !active->isMinimized())
        windows.push_back(active);
    if (windows.isEmpty())
        return;
    const QSize room = area.viewport()->size();
    const int step = std::max(8, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                       nullptr, windows.front()) +
                                     2);
    const QSize size(std::max(room.width() * 4 / 5, 1), std::max(room.height() * 4 / 5, 1));
    // How many offsets fit before a window would reach past the area's right or bottom edge.
    const int fit = std::max(
        1,
        std::min((room.width() - size.width()) / step, (room.height() - size.height()) / step) + 1);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        if (sub->isMaximized())
            sub->showNormal();
        const int k = i % fit;
        sub->setGeometry(QRect(QPoint(k * step, k * step), size));
        sub->raise();
    }
    if (active)
        area.setActiveSubWindow(active);
}

}  // namespace qv

namespace qv {

QSize FirstFrameSize(const QWidget& frame, QSize wanted)
{
    const QScreen* screen = frame.screen();
    if (!screen)
        return wanted;
    const QRect avail = screen->availableGeometry();
    // The decorations are not known before the window manager has the window; a title bar
    // and a border of the style's sizes stand in for them.
    const int title = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
    const int border =
        2 * frame.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &frame);
    const int w = std::max(200, avail.width() - border - 2);
    const int h = std::max(150, avail.height() - title - border - 8);
    return QSize(std::min(wanted.width(), w), std::min(wanted.height(), h));
}

}  // namespace qv
