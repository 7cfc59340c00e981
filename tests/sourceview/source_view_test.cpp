// The source view window in a real MDI area: one view per path, the keys, the scroll bars with
// their compressed ranges, CR LF files, the status line, fonts kept in the settings, printing.
#include "edit_settings.h"
#include "output_test_support.h"
#include "print_dialogs.h"
#include "qt_canvas.h"
#include "source_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Holds a temporary directory and a recording frame for each test. The frame is where the tests
// look for messages, status texts, help calls and the MDI area that the views open in.
class SourceViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the frame, because the frame's MDI area is a
        // widget. The settings path points into the test's own directory, so a test begins without
        // saved fonts.
        EnsureApp();
        frame = std::make_unique<RecordingFrame>();
        frame->settingsPath = QString::fromStdString(tmp.Path("quiravo.ini"));
    }
    void TearDown() override { frame.reset(); }

    // A view of a file with these bytes, maximized in the area.
    SourceView* Open(const std::string& name, const std::string& bytes)
    {
        const std::string path = tmp.Path(name);
        WriteAll(path, bytes);
        QMdiSubWindow* sub = OpenSourceView(QString::fromStdString(path));
        // OpenSourceView gives null when the file can't be read, and the tests then stop at their
        // ASSERT_TRUE on the view.
        if (!sub)
            return nullptr;
        sub->showMaximized();
        // Pending resize events are delivered first and the layout is computed after them, so that
        // VisibleLines() and VisibleColumns() belong to the maximized size when a test uses them.
        QApplication::processEvents();
        SourceView* v = SourceViewOf(sub);
        v->Layout();
        return v;
    }
    // Repaints the whole window now and returns the lines it drew.
    std::vector<std::string> Shown(SourceView* v)
    {
        // repaint() paints before it returns, while update() would only post a request and leave
        // the lines of an earlier paint to be read.
        v->viewport()->repaint();
        return v->LastPaintedLines();
    }
    static std::string Numbered(int lines, const std::string& end = "\n")
    {
        // Each line gets its end, the last one included, so a file made of this text alone has
        // lines + 1 lines and the last of them is empty.
        std::string s;
        for (int i = 0; i < lines; ++i)
            s += "line " + std::to_string(i) + end;
        return s;
    }

    TempDir tmp;
    std::unique_ptr<RecordingFrame> frame;
};

TEST_F(SourceViewTest, OneViewPerPathTitledWithIt)
{
    SourceView* v = Open("a.msf", "abc\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->objectName(), "Quiravo2SedViewWin");
    const QString title = "SRC:" + QString::fromStdString(tmp.Path("a.msf"));
    auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->windowTitle(), title);
    EXPECT_EQ(v->MenuId(), 44);
    EXPECT_EQ(v->ToolbarButtons(), ToolbarSet::SourceView);

    // Opening a second file makes it the active view. The check further down, that the first one
    // is active again, would prove nothing without this.
    SourceView* other = Open("b.msf", "xyz\n");
    ASSERT_TRUE(other);
    EXPECT_EQ(frame->area->subWindowList().size(), 2);
    // The same path again activates the first view instead of opening another.
    QMdiSubWindow* again = OpenSourceView(QString::fromStdString(tmp.Path("a.msf")));
    EXPECT_EQ(again, sub);
    EXPECT_EQ(frame->area->activeSubWindow(), sub);
    EXPECT_EQ(frame->area->subWindowList().size(), 2);
}

TEST_F(SourceViewTest, UnreadableFileGivesMessageAndNoWindow)
{
    // A failed open must leave one message, 7042, and no empty window behind in the area.
    EXPECT_EQ(OpenSourceView(QString::fromStdString(tmp.Path("missing.msf"))), nullptr);
    EXPECT_EQ(frame->messages, std::vector<int>{7042});
    EXPECT_TRUE(frame->area->subWindowList().isEmpty());
}

// The last page and last column depend on the window and font size of the machine, so they are
// written as -1 and replaced by values computed from the open view.
struct KeyCase {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    std::int64_t line;  // expected first line; -1: the last page
    std::int64_t col;   // expected first column; -1: the last column
};

