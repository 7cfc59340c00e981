// The real frame as a user meets it: residue colours from the settings on screen, new
// windows at a useful size with their names whole, status parts that hold their texts, the
// unsaved-changes marker, the title line of a print made from a maximized window, the active
// window after printing, and the help window on screen.
#include "colour_tables.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "frame_window.h"
#include "help_window.h"
#include "output_hooks.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

// Each test calls Start before anything else, because TearDown uses the frame without checking
// that one exists. The frame is built late, not in a SetUp, so that each test can choose the
// settings text it reads.
class FrameScreenTest : public ::testing::Test {
protected:
    // Builds the parts in the order they depend on each other: the application before any widget,
    // the settings directory before the frame that is given its path. The frame gets a fixed 1000
    // x 700, so the size checks in the tests do not depend on its first size.
    void Start(const QString& ini)
    {
        qvtest::App();
        settings = std::make_unique<qvtest::SettingsDir>(ini);
        frame = std::make_unique<qv::FrameWindow>(settings->Path(), QStringLiteral("Welcome"));
        frame->resize(1000, 700);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Taking a snapshot clears a document's modified state, as
        // UnsavedChangesAreMarkedInTheTitle checks, so no edit window goes into the teardown with
        // unsaved changes. Subwindows that hold no edit window are passed over.
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (qv::EditWindow* w = qv::EditWindowOf(sub))
                w->Doc().TakeSavedSnapshot();
        if (auto* help = qv::TheHelpWindowIfAny())
            help->close();
        // The frame goes first, while the commands and colour tables still stand. These two are
        // not members of the fixture, so they are cleared by hand to keep one test's settings from
        // reaching the next.
        frame.reset();
        qv::EditorCommands::Clear();
        qv::ResetColourTables();
    }
    // Names the rows seq1, seq2 and so on, one name for each row, and handles pending events
    // before returning, so that callers can measure the window at once.
    QMdiSubWindow* Open(const std::vector<std::string>& rows, const std::string& name = "x.msf")
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < rows.size(); ++i)
            names.push_back("seq" + std::to_string(i + 1));
        QMdiSubWindow* sub = qv::CreateEditWindow(rows, names, name);
        QApplication::processEvents();
        return sub;
    }

    // Members are destroyed in reverse order, so declaring the settings before the frame keeps the
    // directory in place for as long as the frame lives.
    std::unique_ptr<qvtest::SettingsDir> settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(FrameScreenTest, ResidueCellsTakeTheColoursOfTheSettings)
{
    // Colour 1 is set by the user, colour 0 is missing and keeps its built-in green.
    Start(QStringLiteral("[EditWindow]\nColouring=1\nEditColouring=Mine\n"
                         "[EditColouring]\nMine=01\n"
                         "[ColorScheme]\nColorFore1=250,250,250\nColorBack1=10,120,230\n"));
    // Row 0 reads A C C A and row 1 reads C A A C, so of the cells checked below only (0,0) is an
    // A; (1,0), (0,1) and (3,1) are C.
    QMdiSubWindow* sub = Open({"ACCA", "CAAC"});
    qv::EditWindow* w = qv::EditWindowOf(sub);
    ASSERT_TRUE(w);
    w->viewport()->repaint();
    const QImage img = w->viewport()->grab().toImage();
    struct Cell {
        int pos, row;
        QColor back;
    } cells[] = {{0, 0, QColor(0, 255, 0)},     // A: colour 0, built-in
                 {1, 0, QColor(10, 120, 230)},  // C: colour 1 from [ColorScheme]
                 {0, 1, QColor(10, 120, 230)},
                 {3, 1, QColor(10, 120, 230)}};
    for (const Cell& c : cells) {
        // The cell's top row of pixels lies above the glyph.
        const QPoint at = w->CellOrigin(c.pos, c.row) + QPoint(w->CharWidth() - 2, 0);
        EXPECT_EQ(img.pixelColor(at), c.back) << c.pos << "," << c.row;
    }
    // The letters on colour 1 are drawn in its light text colour.
    bool lightText = false;
    // Cell (1,0) is a C. Its background 10,120,230 has a qGray of (10*11 + 120*16 + 230*5) / 32 =
    // 99 and its text colour 250,250,250 has 250, so a single pixel above 180 can come only from
    // the letter. The built-in green of the neighbouring A gives 127 and would not pass either.
    const QPoint o = w->CellOrigin(1, 0);
    for (int y = o.y(); y < o.y() + w->LineHeight(); ++y)
        for (int x = o.x() + 2; x < o.x() + w->CharWidth(); ++x)
            lightText = lightText || qGray(img.pixel(x, y)) > 180;  // the cell is darker
    EXPECT_TRUE(lightText);
}

