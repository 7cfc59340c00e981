// The overview panel: its picture, its rectangle and its mouse.
#include "overview_panel.h"

#include "alignment_doc.h"
#include "cell_colours.h"
#include "colour_cells.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "message_ids.h"
#include "string_table.h"

#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace qv {
namespace {

// The longest a slice of the picture keeps the interface thread.
constexpr qint64 kSliceMs = 4;
// How long after a change the picture starts to follow it: short enough to look at once,
// long enough that keys typed in a row do not each start the work.
constexpr int kPauseMs = 40;

}  // namespace

OverviewView::OverviewView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OverviewView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    work_.setInterval(0);
    connect(&work_, &QTimer::timeout, this, [this] { Work(); });
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] { work_.start(); });
}

void OverviewView::Follow(EditWindow* window)
{
    if (window == window_.data() && (window || links_.empty()))
        return;
    for (const QMetaObject::Connection& c : links_)
        disconnect(c);
    links_.clear();
    window_ = window;
    if (window) {
        links_.push_back(connect(window, &EditWindow::ViewChanged, this, [this] {
            // Only the old and the new rectangle need painting.
            const QRect now = VisibleRect();
            update(shown_.united(now).adjusted(-2, -2, 2, 2));
        }));
        links_.push_back(connect(window, &EditWindow::RowsChanged, this,
                                 [this](int first, int last) { MarkRows(first, last); }));
        links_.push_back(connect(window, &QObject::destroyed, this, [this] { Follow(nullptr); }));
    }
    rows_ = cols_ = 0;  // another document: a new picture
    MarkAll();
}

void OverviewView::MarkAll()
{
    const QSize size = this->size();
    if (size.isEmpty()) {
        image_ = QImage();
        dirty_.clear();
        dirtyCount_ = 0;
        return;
    }
    const bool rows = window_ && window_->Doc().HasRows();
    const int n = rows ? window_->Doc().nSeqCount() : 0;
    const int width = rows ? std::max(1, window_->Doc().nMaxLength()) : 0;
    // A new panel size or document starts afresh; a document that only grew or shrank keeps
    // its old picture until the new one is computed (a letter typed at a row's end widens it).
    const bool sameShape = image_.size() == size && rows_ > 0 && rows;
    if (image_.size() != size)
        image_ = QImage(size, QImage::Format_RGB32);
    if (!sameShape || !rows) {
        const Rgb light = window_ ? window_->View().sys.window : Rgb{255, 255, 255};
        image_.fill(QColor(light.r, light.g, light.b));
    }
    rows_ = n;
    cols_ = width;
    dirty_.assign(size_t(size.height()), rows ? 1 : 0);
    dirtyCount_ = rows ? size.height() : 0;
    nextLine_ = 0;
    if (!sameShape)
        update();
    // A new picture starts at once; one that changed under the user follows after a pause.
    if (dirtyCount_ > 0 && !sameShape)
        work_.start();
    else if (dirtyCount_ > 0)
        Schedule();
}

void OverviewView::Schedule()
{
    if (!work_.isActive())
        pause_.start();
}

void OverviewView::MarkRows(int first, int last)
{
    if (!window_)
        return;
    const AlignmentDoc& doc = window_->Doc();
    // Rows that came or went, or a new width, lay the picture out again.
    if (!doc.HasRows() || doc.nSeqCount() != rows_ || std::max(1, doc.nMaxLength()) != cols_ ||
        last < 0 || image_.isNull()) {
        MarkAll();
        return;
    }
    const int h = image_.height();
    const int y0 = std::clamp(int(std::int64_t(first) * h / rows_), 0, h - 1);
    const int y1 = std::clamp(int((std::int64_t(last + 1) * h + rows_ - 1) / rows_), y0 + 1, h);
    for (int y = y0; y < y1; ++y)
        if (!dirty_[size_t(y)]) {
            dirty_[size_t(y)] = 1;
            ++dirtyCount_;
        }
    nextLine_ = std::min(nextLine_, y0);
    if (dirtyCount_ > 0)
        Schedule();
}

void OverviewView::Work()
{
    if (!ComputeSlice(kSliceMs))
        work_.stop();
    RepaintComputed();
}

void OverviewView::RepaintComputed()
{
    // Only the lines computed since the last paint.
    if (computedTo_ >= computedFrom_)
        update(QRect(0, computedFrom_, width(), computedTo_ - computedFrom_ + 1));
    computedFrom_ = INT_MAX;
    computedTo_ = -1;
}

void OverviewView::Finish()
{
    while (ComputeSlice(1000)) {
    }
    work_.stop();
    pause_.stop();
    RepaintComputed();
}

bool OverviewView::ComputeSlice(qint64 budgetMs)
{
    if (dirtyCount_ == 0 || !window_)
        return false;
    QElapsedTimer clock;
    clock.start();
    const Swatches swatches(window_->Doc(), window_->View().sys);
    const int h = image_.height();
    int passes = 0;
    while (dirtyCount_ > 0 && passes < 2) {
        if (nextLine_ >= h) {
            nextLine_ = 0;
            ++passes;
            continue;
        }
        const int y = nextLine_++;
        if (!dirty_[size_t(y)])
            continue;
        ComputeLine(y, swatches);
        computedFrom_ = std::min(computedFrom_, y);
        computedTo_ = std::max(computedTo_, y);
        dirty_[size_t(y)] = 0;
        --dirtyCount_;
        if (clock.elapsed() >= budgetMs)
            break;
    }
    return dirtyCount_ > 0;
}