TEST_F(SourceViewTest, KeysMoveByLinesPagesAndToTheEnds)
{
    std::string text = Numbered(2000);
    text += std::string(500, 'w') + "\n";  // a line longer than the window
    SourceView* v = Open("keys.msf", text);
    ASSERT_TRUE(v);
    // The file has 2002 lines: 2000 numbered ones, the long one and the empty one after the last
    // break. The first line can go no further than 2002 less the visible lines, which puts the end
    // of the file at the bottom of the window.
    const std::int64_t lastPage = v->File().LineCount() - v->VisibleLines();
    const std::int64_t lastCol = v->File().MaxLineLen() - v->VisibleColumns();
    // MaxLineLen() is 501 here, the 500 letters and the break. If the window were wide enough for
    // all of it, End would stay at column 0 and could not be told from Home.
    ASSERT_GT(lastCol, 0);
    const KeyCase cases[] = {
        {"down", Qt::Key_Down, {}, 1, 0},
        {"page down", Qt::Key_PageDown, {}, 6, 0},
        {"up", Qt::Key_Up, {}, 5, 0},
        {"page up", Qt::Key_PageUp, {}, 0, 0},
        {"up at the top", Qt::Key_Up, {}, 0, 0},
        {"right", Qt::Key_Right, {}, 0, 1},
        {"left", Qt::Key_Left, {}, 0, 0},
        {"left at the edge", Qt::Key_Left, {}, 0, 0},
        {"end", Qt::Key_End, {}, 0, -1},
        {"home", Qt::Key_Home, {}, 0, 0},
        {"ctrl end", Qt::Key_End, Qt::ControlModifier, -1, -1},
        {"down at the bottom", Qt::Key_Down, {}, -1, -1},
        {"ctrl home", Qt::Key_Home, Qt::ControlModifier, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::keyClick(v, Qt::Key(c.key), c.mods);
        EXPECT_EQ(v->nFirstLine(), c.line < 0 ? lastPage : c.line);
        EXPECT_EQ(v->nFirstCol(), c.col < 0 ? lastCol : c.col);
        // The bar value equals the line number because a range this small is not compressed; in a
        // long file one bar unit stands for several lines.
        EXPECT_EQ(v->verticalScrollBar()->value(), v->nFirstLine());
        EXPECT_EQ(v->horizontalScrollBar()->value(), v->nFirstCol());
        EXPECT_EQ(frame->parts[0], QString("Line %1").arg(v->nFirstLine() + 1));
        EXPECT_EQ(frame->parts[1], QString("Pos %1").arg(v->nFirstCol() + 1));
    }
    // After Ctrl+End the last lines are on screen, the long line among them.
    QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
    const auto shown = Shown(v);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "");  // the empty line after the last break
    // The expected run of w is cut to the length that was painted. This checks the letters and an
    // upper limit of VisibleColumns() + 1, but not an exact width, which depends on the font.
    EXPECT_EQ(shown[shown.size() - 2], std::string(size_t(v->VisibleColumns() + 1), 'w')
                                           .substr(0, shown[shown.size() - 2].size()));
    ASSERT_EQ(frame->partEdges.size(), 3u);
    EXPECT_EQ(frame->partEdges[2], -1);

    QTest::keyClick(v, Qt::Key_F1);
    EXPECT_EQ(frame->helpContexts, std::vector<int>{1105});
    QTest::keyClick(v, Qt::Key_Escape);
    // Events are run before the list is read, so that closing work posted by Escape has been
    // carried out.
    QApplication::processEvents();
    EXPECT_TRUE(frame->area->subWindowList().isEmpty());
}

