// Creating editor windows in the MDI area.
#include "edit_window_factory.h"

#include "alignment_doc.h"
#include "edit_window.h"
#include "frame_services.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace qv {

// Turns a document into an editor window inside an MDI sub-window, then sizes, shows and focuses
// it. The overload taking lists builds the document and comes through here, and sizing looks at
// the sub-windows already in the area. Without an area or a document the result is null, and a
// document passed in is destroyed.
QMdiSubWindow* CreateEditWindow(std::unique_ptr<AlignmentDoc> doc, QMdiArea* area)
{
    if (!area && Frame())
        area = Frame()->MdiArea();
    if (!area || !doc)
        return nullptr;
    // Read before the move below, which leaves doc null.
    const QString title = QString::fromStdString(doc->sFileName());
    auto* window = new EditWindow(std::move(doc));
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(title + QStringLiteral("[*]"));  // "[*]": shown while unsaved
    ShowAtUsefulSize(sub);
    window->setFocus();
    return sub;
}

QMdiSubWindow* CreateEditWindow(const std::vector<std::string>& letters,
                                const std::vector<std::string>& names, const std::string& fileName,
                                QMdiArea* area)
{
    return CreateEditWindow(std::make_unique<AlignmentDoc>(letters, names, fileName), area);
}

void ShowAtUsefulSize(QMdiSubWindow* sub)
{
    QMdiArea* area = sub->mdiArea();
    // Without an area the size is -1 by -1, so the small-room test below catches it.
    const QSize room = area ? area->viewport()->size() : QSize();
    QMdiSubWindow* previous = nullptr;
    bool maximized = false;
    if (area) {
        for (QMdiSubWindow* other : area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
            // A sub-window already added to the area is in this list too, and must not be cascaded
            // from itself.
            if (other == sub || !other->isVisible())
                continue;
            previous = other;  // the most recently active one ends up here
            maximized = maximized || other->isMaximized();
        }
    }
    // A window too small to be worth sizing (an area not laid out yet) keeps Qt's default.
    if (maximized || room.width() < 200 || room.height() < 150) {
        sub->show();
        return;
    }
    if (!previous) {
        sub->setGeometry(QRect(QPoint(0, 0), room));
    } else {
        const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) + 2;
        const QSize size(room.width() * 4 / 5, room.height() * 4 / 5);
        QPoint at = previous->pos() + QPoint(step, step);
        // In a room of 1000 by 600 the size is 800 by 480; at y 130 the bottom would reach 610, so
        // the window restarts at the corner.
        if (at.x() + size.width() > room.width() || at.y() + size.height() > room.height())
            at = QPoint(0, 0);
        sub->setGeometry(QRect(at, size));
    }
    sub->show();
}

EditWindow* EditWindowOf(QMdiSubWindow* sub)
{
    // The cast also gives null when the sub-window holds no widget or another kind.
    return sub ? qobject_cast<EditWindow*>(sub->widget()) : nullptr;
}

}  // namespace qv
