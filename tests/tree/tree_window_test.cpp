// The tree window through the real frame, offscreen: opened from the editor's menu on a Pfam
// seed alignment read by the real Stockholm reader; a click on a clade marks exactly its rows,
// "Sort by tree" gives the leaf order and is undone in one step, a deleted row leaves a note.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTest>
#include <QTimer>

#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "newick.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"
#include "tree_cut.h"
#include "tree_view.h"
#include "tree_window.h"

namespace {

using namespace qvt;
namespace cmd = qv::cmd;

// Finds an action by the command number kept in its data. Actions without a text are passed over,
// so the result is one a menu can show by name. Null when there is none.
QAction* MenuAction(QWidget* frame, int command)
{
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toInt() == command && !a->text().isEmpty())
            return a;
    return nullptr;
}

// Keeps the order LeavesUnder gives, because the sort tests compare this list with the editor's
// rows one by one.
std::vector<std::string> LeafNames(const qv::TreeWindow& t, int node)
{
    std::vector<std::string> names;
    for (const int leaf : t.Tree().LeavesUnder(node))
        names.push_back(t.Tree().Node(leaf).name);
    return names;
}

// A set, since marks are compared with a clade's names whatever the row order is at that moment.
std::set<std::string> MarkedNames(const qv::AlignmentDoc& doc)
{
    std::set<std::string> names;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        if (doc.Entry(r).bMarked)
            names.insert(doc.Entry(r).sName.str());
    return names;
}

// Each test gets its own scratch folder, settings file and running frame, so no test sees
// another's windows, marks or files.
class TreeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs its application object before any widget is made, so this comes before the
        // frame.
        qvtest::App();
        dir = std::make_unique<ScratchDir>("treewindow");
        settings = dir->File("quiravo.ini");
        // The settings tie *.sth files to the Stockholm reader. They are written before
        // StartProgram is given their path.
        WriteFile(settings, "[OpenSequences]\nStockholm=" + Plugin("rdstk") + ",*.sth\n");
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override { qvp::CloseProgram(frame); }
    // Declared before the frame, so it is destroyed after it: members go in reverse order, and the
    // folder outlives the program using it.
    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;

    // The seed alignment's editor and its tree window, opened from the menu.
    std::pair<qv::EditWindow*, qv::TreeWindow*> OpenTree()
    {
        frame->OpenFile(QString::fromStdString(std::string(QVT_DATA_DIR) + "/PF00032_seed.sth"), 2);
        QApplication::processEvents();
        // The editor is the only sub-window at this point, so the front of the list is it.
        qv::EditWindow* editor = qv::EditWindowOf(frame->MdiArea()->subWindowList().front());
        MenuAction(frame.get(), cmd::TreeWindow)->trigger();
        QApplication::processEvents();
        // The tree is looked for in the active sub-window, which relies on a new tree window
        // becoming the active one. Tests check the pointer before they use it.
        return {editor, qv::TreeWindowIn(frame->MdiArea()->activeSubWindow())};
    }
};

// Runs the command through the shell and collects its standard output. If the pipe cannot be
// opened the result is empty, so a search in it for a name fails.
std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        // fread returns 0 at the end of the output. A last short block is appended by its own
        // length n, not by the buffer's size.
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