TEST_F(SourceViewTest, CompressedVerticalRangeReachesTheLastLines)
{
    SourceView* v = Open("long.msf", Numbered(100000));
    ASSERT_TRUE(v);
    const std::int64_t lines = v->File().LineCount();
    EXPECT_EQ(lines, 100001);
    QScrollBar* bar = v->verticalScrollBar();
    EXPECT_EQ(bar->maximum(), kMaxScrollRange);
    EXPECT_EQ(v->nVMax(), kMaxScrollRange);
    // The vertical scale is the number of lines per bar unit. It exceeds 1 because 100001 lines
    // don't fit in kMaxScrollRange units, while the short lines leave the horizontal scale at 1.
    EXPECT_GT(v->dVScale(), 1.0);
    EXPECT_EQ(v->dHScale(), 1.0);

    struct ThumbCase {
        int position;
        std::int64_t firstLine;
    };
    // The span is the largest possible first line. The full bar position must land exactly on it,
    // or the last lines could not be reached; the positions between give position times scale,
    // rounded down.
    const std::int64_t span = lines - v->VisibleLines();
    const ThumbCase cases[] = {
        {kMaxScrollRange, span},
        {kMaxScrollRange / 2, std::int64_t(kMaxScrollRange / 2 * v->dVScale())},
        {1, std::int64_t(v->dVScale())},
        {0, 0},
    };
    for (const auto& c : cases) {
        bar->setValue(c.position);
        EXPECT_EQ(v->nFirstLine(), c.firstLine) << c.position;
        const auto shown = Shown(v);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), c.firstLine < 100000 ? "line " + std::to_string(c.firstLine) : "");
    }
    bar->setValue(kMaxScrollRange);
    const auto shown = Shown(v);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2], "line 99999");

    // The keys still move by one line where one bar unit stands for several.
    bar->setValue(100);
    const std::int64_t before = v->nFirstLine();
    QTest::keyClick(v, Qt::Key_Down);
    // The first line can't be worked out from the bar value here: neighbouring values lie more
    // than one line apart, so a step of one line would be lost or become a jump.
    EXPECT_EQ(v->nFirstLine(), before + 1);
    EXPECT_EQ(Shown(v).front(), "line " + std::to_string(before + 1));
}

TEST_F(SourceViewTest, CrLfLinesShownWithoutTheCarriageReturn)
{
    SourceView* v = Open("crlf.msf", Numbered(50, "\r\n") + "tail");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->File().LineCount(), 51);
    EXPECT_EQ(v->File().MaxLineLen(), int(std::string("line 10\r\n").size()));
    const auto shown = Shown(v);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "line 0");
    EXPECT_EQ(shown[2], "line 2");
    for (const auto& s : shown)
        EXPECT_EQ(s.find('\r'), std::string::npos);
    QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Shown(v).back(), "tail");  // the last line has no break and is shown
}

TEST_F(SourceViewTest, ShortFileNeedsNoBars)
{
    SourceView* v = Open("short.msf", "abc\ndef\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(v->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // With 3 lines in a taller window, the line count less the visible lines is negative. The keys
    // must stop at 0 and not move to a negative first line or column.
    QTest::keyClick(v, Qt::Key_Down);
    QTest::keyClick(v, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v->nFirstLine(), 0);
    EXPECT_EQ(v->nFirstCol(), 0);
    const auto shown = Shown(v);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "abc");
    EXPECT_EQ(shown[1], "def");
    SourceView* empty = Open("empty.msf", "");
    ASSERT_TRUE(empty);
    // An empty file still has one line, so one empty text is painted and not none.
    EXPECT_EQ(Shown(empty), std::vector<std::string>{""});
}

TEST_F(SourceViewTest, FontsKeptInTheSettingsForTheNextView)
{
    SourceView* v = Open("f1.msf", "abc\n");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ScreenFont().face, "Courier");  // nothing in the settings yet
    FontDesc big{"Courier", 30, true, false};
    v->SetScreenFont(big);
    v->SetPrintFont(FontDesc{"Courier", 12, false, true});
    // The height is read after the big font is set, so the next view can match it only if it
    // starts with the saved font. The print font differs in height and style, which shows that the
    // two are kept apart.
    const int height = v->nLineHeight();
    SourceView* next = Open("f2.msf", "abc\n");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->ScreenFont(), big);
    EXPECT_EQ(next->nLineHeight(), height);
    EXPECT_EQ(next->PrintFont(), (FontDesc{"Courier", 12, false, true}));
    EXPECT_NE(ReadAll(tmp.Path("quiravo.ini")).find("[ViewWindow]"), std::string::npos);
}

