// The mouse modes with real mouse events: clicking letters, selecting by dragging, marking in
// the mark strip, dragging a sequence by its name, dragging the divider, the name popup.
#include "test_frame.h"

#include "command_ids.h"
#include "modal_answer.h"

#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace qv {
namespace {

// Sends synthetic mouse events to the editor's viewport and checks the cursor, selection, marks,
// row order, name column and popup that result. Send delivers a single event, and Drag strings a
// press, some moves and a release together from it. A left press on the divider sets MouseMode()
// to 1 and one on a name sets it to 4; the moves then act on that mode, and the tests of selecting
// and name dragging expect 0 again after the release. A right press opens the popup, so the popup
// tests register their handler before they send it.
class MouseTest : public EditorTest {
protected:
    // The button argument is the one that caused the event, and buttons is the set held down after
    // it. A move therefore has NoButton and LeftButton, and a release has LeftButton and NoButton.
    // The global position is derived from the same point, so the two always agree, and sendEvent
    // returns only after the window has handled the event.
    void Send(QEvent::Type type, QPoint pt, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent ev(type, QPointF(pt), QPointF(Viewport()->mapToGlobal(pt)), button, buttons,
                       mods);
        QApplication::sendEvent(Viewport(), &ev);
    }
    // The list of points must not be empty, because the release happens at its last point.
    void Drag(QPoint from, std::vector<QPoint> via)
    {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (QPoint p : via)
            Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, via.back(), Qt::LeftButton, Qt::NoButton);
    }
    // The ruler takes up the first line, so row r is drawn on line r + 1. With a line height of
    // 16, row 2 gives 3 * 16 + 8 = 56, the middle of that row. The x of 12 falls in the name
    // column, to the right of the strip where a click sets the mark.
    QPoint NamePoint(int row) const
    {
        return QPoint(12, (row + 1) * win->LineHeight() + win->LineHeight() / 2);
    }
};

TEST_F(MouseTest, ClickingALetterMovesTheCursor)
{
    Open({"ACDEFG", "ACD", "ACDEFGHI"});
    Click(Cell(4, 2));
    EXPECT_EQ(win->Doc().nCurSeq(), 2);
    EXPECT_EQ(win->Doc().nCurPos(), 4);
    // The status bar counts from 1, so position 4 in row 2 reads as Pos 5 and Seq 3.
    EXPECT_EQ(frame->parts[0], "Pos 5(5)");
    EXPECT_EQ(frame->parts[1], "Seq 3");
    // Past the end of a short row the cursor stops after its last letter.
    Click(Cell(5, 1));
    EXPECT_EQ(win->Doc().nCurPos(), 3);
    EXPECT_EQ(win->CaretRect().topLeft(), win->CellOrigin(3, 1));
}

TEST_F(MouseTest, DraggingSelectsABlockAndShiftClickMovesItsEnd)
{
    Open({"ACDEFG", "ACDEFG", "ACDEFG"});
    Drag(Cell(1, 0), {Cell(2, 1), Cell(4, 2)});
    const AlignmentDoc& d = win->Doc();
    EXPECT_EQ(d.nSelStartSeq(), 0);
    EXPECT_EQ(d.nSelStartPos(), 1);
    EXPECT_EQ(d.nSelEndSeq(), 2);
    EXPECT_EQ(d.nSelEndPos(), 4);
    EXPECT_EQ(win->MouseMode(), 0);
    EXPECT_TRUE(frame->enabled[cmd::Cut]);
    // The exclusive end 4 is also the 1-based number of the last selected column, so only the
    // start position and the two rows go up by one.
    EXPECT_EQ(frame->parts[9], "Sel 1:2 to 3:4");
    const QImage img = Grab();
    const QColor hi = win->palette().color(QPalette::Highlight);
    // Samples one pixel in from the cell's top left corner, to read the cell's background and not
    // its letter.
    const auto corner = [&](int pos, int row) {
        return img.pixelColor(win->CellOrigin(pos, row) + QPoint(1, 1));
    };
    EXPECT_EQ(corner(1, 0), hi);
    EXPECT_EQ(corner(3, 2), hi);
    // Position 4 is where the selection ends, so that cell is no longer part of it; column 0 lies
    // before its start.
    EXPECT_NE(corner(4, 2), hi);
    EXPECT_NE(corner(0, 1), hi);
    // With Shift the start stays where it was and only the end moves, here back up to row 1. The
    // plain click after it drops the selection.
    Click(Cell(5, 1), Qt::ShiftModifier);
    EXPECT_EQ(d.nSelEndPos(), 5);
    EXPECT_EQ(d.nSelEndSeq(), 1);
    Click(Cell(0, 0));
    EXPECT_EQ(d.nSelStartPos(), -1);
}