TEST_F(FrameScreenTest, NewWindowsOpenAtAUsefulSize)
{
    // The font is named with its size because the column and row counts below depend on the
    // character cell.
    Start(QStringLiteral("[EditWindow]\nFont=DejaVu Sans Mono,11,0,0\n"));
    // Subwindow geometry is relative to the area's viewport, so a window that fills it has its
    // corner at (0,0) and exactly this size.
    const QSize room = frame->MdiArea()->viewport()->size();
    // With 40 rows of 200 residues the document is well above the 60 columns and 20 rows asked for
    // below, so a failure there points to the window and not to a short alignment.
    QMdiSubWindow* first = Open(std::vector<std::string>(40, std::string(200, 'A')));
    // The only window fills the area.
    EXPECT_EQ(first->geometry(), QRect(QPoint(0, 0), room));
    qv::EditWindow* w = qv::EditWindowOf(first);
    EXPECT_GE(w->View().nLastPos - w->View().nFirstPos, 60);
    EXPECT_GE(w->View().nLastSeq - w->View().nFirstSeq, 20);
    // The next one takes most of the area, cascaded below the first.
    QMdiSubWindow* second = Open({"ACDEFG"}, "y.msf");
    EXPECT_GE(second->width(), room.width() * 3 / 4);
    EXPECT_GE(second->height(), room.height() * 3 / 4);
    EXPECT_GT(second->y(), first->y());
    EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(second->geometry()));
}

TEST_F(FrameScreenTest, NameColumnWidensForTheNames)
{
    Start(QString());
    // An empty document's window gets a row named "No Name": the whole name shows.
    QMdiSubWindow* sub = qv::CreateEditWindow(std::make_unique<qv::AlignmentDoc>());
    QApplication::processEvents();
    qv::EditWindow* w = qv::EditWindowOf(sub);
    // The document starts without rows, so the column has to widen when the command adds the name,
    // not when the window is made.
    w->HandleCommand(qv::cmd::AddEmptySeq);
    w->viewport()->repaint();
    QApplication::processEvents();
    ASSERT_EQ(w->Doc().nSeqCount(), 1);
    // The name column less 11 pixels is counted in whole characters. The division rounds down, so
    // a partly visible character does not count, and the result must be at least 7, the length of
    // "No Name".
    EXPECT_GE((w->NameWidth() - 11) / w->CharWidth(), int(std::string("No Name").size()));
}

TEST_F(FrameScreenTest, StatusPartsHoldTheirTexts)
{
    Start(QString());
    QMdiSubWindow* sub = Open({std::string(34, '-') + std::string(1300, 'A')});
    qv::EditWindow* w = qv::EditWindowOf(sub);
    // The cursor position counts from 0 and the status text from 1, so 1233 shows as 1,234. The
    // number in brackets leaves out the 34 gaps at the start of the row: 1234 - 34 = 1200.
    w->Doc().SetCursor(1233, w->Doc().nCurSeq());
    w->setFocus();
    w->RefreshStatusLine();
    QApplication::processEvents();
    QWidget* line = frame->statusBar()->findChild<QWidget*>(QStringLiteral("StatusLine"));
    ASSERT_TRUE(line);
    int checked = 0;
    for (QLabel* part : line->findChildren<QLabel*>()) {
        if (part->objectName() == QStringLiteral("StatusSimpleText") || part->text().isEmpty())
            continue;
        // A label narrower than its size hint would cut its text off.
        EXPECT_GE(part->width(), part->sizeHint().width()) << part->text().toStdString();
        if (part->text() == QStringLiteral("Pos 1,234(1,200)"))
            ++checked;
    }
    // Makes sure that the loop really met the position text, once; without this count the test
    // would pass with no labels found.
    EXPECT_EQ(checked, 1);
}