TEST_F(SourceViewTest, FontDialogOpensOnTheViewsFontAndOkKeepsIt)
{
    struct Case {
        const char* setting;  // [ViewWindow] Font, or empty for the default
    } cases[] = {{"DejaVu Sans Mono,16,0,0"}, {"DejaVu Sans Mono,13,1,0"}, {""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // The settings are rewritten before the view is opened, because a view takes its font from
        // them when it is created. The last case writes the section without a Font line.
        WriteAll(tmp.Path("quiravo.ini"), std::string("[ViewWindow]\n") +
                                              (*c.setting ? "Font=" + std::string(c.setting) : "") +
                                              "\n");
        // The case index, from pointer subtraction, gives the names font0.msf to font2.msf. An
        // open view is reused for the same path, so a name of its own makes sure each case gets a
        // new view.
        SourceView* v = Open(std::string("font") + std::to_string(&c - cases) + ".msf", "abc\n");
        ASSERT_TRUE(v);
        const FontDesc before = v->ScreenFont();
        const int lineHeight = v->nLineHeight();
        // This is later compared with the family QFontInfo reports, since that is the font really
        // used; a requested face that is not installed is replaced by another.
        QString shownFamily;
        bool fixedOnly = false;
        // The handler is set up before the command, because the modal dialog holds HandleCommand
        // until it is closed. The handler notes the dialog's state in the locals above and then
        // accepts it.
        WhenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFontDialog*>(w);
            ASSERT_TRUE(dlg);
            shownFamily = dlg->currentFont().family();
            fixedOnly = dlg->testOption(QFontDialog::MonospacedFonts);
            dlg->accept();
        });
        EXPECT_TRUE(v->HandleCommand(1182));
        // The dialog showed the family that draws the view, and OK changed nothing.
        EXPECT_EQ(shownFamily, QFontInfo(MakeQFont(before)).family());
        EXPECT_TRUE(fixedOnly);
        // A height of 0 in the font stands for the default, and accepting the dialog turns it into
        // kDefaultFontHeight. The line height must stay the same all the same.
        EXPECT_EQ(v->ScreenFont().height, before.height ? before.height : kDefaultFontHeight);
        EXPECT_EQ(v->ScreenFont().bold, before.bold);
        EXPECT_EQ(v->ScreenFont().italic, before.italic);
        EXPECT_EQ(v->nLineHeight(), lineHeight);
        // The default case has no setting text to compare with. The others must come back as the
        // same text, such as "DejaVu Sans Mono,16,0,0".
        if (*c.setting) {
            EXPECT_EQ(FontText(v->ScreenFont()), c.setting);
        }
        if (auto* sub = qobject_cast<QMdiSubWindow*>(v->parentWidget()))
            sub->close();
        QApplication::processEvents();
    }
}

TEST_F(SourceViewTest, PrintsTheFileThroughThePrintDialog)
{
    std::string text = Numbered(300);
    text += std::string(400, 'z') + "\n";
    SourceView* v = Open("print.msf", text);
    ASSERT_TRUE(v);
    const std::string pdf = tmp.Path("source.pdf");
    // The PDF output and file name are set on the printer and also in the dialog's own fields.
    // Those fields are found by object name and skipped where the dialog has none.
    WhenModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(dlg);
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(QString::fromStdString(pdf));
        if (auto* combo = dlg->findChild<QComboBox*>("printers"))
            combo->setCurrentIndex(combo->count() - 1);  // "Print to File (PDF)"
        if (auto* edit = dlg->findChild<QLineEdit*>("filename"))
            edit->setText(QString::fromStdString(pdf));
        dlg->accept();
    });
    EXPECT_TRUE(v->HandleCommand(1107));
    EXPECT_TRUE(frame->messages.empty());
    // The view has to take input again once HandleCommand has returned.
    EXPECT_TRUE(v->isEnabled());
    // The text is read back with pdftotext and the page count with pdfinfo, so both tools must be
    // installed. The first 14 characters are the first two lines with their breaks, 7 each.
    const auto r = RunCommand("pdftotext " + Quote(pdf) + " - 2>/dev/null");
    EXPECT_EQ(r.out.substr(0, 14), "line 0\nline 1\n");
    EXPECT_NE(r.out.find("line 299"), std::string::npos);
    // The long line continues over several printed lines.
    EXPECT_NE(r.out.find("zzzzzzzzzz\nzzzzzzzzzz"), std::string::npos);
    const auto pages = RunCommand("pdfinfo " + Quote(pdf) + " | grep Pages");
    // The break after the 1 keeps a count such as 10 from matching, so this fails only when
    // everything went on one page.
    EXPECT_EQ(pages.out.find("Pages:          1\n"), std::string::npos) << pages.out;
}

}  // namespace
}  // namespace qv