TEST_F(TreeWindowTest, OpensFromTheMenuMarksCladesAndSortsInOneUndoStep)
{
    frame->OpenFile(QString::fromStdString(std::string(QVT_DATA_DIR) + "/PF00032_seed.sth"), 2);
    QApplication::processEvents();
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    qv::EditWindow* editor = qv::EditWindowOf(frame->MdiArea()->subWindowList().front());
    ASSERT_NE(editor, nullptr);
    const std::vector<std::string> before = Names(editor->Doc());
    ASSERT_EQ(before.size(), 9u);

    QAction* item = MenuAction(frame.get(), cmd::TreeWindow);
    ASSERT_NE(item, nullptr) << "no Tree item in the editor's menus";
    item->trigger();
    QApplication::processEvents();
    qv::TreeWindow* tree = qv::TreeWindowIn(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Tree().LeafCount(), 9);
    // The checks below compare sets of names. Two rows of one name would fall together there, so
    // the nine names must all differ.
    EXPECT_EQ(std::set<std::string>(before.begin(), before.end()).size(), 9u);

    // Every inner clade of two or more rows but not all of them, clicked where it is drawn.
    qv::TreeView* view = tree->View();
    int clicked = 0;
    for (int node = 0; node < tree->Tree().Size(); ++node) {
        const std::vector<std::string> leaves = LeafNames(*tree, node);
        // Leaves out single leaves and the root: with nine rows, clades of two to eight rows are
        // clicked.
        if (leaves.size() < 2 || leaves.size() == before.size())
            continue;
        QTest::mouseClick(view, Qt::LeftButton, {}, view->NodePoint(node));
        QApplication::processEvents();
        EXPECT_EQ(MarkedNames(editor->Doc()), std::set<std::string>(leaves.begin(), leaves.end()))
            << "clade of " << leaves.front();
        ++clicked;
    }
    // Without this the loop would pass even if every node had been skipped.
    EXPECT_GT(clicked, 0);

    tree->findChild<QPushButton*>("sortByTree")->click();
    QApplication::processEvents();
    EXPECT_EQ(Names(editor->Doc()), LeafNames(*tree, tree->Tree().Root()));
    // If the file already stood in the tree's order, the sort check above would prove nothing.
    EXPECT_NE(Names(editor->Doc()), before) << "the fixture's order is the tree's already";

    // Undo is meant for the editor, so its sub-window, the editor's parent widget, is made active
    // before the command is sent.
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    frame->Command(cmd::Undo);
    QApplication::processEvents();
    EXPECT_EQ(Names(editor->Doc()), before) << "one Undo restores the order";

    // A deleted row: the tree keeps its leaf and says the row is gone.
    const int leaf = tree->Tree().Leaves().front();
    QTest::mouseClick(view, Qt::LeftButton, {}, view->NodePoint(leaf));
    QApplication::processEvents();
    ASSERT_EQ(MarkedNames(editor->Doc()).size(), 1u);
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    frame->Command(cmd::DeleteMarked);
    QApplication::processEvents();
    ASSERT_EQ(editor->Doc().nSeqCount(), 8);
    tree->Refresh();
    EXPECT_NE(tree->Note().indexOf(QString::fromStdString(tree->Tree().Node(leaf).name)), -1)
        << tree->Note().toStdString();
}

// Sends a left-button press, a move and a release along a row of the view, as a drag does.
void Drag(QWidget* view, QPoint from, QPoint to)
{
    // The three events are built by hand so that each carries the right button state: the press
    // names the left button both as the one that changed and as held.
    QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(view, &press);
    const QPoint half = (from + to) / 2;
    // In a move no button changes, so the button is NoButton while the held buttons still include
    // the left one. That held state is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, half, view->mapToGlobal(half), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(view, &move);
    // At the release the left button is the one that changed and none is held any more. The end
    // point arrives only with this event, since the move stopped halfway.
    QMouseEvent release(QEvent::MouseButtonRelease, to, view->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, {});
    QApplication::sendEvent(view, &release);
    QApplication::processEvents();
}

// The clusters of a cut at depth worked out from the drawn depths: each a node at or beyond
// the cut below a parent before it, or a leaf before the cut.
std::set<std::set<std::string>> ClustersAt(const qv::TreeWindow& t, double depth)
{
    // With a cut at 0.5, an inner node at 0.6 under a root at 0 is a cluster. Its leaves at 0.9
    // are not, because their parent is already past the cut. A leaf at 0.3 under the root forms a
    // cluster of its own.
    const std::vector<double> d = t.Tree().Depths();
    std::set<std::set<std::string>> clusters;
    for (int node = 0; node < t.Tree().Size(); ++node) {
        const int parent = t.Tree().Node(node).parent;
        const bool beyond =
            d[static_cast<std::size_t>(node)] >= depth || t.Tree().Node(node).IsLeaf();
        // The root has no parent to compare with, so when it lies at or beyond the cut it is a
        // cluster holding every leaf.
        if (beyond && (parent < 0 ? true : d[static_cast<std::size_t>(parent)] < depth)) {
            const std::vector<std::string> names = LeafNames(t, node);
            clusters.emplace(names.begin(), names.end());
        }
    }
    return clusters;
}

