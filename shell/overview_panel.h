// The overview panel of the frame: the whole alignment of the active editor window as
// coloured pixels, the window's visible area as a rectangle, clicks and drags that scroll it.
#pragma once

#include "colour_cells.h"
#include "edit_window.h"

#include <QDockWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <vector>

class QMainWindow;
class QMdiArea;

namespace qv {

// The picture: one pixel per panel pixel, each the colour of the cell it stands for (the
// row and column at that place in the alignment scaled to the panel). It is computed on the
// interface thread in slices of a few milliseconds, band by band, so the editor never waits
// for it; only pixel lines whose rows changed are computed again.
class OverviewView : public QWidget {
    Q_OBJECT
public:
    explicit OverviewView(QWidget* parent = nullptr);

    // The window shown (null: none); follows its edits, scrolling and zoom until it goes.
    void Follow(EditWindow* window);
    EditWindow* Followed() const { return window_.data(); }
    // Whether every pixel line is up to date.
    bool Complete() const { return dirtyCount_ == 0 && !image_.isNull(); }
    // Computes what is left at once (tests, benchmarks).
    void Finish();
    // The visible area's rectangle in the panel's coordinates.
    QRect VisibleRect() const;
    // The cell (column, row) a point of the panel stands for.
    QPoint CellAt(QPoint at) const;

    QSize sizeHint() const override { return {220, 400}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void MarkRows(int first, int last);
    // Every line to compute again; the old picture stays shown meanwhile unless the panel's
    // size or the document's shape changed.
    void MarkAll();
    // Starts the slices after a short pause, so keys typed in a burst never wait for them.
    void Schedule();
    void Work();
    // Computes pixel lines until the budget in milliseconds is used; false when all done.
    bool ComputeSlice(qint64 budgetMs);
    void ComputeLine(int y, const Swatches& swatches);
    void ScrollTo(QPoint at);
    void RepaintComputed();

    QPointer<EditWindow> window_;
    std::vector<QMetaObject::Connection> links_;
    QImage image_;
    std::vector<std::uint8_t> dirty_;  // one per pixel line
    int dirtyCount_ = 0;
    int nextLine_ = 0;
    int rows_ = 0, cols_ = 0;  // the document's size the picture was laid out for
    QTimer work_;
    std::vector<Rgb> line_;  // one pixel line's cells
    QTimer pause_;
    QRect shown_;                                   // the rectangle as last painted
    int computedFrom_ = INT_MAX, computedTo_ = -1;  // lines computed since the last repaint
};

// The dock panel: hidden until asked for, on the frame's right side; it follows the frame's
// active editor window. While it is shown, the windows of the area are kept inside it.
class OverviewPanel : public QDockWidget {
    Q_OBJECT
public:
    OverviewPanel(QMainWindow& frame, QMdiArea& area);
    OverviewView* View() const { return view_; }
    void Toggle();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FollowActive();
    // Moves every window that is neither maximised nor minimised back inside the area, and
    // narrows or shortens one larger than the area, so the room the panel takes never leaves
    // a window cut off behind scroll bars.
    void KeepWindowsInside();

    QMdiArea& area_;
    OverviewView* view_;
};

}  // namespace qv
