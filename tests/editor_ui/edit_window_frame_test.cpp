// The window towards the frame and the rest of the program: factory, activation states,
// the close question, command hooks, dropped files, the empty document and painted pixels.
#include "test_frame.h"

#include "colour_tables.h"
#include "command_ids.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "modal_answer.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace qv {
namespace {

TEST_F(EditorTest, FactoryPutsTheWindowIntoTheFrameArea)
{
    // Built through the factory directly instead of Open, so the test closes the window itself.
    // The document is unchanged and the close asks nothing.
    QMdiSubWindow* s = CreateEditWindow({"ACD"}, {"one"}, "/data/x.msf");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mdiArea(), frame->area.get());
    EditWindow* w = EditWindowOf(s);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "QuiravoEditWin");
    EXPECT_EQ(s->windowTitle(), "/data/x.msf[*]");  // marked while unsaved
    EXPECT_EQ(w->MenuId(), 43);
    EXPECT_EQ(w->ToolbarButtons(), ToolbarSet::Editor);
    s->close();
}

TEST_F(EditorTest, ActivationSetsTheToolbarStates)
{
    struct Case {
        bool selection, undo, diff, marked;
    };
    // One pass with everything off and one with everything on, so a state that is stuck either way
    // fails in one of them.
    for (const Case c : {Case{false, false, false, false}, Case{true, true, true, true}}) {
        Open({"ACDE", "ACDE"});
        AlignmentDoc& d = win->Doc();
        // Swapping two rows records an undo step, which is what enables Undo.
        if (c.undo)
            d.SwapRows(0, 1);
        if (c.selection)
            d.SelectInRow(0, 1, 3);
        d.SetViewDiff(c.diff);
        if (c.marked)
            d.SetMarked(1, true);
        // Activation is what passes the states to the frame, so the document is set up completely
        // before it.
        win->Activated(true);
        EXPECT_EQ(frame->enabled[cmd::Cut], c.selection);
        EXPECT_EQ(frame->enabled[cmd::Undo], c.undo);
        EXPECT_EQ(frame->checked[cmd::ViewDiff], c.diff);
        EXPECT_EQ(frame->enabled[cmd::GroupOper], c.marked);
        // Marked rows make group mode available but do not switch it on, so the button is enabled
        // and yet not checked.
        EXPECT_FALSE(frame->checked[cmd::GroupOper]);
    }
}

TEST_F(EditorTest, CloseAsksOnlyWhenChanged)
{
    struct Case {
        bool change;
        int answer;
        bool saveWorks;  // the Save As hook writes the file (else it is cancelled or fails)
        bool closes, asked, saved;
    };
    const Case cases[] = {
        {false, 2, true, true, false, false},
        {true, 2, true, false, true, false},  // Cancel keeps the window
        {true, 7, true, true, true, false},   // No closes without saving
        {true, 6, true, true, true, true},    // Yes saves, then closes
        {true, 6, false, false, true, true},  // Yes, but the save did not happen: stays
    };
    for (const auto& c : cases) {
        frame->messages.clear();
        int saves = 0;
        // The handler refers to this pass's counter and case, so it is set again in each pass. On
        // success it takes the saved snapshot and returns 1; otherwise it returns 0 and the
        // document still counts as changed, which keeps the window open.
        EditorCommands::SetHandler(cmd::SaveAs, [&](EditWindow& w) {
            ++saves;
            if (!c.saveWorks)
                return 0;
            w.Doc().TakeSavedSnapshot();
            return 1;
        });
        QMdiSubWindow* s = CreateEditWindow({"ACD", "EFG"}, {"a", "b"}, "f.msf");
        EditWindow* w = EditWindowOf(s);
        if (c.change)
            w->Doc().SwapRows(0, 1);
        // close() asks during the call, so the answer has to be in place first.
        frame->answer = c.answer;
        const bool closed = s->close();
        EXPECT_EQ(closed, c.closes) << c.answer;
        // Fatal on a wrong count, because messages[0] is read next.
        ASSERT_EQ(frame->messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(frame->messages[0].textId, 7040);
            EXPECT_EQ(frame->messages[0].dialogId, 22);
        }
        EXPECT_EQ(saves, c.saved ? 1 : 0);
        // w is used again only if the close was refused, since a closed window may be gone. The
        // snapshot then lets the second close pass without a question, so nothing is left over for
        // the next case.
        if (!closed) {
            EXPECT_EQ(w->Doc().Entry(0).sName.str(), "b");  // the change is still there
            w->Doc().TakeSavedSnapshot();
            s->close();
        }
        QApplication::processEvents();
    }
}