TEST_F(TreeWindowTest, ADraggedCutGroupsTheRowsByClusterInOneUndoStep)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    qv::TreeView* view = tree->View();
    const std::vector<std::string> before = Names(editor->Doc());
    auto* group = tree->findChild<QPushButton*>("groupByCut");
    EXPECT_FALSE(group->isEnabled()) << "no cut, nothing to group";
    tree->findChild<QPushButton*>("treeCut")->click();
    ASSERT_TRUE(view->HasCut());
    EXPECT_TRUE(group->isEnabled());

    // Dragged from where the line is drawn to a quarter and to three quarters of the depth:
    // the clusters are the clades the line crosses.
    const int y = view->height() / 2;
    // The quarter comes last, so the cut left there is the one the grouping below works with.
    for (const double share : {0.75, 0.25}) {
        // The drag has to begin on the line, so its place is read afresh in each round: the second
        // drag starts where the first one ended.
        const int x = view->CutX();
        int target = x;
        // Searches pixel by pixel for the wanted depth. The first loop walks right until the depth
        // is reached, the second walks back left while it is passed. Between them they work from
        // either side, and the target ends on a pixel no deeper than the share.
        while (view->DepthAtX(target) < share * view->MaxDepth())
            ++target;
        while (view->DepthAtX(target) > share * view->MaxDepth())
            --target;
        Drag(view, QPoint(x, y), QPoint(target, y));
        const double cut = view->Cut();
        // A pixel cannot hit the depth exactly, so a fortieth of the full depth is allowed: for a
        // depth of 1 and a share of 0.25, anything from 0.225 to 0.275 passes.
        EXPECT_NEAR(cut, share * view->MaxDepth(), view->MaxDepth() / 40) << share;
        // Clusters are compared as sets of leaf names, so neither the order of the clusters nor
        // that of their leaves matters.
        std::set<std::set<std::string>> shown;
        for (const int node : view->Clusters()) {
            const std::vector<std::string> names = LeafNames(*tree, node);
            shown.emplace(names.begin(), names.end());
        }
        // Worked out from the cut the view really holds, not from the share, so the pixel rounding
        // cannot shift a node across the line between the two sides.
        EXPECT_EQ(shown, ClustersAt(*tree, cut)) << share;
        EXPECT_NE(tree->Note().indexOf(QString::number(shown.size()) + " clusters"), -1)
            << tree->Note().toStdString();
    }
    const std::set<std::set<std::string>> clusters = ClustersAt(*tree, view->Cut());
    // With a single cluster, or with one for each row, grouping would have nothing to gather, and
    // the checks below would show little.
    ASSERT_GT(clusters.size(), 1u);
    ASSERT_LT(clusters.size(), before.size()) << "the fixture has clades of several rows";

    // A drawn band per cluster: the tips of different clusters lie on different colours.
    QImage image(view->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        view->Render(p);
    }
    // One pixel is read near the left edge at the height of each tip. More than one colour in the
    // set means the bands differ between clusters.
    std::set<QRgb> bands;
    for (const int tip : view->Tips())
        bands.insert(image.pixel(1, view->NodePoint(tip).y()));
    EXPECT_GT(bands.size(), 1u);

    group->click();
    QApplication::processEvents();
    // Every cluster's rows stand together, the largest first, each in leaf order; the
    // largest cluster is marked.
    const std::vector<std::string> after = Names(editor->Doc());
    EXPECT_NE(after, before);
    // at is the first row of the cluster being checked and moves on by that cluster's size:
    // clusters of 4, 3 and 2 rows would begin at 0, 4 and 7.
    std::size_t at = 0, largest = 0;
    while (at < after.size()) {
        // The cluster is recognised by its first row's name. The rows after it must then belong to
        // the same cluster for its whole size.
        const auto it = std::find_if(clusters.begin(), clusters.end(),
                                     [&](const auto& c) { return c.count(after[at]) != 0; });
        ASSERT_NE(it, clusters.end()) << after[at];
        // at() throws when the index runs past the last row, so a cluster cut short at the end
        // fails the test instead of reading beyond the list.
        for (std::size_t i = 0; i < it->size(); ++i)
            EXPECT_EQ(it->count(after.at(at + i)), 1u) << after.at(at + i);
        // The first cluster met sets the size none of the later ones may exceed, and it is the one
        // whose rows must carry the marks.
        if (at == 0) {
            largest = it->size();
            EXPECT_EQ(MarkedNames(editor->Doc()), *it);
        }
        EXPECT_LE(it->size(), largest);
        at += it->size();
    }
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    frame->Command(cmd::Undo);
    QApplication::processEvents();
    EXPECT_EQ(Names(editor->Doc()), before) << "one Undo restores the order";

    // In group mode the group's rows stay on top and keep their marks; the note says so.
    const int leaf = tree->Tree().Leaves().back();
    const std::string member = tree->Tree().Node(leaf).name;
    // The click replaces the marks the grouping left, so the group about to be formed consists of
    // this one row.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->NodePoint(leaf));
    QApplication::processEvents();
    ASSERT_EQ(MarkedNames(editor->Doc()), std::set<std::string>{member});
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    frame->Command(cmd::GroupOper);
    QApplication::processEvents();
    ASSERT_TRUE(editor->Doc().bGroupMode());
    group->click();
    QApplication::processEvents();
    EXPECT_EQ(Names(editor->Doc()).front(), member);
    EXPECT_EQ(MarkedNames(editor->Doc()), std::set<std::string>{member});
    EXPECT_NE(tree->Note().indexOf("group mode"), -1) << tree->Note().toStdString();
}

