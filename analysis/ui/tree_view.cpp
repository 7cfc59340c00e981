// Drawing and picking of the dendrogram.
#include "tree_view.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr int kMargin = 10;
constexpr int kScaleBarSpace = 30;
constexpr int kPickRadius = 5;

// A round length near a fifth of the drawn depth for the scale bar: 1, 2 or 5 times a power
// of ten.
double ScaleBarLength(double depth)
{
    if (depth <= 0)
        return 0;
    const double rough = depth / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double step : {1.0, 2.0, 5.0})
        if (step * power >= rough)
            return step * power;
    return 10 * power;
}

}  // namespace

TreeView::TreeView(QWidget* parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    spacing_ = QFontMetrics(font()).height() + 2;
}

void TreeView::SetTree(const tree::PhyloTree* tree, std::vector<QString> leafTexts)
{
    tree_ = tree;
    texts_ = std::move(leafTexts);
    nameWidth_ = 0;
    const QFontMetrics fm(font());
    for (const QString& t : texts_)
        nameWidth_ = std::max(nameWidth_, fm.horizontalAdvance(t));
    Layout();
    updateGeometry();
    update();
}

QSize TreeView::sizeHint() const
{
    const int leaves = tree_ ? tree_->LeafCount() : 0;
    return {400 + nameWidth_, 2 * kMargin + leaves * spacing_ + kScaleBarSpace};
}

void TreeView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void TreeView::Layout()
{
    depth_.clear();
    y_.clear();
    maxDepth_ = 0;
    if (!tree_ || tree_->Root() < 0)
        return;
    depth_ = tree_->Depths();
    y_.assign(static_cast<std::size_t>(tree_->Size()), 0.0);
    const std::vector<int> leaves = tree_->Leaves();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        y_[static_cast<std::size_t>(leaves[i])] =
            kMargin + (static_cast<double>(i) + 0.5) * spacing_;
        maxDepth_ = std::max(maxDepth_, depth_[static_cast<std::size_t>(leaves[i])]);
    }
    // An inner joint sits midway between its first and last child; children come first in
    // the order of the walk from the leaves up.
    std::vector<int> order{tree_->Root()};
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const int c : tree_->Node(order[i]).children)
            order.push_back(c);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const tree::TreeNode& n = tree_->Node(*it);
        if (!n.IsLeaf())
            y_[static_cast<std::size_t>(*it)] = (y_[static_cast<std::size_t>(n.children.front())] +
                                                 y_[static_cast<std::size_t>(n.children.back())]) /
                                                2;
    }
}

double TreeView::XOf(double depth) const
{
    const double room = std::max(40, width() - 2 * kMargin - nameWidth_ - 6);
    return kMargin + (maxDepth_ > 0 ? depth / maxDepth_ * room : 0.0);
}

QPoint TreeView::NodePoint(int node) const
{
    if (node < 0 || static_cast<std::size_t>(node) >= y_.size())
        return {};
    return QPoint(static_cast<int>(std::lround(XOf(depth_[static_cast<std::size_t>(node)]))),
                  static_cast<int>(std::lround(y_[static_cast<std::size_t>(node)])));
}

int TreeView::NodeAt(QPoint p) const
{
    if (!tree_ || y_.empty())
        return -1;
    int best = -1;
    double bestDistance = kPickRadius + 1;
    for (int id = 0; id < tree_->Size(); ++id) {
        const auto at = static_cast<std::size_t>(id);
        const double x = XOf(depth_[at]);
        const int parent = tree_->Node(id).parent;
        const double x0 = parent >= 0 ? XOf(depth_[static_cast<std::size_t>(parent)]) : x;
        // Distance to the horizontal branch from the parent's joint to this node's joint.
        const double dx = p.x() < x0 ? x0 - p.x() : p.x() > x ? p.x() - x : 0.0;
        const double d = std::hypot(dx, p.y() - y_[at]);
        if (d < bestDistance) {
            bestDistance = d;
            best = id;
        }
    }
    return best;
}

void TreeView::mousePressEvent(QMouseEvent* e)
{
    const int node = NodeAt(e->position().toPoint());
    if (node >= 0 && clicked_)
        clicked_(node);
}

void TreeView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Text));
    Render(p);
}

void TreeView::Render(QPainter& p) const
{
    if (!tree_ || y_.empty())
        return;
    p.setFont(font());
    const QFontMetrics fm(font());
    for (int id = 0; id < tree_->Size(); ++id) {
        const tree::TreeNode& n = tree_->Node(id);
        const QPoint at = NodePoint(id);
        if (n.parent >= 0)
            p.drawLine(NodePoint(n.parent).x(), at.y(), at.x(), at.y());
        if (!n.IsLeaf()) {
            p.drawLine(at.x(), NodePoint(n.children.front()).y(), at.x(),
                       NodePoint(n.children.back()).y());
        } else if (static_cast<std::size_t>(id) < texts_.size()) {
            p.drawText(at.x() + 4, at.y() + fm.ascent() / 2 - 1,
                       texts_[static_cast<std::size_t>(id)]);
        }
    }
    // The scale bar under the leaves.
    const double bar = ScaleBarLength(maxDepth_);
    if (bar > 0) {
        const int y = kMargin + tree_->LeafCount() * spacing_ + kScaleBarSpace / 2;
        const int x0 = kMargin, x1 = static_cast<int>(std::lround(XOf(bar)));
        p.drawLine(x0, y, x1, y);
        p.drawLine(x0, y - 3, x0, y + 3);
        p.drawLine(x1, y - 3, x1, y + 3);
        p.drawText(x1 + 6, y + fm.ascent() / 2 - 1, QString::number(bar, 'g', 3));
    }
}

}  // namespace qv