TEST_F(EditorTest, CommandsOfOtherPartsGoThroughHooks)
{
    Open({"ACDEFGHIK", "ACDEFGHIK"});
    std::vector<int> called;
    for (int id : {cmd::Find, cmd::SaveAs, cmd::Print, cmd::SaveMetafile, cmd::ViewSource,
                   cmd::AddFuncs, cmd::Preferences})
        EditorCommands::SetHandler(id, [&called, id](EditWindow&) {
            called.push_back(id);
            return 1;
        });
    for (int id : {cmd::Find, cmd::SaveAs, cmd::Print, cmd::SaveMetafile, cmd::ViewSource,
                   cmd::AddFuncs, cmd::Preferences})
        EXPECT_TRUE(win->HandleCommand(id));
    EXPECT_EQ(called.size(), 7u);
    // Without a hook nothing happens.
    EXPECT_TRUE(win->HandleCommand(cmd::GoTo));
    // A command without a hook still reports true, meaning it was handled, and leaves the letters
    // as they were.
    EXPECT_TRUE(win->HandleCommand(cmd::MultAlign));
    EXPECT_EQ(Row(0), "ACDEFGHIK");
    // Go To moves the cursor through its hook, then the view follows it.
    std::vector<std::string> rows(400, "ACDEFGHIK");
    Open(rows);
    // The hook moves just the cursor. Scrolling row 350 into view is left to HandleCommand after
    // the hook returns, and the checks below look at the first and last visible rows.
    EditorCommands::SetHandler(cmd::GoTo, [](EditWindow& w) {
        w.Doc().SetCursor(4, 350);
        return 1;
    });
    win->HandleCommand(cmd::GoTo);
    EXPECT_GE(350, win->View().nFirstSeq);
    EXPECT_LE(350, win->View().nLastSeq);
}

TEST_F(EditorTest, SelectRegionValuesAreClamped)
{
    Open({"ACDEF", "ACD"});
    EditorCommands::SetHandler(cmd::SelectRegion, [](EditWindow& w) {
        AlignmentDoc& d = w.Doc();
        // Start column, start row, end column, end row, each out of range. The end row becomes 1,
        // the last row, while the end column becomes 5, one past the last letter of the longest
        // row.
        d.SetSelection(-2, -4, 99, 99);
        return 1;
    });
    win->HandleCommand(cmd::SelectRegion);
    const AlignmentDoc& d = win->Doc();
    EXPECT_EQ(d.nSelStartSeq(), 0);
    EXPECT_EQ(d.nSelStartPos(), 0);
    EXPECT_EQ(d.nSelEndSeq(), 1);
    EXPECT_EQ(d.nSelEndPos(), 5);
}

TEST_F(EditorTest, DroppedFilesGoToTheAddHook)
{
    Open({"ACD"});
    QStringList paths;
    // Called once for each dropped file, in the order of the URLs. Each call adds a row of 6
    // letters, so the single row of 3 becomes 3 rows with a greatest length of 6.
    EditorCommands::SetDropHandler([&](EditWindow& w, const QString& path) {
        paths << path;
        w.Doc().AppendRow("ACDEFG", "added");
        return 1;
    });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.msf"), QUrl::fromLocalFile("/tmp/b.aln")});
    // A drop is preceded by a drag enter that the target must accept, so both events are sent, and
    // to the viewport, which is where a real drag would arrive.
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &drop);
    EXPECT_EQ(paths, QStringList({"/tmp/a.msf", "/tmp/b.aln"}));
    EXPECT_EQ(win->Doc().nSeqCount(), 3);
    EXPECT_EQ(win->Doc().nMaxLength(), 6);
}