TEST_F(TreeWindowTest, FollowsRenamesAndDeletionsAsTheyAreMade)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    // A rename through the editor's Edit Name dialog shows in the tree at once.
    qvp::Script script;
    // The answer to the dialog is set up before the command is sent, so it is waiting when the
    // dialog opens.
    script.Then(qvp::Is<QDialog>(), [](QWidget* d) {
        d->findChild<QLineEdit*>()->setText("renamed_first_row");
        // Queued, so the dialog is accepted from the event loop after this handler has returned,
        // not from inside it.
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    // The cursor's row is the one renamed. The cursor keeps its column and only moves to row 0.
    editor->Doc().SetCursor(editor->Doc().nCurPos(), 0);
    frame->Command(cmd::EditName);
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    ASSERT_EQ(editor->Doc().Entry(0).sName.str(), "renamed_first_row");
    // What the view draws now, without the window being asked to bring it up to date.
    const auto drawnNames = [&] {
        // An SVG keeps drawn text as characters, so a name the view paints can be found by
        // searching the output.
        QBuffer buffer;
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(tree->View()->size());
        QPainter p(&svg);
        tree->View()->Render(p);
        // The generator writes the document out when painting ends, so the buffer is read only
        // after this.
        p.end();
        return buffer.data().toStdString();
    };
    EXPECT_NE(drawnNames().find("renamed_first_row"), std::string::npos);

    // A deletion is noted as it is made, with the row's name.
    const std::string gone = editor->Doc().Entry(1).sName.str();
    editor->Doc().SetCursor(editor->Doc().nCurPos(), 1);
    frame->Command(cmd::MarkSeq);
    frame->Command(cmd::DeleteMarked);
    QApplication::processEvents();
    ASSERT_EQ(editor->Doc().nSeqCount(), 8);
    EXPECT_NE(tree->Note().indexOf(QString::fromStdString(gone)), -1) << tree->Note().toStdString();
}

// The names of a tree folder FastTree runs in, left in dir.
std::vector<std::string> RunFolders(const std::string& dir)
{
    // Only entries whose name begins with the prefix count: rfind with position 0 can match
    // nowhere but at the start. An empty result means that no run folder is left.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("quiravo-tree", 0) == 0)
            left.push_back(e.path().string());
    return left;
}

// A Stockholm file of the rows' names and letters.
void WriteStockholm(const std::string& path, const std::vector<std::string>& names,
                    const std::vector<std::string>& rows)
{
    // One line for each row, name and letters parted by a space, so the names may hold no spaces.
    // rows needs at least as many entries as names.
    std::string text = "# STOCKHOLM 1.0\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += names[i] + " " + rows[i] + "\n";
    WriteFile(path, text + "//\n");
}

// An alignment grown down a random tree, as the benchmark makes them.
std::string GrownAlignment(const ScratchDir& dir, int rows, int columns)
{
    // The row count is part of the file name, so alignments of different sizes in one scratch
    // folder do not overwrite each other.
    const std::string path = dir.File("grown_" + std::to_string(rows) + ".sth");
    const std::string command = "/usr/bin/python3 '" + std::string(QVT_BENCH_DIR) +
                                "/make_tree_alignment.py' " + std::to_string(rows) + " " +
                                std::to_string(columns) + " > '" + path + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return path;
}

TEST_F(TreeWindowTest, FastTreeFromTheMethodListLeavesNothingBehind)
{
    // A folder of its own, so that every run folder found in it comes from this test.
    const std::string tmp = dir->File("tmp");
    std::filesystem::create_directories(tmp);
    // TMPDIR points into the scratch folder for this test only, whichever way it ends.
    struct TmpDir {
        // The old value is copied into a string before setenv, as the pointer from getenv may not
        // survive the change. The destructor puts it back even when an ASSERT leaves the test
        // early.
        explicit TmpDir(const std::string& path)
        {
            if (const char* was = std::getenv("TMPDIR"))
                old = was;
            ::setenv("TMPDIR", path.c_str(), 1);
        }
        ~TmpDir()
        {
            if (old.empty())
                ::unsetenv("TMPDIR");
            else
                ::setenv("TMPDIR", old.c_str(), 1);
        }
        std::string old;
    } tmpDir(tmp);
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    auto* method = tree->findChild<QComboBox*>("treeMethod");
    // findText gives -1 when the list has no such entry. The index found here is used again for
    // the second tree window's list.
    const int fasttree = method->findText("FastTree");
    ASSERT_GE(fasttree, 0) << "fasttree is installed (scripts/packages.txt) but not offered";
    method->setCurrentIndex(fasttree);
    ASSERT_TRUE(tree->Recompute()) << tree->Note().toStdString();
    // FastTree's own tree of the rows (through quiravo-cli), hung at its mid-point as the
    // window hangs it.
    const std::string cli = dir->File("cli.nwk"), ours = dir->File("window.nwk");
    // The command line program gets the same settings file as the frame, so both read the
    // alignment with the same reader.
    const std::string command = "'" + BinDir() + "/quiravo-cli' --settings '" + settings +
                                "' tree '" + QVT_DATA_DIR + "/PF00032_seed.sth' '" + cli +
                                "' --method fasttree";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    qv::tree::NewickRead direct = qv::tree::ReadNewick(ReadFile(cli));
    ASSERT_EQ(direct.error, "");
    direct.tree.RerootAtMidpoint();
    ASSERT_TRUE(tree->SaveTo(QString::fromStdString(ours)));
    // The written text is compared, so branching, leaf order, names and the lengths as printed
    // must all agree.
    EXPECT_EQ(ReadFile(ours), qv::tree::WriteNewick(direct.tree));
    EXPECT_EQ(RunFolders(tmp), std::vector<std::string>{});

    // A long run cancelled from the progress dialog: the old tree stays, FastTree and its
    // folder go.
    const auto [bigEditor, bigTree] = [&] {
        // The run must last long enough for the 50 ms poll to see it under way, hence 1500 rows of
        // 400 columns.
        frame->OpenFile(QString::fromStdString(GrownAlignment(*dir, 1500, 400)), 2);
        QApplication::processEvents();
        qv::EditWindow* e = qv::EditWindowOf(frame->MdiArea()->activeSubWindow());
        MenuAction(frame.get(), cmd::TreeWindow)->trigger();
        QApplication::processEvents();
        return std::pair{e, qv::TreeWindowIn(frame->MdiArea()->activeSubWindow())};
    }();
    ASSERT_NE(bigTree, nullptr);
    ASSERT_NE(bigEditor, editor);
    // The tree made when the window opened, kept as text so that it can be compared after the
    // cancelled run.
    const std::string before = qv::tree::WriteNewick(bigTree->Tree());
    bigTree->findChild<QComboBox*>("treeMethod")->setCurrentIndex(fasttree);
    bool running = false;
    // Recompute returns only when the run is over or cancelled, so the cancel has to come from a
    // timer that fires while it works.
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = bigEditor->findChild<QProgressDialog*>("treeProgress");
        // Cancelling waits for both the visible dialog and a run folder on disk, so it strikes
        // once the run has begun and there is something to clear away.
        if (progress && progress->isVisible() && !RunFolders(tmp).empty()) {
            running = true;
            progress->cancel();
        }
    });
    poll.start();
    EXPECT_FALSE(bigTree->Recompute());
    poll.stop();
    EXPECT_TRUE(running) << "the progress dialog showed while FastTree ran";
    EXPECT_EQ(qv::tree::WriteNewick(bigTree->Tree()), before);
    EXPECT_EQ(RunFolders(tmp), std::vector<std::string>{});
}

