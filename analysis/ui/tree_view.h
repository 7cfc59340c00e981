// The drawn dendrogram: leaves top to bottom in tree order, branch lengths to scale with a
// scale bar, the rows' names beside the leaves; a click picks the clade under the pointer.
#pragma once

#include <QWidget>

class QPainter;

#include <functional>
#include <vector>

#include "phylo_tree.h"

namespace qv {

class TreeView : public QWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

    // The tree to draw and the text shown beside each leaf (by node id).
    void SetTree(const tree::PhyloTree* tree, std::vector<QString> leafTexts);
    // Called with the node whose clade was clicked.
    void OnCladeClicked(std::function<void(int node)> f) { clicked_ = std::move(f); }
    // Called with the node under a context-menu click and the click's place on the screen.
    void OnContextMenu(std::function<void(int node, QPoint global)> f) { menu_ = std::move(f); }
    // A collapsed clade is drawn as one triangle with its number of rows.
    void SetCollapsed(int node, bool collapsed);
    bool IsCollapsed(int node) const;
    void ExpandAll();
    // The nodes drawn as tips (leaves and collapsed clades), top to bottom.
    std::vector<int> Tips() const { return tips_; }
    // The node drawn nearest to a point of the view (its joint or the branch leading to it),
    // or -1.
    int NodeAt(QPoint p) const;
    // Where a node's joint is drawn.
    QPoint NodePoint(int node) const;
    int LeafSpacing() const { return spacing_; }

    // The cut across the tree at a distance from the root (below 0: no cut). Its clusters are
    // drawn as bands of their own colour behind their tips; the line can be dragged.
    void SetCut(double depth);
    double Cut() const { return cut_; }
    bool HasCut() const { return cut_ >= 0; }
    // The deepest distance drawn from the root.
    double MaxDepth() const { return maxDepth_; }
    // The nodes whose clades are the clusters of the cut, in leaf order (empty without a cut).
    const std::vector<int>& Clusters() const { return clusters_; }
    // Where the cut line is drawn across the view, and the distance at an x of the view.
    int CutX() const;
    double DepthAtX(int x) const;
    // Called with the new distance when a drag of the cut line ends.
    void OnCutMoved(std::function<void(double depth)> f) { cutMoved_ = std::move(f); }

    QSize sizeHint() const override;
    // The text beside a collapsed clade.
    void SetCollapsedText(std::function<QString(int rows)> f) { collapsedText_ = std::move(f); }
    // Draws the tree as the view shows it, on any painter (screen, SVG, PDF, image).
    void Render(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void Layout();
    double XOf(double depth) const;
    void FindClusters();

    const tree::PhyloTree* tree_ = nullptr;
    std::vector<QString> texts_;
    std::vector<double> depth_;
    std::vector<double> y_;
    std::vector<char> collapsed_;
    std::vector<char> hidden_;  // under a collapsed clade
    std::vector<int> tips_;
    std::vector<double> deepest_;  // the deepest leaf under each node
    double maxDepth_ = 0;
    int nameWidth_ = 0;
    int spacing_ = 16;
    std::function<void(int)> clicked_;
    std::function<void(int, QPoint)> menu_;
    std::function<QString(int)> collapsedText_;
    double cut_ = -1;
    bool dragging_ = false;
    std::vector<int> clusters_;
    std::vector<int> tipCluster_;  // the cluster of each tip (by its first leaf), top to bottom
    std::function<void(double)> cutMoved_;
};

}  // namespace qv