TEST_F(MouseTest, MarkStripTogglesTheMark)
{
    Open({"AC", "DE"});
    EXPECT_FALSE(frame->enabled[cmd::GroupOper]);
    // Row 1 is on the third line, below the ruler and row 0, hence two line heights plus a half.
    const QPoint strip(3, win->LineHeight() * 2 + win->LineHeight() / 2);
    Click(strip);
    EXPECT_TRUE(win->Doc().Entry(1).bMarked);
    EXPECT_TRUE(frame->enabled[cmd::GroupOper]);
    const QImage img = Grab();
    EXPECT_EQ(img.pixelColor(2, strip.y()), win->palette().color(QPalette::Highlight));
    // One line further up is row 0, which is not marked and must still show the plain background.
    EXPECT_EQ(img.pixelColor(2, strip.y() - win->LineHeight()), QColor(Qt::white));
    Click(strip);
    EXPECT_FALSE(win->Doc().Entry(1).bMarked);
    EXPECT_FALSE(frame->enabled[cmd::GroupOper]);
}

TEST_F(MouseTest, DraggedNameMovesItsRowWhereItIsDropped)
{
    // However fast the mouse moves (one move event or one per row), the dragged row lands
    // where it is dropped and the rows between shift by one.
    struct Case {
        int from;
        // Rows the mouse visits in order; the last one is where the name is dropped.
        std::vector<int> via;
        std::vector<std::string> names;
    };
    // The last case overshoots to row 6, returns to 2 and ends at 5. The result must be the same
    // as for a direct move: take 1 out of the list and put it back at index 5, giving 0 2 3 4 5 1
    // 6 7.
    const Case cases[] = {
        {7, {4}, {"0", "1", "2", "3", "7", "4", "5", "6"}},
        {7, {6, 5, 4}, {"0", "1", "2", "3", "7", "4", "5", "6"}},
        {1, {5}, {"0", "2", "3", "4", "5", "1", "6", "7"}},
        {1, {6, 2, 5}, {"0", "2", "3", "4", "5", "1", "6", "7"}},
    };
    for (const auto& c : cases) {
        Open({"A", "B", "C", "D", "E", "F", "G", "H"}, {"0", "1", "2", "3", "4", "5", "6", "7"});
        std::vector<QPoint> via;
        for (int r : c.via)
            via.push_back(NamePoint(r));
        Drag(NamePoint(c.from), via);
        std::vector<std::string> names;
        for (int r = 0; r < win->Doc().nSeqCount(); ++r)
            names.push_back(win->Doc().Entry(r).sName.str());
        EXPECT_EQ(names, c.names) << c.from << " to " << c.via.back();
    }
}