TEST_F(TreeWindowTest, SelectedColumnsOnlyMakeTheTreeOfThoseColumns)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    auto* columns = tree->findChild<QCheckBox*>("selectedColumns");
    EXPECT_FALSE(columns->isEnabled()) << "nothing selected in the editor";
    // A block of columns over two rows selected in the editor, then back to the tree: the
    // tree is of those columns in every row.
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    QApplication::processEvents();
    qv::AlignmentDoc& doc = editor->Doc();
    // The selection covers columns 10 up to but not including 40, on rows 2 and 3. That is why the
    // rows are cut below with substr(10, 30).
    doc.SetSelection(10, 2, 40, 3);
    // The check box is looked at again once the tree window is active, after the selection has
    // been made in the editor.
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(tree->parentWidget()));
    QApplication::processEvents();
    ASSERT_TRUE(columns->isEnabled());
    columns->setChecked(true);
    // Entry 1 of the method list has to be UPGMA, because the result is compared with the program
    // run with --method upgma.
    tree->findChild<QComboBox*>("treeMethod")->setCurrentIndex(1);
    ASSERT_TRUE(tree->Recompute());
    const std::string ours = dir->File("window.nwk"), cli = dir->File("cli.nwk"),
                      part = dir->File("part.sth");
    ASSERT_TRUE(tree->SaveTo(QString::fromStdString(ours)));
    std::vector<std::string> rows;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        rows.push_back(doc.Entry(r).sLetters.str().substr(10, 30));
    // Every row goes into the file, cut to the selected columns, so the program's tree of the
    // whole file should equal the window's tree of the block.
    WriteStockholm(part, Names(doc), rows);
    const std::string command = "'" + BinDir() + "/quiravo-cli' --settings '" + settings +
                                "' tree '" + part + "' '" + cli + "' --method upgma";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(ours), ReadFile(cli));

    // Unchecked, every column counts again.
    columns->setChecked(false);
    ASSERT_TRUE(tree->Recompute());
    ASSERT_TRUE(tree->SaveTo(QString::fromStdString(ours)));
    // The other file still holds the tree of the 30 columns, so the tree of the full width has to
    // differ from it.
    EXPECT_NE(ReadFile(ours), ReadFile(cli));
}

