// The View menu's annotation rows of an editor window, and the tooltip over their cells.
#include "annotation_view.h"

#include "annotation_painter.h"
#include "annotation_settings.h"
#include "command_ids.h"
#include "edit_window.h"
#include "frame_services.h"

#include <QHelpEvent>
#include <QToolTip>

namespace qv {

namespace {
// Connects the annotation switches with the View menu and the editor window. A command's place in
// this table is its switch number k, which the toggle handler uses to flip the window's choice and
// to store the setting. SetAnnotationChoice then refreshes the layout, and viewportEvent looks up
// tooltips by the same choice.
constexpr int kCommands[kAnnotationSwitchCount] = {
    cmd::ShowConservation, cmd::ShowQuality,         cmd::ShowConsensusRow,
    cmd::ShowOccupancy,    cmd::ShowFileAnnotations, cmd::ShowSequenceAnnotations};
}  // namespace

int AnnotationSwitchOfCommand(int command)
{
    for (int k = 0; k < kAnnotationSwitchCount; ++k)
        if (kCommands[k] == command)
            return k;
    return -1;
}

EditorCommandHook AnnotationToggle(int k)
{
    return [k](EditWindow& w) {
        // Works on a copy, so the window changes only through SetAnnotationChoice, which also
        // renews ranges and layout.
        AnnotationChoice c = w.View().annotations;
        const bool on = !SwitchOf(c, k);
        SetSwitch(c, k, on);
        w.SetAnnotationChoice(c);
        if (Frame())
            WriteAnnotationSwitch(Frame()->SettingsPath().toStdString(), k, on);
        return 1;
    };
}

void EditWindow::SetAnnotationChoice(const AnnotationChoice& choice)
{
    view_.annotations = choice;
    UpdateScrollRanges();
    LayoutView();
    viewport()->update();
}

int EditWindow::AnnotationAreaTop() const
{
    // The annotation area lies against the bottom edge, so its top moves up as its height grows.
    return view_.clientHeight - AnnotationAreaHeight(*doc_, view_);
}

bool EditWindow::viewportEvent(QEvent* e)
{
    if (e->type() == QEvent::ToolTip && view_.annotations.Any() && doc_->HasRows()) {
        const auto* help = static_cast<QHelpEvent*>(e);
        const int top = AnnotationAreaTop();
        const int x = help->pos().x() - view_.LetterX();
        if (help->pos().y() >= top && x >= 0) {
            const int line = (help->pos().y() - top) / view_.nLineHeight;
            // With nFirstPos 100, cells 8 wide and x 20, this is column 100 + 2 = 102.
            const int column = view_.nFirstPos + x / view_.nCharWidth;
            const std::string text =
                AnnotationCellText(*doc_, UnderAlignment(view_.annotations), line, column);
            if (!text.empty()) {
                QToolTip::showText(help->globalPos(), QString::fromStdString(text), viewport());
                return true;
            }
        }
        // Reached when the mouse is outside the cells or over one without text, so an earlier
        // tooltip does not linger.
        QToolTip::hideText();
    }
    return QAbstractScrollArea::viewportEvent(e);
}

}  // namespace qv
