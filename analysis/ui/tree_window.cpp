// The tree window: building the tree with progress, the buttons, and the links to its editor.
#include "tree_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSvgGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "fasttree_run.h"
#include "leaf_matching.h"
#include "newick.h"
#include "pair_distances.h"
#include "print_setup.h"
#include "string_table.h"
#include "tree_builders.h"
#include "tree_cut.h"
#include "tree_view.h"

namespace qv {

namespace {

// The window's texts, from the string table.
enum : int {
    // These values are the string table's own keys, so one changes only together with its entry
    // there. They do not run on without gaps: 7449 is followed by 7515.
    TxtRowsGone = 7430,
    TxtGroupModeMarks = 7431,
    TxtComputing = 7432,
    TxtSortByTree = 7433,
    TxtMidpointRoot = 7434,
    TxtTitle = 7435,
    TxtSave = 7436,
    TxtSaveTitle = 7437,
    TxtSaveFailed = 7438,
    TxtRootHere = 7439,
    TxtCollapse = 7440,
    TxtExpand = 7441,
    TxtCollapsedRows = 7442,
    TxtRecompute = 7443,
    // The order of these lines is the order of the combo box entries, and Choice() reads the
    // method by its index, so lines cannot be reordered or added here alone.
    TxtMethods = 7444,  // one line per method
    TxtOpenFailed = 7445,
    // Line order matters here too: Choice() uses the index of the chosen line to pick from its
    // array of distance kinds.
    TxtDistances = 7446,  // one line per distance
    TxtNotMatched = 7447,
    TxtOpen = 7449,
    TxtCut = 7515,
    TxtGroupByCut = 7516,
    TxtClusters = 7517,
    TxtFastTree = 7518,
    TxtSelectedColumns = 7519,
    TxtFastTreeFailed = 7520
};

// Loads a text and fills in up to two arguments, which LoadText takes as plain char pointers.
QString Text(int id, const QString& a1 = {}, const QString& a2 = {})
{
    // The UTF-8 copies are named so that their buffers stay alive during the LoadText call that
    // reads them.
    const QByteArray b1 = a1.toUtf8(), b2 = a2.toUtf8();
    return QString::fromStdString(LoadText(id, b1.constData(), b2.constData()).str());
}

// The row of each number in the editor's document.
std::unordered_map<int, int> RowsByNumber(const AlignmentDoc& doc)
{
    // Maps nNumber to the present row index. The indices hold only until rows are moved, added or
    // deleted, so callers build the map anew for each use. Should two rows share a number, emplace
    // keeps the upper one.
    std::unordered_map<int, int> rows;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        rows.emplace(doc.Entry(r).nNumber, r);
    return rows;
}

}  // namespace

// Takes over a finished tree whose leaves already carry row numbers in their row field, as
// BuildTree leaves them. The editor may be null: names then come from the tree itself, and the
// actions that need a document do nothing.
TreeWindow::TreeWindow(EditWindow* editor, tree::PhyloTree tree, QWidget* parent)
    : QWidget(parent), editor_(editor), tree_(std::move(tree))
{
    auto* sort = new QPushButton(Text(TxtSortByTree), this);
    sort->setObjectName("sortByTree");
    auto* midpoint = new QPushButton(Text(TxtMidpointRoot), this);
    midpoint->setObjectName("midpointRoot");
    auto* save = new QPushButton(Text(TxtSave), this);
    save->setObjectName("saveTree");
    method_ = new QComboBox(this);
    method_->setObjectName("treeMethod");
    method_->addItems(Text(TxtMethods).split(QLatin1Char('\n')));
    // FastTree is offered when the program is there.
    if (!tree::FastTreeProgram().empty())
        method_->addItem(Text(TxtFastTree));
    distance_ = new QComboBox(this);
    distance_->setObjectName("treeDistance");
    distance_->addItems(Text(TxtDistances).split(QLatin1Char('\n')));
    selectedColumns_ = new QCheckBox(Text(TxtSelectedColumns), this);
    selectedColumns_->setObjectName("selectedColumns");
    auto* recompute = new QPushButton(Text(TxtRecompute), this);
    recompute->setObjectName("recomputeTree");
    auto* open = new QPushButton(Text(TxtOpen), this);
    open->setObjectName("openTree");
    auto* cut = new QPushButton(Text(TxtCut), this);
    cut->setObjectName("treeCut");
    cut->setCheckable(true);
    auto* group = new QPushButton(Text(TxtGroupByCut), this);
    group->setObjectName("groupByCut");
    group->setEnabled(false);
    note_ = new QLabel(this);
    note_->setObjectName("treeNote");
    // Two rows: what is done with the tree shown, then how a tree is made and the note.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sort);
    buttons->addWidget(midpoint);
    buttons->addWidget(cut);
    buttons->addWidget(group);
    buttons->addWidget(save);
    buttons->addWidget(open);
    buttons->addStretch(1);
    auto* making = new QHBoxLayout;
    making->addWidget(method_);
    making->addWidget(distance_);
    making->addWidget(selectedColumns_);
    making->addWidget(recompute);
    making->addWidget(note_, 1);
    // Made without a parent because setWidget below hands it to the scroll area, which owns it
    // from then on.
    view_ = new TreeView;
    view_->setObjectName("treeView");
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view_);
    // The view grows to fill the scroll area when that is larger. SaveTo and PrintOn use the
    // view's size, so the window's size also affects the picture they make.
    scroll->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(making);
    layout->addWidget(scroll, 1);
    connect(sort, &QPushButton::clicked, this, [this] { HandleCommand(cmd::SortByTree); });
    connect(midpoint, &QPushButton::clicked, this, [this] { RootAtMidpoint(); });
    connect(save, &QPushButton::clicked, this, [this] { Save(); });
    connect(recompute, &QPushButton::clicked, this, [this] { Recompute(); });
    connect(open, &QPushButton::clicked, this, [this] { Load(); });
    // The cut starts halfway down the tree; the user drags it from there.
    connect(cut, &QPushButton::toggled, this, [this, group](bool on) {
        // Grouping needs clusters, so its button follows the cut. With a deepest distance of 0.8
        // the cut starts at 0.4; switching off passes -1, which is the view's value for no cut.
        group->setEnabled(on);
        SetCut(on ? view_->MaxDepth() / 2 : -1);
    });
    connect(group, &QPushButton::clicked, this, [this] { HandleCommand(cmd::GroupByTreeCut); });
    // The end of a drag goes through the window's own SetCut, so that the cluster count and
    // distance in the note follow the line.
    view_->OnCutMoved([this](double depth) { SetCut(depth); });
    // Renames, deletions and new rows reach the drawing as they are made.
    if (editor_)
        connect(editor_, &EditWindow::RowsChanged, this, [this] { RefreshSoon(); });
    view_->OnCladeClicked([this](int node) { SelectClade(node); });
    view_->SetCollapsedText([](int rows) { return Text(TxtCollapsedRows, QString::number(rows)); });
    view_->OnContextMenu([this](int node, QPoint global) {
        QMenu menu(this);
        QAction* root = menu.addAction(Text(TxtRootHere));
        // Rooting above a node needs a branch leading to it, and the present root has none.
        root->setEnabled(tree_.Node(node).parent >= 0);
        QAction* fold = menu.addAction(Text(view_->IsCollapsed(node) ? TxtExpand : TxtCollapse));
        fold->setEnabled(!tree_.Node(node).IsLeaf());
        // exec returns null when the menu is dismissed, which equals neither action, so nothing
        // happens then. The menu lives until the end of this lambda, and so do the two actions
        // compared below.
        QAction* chosen = menu.exec(global);
        if (chosen == root)
            RootAbove(node);
        else if (chosen == fold)
            ToggleCollapsed(node);
    });
    Refresh();
}