TEST_F(FrameScreenTest, UnsavedChangesAreMarkedInTheTitle)
{
    Start(QString());
    QMdiSubWindow* sub = Open({"ACDE", "ACDE"});
    qv::EditWindow* w = qv::EditWindowOf(sub);
    EXPECT_FALSE(sub->isWindowModified());
    // Sets the state that the next command is compared with, so the marker can come only from
    // MoveDown.
    w->Doc().TakeSavedSnapshot();
    w->HandleCommand(qv::cmd::MoveDown);  // a change of the document, as the menu makes it
    // The command alone must set the marker; no refresh is called here, unlike after the snapshot
    // below.
    EXPECT_TRUE(sub->isWindowModified());
    // Qt draws its modified mark where the title has this placeholder, so the flag would stay
    // invisible without it.
    EXPECT_TRUE(sub->windowTitle().contains(QStringLiteral("[*]")));
    w->Doc().TakeSavedSnapshot();  // as a save does
    w->RefreshStatusLine();
    EXPECT_FALSE(sub->isWindowModified());
}

TEST_F(FrameScreenTest, PrintFromAMaximizedWindowNamesTheDocumentOnceAndKeepsItActive)
{
    Start(QString());
    qv::InstallOutputHooks();
    Open({"ACDE", "ACDW"}, "first.msf");
    QMdiSubWindow* sub = Open({"ACDEFG", "ACDEFW"}, "second.msf");
    sub->showMaximized();
    frame->MdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    // A precondition of the test: Qt adds a maximized subwindow's title to that of the main
    // window, so the frame's title already names the document. A print title made from it plus the
    // document name would show second.msf twice.
    ASSERT_TRUE(frame->windowTitle().contains(QStringLiteral("second.msf")));
    const QString pdf = settings->Dir() + QStringLiteral("/out.pdf");
    // The handler is set up before the command is sent, because the modal dialog holds up Command
    // until it is closed.
    qvtest::WhenModal([pdf](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        ASSERT_TRUE(dlg);
        // Qt's own print dialog on Unix has "Print to File (PDF)" as its last entry. A field that
        // is not found is skipped, and the printer is given the file name directly as well. The
        // dialog is accepted only after these are set.
        if (auto* combo = dlg->findChild<QComboBox*>(QStringLiteral("printers")))
            combo->setCurrentIndex(combo->count() - 1);
        if (auto* edit = dlg->findChild<QLineEdit*>(QStringLiteral("filename")))
            edit->setText(pdf);
        dlg->printer()->setOutputFileName(pdf);
        dlg->accept();
    });
    frame->Command(qv::cmd::Print);
    QApplication::processEvents();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Needs the pdftotext program on the path; waitForFinished also returns false when the program
    // could not be started, so a missing tool fails here and not at the text comparison.
    ASSERT_TRUE(text.waitForFinished(30000));
    // The title is the first line of the page. Since -layout pads text with spaces to keep its
    // place, the comparison below uses the simplified line.
    const QString first = QString::fromUtf8(text.readAllStandardOutput()).section('\n', 0, 0);
    EXPECT_EQ(first.simplified(), QStringLiteral("Quiravo - second.msf"));
    // Two documents are open, so closing the print dialog could have left the wrong one active.
    EXPECT_EQ(frame->MdiArea()->activeSubWindow(), sub);
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
}

TEST_F(FrameScreenTest, HelpWindowOpensOnScreen)
{
    Start(QString());
    frame->Command(qv::cmd::HelpContents);
    QApplication::processEvents();
    QWidget* help = qv::TheHelpWindowIfAny();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->isVisible());
    // The available area leaves out panels and docks, and frameGeometry includes the window's
    // title bar and borders, so the title bar must be reachable too.
    const QRect screen = help->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(help->frameGeometry()))
        << help->frameGeometry().x() << "," << help->frameGeometry().y();
}

}  // namespace
