// The tree window of an editor: its rows' neighbour-joining tree drawn beside their names; a
// click on a clade marks its rows in the editor, "Sort by tree" puts the rows in leaf order.
#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include "edit_window.h"
#include "frame_services.h"
#include "pair_distances.h"
#include "phylo_tree.h"

class QCheckBox;
class QComboBox;
class QPrinter;
class QLabel;
class QMdiSubWindow;

namespace qv {

class TreeView;

// How a tree is made: its distance and method (neighbour joining or UPGMA).
struct TreeChoice {
    tree::DistanceKind distance = tree::DistanceKind::Identity;
    bool upgma = false;
    bool fasttree = false;  // FastTree on the rows (the distance does not apply)
    // Only the columns of the editor's selected block, in every row; every column when the
    // editor has no selection.
    bool selectedColumns = false;
};

class TreeWindow : public QWidget, public MdiChild {
    Q_OBJECT
public:
    // tree: leaves carry the nNumber of their rows in TreeNode::row.
    TreeWindow(EditWindow* editor, tree::PhyloTree tree, QWidget* parent = nullptr);

    EditWindow* Editor() const { return editor_; }
    const tree::PhyloTree& Tree() const { return tree_; }
    TreeView* View() const { return view_; }
    // The rows' numbers in the order the leaves are drawn.
    std::vector<int> LeafNumbers() const;
    // Marks the rows of the clade under node in the editor.
    void SelectClade(int node);
    // Re-hangs the tree at the middle of its longest path.
    void RootAtMidpoint();
    // Re-hangs the tree from the middle of the branch above node.
    void RootAbove(int node);
    // Builds the tree again from the editor's rows as they are now, with the method and
    // distance chosen in the window. False (the old tree kept) when cancelled.
    bool Recompute();
    TreeChoice Choice() const;
    // Collapses an expanded clade into one tip, or expands a collapsed one.
    void ToggleCollapsed(int node);
    // Shows the rows' present names; notes leaves whose rows are gone.
    void Refresh();
    // Shows the cut across the tree at a distance from the root (below 0: none), its clusters
    // in bands and their count in the note.
    void SetCut(double depth);
    // The rows' numbers cluster by cluster at the cut (the largest cluster first), and the
    // numbers of the largest cluster's rows; empty without a cut.
    std::vector<int> ClusterNumbers() const;
    std::vector<int> LargestClusterNumbers() const;
    QString Note() const;
    // Saves the tree by the file's extension: Newick (.nwk, .newick, .tree) with the rows'
    // present names, or the drawing as .svg, .pdf or .png. False with nothing written when the
    // extension is none of these or the file cannot be written.
    bool SaveTo(const QString& path);
    // Asks for a file and saves there.
    void Save();
    // Shows the tree of a Newick file instead, its leaves tied to the rows by name (exact, else
    // with '_' read as a blank); leaves that name no row and rows without a leaf are counted in
    // the note with an example. False (the old tree kept) when the file cannot be read.
    bool LoadNewick(const QString& path);
    // Asks for a Newick file and loads it.
    void Load();
    // Prints the drawing on the page chosen in Print Setup, scaled down to the page's width
    // and continued over as many pages as its height needs. False when nothing was printed.
    bool PrintOn(QPrinter& printer);
    // The print dialog, then PrintOn.
    void Print();

    // MdiChild
    int MenuId() const override;
    ToolbarSet ToolbarButtons() const override { return ToolbarSet::SourceView; }
    bool HandleCommand(int command) override;
    CommandState StateOf(int command) const override;
    // Coming forward, the window shows the rows' present names.
    void Activated(bool active) override;

private:
    // The note: the rows gone from the document, then the message of the last action.
    void ShowNote();
    // Refresh once the edit under way is over (many rows may be invalidated by one edit).
    void RefreshSoon();
    QPointer<EditWindow> editor_;
    QString gone_;
    QString message_;
    bool refreshPending_ = false;
    tree::PhyloTree tree_;
    TreeView* view_ = nullptr;
    QLabel* note_ = nullptr;
    QComboBox* method_ = nullptr;
    QComboBox* distance_ = nullptr;
    QCheckBox* selectedColumns_ = nullptr;
};

// The tree window showing the editor's tree, or null.
TreeWindow* TreeWindowOf(const EditWindow* editor);
TreeWindow* TreeWindowIn(QMdiSubWindow* sub);

// The tree of the editor's rows (leaves carrying their rows' numbers), with a progress dialog
// that can cancel; nothing when cancelled or with fewer than two rows, or when FastTree fails
// (error then says why).
std::optional<tree::PhyloTree> BuildTree(EditWindow& editor, const TreeChoice& choice,
                                         QString* error = nullptr);

// Computes the tree of the editor's rows (identity distances, neighbour joining, with a
// progress dialog that can cancel) and shows it in a new MDI window, or brings the editor's
// tree window forward. Null when cancelled or with fewer than two rows.
QMdiSubWindow* OpenTreeWindow(EditWindow& editor);

}  // namespace qv