std::vector<int> TreeWindow::LeafNumbers() const
{
    return tree_.RowsUnder(tree_.Root());
}

// Brings the drawing in line with the document: looks up each leaf's row by number, takes its
// present name, and hands tree and texts to the view. It does not touch message_, so the last
// message stays beside the new count of missing rows.
void TreeWindow::Refresh()
{
    const auto rows = editor_ ? RowsByNumber(editor_->Doc()) : std::unordered_map<int, int>{};
    // Indexed by node id, not by leaf position, so it has a place for inner nodes too; those texts
    // stay empty.
    std::vector<QString> texts(static_cast<std::size_t>(tree_.Size()));
    int gone = 0;
    QString firstGone;
    for (const int leaf : tree_.Leaves()) {
        const tree::TreeNode& n = tree_.Node(leaf);
        // The leaf's row field holds a row number, not an index. A number no longer in the
        // document, or the -1 of an unmatched leaf, is not found, and the leaf shows its stored
        // name in brackets.
        const auto it = rows.find(n.row);
        QString& text = texts[static_cast<std::size_t>(leaf)];
        if (it != rows.end()) {
            text = QString::fromStdString(editor_->Doc().Entry(it->second).sName.str());
        } else {
            text = QStringLiteral("(") + QString::fromStdString(n.name) + QStringLiteral(")");
            if (gone++ == 0)
                firstGone = QString::fromStdString(n.name);
        }
    }
    // The view gets the address of the member tree_. Assigning a new tree to tree_ keeps that
    // address but changes the nodes behind it, so each change of the tree is followed by a
    // Refresh.
    view_->SetTree(&tree_, std::move(texts));
    gone_ = gone == 0 ? QString() : Text(TxtRowsGone, QString::number(gone), firstGone);
    ShowNote();
    // Columns can be chosen while the editor has a selected block.
    selectedColumns_->setEnabled(editor_ && editor_->Doc().HasSelection());
}