TEST_F(TreeWindowTest, TenThousandRowsShowProgressAndCancel)
{
    frame->OpenFile(QString::fromStdString(GrownAlignment(*dir, 10000, 60)), 2);
    QApplication::processEvents();
    qv::EditWindow* editor = qv::EditWindowOf(frame->MdiArea()->activeSubWindow());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->Doc().nSeqCount(), 10000);
    // The bar is seen moving into the joins (past the distances' half), then cancelled.
    int seen = -1, shownAt = -1;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = editor->findChild<QProgressDialog*>("treeProgress");
        if (!progress || !progress->isVisible())
            return;
        if (shownAt < 0)
            shownAt = progress->value();
        // Both conditions are needed. A bar first seen at 120 is cancelled at the first poll above
        // 500. One first seen at 600 must still grow past 600, so that movement is proved.
        if (progress->value() > 500 && progress->value() > shownAt) {
            seen = progress->value();
            progress->cancel();
        }
    });
    poll.start();
    // Opening the window builds the tree before trigger returns, so the poll is started first and
    // does its work during this call.
    MenuAction(frame.get(), cmd::TreeWindow)->trigger();
    QApplication::processEvents();
    poll.stop();
    EXPECT_GT(seen, 500) << "the joins' progress was shown";
    EXPECT_EQ(qv::TreeWindowOf(editor), nullptr) << "cancelled: no tree window";
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 1);
}

// Right-clicks node's place in the view and chooses the item of the popup menu named text.
void ChooseFromContextMenu(qv::TreeView* view, int node, const QString& text)
{
    bool chosen = false;
    // Set up before the event is sent, because an open menu may hold up the call below until it is
    // closed. The timer then answers it from the menu's own event loop.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* a : menu->actions())
            if (a->text() == text && a->isEnabled()) {
                // The item is made the active one and chosen with the Return key, as a user at the
                // keyboard would, which also closes the menu.
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        // Reached when no enabled item has that text. Closing the menu lets the test go on, and
        // chosen stays false so the check at the end fails.
        menu->close();
    });
    const QPoint at = view->NodePoint(node);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QApplication::sendEvent(view, &event);
    QApplication::processEvents();
    EXPECT_TRUE(chosen) << text.toStdString();
}

TEST_F(TreeWindowTest, CollapsedCladesAndReRootingFromTheContextMenu)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    qv::TreeView* view = tree->View();
    const std::vector<std::string> order = LeafNames(*tree, tree->Tree().Root());
    // The largest clade short of the whole tree.
    int clade = -1;
    std::size_t size = 0;
    for (int node = 0; node < tree->Tree().Size(); ++node) {
        const std::size_t n = LeafNames(*tree, node).size();
        // Strictly greater, so the first of several clades of equal size is kept. Single leaves
        // and the whole tree are left out.
        if (n > size && n < order.size() && n >= 2) {
            size = n;
            clade = node;
        }
    }
    ASSERT_GE(clade, 0);
    ChooseFromContextMenu(view, clade, "Collapse");
    EXPECT_TRUE(view->IsCollapsed(clade));
    // A collapsed clade counts as one tip: with nine leaves and a clade of five, 9 - 5 + 1 = 5
    // tips remain.
    EXPECT_EQ(view->Tips().size(), order.size() - size + 1);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->NodePoint(clade));
    QApplication::processEvents();
    // The tree itself still holds the leaves below a collapsed node, so a click on it must mark
    // all of their rows.
    const std::vector<std::string> under = LeafNames(*tree, clade);
    EXPECT_EQ(MarkedNames(editor->Doc()), std::set<std::string>(under.begin(), under.end()));
    // Sorting still gives every row in leaf order.
    tree->findChild<QPushButton*>("sortByTree")->click();
    QApplication::processEvents();
    EXPECT_EQ(Names(editor->Doc()), order);
    ChooseFromContextMenu(view, clade, "Expand");
    EXPECT_EQ(view->Tips().size(), order.size());

    // Re-rooted above a leaf: the leaf hangs from the root, every row is still a leaf.
    const int leaf = tree->Tree().Leaves().back();
    ChooseFromContextMenu(view, leaf, "Re-root here");
    const qv::tree::PhyloTree& t = tree->Tree();
    // The leaf's node number is used again after the re-rooting, so the numbers of leaves have to
    // survive it.
    EXPECT_EQ(t.Node(leaf).parent, t.Root());
    const std::vector<std::string> after = LeafNames(*tree, t.Root());
    // Compared as sets, because a new root may change the order of the leaves but must neither
    // lose nor add one.
    EXPECT_EQ(std::set<std::string>(after.begin(), after.end()),
              std::set<std::string>(order.begin(), order.end()));
}

