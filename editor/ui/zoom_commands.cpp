// The zoom commands of the editor window and its zoom state.
#include "zoom_commands.h"

#include "edit_window.h"
#include "message_ids.h"
#include "qt_canvas.h"
#include "string_table.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace qv {

int ZoomStep(EditWindow& window, int step)
{
    const int level = step == 0 ? 0 : window.Zoom() + step;
    const int clamped = std::clamp(level, 0, int(window.ZoomSteps().size()) - 1);
    if (clamped == window.Zoom())
        return 0;
    window.SetZoom(clamped);
    return 1;
}

void EditWindow::ApplyZoomLevel(int cellWidth, int cellHeight)
{
    zoomLevels_ = ZoomLevels(screenFont_, cellWidth, cellHeight);
    zoom_ = std::clamp(zoom_, 0, int(zoomLevels_.size()) - 1);
    const ZoomLevel& z = zoomLevels_[size_t(zoom_)];
    view_.nCharWidth = z.cellWidth;
    view_.nLineHeight = z.cellHeight;
    view_.colourCells = z.fontHeight == 0;
    view_.font = screenFont_;
    if (zoom_ > 0 && z.fontHeight > 0)
        view_.font.height = z.fontHeight;
}

QString EditWindow::ZoomText() const
{
    if (zoom_ == 0 || zoomLevels_.empty())
        return {};
    return QString::fromUtf8(
        LoadText(MsgZoomLevel, zoomLevels_[size_t(zoom_)].label.c_str()).c_str());
}

void EditWindow::SetZoom(int level, const QPoint* anchor)
{
    level = std::clamp(level, 0, int(zoomLevels_.size()) - 1);
    if (level == zoom_)
        return;
    // The cell that stays put: the one under the anchor, else the caret's when it is in
    // view, else the one in the middle of the view.
    const int oldCw = view_.nCharWidth, oldLh = view_.nLineHeight;
    QPoint at;
    int pos, row;
    if (anchor) {
        at = *anchor;
        pos = std::max(0, (at.x() - view_.LetterX()) / oldCw + view_.nFirstPos);
        row = std::max(0, at.y() / oldLh - 1 + view_.nFirstSeq);
    } else if (doc_->HasRows() && CursorVisible()) {
        pos = doc_->nCurPos();
        row = doc_->nCurSeq();
        at = CellOrigin(pos, row);
    } else {
        pos = (view_.nFirstPos + view_.nLastPos) / 2;
        row = (view_.nFirstSeq + view_.nLastSeq) / 2;
        at = CellOrigin(pos, row);
    }
    zoom_ = level;
    const CellMetrics m = MeasureFont(screenFont_);
    ApplyZoomLevel(m.charWidth, m.lineHeight);
    // The name column follows the cell width as a new font would have it.
    nameFitWanted_ = true;
    fittedFor_ = -1;
    UpdateScrollRanges();
    const int firstPos = pos - std::max(0, at.x() - view_.LetterX()) / view_.nCharWidth;
    const int firstSeq = row - std::max(0, at.y() / view_.nLineHeight - 1);
    horizontalScrollBar()->setValue(std::max(0, firstPos));
    verticalScrollBar()->setValue(std::max(0, firstSeq));
    LayoutView();
    if (!anchor)
        ScrollCursorIntoView();
    CreateEditCaret();
    // The letters did not change: the consensus and the overview keep what they know.
    widestName_ = -1;
    viewport()->update();
    RefreshStatusLine();
}

void EditWindow::ScrollViewTo(int pos, int row)
{
    ScrollToCentre(pos, row);
    viewport()->update();
}

bool EditWindow::ZoomByWheel(QWheelEvent* e)
{
    if (!(e->modifiers() & Qt::ControlModifier))
        return false;
    // Ctrl with the wheel zooms about the cell under the pointer; one notch is one step.
    const int delta = e->angleDelta().y();
    if (delta != 0) {
        const QPoint at = e->position().toPoint();
        SetZoom(zoom_ + (delta > 0 ? -1 : 1), &at);
    }
    e->accept();
    return true;
}

}  // namespace qv