void TreeWindow::ShowNote()
{
    // If either part is empty, joining them gives just the other, or nothing at all; the separator
    // is used only when both have text.
    note_->setText(gone_.isEmpty() || message_.isEmpty() ? gone_ + message_
                                                         : gone_ + QStringLiteral("; ") + message_);
}

// Gathers a burst of changes into one refresh: the first call queues it for the next turn of the
// event loop, and further calls return until it has run. Deleting 50 rows in one go, with 50
// signals, redraws once.
void TreeWindow::RefreshSoon()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // Passing this as the context drops the queued call if the window is destroyed before it runs.
    QTimer::singleShot(0, this, [this] {
        // Cleared before Refresh, so that a change signalled while it runs queues another one.
        refreshPending_ = false;
        Refresh();
    });
}

// Sets or, below 0, removes the cut, then reads the clusters and distance back from the view for
// the note. It replaces message_ in both cases, so a caller with a message of its own must set it
// afterwards.
void TreeWindow::SetCut(double depth)
{
    view_->SetCut(depth);
    message_ = view_->HasCut() ? Text(TxtClusters, QString::number(view_->Clusters().size()),
                                      QString::number(view_->Cut(), 'g', 3))
                               : QString();
    ShowNote();
}

std::vector<int> TreeWindow::ClusterNumbers() const
{
    return tree::RowsByCluster(tree_, view_->Clusters());
}

// Returns the row numbers of the biggest cluster, empty without a cut. The strict comparison lets
// the first of equals win: sizes 3, 5, 5 give the second cluster.
std::vector<int> TreeWindow::LargestClusterNumbers() const
{
    std::vector<int> largest;
    for (const int c : view_->Clusters())
        if (std::vector<int> rows = tree_.RowsUnder(c); rows.size() > largest.size())
            largest = std::move(rows);
    return largest;
}

QString TreeWindow::Note() const
{
    return note_->text();
}

// Marks the clade's rows in the editor and drops any other marks. A result of 0 from
// MarkOnlyNumbers is reported in the note as the group mode text.
void TreeWindow::SelectClade(int node)
{
    if (!editor_)
        return;
    Refresh();
    const bool marked = editor_->Doc().MarkOnlyNumbers(tree_.RowsUnder(node)) != 0;
    // Set after Refresh, which has already shown the note with the old message; hence the second
    // ShowNote at the end.
    message_ = marked ? QString() : Text(TxtGroupModeMarks);
    editor_->RepaintAll();
    ShowNote();
}

