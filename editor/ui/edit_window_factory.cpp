// Creating editor windows in the MDI area.
#include "edit_window_factory.h"

#include "alignment_doc.h"
#include "edit_window.h"
#include "frame_services.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace qv {

QMdiSubWindow* CreateEditWindow(std::unique_ptr<AlignmentDoc> doc, QMdiArea* area) {
    if (!area && Frame()) area = Frame()->MdiArea();
    if (!area || !doc) return nullptr;
    const QString title = QString::fromStdString(doc->sFileName);
    auto* window = new EditWindow(std::move(doc));
    QMdiSubWindow* sub = area->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(title);
    sub->show();
    window->setFocus();
    return sub;
}

QMdiSubWindow* CreateEditWindow(const std::vector<std::string>& letters,
                                const std::vector<std::string>& names,
                                const std::string& fileName, QMdiArea* area) {
    return CreateEditWindow(std::make_unique<AlignmentDoc>(letters, names, fileName), area);
}

EditWindow* EditWindowOf(QMdiSubWindow* sub) {
    return sub ? qobject_cast<EditWindow*>(sub->widget()) : nullptr;
}

} // namespace qv