TEST_F(EditorTest, EmptyDocumentShowsNoDataAndIgnoresInput)
{
    Open({});
    const QImage img = Grab();
    // Counts dark pixels in the first text line near the left edge. More than 20 shows that
    // something is written there; the wording itself is not checked.
    int dark = 0;
    for (int y = 10; y < 10 + win->LineHeight(); ++y)
        for (int x = 10; x < 150; ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 20);
    // With no rows there is no cell for a letter, a cursor step or a click to act on, and none of
    // them may create a row.
    Key(Qt::Key_A);
    Key(Qt::Key_Down);
    Click(QPoint(3, 30));
    EXPECT_EQ(win->Doc().nSeqCount(), 0);
    EXPECT_TRUE(win->HandleCommand(cmd::RemoveGaps));
    // Adding a sequence has to work from zero rows as well, and the new row gets a default name.
    EXPECT_TRUE(win->HandleCommand(cmd::AddEmptySeq));
    ASSERT_EQ(win->Doc().nSeqCount(), 1);
    EXPECT_EQ(win->Doc().Entry(0).sName.str(), "No Name");
}

TEST_F(EditorTest, PaintedCellsSelectionAndConsensus)
{
    Open({"AAAW", "AAWA", "AAAA"});
    AlignmentDoc& d = win->Doc();
    d.SetColouring(1);
    d.SetShowConsensus(1);
    for (int i = 0; i < 20; ++i)
        d.SetLetterColour(i, i % 10);  // A 0, W 8
    win->RepaintAll();
    QImage img = Grab();
    // Reads a pixel near the cell's top left, where the background shows and not the letter.
    const auto corner = [&](const QImage& im, int pos, int row) {
        return im.pixelColor(win->CellOrigin(pos, row) + QPoint(3, 1));  // clear of the caret
    };
    const auto back = [](int k) {
        return QColor(aBackColour[k].r, aBackColour[k].g, aBackColour[k].b);
    };
    EXPECT_EQ(corner(img, 0, 0), back(0));
    EXPECT_EQ(corner(img, 3, 0), back(8));
    // Consensus: columns 0 and 1 identical, 2 and 3 not (A and W).
    const auto underline = [&](int pos) {
        const QPoint o = win->CellOrigin(pos, -1);
        return qGray(img.pixel(o.x() + win->CharWidth() / 2, win->LineHeight() - 1)) < 100;
    };
    EXPECT_TRUE(underline(0));
    EXPECT_TRUE(underline(1));
    EXPECT_FALSE(underline(2));
    EXPECT_FALSE(underline(3));
    // Typing a W into column 1 of row 2 breaks its conservation on the next paint.
    d.SetInsertEnable(1);
    // The click puts the cursor on the cell that the W goes into. Column 1 then holds A, A and W,
    // while column 0 still holds three A.
    Click(Cell(1, 2));
    Key(Qt::Key_W, Qt::ShiftModifier);
    img = Grab();
    EXPECT_TRUE(underline(0));
    EXPECT_FALSE(underline(1));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The process id and a running number keep the names apart between parallel runs and between
// calls. The caller removes the file.
std::string TempIni(const std::string& text)
{
    static int n = 0;
    const std::string path = QDir::tempPath().toStdString() + "/qv_editor_ui_" +
                             std::to_string(QCoreApplication::applicationPid()) + "_" +
                             std::to_string(n++) + ".ini";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << text;
    return path;
}

// A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(EditorTest, FontDialogChangesThisWindowAndTheSettings)
{
    for (const bool ok : {false, true}) {
        const std::string ini = TempIni("[EditWindow]\nFont=DejaVu Sans Mono,12,0,0\n");
        // The window takes its font from the settings when it opens, so the path is set before
        // Open; the height of 12 below confirms that it was read.
        frame->settingsPath = QString::fromStdString(ini);
        Open({"ACDEFG", "ACD"});
        ASSERT_EQ(win->ScreenFont().height, 12);
        const int before = win->LineHeight();
        // Registered before the command, because HandleCommand does not return until the dialog is
        // closed. The Is<QFontDialog> condition picks the widget that the cast below relies on.
        qvtest::WhenModal(
            [ok](QWidget* w) {
                auto* dialog = static_cast<QFontDialog*>(w);
                QFont f("DejaVu Sans Mono");
                f.setPointSize(30);
                dialog->setCurrentFont(f);
                if (ok)
                    dialog->accept();
                else
                    dialog->reject();
            },
            qvtest::Is<QFontDialog>);
        win->HandleCommand(cmd::Font);
        const std::string text = FileText(ini);
        if (ok) {
            EXPECT_GT(win->LineHeight(), before);
            EXPECT_EQ(win->ScreenFont().face, "DejaVu Sans Mono");
            // The entry must keep the face but lose the old size of 12. The new number is left
            // open, since pixel heights for 30 points depend on the screen.
            EXPECT_NE(text.find("Font=DejaVu Sans Mono,"), std::string::npos) << text;
            EXPECT_EQ(text.find("Font=DejaVu Sans Mono,12,"), std::string::npos) << text;
            // The caret has to grow with the line, or it would keep the height of the old font.
            EXPECT_EQ(win->CaretRect().height(), win->LineHeight());
        } else {
            EXPECT_EQ(win->LineHeight(), before);
            EXPECT_NE(text.find("Font=DejaVu Sans Mono,12,0,0"), std::string::npos);
        }
        std::remove(ini.c_str());
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting does not change what is
    // painted.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(EditorTest, AnIdleWindowStopsPainting)
{
    Open({"ACDEFG", "ACD"});
    win->setFocus();
    Key(Qt::Key_Right);
    // Uses up the repaints still pending from opening, focus and the key. Several rounds are run
    // because handling one event can post another.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    PaintCounter counter;
    Viewport()->installEventFilter(&counter);
    // A paint that requests a further paint would keep the count rising here.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    // A key paints again, once.
    Key(Qt::Key_Right);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // At least one paint shows that the key had an effect; a second is tolerated, a continuing
    // series is not.
    EXPECT_GE(counter.paints, 1);
    EXPECT_LE(counter.paints, 2);
    Viewport()->removeEventFilter(&counter);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(EditorTest, MenuStatesFollowTheDocument)
{
    Open({"ACDEFG", "ACD", "AC"});
    AlignmentDoc& d = win->Doc();
    // The clipboard is shared with other tests, and Paste is expected to be disabled until there
    // is text on it.
    QGuiApplication::clipboard()->clear();
    struct Case {
        int command;
        bool enabled, checked;
    };
    // The label and the command number go into the failure message, as the same commands are
    // checked at several stages.
    const auto check = [&](const std::vector<Case>& cases, const char* when) {
        for (const auto& c : cases) {
            const CommandState s = win->StateOf(c.command);
            EXPECT_EQ(s.enabled, c.enabled) << when << " " << c.command;
            EXPECT_EQ(s.checked, c.checked) << when << " " << c.command;
        }
    };
    check({{cmd::Cut, false, false},
           {cmd::Del, false, false},
           {cmd::Copy, true, false},
           {cmd::Undo, false, false},
           {cmd::GroupOper, false, false},
           {cmd::Paste, false, false},
           {cmd::MarkSeq, true, false},
           {cmd::Find, true, false}},
          "fresh");
    // Shift+Right selects a letter, which enables Cut and Del; Copy was already enabled without a
    // selection. The next lines supply what Undo, GroupOper and Paste wait for. Marking row 0,
    // where the cursor stands, makes MarkSeq show as checked.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    d.SwapRows(1, 2);
    d.SetMarked(0, true);
    QGuiApplication::clipboard()->setText("ACD");
    check({{cmd::Cut, true, false},
           {cmd::Del, true, false},
           {cmd::Undo, true, false},
           {cmd::GroupOper, true, false},
           {cmd::Paste, true, false},
           {cmd::MarkSeq, true, true}},
          "edited");
    // In group mode MarkSeq is disabled but keeps its check, so enabled and checked have to be
    // worked out separately.
    win->HandleCommand(cmd::GroupOper);
    check({{cmd::GroupOper, true, true},
           {cmd::MarkSeq, false, true},
           {cmd::DeleteMarked, false, false}},
          "group mode");
}

}  // namespace
}  // namespace qv