void TreeWindow::RootAtMidpoint()
{
    tree_.RerootAtMidpoint();
    // Collapsing is remembered by node id, and a new root changes which leaves lie under a node,
    // so folds from the old rooting would hide other rows.
    view_->ExpandAll();
    Refresh();
}

TreeChoice TreeWindow::Choice() const
{
    TreeChoice c;
    // Index 0, and any index not tested here, means neighbour joining. FastTree is appended after
    // the lines of the method text, so its index depends on how many there are.
    c.upgma = method_->currentIndex() == 1;
    c.fasttree = method_->currentIndex() == 2;
    // The box keeps its tick while disabled, so a tick left over from an earlier selection counts
    // only if there was a selected block at the last Refresh.
    c.selectedColumns = selectedColumns_->isEnabled() && selectedColumns_->isChecked();
    const tree::DistanceKind kinds[] = {tree::DistanceKind::Identity, tree::DistanceKind::Pam250,
                                        tree::DistanceKind::Kimura};
    // The clamp keeps the array access in range: an index of -1, which an empty combo box gives,
    // becomes Identity.
    c.distance = kinds[std::clamp(distance_->currentIndex(), 0, 2)];
    return c;
}

// Builds a tree from the rows as they are now and swaps it in. On any failure the shown tree
// stays; an empty error, as after Cancel, leaves the note unchanged too.
bool TreeWindow::Recompute()
{
    if (!editor_)
        return false;
    QString error;
    std::optional<tree::PhyloTree> t = BuildTree(*editor_, Choice(), &error);
    if (!t) {
        if (!error.isEmpty()) {
            message_ = Text(TxtFastTreeFailed, error);
            ShowNote();
        }
        return false;
    }
    tree_ = std::move(*t);
    view_->SetTree(nullptr, {});
    view_->ExpandAll();
    message_.clear();
    Refresh();
    // The cut keeps its distance, but its clusters belong to the new tree. This must follow
    // Refresh, which gives the view that tree, and it also writes the new count into the note.
    SetCut(view_->HasCut() ? view_->Cut() : -1);
    return true;
}

void TreeWindow::Activated(bool active)
{
    if (active)
        Refresh();
}

void TreeWindow::RootAbove(int node)
{
    tree_.RerootAbove(node);
    view_->ExpandAll();
    Refresh();
}

void TreeWindow::ToggleCollapsed(int node)
{
    view_->SetCollapsed(node, !view_->IsCollapsed(node));
}

// The suffix after the last dot, in any case, picks the format: Newick text, or a picture of the
// view at its present size. An unknown or absent suffix returns false and writes nothing.
bool TreeWindow::SaveTo(const QString& path)
{
    Refresh();
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == "nwk" || ext == "newick" || ext == "tree") {
        // Leaves carry the rows' present names (a deleted row's leaf keeps the name it had).
        tree::PhyloTree named = tree_;
        const auto rows = editor_ ? RowsByNumber(editor_->Doc()) : std::unordered_map<int, int>{};
        for (const int leaf : named.Leaves()) {
            tree::TreeNode& n = named.Node(leaf);
            if (const auto it = rows.find(n.row); it != rows.end())
                n.name = editor_->Doc().Entry(it->second).sName.str();
        }
        const std::string text = tree::WriteNewick(named);
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a short
        // or failed write leaves an existing file as it was.
        QSaveFile f(path);
        return f.open(QIODevice::WriteOnly) &&
               f.write(text.data(), static_cast<qint64>(text.size())) ==
                   static_cast<qint64>(text.size()) &&
               f.commit();
    }
    const QSize size = view_->size();
    if (ext == "svg") {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(parentWidget() ? parentWidget()->windowTitle() : QString());
        QPainter p;
        if (!p.begin(&svg))
            return false;
        view_->Render(p);
        return p.end();
    }
    if (ext == "pdf") {
        QPdfWriter pdf(path);
        pdf.setResolution(96);
        // At 96 dots per inch one unit of the view is one dot. A view of 800 by 600 gets 40 added
        // each way, and 840 / 96 * 25.4 makes the page 222.25 mm wide.
        pdf.setPageSize(QPageSize(QSizeF(size.width() + 40, size.height() + 40) / 96.0 * 25.4,
                                  QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        view_->Render(p);
        return p.end();
    }
    if (ext == "png") {
        QImage image(size, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so the background is filled first.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&image);
            p.setPen(Qt::black);
            view_->Render(p);
        }
        return image.save(path, "PNG");
    }
    return false;
}

