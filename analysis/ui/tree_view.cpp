// Drawing and picking of the dendrogram.
#include "tree_view.h"

#include <QContextMenuEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "tree_cut.h"

namespace qv {

namespace {

// Lays a tree out in rows, paints it, and lets the user pick clades and drag a cut line. Layout
// works out a depth and a height for the nodes, and painting and picking both read those arrays; x
// is computed from the depth and the current width when needed. Layout must run again when the
// tree or the collapsed clades change, and it ends with FindClusters, since tipCluster_ runs
// parallel to tips_. Moving the cut calls FindClusters alone, as the nodes stay where they are.
constexpr int kMargin = 10;
constexpr int kScaleBarSpace = 30;
constexpr int kPickRadius = 5;

// A round length near a fifth of the drawn depth for the scale bar: 1, 2 or 5 times a power
// of ten.
double ScaleBarLength(double depth)
{
    // The logarithm needs a positive value; 0 tells Render to leave the bar out.
    if (depth <= 0)
        return 0;
    // A depth of 0.7 gives 0.14 and a power of 0.1, so the bar is 0.2; a depth of 4 gives 0.8,
    // more than 5 times 0.1, and falls through to 1.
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
    setMouseTracking(true);  // the pointer changes over the cut line
}

void TreeView::SetTree(const tree::PhyloTree* tree, std::vector<QString> leafTexts)
{
    // The same tree with as many nodes as before keeps its collapsed clades; otherwise the flags
    // start afresh, one for each node id.
    if (tree != tree_ || !tree || collapsed_.size() != static_cast<std::size_t>(tree->Size()))
        collapsed_.assign(tree ? static_cast<std::size_t>(tree->Size()) : 0, 0);
    // Only the pointer is kept: the tree must outlive its use here, and a change to it needs a new
    // call.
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

void TreeView::SetCollapsed(int node, bool collapsed)
{
    if (!tree_ || node < 0 || node >= tree_->Size() || tree_->Node(node).IsLeaf())
        return;
    collapsed_[static_cast<std::size_t>(node)] = collapsed ? 1 : 0;
    Layout();
    updateGeometry();
    update();
}

bool TreeView::IsCollapsed(int node) const
{
    return node >= 0 && static_cast<std::size_t>(node) < collapsed_.size() &&
           collapsed_[static_cast<std::size_t>(node)] != 0;
}

void TreeView::ExpandAll()
{
    std::fill(collapsed_.begin(), collapsed_.end(), 0);
    Layout();
    updateGeometry();
    update();
}

void TreeView::contextMenuEvent(QContextMenuEvent* e)
{
    const int node = NodeAt(e->pos());
    if (node >= 0 && menu_)
        menu_(node, e->globalPos());
}

QSize TreeView::sizeHint() const
{
    // Counts tips, so collapsing a clade of 20 leaves makes the view 19 rows shorter.
    const int leaves = static_cast<int>(tips_.size());
    return {400 + nameWidth_, 2 * kMargin + leaves * spacing_ + kScaleBarSpace};
}

void TreeView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Layout();
}

void TreeView::Layout()
{
    // An empty y_ is the sign that there is nothing to draw: Render, NodeAt and NodePoint check it
    // before they index.
    depth_.clear();
    y_.clear();
    tips_.clear();
    maxDepth_ = 0;
    if (!tree_ || tree_->Root() < 0)
        return;
    const auto size = static_cast<std::size_t>(tree_->Size());
    depth_ = tree_->Depths();
    y_.assign(size, 0.0);
    hidden_.assign(size, 0);
    // Breadth-first order: every node after its parent.
    std::vector<int> order{tree_->Root()};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int at = order[i];
        // A collapsed node stays visible itself; what lies below it is hidden, and the flag passes
        // on down through hidden parents.
        const bool hide = hidden_[static_cast<std::size_t>(at)] || IsCollapsed(at);
        for (const int c : tree_->Node(at).children) {
            order.push_back(c);
            hidden_[static_cast<std::size_t>(c)] = hide ? 1 : 0;
        }
    }
    deepest_ = depth_;
    // Backwards, children come before their parents, so each node takes finished values from
    // below.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        for (const int c : tree_->Node(*it).children)
            deepest_[static_cast<std::size_t>(*it)] = std::max(
                deepest_[static_cast<std::size_t>(*it)], deepest_[static_cast<std::size_t>(c)]);
    // The tips top to bottom: leaves, and collapsed clades in place of their leaves.
    std::vector<int> stack{tree_->Root()};
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const tree::TreeNode& n = tree_->Node(at);
        if (n.IsLeaf() || IsCollapsed(at)) {
            tips_.push_back(at);
            continue;
        }
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c)
            stack.push_back(*c);
    }
    for (std::size_t i = 0; i < tips_.size(); ++i) {
        const auto tip = static_cast<std::size_t>(tips_[i]);
        // The middle of the tip's row: with rows of 16 pixels the first tip lies at 18 and the
        // second at 34.
        y_[tip] = kMargin + (static_cast<double>(i) + 0.5) * spacing_;
        // Taking the deepest leaf below a collapsed clade keeps the horizontal scale the same when
        // clades are folded.
        maxDepth_ = std::max(maxDepth_, deepest_[tip]);
    }
    // An inner joint sits midway between its first and last child, worked out from the
    // leaves up.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const tree::TreeNode& n = tree_->Node(*it);
        if (!n.IsLeaf() && !IsCollapsed(*it) && !hidden_[static_cast<std::size_t>(*it)])
            y_[static_cast<std::size_t>(*it)] = (y_[static_cast<std::size_t>(n.children.front())] +
                                                 y_[static_cast<std::size_t>(n.children.back())]) /
                                                2;
    }
    FindClusters();
}

