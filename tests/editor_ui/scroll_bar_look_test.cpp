// The editor's scroll bars, drawn from cached images, show exactly what the application's style
// draws for the same bar, after keys and changes of value, range, state and palette, both in a
// fresh drawing and in the window's backing store (painted only where the bar asked).
#include "test_frame.h"

#include "on_screen.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

namespace qv {
namespace {

// Compares the editor window's two scroll bars, pixel by pixel, with a throwaway QScrollBar that
// copies their settings and is drawn by a separate instance of the same style. Each case gets a
// new window from Open, one change and a pass of the event loop; then the twin's image is held
// against a fresh drawing of the bar and against the bar's part of the backing store. Key is made
// public because the case functions call it through a ScrollBarLookTest reference, which protected
// access would not allow.
class ScrollBarLookTest : public EditorTest {
public:
    using EditorTest::Key;
    // The bar as the application's style alone draws it: a bar of the same size, settings
    // and palette with a fresh instance of that style.
    static QImage Plain(const QScrollBar& bar)
    {
        // Made once, on the first call, when the QApplication already exists; setStyle takes no
        // ownership, so this pointer must outlive each twin.
        static std::unique_ptr<QStyle> style(QStyleFactory::create(QApplication::style()->name()));
        QScrollBar twin(bar.orientation());
        twin.setStyle(style.get());
        twin.setPalette(bar.palette());
        twin.setEnabled(bar.isEnabled());
        twin.resize(bar.size());
        twin.setRange(bar.minimum(), bar.maximum());
        twin.setPageStep(bar.pageStep());
        twin.setSingleStep(bar.singleStep());
        // The range has to be set first, since setValue clips to it: a new QScrollBar runs from 0
        // to 99, so a value of 250 set earlier would end as 99.
        twin.setValue(bar.value());
        twin.setInvertedAppearance(bar.invertedAppearance());
        return twin.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage Drawn(QScrollBar& bar)
    {
        // grab paints the whole bar anew, so it cannot show a missed update; the backing store
        // comparison in the test covers that. Both sides use RGB32 because QImage's == is false
        // when formats differ.
        return bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

struct BarCase {
    const char* what;
    std::function<void(ScrollBarLookTest&, EditWindow&)> change;
};

TEST_F(ScrollBarLookTest, BarsShowWhatTheStyleDraws)
{
    const BarCase cases[] = {
        {"as opened", [](ScrollBarLookTest&, EditWindow&) {}},
        {"Right arrows scroll the letters",
         [](ScrollBarLookTest& t, EditWindow&) {
             for (int i = 0; i < 120; ++i)
                 t.Key(Qt::Key_Right);
         }},
        {"Page Down moves the rows",
         [](ScrollBarLookTest& t, EditWindow&) {
             t.Key(Qt::Key_PageDown);
             t.Key(Qt::Key_PageDown);
         }},
        {"gaps typed lengthen a row and the sideways range",
         [](ScrollBarLookTest& t, EditWindow&) {
             for (int i = 0; i < 40; ++i)
                 t.Key(Qt::Key_Minus);
         }},
        {"the ends of both bars",
         [](ScrollBarLookTest&, EditWindow& w) {
             w.horizontalScrollBar()->setValue(w.horizontalScrollBar()->maximum());
             w.verticalScrollBar()->setValue(w.verticalScrollBar()->maximum());
         }},
        {"back to the start",
         [](ScrollBarLookTest&, EditWindow& w) {
             w.horizontalScrollBar()->setValue(0);
             w.verticalScrollBar()->setValue(0);
         }},
        {"a dark palette",
         [](ScrollBarLookTest&, EditWindow& w) {
             QPalette dark = w.palette();
             dark.setColor(QPalette::Window, QColor(40, 40, 44));
             dark.setColor(QPalette::Button, QColor(60, 60, 66));
             dark.setColor(QPalette::Base, QColor(20, 20, 20));
             // Plain copies the bar's own palette, so setting it on the bars alone darkens the
             // twin too.
             w.horizontalScrollBar()->setPalette(dark);
             w.verticalScrollBar()->setPalette(dark);
         }},
        {"a disabled window", [](ScrollBarLookTest&, EditWindow& w) { w.setEnabled(false); }},
        {"a narrow window",
         [](ScrollBarLookTest&, EditWindow& w) { w.window()->resize(260, 180); }},
    };
    std::vector<std::string> rows, names;
    // Row r starts 7r places into the 20 letters, so row 1 begins with I; the test needs enough
    // rows and columns for both bars to be visible.
    for (int r = 0; r < 80; ++r) {
        std::string row;
        for (int c = 0; c < 400; ++c)
            row += "ACDEFGHIKLMNPQRSTVWY"[(r * 7 + c) % 20];
        rows.push_back(row);
    }
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(rows);
        // window() is the test frame's QMdiArea, which outlives the editor window, so a case's
        // resize would carry over without this.
        win->window()->resize(640, 420);
        win->activateWindow();
        win->setFocus();
        QApplication::processEvents();
        Click(Cell(2, 2));
        c.change(*this, *win);
        QApplication::processEvents();
        for (QScrollBar* bar : {win->horizontalScrollBar(), win->verticalScrollBar()}) {
            SCOPED_TRACE(bar->orientation() == Qt::Horizontal ? "sideways bar" : "upright bar");
            ASSERT_TRUE(bar->isVisible());
            const QImage plain = Plain(*bar);
            EXPECT_EQ(Drawn(*bar), plain) << "value " << bar->value() << " of " << bar->maximum();
            const QImage shown = qvtest::OnScreen(bar).convertToFormat(QImage::Format_RGB32);
            if (shown.size() == plain.size()) {
                EXPECT_EQ(shown, plain) << "backing store, value " << bar->value();
            }
        }
    }
}

}  // namespace
}  // namespace qv