void TreeWindow::Save()
{
    const QString path = QFileDialog::getSaveFileName(
        this, Text(TxtSaveTitle), QString(),
        QStringLiteral("Newick (*.nwk *.newick *.tree);;SVG (*.svg);;PDF (*.pdf);;PNG (*.png)"));
    if (!path.isEmpty() && !SaveTo(path)) {
        message_ = Text(TxtSaveFailed, path);
        ShowNote();
    }
}

// Reads a tree from a file and ties its leaves to the editor's rows by name. The present tree is
// replaced only once reading has succeeded; leaves or rows without a partner do not make it fail,
// but are counted in the note.
bool TreeWindow::LoadNewick(const QString& path)
{
    QFile f(path);
    tree::NewickRead read;
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = f.readAll();
        read = tree::ReadNewick(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } else {
        read.error = f.errorString().toStdString();
    }
    if (!read.error.empty() || !editor_) {
        message_ = Text(TxtOpenFailed, path, QString::fromStdString(read.error));
        ShowNote();
        return false;
    }
    const AlignmentDoc& doc = editor_->Doc();
    std::vector<std::string> names;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        names.push_back(doc.Entry(r).sName.str());
    const tree::LeafMatch m = tree::MatchLeavesToRows(read.tree, names);
    // Leaves name their rows by number; one that names no row keeps -1.
    for (const int leaf : read.tree.Leaves()) {
        tree::TreeNode& n = read.tree.Node(leaf);
        // Matching leaves a row index in the leaf, while the rest of the window expects a number:
        // a leaf matched to index 2, whose row has nNumber 7, gets 7. Refresh would look up the
        // wrong rows without this step.
        n.row = n.row >= 0 ? doc.Entry(n.row).nNumber : -1;
    }
    tree_ = std::move(read.tree);
    view_->SetTree(nullptr, {});
    message_.clear();
    Refresh();
    SetCut(view_->HasCut() ? view_->Cut() : -1);
    if (!m.leavesWithoutRow.empty() || !m.rowsWithoutLeaf.empty()) {
        const QString example = QString::fromStdString(
            !m.leavesWithoutRow.empty()
                ? m.leavesWithoutRow.front()
                : names[static_cast<std::size_t>(m.rowsWithoutLeaf.front())]);
        // Set after SetCut, which would otherwise overwrite it with its own message.
        message_ = Text(TxtNotMatched, QString::number(m.leavesWithoutRow.size()),
                        QString::number(m.rowsWithoutLeaf.size())) +
                   QStringLiteral(" (") + example + QStringLiteral(")");
        ShowNote();
    }
    return true;
}

void TreeWindow::Load()
{
    const QString path = QFileDialog::getOpenFileName(
        this, Text(TxtOpen), QString(),
        QStringLiteral("Newick (*.nwk *.newick *.tree *.tre *.dnd);;All files (*)"));
    if (!path.isEmpty())
        LoadNewick(path);
}