void OverviewView::ComputeLine(int y, const Swatches& swatches)
{
    const int w = image_.width(), h = image_.height();
    const int row = std::min(rows_ - 1, int(std::int64_t(y) * rows_ / h));
    auto* px = reinterpret_cast<QRgb*>(image_.scanLine(y));
    Rgb cell;
    if (cols_ <= w) {
        // Each column once, spread over the pixels it covers.
        line_.resize(size_t(cols_));
        swatches.Row(row, 0, cols_, line_.data());
        for (int x = 0; x < w; ++x) {
            const Rgb c = line_[size_t(std::min(cols_ - 1, int(std::int64_t(x) * cols_ / w)))];
            px[x] = qRgb(c.r, c.g, c.b);
        }
        return;
    }
    // More columns than pixels: the column at each pixel's place.
    for (int x = 0; x < w; ++x) {
        const int col = int(std::int64_t(x) * cols_ / w);
        swatches.Row(row, col, col + 1, &cell);
        px[x] = qRgb(cell.r, cell.g, cell.b);
    }
}

QRect OverviewView::VisibleRect() const
{
    if (!window_ || rows_ <= 0 || image_.isNull())
        return {};
    const PaintView& v = window_->View();
    const int w = image_.width(), h = image_.height();
    const int x0 = int(std::int64_t(v.nFirstPos) * w / cols_);
    const int x1 = int(std::int64_t(v.nLastPos + 1) * w / cols_);
    const int y0 = int(std::int64_t(v.nFirstSeq) * h / rows_);
    const int y1 = int(std::int64_t(v.nLastSeq + 1) * h / rows_);
    // Never smaller than a few pixels, so a small window's place is still seen.
    return QRect(QPoint(x0, y0), QPoint(std::max(x1, x0 + 3) - 1, std::max(y1, y0 + 3) - 1))
        .intersected(rect());
}

QPoint OverviewView::CellAt(QPoint at) const
{
    if (rows_ <= 0 || image_.isNull())
        return {};
    const int x = std::clamp(at.x(), 0, image_.width() - 1);
    const int y = std::clamp(at.y(), 0, image_.height() - 1);
    return QPoint(int(std::int64_t(x) * cols_ / image_.width()),
                  int(std::int64_t(y) * rows_ / image_.height()));
}

void OverviewView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (image_.isNull()) {
        p.fillRect(rect(), palette().window());
        return;
    }
    p.drawImage(0, 0, image_);
    const QRect r = VisibleRect();
    shown_ = r;
    if (r.isEmpty())
        return;
    // A dark line inside a light one stands out on every scheme colour.
    p.setPen(QPen(Qt::white, 1));
    p.drawRect(r.adjusted(-1, -1, 1, 1));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r);
}

void OverviewView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    MarkAll();
}

void OverviewView::ScrollTo(QPoint at)
{
    if (!window_ || rows_ <= 0)
        return;
    const QPoint cell = CellAt(at);
    window_->ScrollViewTo(cell.x(), cell.y());
}

void OverviewView::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        ScrollTo(e->position().toPoint());
}

void OverviewView::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() & Qt::LeftButton)
        ScrollTo(e->position().toPoint());
}

OverviewPanel::OverviewPanel(QMainWindow& frame, QMdiArea& area)
    : QDockWidget(QString::fromUtf8(LoadText(MsgOverviewTitle).c_str()), &frame), area_(area)
{
    setObjectName(QStringLiteral("Overview"));
    view_ = new OverviewView(this);
    setWidget(view_);
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    connect(&area, &QMdiArea::subWindowActivated, this, [this] { FollowActive(); });
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool) { FollowActive(); });
    area.installEventFilter(this);
}

bool OverviewPanel::eventFilter(QObject* watched, QEvent* e)
{
    // The area shrinks when the panel appears or is made wider; its new size is set by the
    // time the resize event arrives.
    if (watched == &area_ && e->type() == QEvent::Resize && !isHidden())
        KeepWindowsInside();
    return QDockWidget::eventFilter(watched, e);
}

void OverviewPanel::KeepWindowsInside()
{
    // The room without scroll bars: the scroll bars go once every window fits in it.
    const QSize room = area_.contentsRect().size();
    if (room.isEmpty())
        return;
    for (QMdiSubWindow* sub : area_.subWindowList()) {
        if (sub->isHidden() || sub->isMaximized() || sub->isMinimized())
            continue;
        QRect g = sub->geometry();
        const QRect before = g;
        g.setWidth(std::max(std::min(g.width(), room.width()), sub->minimumWidth()));
        g.setHeight(std::max(std::min(g.height(), room.height()), sub->minimumHeight()));
        if (g.right() >= room.width())
            g.moveLeft(std::max(0, room.width() - g.width()));
        if (g.bottom() >= room.height())
            g.moveTop(std::max(0, room.height() - g.height()));
        if (g != before)
            sub->setGeometry(g);
    }
}

void OverviewPanel::FollowActive()
{
    // A hidden panel follows nothing and costs nothing.
    view_->Follow(isVisible() ? EditWindowOf(area_.currentSubWindow()) : nullptr);
}

void OverviewPanel::Toggle()
{
    setVisible(!isVisible());
    FollowActive();
}

}  // namespace qv
