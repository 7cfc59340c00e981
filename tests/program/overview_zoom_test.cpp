// Zoom and the overview panel in the whole program, offscreen, with the shipped settings: the
// zoom keys step the cells down to one pixel and back keeping the caret's residue in view, the
// status line names the level, cells too small for letters keep their colours, a click and a
// key at one pixel per cell edit the residue under the pointer, and the overview shows a block
// of one residue where it is, scrolls the editor where it is clicked, and follows scrolling and
// row moves; the View menu's item is checked while the panel is shown, and the windows of the
// area are kept inside it when the panel takes room.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <memory>
#include <string>

#include "alignment_doc.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_status_bar.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "on_screen.h"
#include "overview_panel.h"
#include "preferences_dialog.h"
#include "program_frame.h"
#include "test_support.h"

namespace {

using namespace qvt;
namespace cmd = qv::cmd;

constexpr int kRows = 400, kCols = 600;
// A block of cysteines and a block of gaps, at known places.
constexpr int kWRow0 = 100, kWRow1 = 200, kWCol0 = 300, kWCol1 = 450;
constexpr int kGapRow0 = 300, kGapRow1 = 360, kGapCol0 = 0, kGapCol1 = 120;

// Globin-like rows, each shifted against the one before, with the two blocks written over.
std::vector<std::string> Rows()
{
    const std::string motif =
        "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHFDLSHGSAQVKGHGKKVADALTNAVAHVDDMPNALSALSDLH";
    std::vector<std::string> rows;
    for (int r = 0; r < kRows; ++r) {
        std::string row;
        for (int c = 0; c < kCols; ++c)
            row += motif[size_t((c + 7 * r) % int(motif.size()))];
        for (int c = 0; c < kCols; ++c) {
            if (r >= kWRow0 && r < kWRow1 && c >= kWCol0 && c < kWCol1)
                row[size_t(c)] = 'C';
            if (r >= kGapRow0 && r < kGapRow1 && c >= kGapCol0 && c < kGapCol1)
                row[size_t(c)] = '-';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> Names()
{
    std::vector<std::string> names;
    for (int r = 0; r < kRows; ++r)
        names.push_back("HBB_" + std::to_string(r + 1) + "/1-600");
    return names;
}

class OverviewZoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("overview_zoom");
        settings = dir->File("quiravo.ini");
        WriteFile(settings, ShippedSettings());
        frame = qvp::StartProgram(settings);
        sub = qv::CreateEditWindow(MakeDoc(Rows(), Names()), frame->MdiArea());
        sub->showMaximized();
        frame->MdiArea()->setActiveSubWindow(sub);
        w = qv::EditWindowOf(sub);
        w->setFocus();
        QApplication::processEvents();
    }
    void TearDown() override { qvp::CloseProgram(frame); }

    // The background of a cell as the window shows it: the pixel at its middle at one pixel
    // per cell, else one pixel in from its top-left corner (clear of the letter).
    QColor Cell(int col, int row)
    {
        const QImage img = qvtest::OnScreen(w->viewport());
        const QPoint at = w->CellOrigin(col, row);
        const int inset = w->CharWidth() > 2 ? 1 : 0;
        const qreal ratio = w->devicePixelRatioF();
        return img.pixelColor(int((at.x() + inset) * ratio), int((at.y() + inset) * ratio));
    }
    bool InView(int col, int row) const
    {
        const qv::PaintView& v = w->View();
        return col >= v.nFirstPos && col <= v.nLastPos && row >= v.nFirstSeq && row <= v.nLastSeq;
    }
    QString StatusEnd() const
    {
        auto* bar = frame->findChild<qv::FrameStatusBar*>();
        return bar ? bar->PartText(9) : QString();
    }
    qv::OverviewView* ShowOverview()
    {
        QTest::keyClick(w, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        auto* panel = frame->findChild<qv::OverviewPanel*>();
        if (!panel || !panel->isVisible())
            return nullptr;
        panel->View()->Finish();
        QApplication::processEvents();
        return panel->View();
    }
    // The overview's pixel that stands for a cell (its middle).
    static QPoint PixelOf(qv::OverviewView* ov, double col, double row)
    {
        return QPoint(int(col * ov->width() / kCols), int(row * ov->height() / kRows));
    }

    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
    QMdiSubWindow* sub = nullptr;
    qv::EditWindow* w = nullptr;
};

TEST_F(OverviewZoomTest, ZoomKeysStepToOnePixelAndBackKeepingTheCaretInView)
{
    const int fontCw = w->CharWidth(), fontLh = w->LineHeight();
    ASSERT_GT(fontLh, 8);
    w->Doc().SetCursor(420, 250);
    w->ScrollCursorIntoView();
    QApplication::processEvents();
    ASSERT_TRUE(InView(420, 250));
    EXPECT_TRUE(StatusEnd().isEmpty());

    int steps = 0;
    int lastCw = fontCw, lastLh = fontLh;
    while (w->CharWidth() > 1 || w->LineHeight() > 1) {
        QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_LT(++steps, 20) << "zooming out never reaches one pixel";
        EXPECT_TRUE(w->CharWidth() < lastCw || w->LineHeight() < lastLh) << "step " << steps;
        EXPECT_TRUE(InView(420, 250)) << "step " << steps;
        EXPECT_TRUE(StatusEnd().startsWith("Zoom ")) << StatusEnd().toStdString();
        lastCw = w->CharWidth();
        lastLh = w->LineHeight();
    }
    EXPECT_EQ(StatusEnd(), "Zoom 1 px");
    // Ctrl+minus did not type a gap at the caret on the way.
    EXPECT_EQ(w->Doc().Entry(250).sLetters.size(), kCols);
    // The caret still stands at its residue and is tall enough to be seen.
    EXPECT_EQ(w->Doc().nCurPos(), 420);
    EXPECT_EQ(w->Doc().nCurSeq(), 250);
    EXPECT_GE(w->CaretRect().height(), 5);
    // Nothing smaller than one pixel.
    QTest::keyClick(w, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w->CharWidth(), 1);
    EXPECT_EQ(w->LineHeight(), 1);

    QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_GT(w->CharWidth() + w->LineHeight(), 2);
    EXPECT_TRUE(InView(420, 250));

    QTest::keyClick(w, Qt::Key_0, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(w->CharWidth(), fontCw);
    EXPECT_EQ(w->LineHeight(), fontLh);
    EXPECT_TRUE(InView(420, 250));
    EXPECT_TRUE(StatusEnd().isEmpty());
}

TEST_F(OverviewZoomTest, ZoomIsPerWindowAndTheMenuCarriesIt)
{
    QMdiSubWindow* second = qv::CreateEditWindow(MakeDoc(Rows(), Names()), frame->MdiArea());
    second->show();
    qv::EditWindow* other = qv::EditWindowOf(second);
    const int fontCw = other->CharWidth();
    frame->MdiArea()->setActiveSubWindow(sub);
    w->setFocus();
    QApplication::processEvents();
    frame->Command(cmd::ZoomOut);
    frame->Command(cmd::ZoomOut);
    QApplication::processEvents();
    EXPECT_LT(w->CharWidth(), fontCw);
    EXPECT_EQ(other->CharWidth(), fontCw);
    EXPECT_EQ(w->Zoom(), 2);
    EXPECT_EQ(other->Zoom(), 0);
}

TEST_F(OverviewZoomTest, ColourOnlyCellsKeepTheSchemeColours)
{
    ASSERT_TRUE(w->Doc().bColouring());
    w->Doc().SetCursor(kWCol0 + 10, kWRow0 + 10);
    w->ScrollCursorIntoView();
    QApplication::processEvents();
    // At the font's size: the C cell's background, and a gap's (the window's colour).
    const QColor cAtFont = Cell(kWCol0 + 20, kWRow0 + 20);
    w->Doc().SetCursor(kGapCol0 + 10, kGapRow0 + 10);
    w->ScrollCursorIntoView();
    QApplication::processEvents();
    const QColor gapAtFont = Cell(kGapCol0 + 20, kGapRow0 + 20);
    ASSERT_NE(cAtFont, gapAtFont);

    for (int k = 0; k < 20 && (w->CharWidth() > 1 || w->LineHeight() > 1); ++k)
        frame->Command(cmd::ZoomOut);
    w->ScrollViewTo(kWCol0, kWRow0);
    QApplication::processEvents();
    ASSERT_TRUE(InView(kWCol0 + 20, kWRow0 + 20));
    ASSERT_TRUE(InView(kGapCol0 + 20, kGapRow0 + 20));
    EXPECT_EQ(Cell(kWCol0 + 20, kWRow0 + 20), cAtFont);
    EXPECT_EQ(Cell(kGapCol0 + 20, kGapRow0 + 20), gapAtFont);
    // A residue outside the blocks is neither.
    const QColor plain = Cell(kWCol0 - 50, kWRow0 - 50);
    EXPECT_NE(plain, gapAtFont);
}

TEST_F(OverviewZoomTest, AClickAndAKeyAtEveryZoomEditTheResidueUnderThePointer)
{
    struct Case {
        int zoomOuts, col, row;
    };
    const Case cases[] = {{1, 12, 5}, {4, 60, 31}, {20, 131, 77}};
    for (const Case& c : cases) {
        frame->Command(cmd::ZoomReset);
        for (int k = 0; k < c.zoomOuts; ++k)
            frame->Command(cmd::ZoomOut);
        w->ScrollViewTo(c.col, c.row);
        QApplication::processEvents();
        ASSERT_TRUE(InView(c.col, c.row)) << c.zoomOuts;
        const std::string above = w->Doc().Entry(c.row - 1).sLetters.str();
        const std::string before = w->Doc().Entry(c.row).sLetters.str();
        // The pointer in the middle of the cell, or on its one pixel.
        const QPoint at =
            w->CellOrigin(c.col, c.row) + QPoint(w->CharWidth() / 2, w->LineHeight() / 2);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(w->Doc().nCurPos(), c.col) << c.zoomOuts;
        EXPECT_EQ(w->Doc().nCurSeq(), c.row) << c.zoomOuts;
        QTest::keyClick(w, Qt::Key_Space);
        QApplication::processEvents();
        const std::string after = w->Doc().Entry(c.row).sLetters.str();
        EXPECT_EQ(after, before.substr(0, size_t(c.col)) + "-" + before.substr(size_t(c.col)))
            << c.zoomOuts;
        EXPECT_EQ(w->Doc().Entry(c.row - 1).sLetters.str(), above) << c.zoomOuts;
    }
}

TEST_F(OverviewZoomTest, DraggingARowByItsNameWorksZoomedOut)
{
    for (int k = 0; k < 4; ++k)
        frame->Command(cmd::ZoomOut);
    w->ScrollViewTo(0, 0);
    QApplication::processEvents();
    const std::string moved = w->Doc().Entry(3).sName.str();
    const int nameX = (qv::kMarkColumnWidth + w->NameWidth()) / 2;
    const auto yOf = [&](int row) { return w->CellOrigin(0, row).y() + w->LineHeight() / 2; };
    QTest::mousePress(w->viewport(), Qt::LeftButton, {}, QPoint(nameX, yOf(3)));
    QTest::mouseMove(w->viewport(), QPoint(nameX, yOf(9)));
    QTest::mouseRelease(w->viewport(), Qt::LeftButton, {}, QPoint(nameX, yOf(9)));
    EXPECT_EQ(w->Doc().Entry(9).sName.str(), moved);
}

TEST_F(OverviewZoomTest, OverviewShowsTheBlocksWhereTheyAre)
{
    w->Doc().SetCursor(kWCol0 + 10, kWRow0 + 10);
    w->ScrollCursorIntoView();
    QApplication::processEvents();
    const QColor cColour = Cell(kWCol0 + 20, kWRow0 + 20);
    qv::OverviewView* ov = ShowOverview();
    ASSERT_NE(ov, nullptr);
    ASSERT_TRUE(ov->Complete());
    const QImage img = ov->grab().toImage();
    const qreal ratio = ov->devicePixelRatioF();
    const auto at = [&](double col, double row) {
        const QPoint p = PixelOf(ov, col, row);
        return img.pixelColor(int(p.x() * ratio), int(p.y() * ratio));
    };
    const QColor light =
        QColor(w->View().sys.window.r, w->View().sys.window.g, w->View().sys.window.b);
    struct Case {
        const char* what;
        double col, row;
        QColor want;
        bool equal;
    };
    const Case cases[] = {
        {"middle of the C block", (kWCol0 + kWCol1) / 2.0, (kWRow0 + kWRow1) / 2.0, cColour, true},
        {"near the C block's top-left", kWCol0 + 8, kWRow0 + 8, cColour, true},
        {"near the C block's bottom-right", kWCol1 - 8, kWRow1 - 8, cColour, true},
        {"left of the C block", kWCol0 - 30, (kWRow0 + kWRow1) / 2.0, cColour, false},
        {"below the C block", (kWCol0 + kWCol1) / 2.0, kWRow1 + 30, cColour, false},
        {"middle of the gap block", (kGapCol0 + kGapCol1) / 2.0, (kGapRow0 + kGapRow1) / 2.0, light,
         true},
        {"right of the gap block", kGapCol1 + 40, (kGapRow0 + kGapRow1) / 2.0, light, false},
    };
    for (const Case& c : cases) {
        if (c.equal)
            EXPECT_EQ(at(c.col, c.row), c.want) << c.what;
        else
            EXPECT_NE(at(c.col, c.row), c.want) << c.what;
    }
    // The editor's visible area is framed where it is.
    const QRect r = ov->VisibleRect();
    EXPECT_TRUE(r.contains(PixelOf(ov, kWCol0 + 20, kWRow0 + 20))) << r.x() << "," << r.y();
}

TEST_F(OverviewZoomTest, AClickInTheOverviewScrollsTheEditorThere)
{
    qv::OverviewView* ov = ShowOverview();
    ASSERT_NE(ov, nullptr);
    struct Case {
        int col, row;
    };
    const Case cases[] = {{500, 320}, {30, 20}, {590, 390}, {250, 150}};
    for (const Case& c : cases) {
        const QPoint p = PixelOf(ov, c.col + 0.5, c.row + 0.5);
        const QPoint cell = ov->CellAt(p);
        QTest::mouseClick(ov, Qt::LeftButton, {}, p);
        QApplication::processEvents();
        EXPECT_TRUE(InView(cell.x(), cell.y())) << c.col << "," << c.row;
        EXPECT_NEAR(cell.x(), c.col, kCols / ov->width() + 1);
        EXPECT_NEAR(cell.y(), c.row, kRows / ov->height() + 1);
        // The rectangle moved there with the scrolling.
        EXPECT_TRUE(ov->VisibleRect().adjusted(-1, -1, 1, 1).contains(p)) << c.col << "," << c.row;
    }
    // Zooming out widens the rectangle.
    const QRect before = ov->VisibleRect();
    frame->Command(cmd::ZoomOut);
    frame->Command(cmd::ZoomOut);
    QApplication::processEvents();
    EXPECT_GT(ov->VisibleRect().width() * ov->VisibleRect().height(),
              before.width() * before.height());
}

TEST_F(OverviewZoomTest, OverviewFollowsARowMoveAndTheActiveWindow)
{
    qv::OverviewView* ov = ShowOverview();
    ASSERT_NE(ov, nullptr);
    EXPECT_EQ(ov->Followed(), w);
    const auto top = [&] {
        const QImage img = ov->grab().toImage();
        const QPoint p = PixelOf(ov, (kWCol0 + kWCol1) / 2.0, 0);
        return img.pixelColor(int(p.x() * ov->devicePixelRatioF()), 0);
    };
    const QColor cColour = [&] {
        const QImage img = ov->grab().toImage();
        const QPoint p = PixelOf(ov, (kWCol0 + kWCol1) / 2.0, (kWRow0 + kWRow1) / 2.0);
        return img.pixelColor(int(p.x() * ov->devicePixelRatioF()),
                              int(p.y() * ov->devicePixelRatioF()));
    }();
    ASSERT_NE(top(), cColour);
    // A row of the C block moved to the top shows its block in the first line.
    w->Doc().SetCursor(0, kWRow0 + 5);
    w->Doc().SetMouseCell(0, kWRow0 + 5);
    frame->Command(cmd::MoveTop);
    QApplication::processEvents();
    ASSERT_EQ(w->Doc().Entry(0).sLetters[kWCol0 + 5], 'C');
    ov->Finish();
    EXPECT_EQ(top(), cColour);

    // Another window active: the overview follows it.
    QMdiSubWindow* second =
        qv::CreateEditWindow(MakeDoc({"MKV-LA", "MKVALA"}, {"a", "b"}), frame->MdiArea());
    second->show();
    frame->MdiArea()->setActiveSubWindow(second);
    QApplication::processEvents();
    EXPECT_EQ(ov->Followed(), qv::EditWindowOf(second));
    second->close();
    QApplication::processEvents();
    EXPECT_NE(ov->Followed(), qv::EditWindowOf(second));
}

TEST_F(OverviewZoomTest, CtrlWithTheWheelZoomsAndThePlainWheelScrolls)
{
    const int fontCw = w->CharWidth();
    const auto wheel = [&](int delta, Qt::KeyboardModifiers mods) {
        const QPointF at(w->viewport()->width() / 2.0, w->viewport()->height() / 2.0);
        QWheelEvent e(at, w->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w->viewport(), &e);
        QApplication::processEvents();
    };
    wheel(-120, Qt::ControlModifier);  // towards the user: out
    EXPECT_EQ(w->Zoom(), 1);
    EXPECT_LT(w->CharWidth(), fontCw);
    wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(w->Zoom(), 2);
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(w->Zoom(), 1);
    const int firstRow = w->View().nFirstSeq;
    wheel(-120, Qt::NoModifier);
    EXPECT_EQ(w->Zoom(), 1);
    EXPECT_GT(w->View().nFirstSeq, firstRow);
}

TEST_F(OverviewZoomTest, OverviewFollowsASchemeChosenInPreferences)
{
    qv::OverviewView* ov = ShowOverview();
    ASSERT_NE(ov, nullptr);
    const auto blockPixel = [&] {
        const QImage img = ov->grab().toImage();
        const QPoint p = PixelOf(ov, (kWCol0 + kWCol1) / 2.0, (kWRow0 + kWRow1) / 2.0);
        return img.pixelColor(int(p.x() * ov->devicePixelRatioF()),
                              int(p.y() * ov->devicePixelRatioF()));
    };
    const QColor before = blockPixel();
    {
        qv::PreferencesDialog dlg(w->Doc(), QString::fromStdString(settings), w);
        auto* box = dlg.findChild<QComboBox*>();
        ASSERT_NE(box, nullptr);
        const int at = box->findText("Zappo");
        ASSERT_GE(at, 0);
        box->setCurrentIndex(at);
        dlg.accept();
    }
    // The window repaints as Preferences has every window repaint after a scheme change.
    w->viewport()->update();
    QApplication::processEvents();
    // The block's colour in the editor, in the new scheme.
    w->Doc().SetCursor(kWCol0 + 10, kWRow0 + 10);
    w->ScrollCursorIntoView();
    QApplication::processEvents();
    const QColor inEditor = Cell(kWCol0 + 20, kWRow0 + 20);
    ASSERT_NE(inEditor, before);
    ov->Finish();
    EXPECT_EQ(blockPixel(), inEditor);
}

}  // namespace

namespace {

// The View menu's Overview item of the editor's menu.
QAction* OverviewItem(qv::FrameWindow& frame)
{
    for (QMenu* popup : frame.Popups(43))
        for (QAction* a : popup->actions())
            if (a->data().toInt() == cmd::Overview)
                return a;
    return nullptr;
}

bool Checked(qv::FrameWindow& frame)
{
    QAction* item = OverviewItem(frame);
    if (!item)
        return false;
    for (QMenu* popup : frame.Popups(43))
        if (popup->actions().contains(item))
            emit popup->aboutToShow();
    return item->isCheckable() && item->isChecked();
}

}  // namespace

TEST_F(OverviewZoomTest, TheOverviewItemIsCheckedWhileThePanelIsShown)
{
    ASSERT_NE(OverviewItem(*frame), nullptr);
    EXPECT_FALSE(Checked(*frame));
    ASSERT_NE(ShowOverview(), nullptr);
    EXPECT_TRUE(Checked(*frame));
    // Closed by its own title bar button, the panel takes the check mark with it.
    frame->findChild<qv::OverviewPanel*>()->close();
    QApplication::processEvents();
    EXPECT_FALSE(Checked(*frame));
    frame->Command(cmd::Overview);
    QApplication::processEvents();
    EXPECT_TRUE(Checked(*frame));
    frame->Command(cmd::Overview);
    QApplication::processEvents();
    EXPECT_FALSE(Checked(*frame));
}

TEST_F(OverviewZoomTest, WindowsStayInsideTheAreaWhenThePanelTakesRoom)
{
    QMdiArea* area = frame->MdiArea();
    sub->showNormal();
    QApplication::processEvents();
    const QSize before = area->contentsRect().size();
    ASSERT_GT(before.width(), 500);
    struct Case {
        const char* what;
        QRect place;     // where the window is before the panel shows
        bool unchanged;  // a window that still fits stays where it is
    };
    const Case cases[] = {
        {"against the right edge", QRect(before.width() - 260, 20, 260, 150), false},
        {"as wide as the area", QRect(0, 40, before.width(), 150), false},
        {"far on the left", QRect(10, 60, 150, 120), true},
    };
    std::vector<QMdiSubWindow*> subs;
    for (const Case& c : cases) {
        QMdiSubWindow* s = qv::CreateEditWindow(MakeDoc(Rows(), Names()), area);
        s->showNormal();
        s->setGeometry(c.place);
        subs.push_back(s);
    }
    sub->setGeometry(QRect(20, 20, 200, 100));
    QApplication::processEvents();
    ASSERT_NE(ShowOverview(), nullptr);
    QApplication::processEvents();
    const QSize room = area->contentsRect().size();
    ASSERT_LT(room.width(), before.width());
    for (size_t i = 0; i < subs.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const QRect g = subs[i]->geometry();
        EXPECT_GE(g.left(), 0);
        EXPECT_LE(g.right(), room.width() - 1);
        EXPECT_EQ(g.top(), cases[i].place.top());
        EXPECT_EQ(g.height(), cases[i].place.height());
        if (cases[i].unchanged)
            EXPECT_EQ(g, cases[i].place);
        else
            EXPECT_EQ(g.width(), std::min(cases[i].place.width(), room.width()));
    }
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // A maximised window is left to the area, which fits it anyway.
    subs[0]->showMaximized();
    QApplication::processEvents();
    frame->Command(cmd::Overview);
    frame->Command(cmd::Overview);
    QApplication::processEvents();
    EXPECT_TRUE(subs[0]->isMaximized());
}