bool TreeWindow::PrintOn(QPrinter& printer)
{
    Refresh();
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize drawn = view_->size();
    // Scale the drawing to the page's width; the height runs over as many pages as needed.
    const double scale = std::min(static_cast<double>(page.width()) / std::max(1, drawn.width()),
                                  printer.resolution() / 96.0);
    // Height of one page in units of the view. With a page of 4800 by 6600 dots at 600 dpi and a
    // view 800 wide, the scale is min(6, 6.25) = 6 and a page holds 1100 units; a view 2500 high
    // then starts pages at 0, 1100 and 2200.
    const double pageHeight = page.height() / scale;
    for (double top = 0; top < drawn.height(); top += pageHeight) {
        if (top > 0)
            printer.newPage();
        p.save();
        p.scale(scale, scale);
        // Moves this page's strip of the drawing to the top; the clip, given in the same units,
        // keeps the neighbouring strips off the page. Each page starts from the saved state, so
        // the shifts do not add up.
        p.translate(0, -top);
        p.setClipRect(QRectF(0, top, drawn.width(), pageHeight));
        view_->Render(p);
        p.restore();
    }
    return p.end();
}

void TreeWindow::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog is made, so that it opens with the program's print settings and the
    // user's choices there come last.
    ApplyPrintSetup(printer);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

int TreeWindow::MenuId() const
{
    return menu::SourceView;
}

// Returns whether the command was dealt with; for the two tree commands that is the editor's own
// answer, and false without an editor.
bool TreeWindow::HandleCommand(int command)
{
    if (command == cmd::Close) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        return true;
    }
    if (command == cmd::Print) {
        Print();
        return true;
    }
    if (command == cmd::SortByTree || command == cmd::GroupByTreeCut) {
        Refresh();
        // Through the editor's command table, so that its undo buttons and layout follow.
        const bool done = editor_ && editor_->HandleCommand(command);
        // In group mode the marks are the group's: Group by cut leaves them, and says so.
        if (command == cmd::GroupByTreeCut && editor_ && editor_->Doc().bGroupMode()) {
            message_ = Text(TxtGroupModeMarks);
            ShowNote();
        }
        return done;
    }
    return false;
}

CommandState TreeWindow::StateOf(int command) const
{
    CommandState s;
    s.enabled = command != cmd::Font && command != cmd::PrintFont;
    return s;
}

TreeWindow* TreeWindowIn(QMdiSubWindow* sub)
{
    return sub ? qobject_cast<TreeWindow*>(sub->widget()) : nullptr;
}

// Searches all widgets of the application for the tree window of this editor. OpenTreeWindow
// relies on it to keep to one window per editor.
TreeWindow* TreeWindowOf(const EditWindow* editor)
{
    if (!editor)
        return nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* t = qobject_cast<TreeWindow*>(w); t && t->Editor() == editor)
            return t;
    return nullptr;
}