TEST_F(MouseTest, DraggingANameCarriesTheSequence)
{
    Open({"AAA", "CCC", "DDD", "EEE"}, {"a", "c", "d", "e"});
    Send(QEvent::MouseButtonPress, NamePoint(0), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(win->MouseMode(), 4);
    // A single move that jumps two rows. The order is checked before the release, because the row
    // travels with the mouse and not just on the drop.
    Send(QEvent::MouseMove, NamePoint(2), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Row(2), "AAA");
    EXPECT_EQ(Row(0), "CCC");  // the rows passed over move up by one
    EXPECT_EQ(Row(1), "DDD");
    // The dragged name is highlighted.
    const QImage img = Grab();
    // Looks near the right end of the name column and just below the row's top, away from the
    // one-letter name, so that the background is what gets compared.
    EXPECT_EQ(img.pixelColor(win->NameWidth() - 2, NamePoint(2).y() - win->LineHeight() / 2 + 1),
              win->palette().color(QPalette::Highlight));
    Send(QEvent::MouseMove, QPoint(12, -30), Qt::NoButton, Qt::LeftButton);  // above: ignored
    EXPECT_EQ(Row(2), "AAA");
    Send(QEvent::MouseButtonRelease, NamePoint(2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(win->MouseMode(), 0);
    EXPECT_TRUE(win->Doc().bCanUndo());
}

TEST_F(MouseTest, DividerDragStopsAtItsLimits)
{
    const std::string longName(300, 'n');
    struct Case {
        int targetX;  // relative: < 0 far left, > 0 far right
        bool right;
    };
    for (const Case c : {Case{-500, false}, Case{5000, true}}) {
        Open({"ACDEF", "ACDEF"}, {longName, "b"});
        const int w = Viewport()->width();
        // Two pixels past the name column is on the divider; the mode check below confirms that
        // the press took hold of it.
        const QPoint on(win->NameWidth() + 2, 30);
        Send(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
        ASSERT_EQ(win->MouseMode(), 1);
        Send(QEvent::MouseMove, QPoint(c.targetX, 30), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, QPoint(c.targetX, 30), Qt::LeftButton, Qt::NoButton);
        // The drag itself stops at 10 on the left and at the client width minus 4 on the right.
        // The right limit is provisional: in a client 600 wide the column is 596 after the release
        // and at most 590 after the next paint.
        EXPECT_EQ(win->NameWidth(), c.right ? w - 4 : 10);
        // The next paint keeps the column inside the client.
        win->viewport()->repaint();
        EXPECT_LE(win->NameWidth(), w - 10);
    }
}

TEST_F(MouseTest, NamePopupStatesFollowTheRowUnderTheMouse)
{
    struct Case {
        int row;
        bool marked, group, edited;
        bool up, down, checked, moveSeq;
    };
    // Row 0 has nothing above it and row 2 nothing below, so the matching moves are grayed; row 1
    // can go both ways.
    const Case cases[] = {
        {0, false, false, false, false, true, false, true},
        {2, true, false, true, true, false, true, true},
        {1, false, false, false, true, true, false, true},
        // Group mode: Move Seq could carry an unmarked row into the group; all grayed.
        {1, true, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        Open({"AAA", "CCC", "DDD"});
        win->Doc().SetMarked(c.row, c.marked);
        if (c.edited)
            win->Doc().SwapRows(0, 1);  // leaves an undo snapshot
        if (c.group)
            win->Doc().SetGroupMode(true);
        std::map<int, bool> enabled, checked;
        bool moveSeqTitle = false;
        // Registered before the press, because the menu can only be examined while it is open. The
        // handler records the states in the maps outside it, and they are compared after the press
        // has returned.
        qvtest::WhenPopup([&](QWidget* w) {
            auto* popup = qobject_cast<QMenu*>(w);
            ASSERT_NE(popup, nullptr);
            // A stack of menus still to visit, so that entries in submenus at any depth are
            // recorded too.
            std::vector<QMenu*> menus{popup};
            while (!menus.empty()) {
                QMenu* m = menus.back();
                menus.pop_back();
                for (QAction* a : m->actions()) {
                    if (a->menu())
                        menus.push_back(a->menu());
                    // The submenu's title is recognised by its text and kept apart from the maps,
                    // which are keyed by command number.
                    if (a->menu() && a->text().contains("Move Seq"))
                        moveSeqTitle = a->isEnabled();
                    // Entries without a command number, such as separators, give 0 here and are
                    // left out.
                    if (a->data().toInt()) {
                        enabled[a->data().toInt()] = a->isEnabled();
                        checked[a->data().toInt()] = a->isChecked();
                    }
                }
            }
            popup->close();
        });
        Send(QEvent::MouseButtonPress, Cell(1, c.row), Qt::RightButton, Qt::RightButton);
        EXPECT_EQ(enabled[cmd::MoveUp], c.up) << c.row;
        EXPECT_EQ(enabled[cmd::MoveTop], c.up) << c.row;
        EXPECT_EQ(enabled[cmd::MoveDown], c.down) << c.row;
        EXPECT_EQ(enabled[cmd::MoveBottom], c.down) << c.row;
        EXPECT_EQ(checked[cmd::PopupMarkSeq], c.checked) << c.row;
        EXPECT_EQ(moveSeqTitle, c.moveSeq) << c.row;
        // Checks that the entry exists before it is looked up, since operator[] would add a
        // missing command as false.
        ASSERT_EQ(enabled.count(cmd::Undo), 1u);
        EXPECT_EQ(enabled[cmd::Undo], c.edited) << "Undo follows the snapshot";
        EXPECT_EQ(enabled.count(cmd::HelpContents), 1u);
        // The row under the mouse is still remembered after the popup has closed.
        EXPECT_EQ(win->Doc().nMouseSeq(), c.row);
    }
}

TEST_F(MouseTest, PopupCommandActsOnTheRowUnderTheMouse)
{
    Open({"AAA", "CCC", "DDD"});
    qvtest::WhenPopup([&](QWidget* w) {
        auto* popup = qobject_cast<QMenu*>(w);
        ASSERT_NE(popup, nullptr);
        for (QAction* a : popup->actions())
            if (a->menu())
                for (QAction* b : a->menu()->actions())
                    if (b->data().toInt() == cmd::MoveBottom) {
                        // Triggers the command while the menu is open, then closes it and stops
                        // searching. If the command is not found, the close at the end still takes
                        // the popup down.
                        b->trigger();
                        popup->close();
                        return;
                    }
        popup->close();
    });
    Send(QEvent::MouseButtonPress, NamePoint(0), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(Row(2), "AAA");
    // Move to bottom exchanges the row with the last one: AAA CCC DDD becomes DDD CCC AAA.
    // Dragging a name is different, as the rows passed over shift by one.
    EXPECT_EQ(Row(0), "DDD");
}

}  // namespace
}  // namespace qv