void TreeView::FindClusters()
{
    clusters_.clear();
    tipCluster_.clear();
    if (!tree_ || tree_->Root() < 0 || cut_ < 0)
        return;
    clusters_ = tree::CutClusters(*tree_, cut_);
    std::vector<int> clusterOf(static_cast<std::size_t>(tree_->Size()), -1);
    for (std::size_t k = 0; k < clusters_.size(); ++k)
        for (const int leaf : tree_->LeavesUnder(clusters_[k]))
            clusterOf[static_cast<std::size_t>(leaf)] = static_cast<int>(k);
    // A collapsed clade takes the cluster of its first leaf, even where the cut runs inside the
    // clade.
    for (const int tip : tips_)
        tipCluster_.push_back(clusterOf[static_cast<std::size_t>(tree_->LeavesUnder(tip).front())]);
}

void TreeView::SetCut(double depth)
{
    // -1 stands for no cut. The upper bound comes from Layout, so the tree has to be set first.
    cut_ = depth < 0 ? -1 : std::min(depth, maxDepth_);
    FindClusters();
    update();
}

int TreeView::CutX() const
{
    return static_cast<int>(std::lround(XOf(std::max(0.0, cut_))));
}

double TreeView::DepthAtX(int x) const
{
    // Must match the room in XOf, whose inverse this is. With a width of 400 and names of 94
    // pixels the room is 280, so x = 150 is half the depth. The floor of 40 keeps the divisor
    // above zero in a narrow window.
    const double room = std::max(40, width() - 2 * kMargin - nameWidth_ - 6);
    return std::clamp((x - kMargin) / room * maxDepth_, 0.0, maxDepth_);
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
    // One more than the radius, with a strict comparison below: a pointer 6 pixels or more from
    // every visible branch picks nothing, and equal distances go to the lower id.
    double bestDistance = kPickRadius + 1;
    for (int id = 0; id < tree_->Size(); ++id) {
        const auto at = static_cast<std::size_t>(id);
        if (hidden_[at])
            continue;
        const double x = XOf(depth_[at]);
        const int parent = tree_->Node(id).parent;
        // The root has no branch, so only its own point can be hit.
        const double x0 = parent >= 0 ? XOf(depth_[static_cast<std::size_t>(parent)]) : x;
        // Distance to the horizontal branch from the parent's joint to this node's joint.
        const double dx = p.x() < x0 ? x0 - p.x() : p.x() > x ? p.x() - x : 0.0;
        // A pointer 3 pixels past the end of a branch and 4 below it is at distance 5, a hit;
        // alongside the branch only the vertical distance counts.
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
    // A press on the cut line takes hold of it; anywhere else it picks a clade.
    if (HasCut() && e->button() == Qt::LeftButton &&
        std::abs(e->position().x() - CutX()) <= kPickRadius) {
        dragging_ = true;
        return;
    }
    const int node = NodeAt(e->position().toPoint());
    if (node >= 0 && clicked_)
        clicked_(node);
}

void TreeView::mouseMoveEvent(QMouseEvent* e)
{
    if (!dragging_) {
        // Over the cut line the pointer shows that it can be dragged sideways.
        const bool over = HasCut() && std::abs(e->position().x() - CutX()) <= kPickRadius;
        setCursor(over ? Qt::SplitHCursor : Qt::ArrowCursor);
        return;
    }
    // DepthAtX keeps the value between 0 and the full depth, so a drag can't turn the cut off.
    cut_ = DepthAtX(static_cast<int>(std::lround(e->position().x())));
    FindClusters();
    update();
}

void TreeView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!dragging_)
        return;
    // Takes in the last position; dragging_ must still be set, or the call would only change the
    // pointer's shape.
    mouseMoveEvent(e);
    dragging_ = false;
    if (cutMoved_)
        cutMoved_(cut_);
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
    // The font in pixels of the view, so that on a printer or in a file it scales with the
    // drawing rather than with the device's resolution.
    QFont f = font();
    f.setPixelSize(QFontInfo(font()).pixelSize());
    p.setFont(f);
    const QFontMetrics fm(font());
    // The clusters of the cut: a band of its own light colour behind each cluster's tips.
    for (std::size_t i = 0; i < tipCluster_.size(); ++i) {
        // Steps of 137 degrees set clusters that follow each other far apart in hue: 0, 137, 274,
        // then 51.
        const int hue = (tipCluster_[i] * 137) % 360;
        p.fillRect(QRect(0, kMargin + static_cast<int>(i) * spacing_, width(), spacing_),
                   QColor::fromHsv(hue, 70, 255));
    }
    for (int id = 0; id < tree_->Size(); ++id) {
        if (hidden_[static_cast<std::size_t>(id)])
            continue;
        const tree::TreeNode& n = tree_->Node(id);
        const QPoint at = NodePoint(id);
        if (n.parent >= 0)
            p.drawLine(NodePoint(n.parent).x(), at.y(), at.x(), at.y());
        if (IsCollapsed(id)) {
            const int tip =
                static_cast<int>(std::lround(XOf(deepest_[static_cast<std::size_t>(id)])));
            const int half = spacing_ / 3;
            const QPoint corner[3] = {at, QPoint(tip, at.y() - half), QPoint(tip, at.y() + half)};
            p.drawPolygon(corner, 3);
            const int rows = static_cast<int>(tree_->LeavesUnder(id).size());
            p.drawText(tip + 4, at.y() + fm.ascent() / 2 - 1,
                       collapsedText_ ? collapsedText_(rows) : QString::number(rows));
        } else if (!n.IsLeaf()) {
            // The children of a node that is neither hidden nor collapsed are visible themselves,
            // so both heights are set.
            p.drawLine(at.x(), NodePoint(n.children.front()).y(), at.x(),
                       NodePoint(n.children.back()).y());
        } else if (static_cast<std::size_t>(id) < texts_.size()) {
            // Texts are looked up by node id, which equals the row for trees from the builders, as
            // they add the leaves first.
            p.drawText(at.x() + 4, at.y() + fm.ascent() / 2 - 1,
                       texts_[static_cast<std::size_t>(id)]);
        }
    }
    // The cut line across the tips, with its distance under them.
    if (HasCut()) {
        // Restored below so that the red dashed pen doesn't reach the scale bar.
        p.save();
        p.setPen(QPen(QColor(200, 0, 0), 1, Qt::DashLine));
        const int x = CutX(), bottom = kMargin + static_cast<int>(tips_.size()) * spacing_;
        p.drawLine(x, kMargin / 2, x, bottom);
        p.drawText(x + 3, bottom + fm.ascent(), QString::number(cut_, 'g', 3));
        p.restore();
    }
    // The scale bar under the leaves.
    const double bar = ScaleBarLength(maxDepth_);
    if (bar > 0) {
        const int y = kMargin + static_cast<int>(tips_.size()) * spacing_ + kScaleBarSpace / 2;
        const int x0 = kMargin, x1 = static_cast<int>(std::lround(XOf(bar)));
        p.drawLine(x0, y, x1, y);
        p.drawLine(x0, y - 3, x0, y + 3);
        p.drawLine(x1, y - 3, x1, y + 3);
        p.drawText(x1 + 6, y + fm.ascent() / 2 - 1, QString::number(bar, 'g', 3));
    }
}

}  // namespace qv