// Copies the rows out of the document, builds the tree by the chosen method and returns it with
// row numbers in its leaves. Nothing comes back for fewer than two rows, on Cancel or on failure;
// error, which may be null, is filled only when FastTree fails without being cancelled.
std::optional<tree::PhyloTree> BuildTree(EditWindow& editor, const TreeChoice& choice,
                                         QString* error)
{
    const AlignmentDoc& doc = editor.Doc();
    const int n = doc.nSeqCount();
    if (n < 2)
        return std::nullopt;
    // The selected block's columns, in every row.
    const Block block =
        choice.selectedColumns && doc.HasSelection() ? doc.SelectedBlock() : Block{};
    // An empty range means that whole rows are used.
    const bool someColumns = block.p1 > block.p0;
    std::vector<std::string> letters, names;
    std::vector<int> numbers;
    for (int r = 0; r < n; ++r) {
        std::string row = doc.Entry(r).sLetters.str();
        if (someColumns) {
            // Short rows are padded with gaps first, since substr throws when it starts past the
            // end and would otherwise give rows of unequal length. For columns 10 to 25 a row of
            // 18 letters grows to 25 and yields 8 letters and 7 gaps.
            row.resize(std::max(row.size(), static_cast<std::size_t>(block.p1)), '-');
            row = row.substr(static_cast<std::size_t>(block.p0),
                             static_cast<std::size_t>(block.p1 - block.p0));
        }
        letters.push_back(std::move(row));
        names.push_back(doc.Entry(r).sName.str());
        numbers.push_back(doc.Entry(r).nNumber);
    }
    QProgressDialog progress(Text(TxtComputing), QObject::tr("Cancel"), 0, 1000, &editor);
    progress.setObjectName("treeProgress");
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    tree::PhyloTree t;
    if (choice.fasttree) {
        // FastTree gives no progress: the bar runs busy until it ends or is cancelled.
        progress.setRange(0, 0);
        tree::FastTreeOptions options;
        options.passInterrupts = false;
        options.keepGoing = [&progress] {
            // The build runs on this thread, so a click on Cancel is only noticed when events are
            // processed here.
            QApplication::processEvents();
            return !progress.wasCanceled();
        };
        tree::FastTreeRun run = tree::RunFastTree(names, letters, options);
        progress.reset();
        if (!run.error.empty()) {
            if (error && !run.cancelled)
                *error = QString::fromStdString(run.error);
            return std::nullopt;
        }
        t = std::move(run.tree);
    } else {
        tree::DistanceRequest request;
        request.kind = choice.distance;
        request.progress = [&progress](long long done, long long total) {
            // Distances fill the first half of the bar and joins the second: 30 of 120 gives 125
            // here, and 30 of 60 joins gives 750 below. The max avoids a division by zero when
            // there is nothing to count.
            progress.setValue(static_cast<int>(done * 500 / std::max(1LL, total)));
            QApplication::processEvents();
            return !progress.wasCanceled();
        };
        // These views point into letters, which must stay unchanged until the distances are
        // computed.
        const std::vector<std::string_view> views(letters.begin(), letters.end());
        tree::DistanceResult distances = tree::ComputeDistances(views, request);
        if (distances.cancelled)
            return std::nullopt;
        // Each join of many rows takes long: the bar moves and Cancel is heard every 50 ms
        // rather than every so many joins.
        QElapsedTimer shown;
        shown.start();
        const tree::JoinProgress joins = [&progress, &shown](int done, int total) {
            if (shown.elapsed() >= 50) {
                progress.setValue(500 + static_cast<int>(500LL * done / std::max(1, total)));
                QApplication::processEvents();
                shown.restart();
            }
            return !progress.wasCanceled();
        };
        t = choice.upgma ? tree::Upgma(std::move(distances.matrix), names, joins)
                         : tree::NeighbourJoining(std::move(distances.matrix), names, joins);
        progress.reset();
    }
    if (t.Root() < 0)
        return std::nullopt;
    // Leaves name their rows by number, which follows the rows through moves and edits.
    for (const int leaf : t.Leaves())
        t.Node(leaf).row = numbers[static_cast<std::size_t>(t.Node(leaf).row)];
    // A UPGMA tree is rooted by its method; a neighbour-joining or FastTree one at its
    // mid-point.
    if (!choice.upgma)
        t.RerootAtMidpoint();
    return t;
}

// Shows the editor's tree window, building a tree with the default choice if there is none yet. An
// existing window is only brought to the front, its tree kept. Returns null without a frame, with
// fewer than two rows, or when no tree was built.
QMdiSubWindow* OpenTreeWindow(EditWindow& editor)
{
    QMdiArea* area = Frame() ? Frame()->MdiArea() : nullptr;
    if (!area || editor.Doc().nSeqCount() < 2)
        return nullptr;
    if (TreeWindow* open = TreeWindowOf(&editor)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget());
        area->setActiveSubWindow(sub);
        return sub;
    }
    std::optional<tree::PhyloTree> t = BuildTree(editor, TreeChoice{});
    if (!t)
        return nullptr;
    auto* window = new TreeWindow(&editor, std::move(*t));
    QMdiSubWindow* sub = area->addSubWindow(window);
    // Closing the subwindow deletes it together with the tree window inside, so a later call
    // builds a new one.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(Text(TxtTitle, editor.windowTitle()));
    // The tree belongs to its editor's document: it goes when the editor goes.
    QObject::connect(&editor, &QObject::destroyed, sub, [sub] { sub->close(); });
    ShowAtUsefulSize(sub);
    area->setActiveSubWindow(sub);
    return sub;
}

}  // namespace qv
