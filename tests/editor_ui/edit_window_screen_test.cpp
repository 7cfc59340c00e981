// What the window really shows: after changes of row order, of row 0 under the differences
// view and of the font, the pixels on screen (the window's backing store, painted only where
// the window asked for repaints) equal a complete fresh drawing; and the caret stands out on
// every cell colour of the built-in and the shipped palettes.
#include "test_frame.h"

#include "colour_tables.h"
#include "command_ids.h"
#include "modal_answer.h"

#include <QApplication>
#include <QFontDialog>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <functional>

namespace qv {
namespace {

class ScreenTest : public EditorTest {
public:
    using EditorTest::Key;
    using EditorTest::OnScreen;
    // The viewport drawn completely anew.
    QImage Fresh() const
    {
        return win->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // Pixels where the screen differs from a fresh drawing, the caret left aside (it blinks).
    int StalePixels() const
    {
        const QImage screen = OnScreen();
        const QImage fresh = Fresh();
        if (screen.size() != fresh.size())
            return -1;
        const QRect caret = win->CaretArea();
        int stale = 0;
        for (int y = 0; y < screen.height(); ++y)
            for (int x = 0; x < screen.width(); ++x)
                if (!caret.contains(x, y) && screen.pixel(x, y) != fresh.pixel(x, y))
                    ++stale;
        return stale;
    }
};

struct RepaintCase {
    const char* what;
    std::function<void(EditWindow&, ScreenTest&)> change;
};

TEST_F(ScreenTest, ChangesLeaveNoStalePixels)
{
    const RepaintCase cases[] = {
        {"group mode on brings the marked rows to the top",
         [](EditWindow& w, ScreenTest&) {
             w.Doc().SetMarked(2, true);
             w.Doc().SetMarked(4, true);
             w.HandleCommand(cmd::GroupOper);
         }},
        {"an edit in group mode after it",
         [](EditWindow& w, ScreenTest& t) {
             w.Doc().SetMarked(3, true);
             w.HandleCommand(cmd::GroupOper);
             t.OnScreen();
             w.Doc().SetInsertEnable(1);
             t.Key(Qt::Key_W, Qt::ShiftModifier);
         }},
        {"group mode off puts the rows back",
         [](EditWindow& w, ScreenTest& t) {
             w.Doc().SetMarked(5, true);
             w.HandleCommand(cmd::GroupOper);
             t.OnScreen();
             w.HandleCommand(cmd::GroupOper);
         }},
        {"a letter typed into row 0 with the differences view",
         [](EditWindow& w, ScreenTest& t) {
             w.Doc().SetViewDiff(1);
             w.RepaintAll();
             t.OnScreen();
             w.Doc().SetInsertEnable(1);
             t.Key(Qt::Key_W, Qt::ShiftModifier);
         }},
        {"row 0 deleted from with the differences view",
         [](EditWindow& w, ScreenTest& t) {
             w.Doc().SetViewDiff(1);
             w.Doc().SetDeleteEnable(1);
             w.RepaintAll();
             t.OnScreen();
             t.Key(Qt::Key_Right);
             t.Key(Qt::Key_Delete);
         }},
        {"row 0 moved down with the differences view",
         [](EditWindow& w, ScreenTest& t) {
             w.Doc().SetViewDiff(1);
             w.RepaintAll();
             t.OnScreen();
             w.HandleCommand(cmd::MoveDown);
         }},
    };
    for (const RepaintCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open({"ACDEFGHIKL", "ACDWWGHIKL", "WCDEFGHIKL", "ACDEFGHIKW", "ACDEFWHIKL", "ACDEFGHWKL"});
        win->Doc().SetColouring(1);
        for (int i = 0; i < 20; ++i)
            win->Doc().SetLetterColour(i, i % 10);
        win->RepaintAll();
        ASSERT_EQ(StalePixels(), 0);  // the comparison itself is sound
        c.change(*win, *this);
        EXPECT_EQ(StalePixels(), 0);
    }
}

TEST_F(ScreenTest, SidewaysScrollShowsWhatAFullPaintShows)
{
    // Rows wider than the window (PF00032 seed rows, repeated), so that Right at the view's
    // edge, Left at its start and the scroll bar move the letters sideways.
    const std::string a = "PGNPFATPLEILPEWYLYPVFQILRVLPNKLLGIACQGAIPLGLMMVPFIES--VNK-FQN-PF-RRPV";
    const std::string b = "PANPMSTPAHIVPEWYFLPVYAILRSIPNKLGGVAAIGLVFVSLLALPFIN----TS-YVRSSS-FRPI";
    std::vector<std::string> rows;
    for (int r = 0; r < 12; ++r)
        rows.push_back(r % 3 == 1 ? b + a + b + a + b : a + b + a + b + a);
    struct Step {
        const char* what;
        std::function<void(EditWindow&, ScreenTest&)> act;
    };
    const Step steps[] = {
        {"Right until the view scrolls, and on",
         [](EditWindow& w, ScreenTest& t) {
             while (w.View().nFirstPos < 5)
                 t.Key(Qt::Key_Right);
         }},
        {"Right with Shift, selecting as it scrolls",
         [](EditWindow& w, ScreenTest& t) {
             const int first = w.View().nFirstPos;
             while (w.View().nFirstPos < first + 3)
                 t.Key(Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"Left back to the start of the view and beyond",
         [](EditWindow& w, ScreenTest& t) {
             const int first = w.View().nFirstPos;
             t.Key(Qt::Key_Left);
             while (w.View().nFirstPos > first - 4)
                 t.Key(Qt::Key_Left);
         }},
        {"the scroll bar moved by three columns",
         [](EditWindow& w, ScreenTest&) {
             QScrollBar* bar = w.horizontalScrollBar();
             bar->setValue(bar->value() + 3);
         }},
        {"the scroll bar moved by a page",
         [](EditWindow& w, ScreenTest&) {
             QScrollBar* bar = w.horizontalScrollBar();
             bar->setValue(bar->value() + bar->pageStep());
         }},
        {"to the end of the rows, where the view stops",
         [](EditWindow& w, ScreenTest& t) {
             for (int i = 0; i < 40; ++i)
                 w.horizontalScrollBar()->setValue(w.horizontalScrollBar()->value() + 2);
             t.Key(Qt::Key_End);
         }},
    };
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured" : "plain");
        Open(rows);
        if (coloured) {
            win->Doc().SetColouring(1);
            for (int i = 0; i < 20; ++i)
                win->Doc().SetLetterColour(i, i % 10);
        }
        win->Doc().SetCursor(0, 4);
        win->RepaintAll();
        ASSERT_EQ(StalePixels(), 0);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            const int before = win->View().nFirstPos;
            step.act(*win, *this);
            EXPECT_NE(win->View().nFirstPos, before) << "the view did not move";
            EXPECT_EQ(StalePixels(), 0);
        }
    }
}

TEST_F(ScreenTest, FontChangeLaysTheViewOutAtOnce)
{
    std::vector<std::string> rows(12, "ACDEFGHIKLMNPQRSTVWY");
    Open(rows);
    sub->showNormal();
    sub->resize(500, 330);
    QApplication::processEvents();
    ASSERT_EQ(win->verticalScrollBar()->maximum(), 0);  // all rows fit at the small font
    qvtest::WhenModal(
        [](QWidget* w) {
            auto* dialog = static_cast<QFontDialog*>(w);
            QFont f("DejaVu Sans Mono");
            f.setPointSize(28);
            dialog->setCurrentFont(f);
            dialog->accept();
        },
        qvtest::Is<QFontDialog>);
    win->HandleCommand(cmd::Font);
    // No key, no scroll: the bar is there and the visible rows fit the window.
    EXPECT_GT(win->verticalScrollBar()->maximum(), 0);
    OnScreen();
    EXPECT_TRUE(win->verticalScrollBar()->isVisible());
    EXPECT_LE((win->View().nLastSeq - win->View().nFirstSeq + 2) * win->LineHeight(),
              win->viewport()->height());
    EXPECT_EQ(StalePixels(), 0);
}

int Distance(QRgb a, Rgb b)
{
    return std::abs(qRed(a) - b.r) + std::abs(qGreen(a) - b.g) + std::abs(qBlue(a) - b.b);
}

TEST_F(ScreenTest, CaretStandsOutOnEveryCellColour)
{
    for (const CellPalette& p : CellPalettes()) {
        ASSERT_NO_FATAL_FAILURE(OpenColourCells(p));
        for (int k = 0; k < 10; ++k) {
            SCOPED_TRACE(std::string(p.what) + " colour " + std::to_string(k));
            win->Doc().SetCursor(k, 1);
            win->UpdateCaret();
            const QImage img = Grab();
            const QRect caret = win->CaretArea();
            ASSERT_TRUE(win->CaretShown());
            // The cell's own colour is there beside the caret; in the cell's top and bottom
            // pixel rows, clear of the glyph, the caret differs from it clearly.
            const QPoint inCell = win->CellOrigin(k, 1) + QPoint(caret.width() + 1, 1);
            ASSERT_EQ(Distance(img.pixel(inCell), aBackColour[k]), 0);
            int strongest = 0;
            for (int y : {caret.top(), caret.top() + 1, caret.bottom()})
                for (int x = win->CellOrigin(k, 1).x(); x <= caret.right(); ++x)
                    strongest = std::max(strongest, Distance(img.pixel(x, y), aBackColour[k]));
            EXPECT_GE(strongest, 300);
        }
    }
    ResetColourTables();
}

}  // namespace
}  // namespace qv