TEST_F(TreeWindowTest, RecomputesWithTheChosenMethodAfterEdits)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    // The list positions must match the options given to the program below: entry 1 is UPGMA and
    // entry 2 of the distances is Kimura.
    tree->findChild<QComboBox*>("treeMethod")->setCurrentIndex(1);
    tree->findChild<QComboBox*>("treeDistance")->setCurrentIndex(2);
    tree->findChild<QPushButton*>("recomputeTree")->click();
    QApplication::processEvents();
    // The same UPGMA tree on Kimura distances as quiravo-cli's.
    const std::string ours = dir->File("window.nwk"), cli = dir->File("cli.nwk");
    ASSERT_TRUE(tree->SaveTo(QString::fromStdString(ours)));
    const std::string command = "'" + BinDir() + "/quiravo-cli' --settings '" + settings +
                                "' tree '" + QVT_DATA_DIR + "/PF00032_seed.sth' '" + cli +
                                "' --method upgma --distance kimura";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ReadFile(ours), ReadFile(cli));

    // After a row is deleted, Recompute makes the tree of the rows that are left.
    const int leaf = tree->Tree().Leaves().front();
    QTest::mouseClick(tree->View(), Qt::LeftButton, {}, tree->View()->NodePoint(leaf));
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    frame->Command(cmd::DeleteMarked);
    QApplication::processEvents();
    ASSERT_EQ(editor->Doc().nSeqCount(), 8);
    tree->Refresh();
    // The note is there before the recompute, so finding it empty afterwards shows that the new
    // tree cleared it.
    EXPECT_FALSE(tree->Note().isEmpty());
    ASSERT_TRUE(tree->Recompute());
    EXPECT_EQ(tree->Tree().LeafCount(), 8);
    EXPECT_TRUE(tree->Note().isEmpty()) << tree->Note().toStdString();
    const std::vector<std::string> leaves = LeafNames(*tree, tree->Tree().Root());
    const std::vector<std::string> rows = Names(editor->Doc());
    EXPECT_EQ(std::set<std::string>(leaves.begin(), leaves.end()),
              std::set<std::string>(rows.begin(), rows.end()));
}

TEST_F(TreeWindowTest, OpensANewickFileAndTiesItsLeavesToRowsByName)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    const std::vector<std::string> rows = Names(editor->Doc());
    // quiravo-cli's UPGMA tree of the file, one leaf renamed to a name no row has.
    const std::string cli = dir->File("cli.nwk");
    const std::string command = "'" + BinDir() + "/quiravo-cli' --settings '" + settings +
                                "' tree '" + QVT_DATA_DIR + "/PF00032_seed.sth' '" + cli +
                                "' --method upgma";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string text = ReadFile(cli);
    const std::string gone = rows[4];
    // Only the leaf's name is replaced. The one change gives both counts in the note: a leaf
    // without a row and a row without a leaf.
    text.replace(text.find(gone), gone.size(), "NOT_A_ROW");
    const std::string edited = dir->File("edited.nwk");
    WriteFile(edited, text);

    ASSERT_TRUE(tree->LoadNewick(QString::fromStdString(edited)));
    EXPECT_EQ(tree->Tree().LeafCount(), 9);
    EXPECT_NE(tree->Note().indexOf("1 leaves of the tree name no row, 1 rows have no leaf"), -1)
        << tree->Note().toStdString();
    EXPECT_NE(tree->Note().indexOf("NOT_A_ROW"), -1);
    // Sort by tree: the leaves' rows in leaf order, the row without a leaf after them.
    tree->findChild<QPushButton*>("sortByTree")->click();
    QApplication::processEvents();
    // The expected order is the leaf order without the renamed leaf, then the one row that lost
    // its leaf.
    std::vector<std::string> expected;
    for (const std::string& leaf : LeafNames(*tree, tree->Tree().Root()))
        if (leaf != "NOT_A_ROW")
            expected.push_back(leaf);
    expected.push_back(gone);
    EXPECT_EQ(Names(editor->Doc()), expected);

    const std::string broken = dir->File("broken.nwk");
    // Three brackets open and only two close, so the text ends inside the outer group.
    WriteFile(broken, "((A,B),(C,D);\n");
    EXPECT_FALSE(tree->LoadNewick(QString::fromStdString(broken)));
    EXPECT_NE(tree->Note().indexOf("cannot be read"), -1) << tree->Note().toStdString();
    EXPECT_EQ(tree->Tree().LeafCount(), 9) << "the tree shown stays";
}

TEST_F(TreeWindowTest, GoesWithItsEditorAndIsNotOpenedTwice)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 2);
    // The editor is made active first, so that finding the tree window active afterwards shows the
    // command brought it forward.
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
    MenuAction(frame.get(), cmd::TreeWindow)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 2);
    // The same pointer as before: the window already open is shown again, not replaced by a new
    // one.
    EXPECT_EQ(qv::TreeWindowIn(frame->MdiArea()->activeSubWindow()), tree);
    editor->parentWidget()->close();
    // Closed windows are deleted from the event loop.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        // processEvents does not by itself carry out deferred deletions here, so they are sent by
        // name. Several rounds are made because deleting one window can queue further work.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Only the editor was closed, so an empty list shows that its tree window went with it.
    EXPECT_TRUE(frame->MdiArea()->subWindowList().isEmpty());
}

TEST_F(TreeWindowTest, PrintsFromTheFramesPrintCommand)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    const std::string pdf = dir->File("printed.pdf");
    qvp::Script script;
    // The path is captured by value, so the handler owns its copy whenever it is called.
    script.Then(qvp::Is<QPrintDialog>(), [pdf](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        // The file name field is filled only if the dialog has one. The printer is given the same
        // path as well, so both name the scratch file.
        if (auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(pdf));
        dlg->printer()->setOutputFileName(QString::fromStdString(pdf));
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    });
    // Print acts on the active window, so the tree's sub-window has to be in front, not the
    // editor's.
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(tree->parentWidget()));
    frame->Command(cmd::Print);
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    // Lists dialogs that no step of the script was waiting for, such as a message about a failed
    // print.
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    const std::string text = CommandOutput("pdftotext '" + pdf + "' -");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    for (const std::string& name : Names(editor->Doc()))
        EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(TreeWindowTest, SavesNewickWithPresentNamesAndTheDrawing)
{
    const auto [editor, tree] = OpenTree();
    ASSERT_NE(tree, nullptr);
    // The space in the new name makes quotes necessary in Newick, which the search for 'renamed
    // row' relies on. The tree was made before the rename, so saving has to take the present name.
    editor->Doc().SetName(0, "renamed row");
    std::vector<std::string> names = Names(editor->Doc());

    const std::string nwk = dir->File("tree.nwk");
    ASSERT_TRUE(tree->SaveTo(QString::fromStdString(nwk)));
    // Read back with the program's own reader, so the quoted name must come out as it went in.
    const qv::tree::NewickRead back = qv::tree::ReadNewick(ReadFile(nwk));
    ASSERT_EQ(back.error, "");
    std::vector<std::string> leaves;
    for (const int leaf : back.tree.Leaves())
        leaves.push_back(back.tree.Node(leaf).name);
    EXPECT_EQ(std::set<std::string>(leaves.begin(), leaves.end()),
              std::set<std::string>(names.begin(), names.end()));
    EXPECT_NE(ReadFile(nwk).find("'renamed row'"), std::string::npos);

    const std::string svg = dir->File("tree.svg"), pdf = dir->File("tree.pdf"),
                      png = dir->File("tree.png");
    // The ending of the file name decides the format, so one call serves for all three drawings.
    for (const std::string& path : {svg, pdf, png})
        ASSERT_TRUE(tree->SaveTo(QString::fromStdString(path))) << path;
    const std::string svgText = ReadFile(svg);
    EXPECT_NE(svgText.find("<svg"), std::string::npos);
    // The PDF's text is searched through pdftotext, so the names have to be stored in it as text
    // and not only as shapes.
    const std::string pdfText = CommandOutput("pdftotext '" + pdf + "' -");
    for (const std::string& name : names) {
        EXPECT_NE(svgText.find(name), std::string::npos) << name;
        EXPECT_NE(pdfText.find(name), std::string::npos) << name;
    }
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), tree->View()->size());
    int dark = 0;
    // Each comparison adds 1 for a pixel darker than grey level 100, where 0 is black and 255
    // white. A blank white picture would count 0.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 100) << "the picture shows lines and names";

    // An ending that stands for no known format is refused, and the refusal must come before a
    // file is created.
    EXPECT_FALSE(tree->SaveTo(QString::fromStdString(dir->File("tree.txt"))));
    EXPECT_FALSE(std::filesystem::exists(dir->File("tree.txt")));
}

}  // namespace
