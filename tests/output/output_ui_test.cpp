// The editor's print and picture commands with their real dialogs: the print options page,
// printing a selection, the cancel dialog, the picture save dialog with its default extension
// and overwrite question.
#include "alignment_doc.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "editor_commands.h"
#include "output_hooks.h"
#include "output_test_support.h"
#include "print_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <sstream>

namespace qv {
namespace {

// Drives the print, picture, figure and source view commands through their real dialogs and checks
// the files they leave. A command blocks while its dialog is open, so each test first registers an
// answer with WhenModal and then calls EditorCommands::Run. The fixture sets up the hooks, a
// recording frame and a temporary working folder, and Open adds an editor window on given rows.
// Printed PDF files are turned back into text by pdftotext and compared word by word.
std::string PdfWords(const std::string& pdf)
{
    // Words separated by single blanks: pdftotext only approximates the spacing.
    std::istringstream in(RunCommand("pdftotext -layout " + Quote(pdf) + " - 2>/dev/null").out);
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string w, joined;
        while (words >> w)
            joined += (joined.empty() ? "" : " ") + w;
        if (!joined.empty())
            out += joined + "\n";
    }
    return out;
}

// Members are destroyed in reverse order, so the temporary folder goes last, after the frame and
// its windows.
class OutputCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        // Handlers left by an earlier test are dropped first, so those found later come from
        // InstallOutputHooks.
        EditorCommands::Clear();
        InstallOutputHooks();
        frame = std::make_unique<RecordingFrame>();
        // The title shows up in printed output, as in "Quiravo - test.msf".
        frame->area->setWindowTitle("Quiravo");
        oldDir = QDir::currentPath();
        // Names typed without a folder, such as "pic", then land in the temporary folder where the
        // tests look for them.
        QDir::setCurrent(QString::fromStdString(tmp.Dir()));
    }
    void TearDown() override
    {
        // Marks the document as saved, so that closing its window in the frame's destructor meets
        // no unsaved changes.
        if (win)
            win->Doc().TakeSavedSnapshot();
        frame.reset();
        EditorCommands::Clear();
        // The old folder is restored before the temporary one is removed along with the fixture.
        QDir::setCurrent(oldDir);
    }
    // Names the rows seq1, seq2 and so on, and keeps the newest window in win, which does not own
    // it; TearDown marks only that one as saved.
    EditWindow* Open(const std::vector<std::string>& rows)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < rows.size(); ++i)
            names.push_back("seq" + std::to_string(i + 1));
        QMdiSubWindow* sub = CreateEditWindow(rows, names, "test.msf", frame->area.get());
        sub->showMaximized();
        QApplication::processEvents();
        win = EditWindowOf(sub);
        return win;
    }
    // Answers the print dialog: PDF into path, then lets check adjust it before accepting.
    void AnswerPrintDialog(const std::string& path, std::function<void(QPrintDialog*)> check)
    {
        // path and check are captured by value, because the lambda runs only after this function
        // has returned.
        WhenModal([path, check](QWidget* w) {
            auto* dlg = qobject_cast<QPrintDialog*>(w);
            ASSERT_TRUE(dlg);
            // The last entry of the printer list is taken as the one that prints to a PDF file.
            if (auto* combo = dlg->findChild<QComboBox*>("printers"))
                combo->setCurrentIndex(combo->count() - 1);
            if (auto* edit = dlg->findChild<QLineEdit*>("filename"))
                edit->setText(QString::fromStdString(path));
            // The file name is set on the printer as well as in the dialog's field, so the output
            // path does not hang on the field being found.
            dlg->printer()->setOutputFileName(QString::fromStdString(path));
            if (check)
                check(dlg);
            dlg->accept();
        });
    }

    TempDir tmp;
    QString oldDir;
    std::unique_ptr<RecordingFrame> frame;
    EditWindow* win = nullptr;
};

TEST_F(OutputCommands, HooksOfTheFourCommands)
{
    // Only the presence of the handlers is checked here; the tests below run them.
    for (int command : {1105, 1107, 1108, 1109})
        EXPECT_NE(EditorCommands::Handler(command), nullptr);
}

// The document settings that decide which options the dialog shows and how they start.
struct OptionsCase {
    const char* what;
    bool colouring, viewDiff, selection;
};

// For each setting, opens the print dialog, inspects its options and rejects it; a rejected dialog
// must still return 1 and show no message.
TEST_F(OutputCommands, PrintOptionsFollowTheDocument)
{
    const OptionsCase cases[] = {
        {"plain", false, false, false},
        {"colouring", true, false, false},
        {"differences view", false, true, false},
        {"selection", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open({"ACDEF", "ACDEW"});
        win->Doc().SetColouring(c.colouring);
        win->Doc().SetViewDiff(c.viewDiff);
        if (c.selection)
            win->Doc().SelectInRow(0, 1, 3);
        // The checks sit inside the callback and would be skipped silently if no dialog appeared;
        // this flag turns that into a failure.
        bool seen = false;
        WhenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QPrintDialog*>(w);
            ASSERT_TRUE(dlg);
            seen = true;
            auto* colours = dlg->findChild<QCheckBox*>("printColours");
            // The colour box exists only when the document has colouring on, and then it starts
            // unchecked.
            EXPECT_EQ(colours != nullptr, c.colouring);
            if (colours) {
                EXPECT_FALSE(colours->isChecked());
            }
            auto* ruler = dlg->findChild<QCheckBox*>("printRuler");
            ASSERT_TRUE(ruler);
            EXPECT_EQ(ruler->text(), "&Ruler");
            EXPECT_FALSE(ruler->isChecked());
            auto* diff = dlg->findChild<QCheckBox*>("printDifferences");
            ASSERT_TRUE(diff);
            // The differences box is there in every case and starts as the view is set.
            EXPECT_EQ(diff->isChecked(), c.viewDiff);
            EXPECT_EQ(dlg->testOption(QAbstractPrintDialog::PrintSelection), c.selection);
            EXPECT_FALSE(dlg->testOption(QAbstractPrintDialog::PrintPageRange));
            dlg->reject();
        });
        EXPECT_EQ(EditorCommands::Run(1107, *win), 1);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(frame->messages.empty());
    }
}

TEST_F(OutputCommands, PrintsTheSelectionWithRulerAndDifferences)
{
    Open({"ACDEFGHIKL", "WWWWWWWWWW", "WWWWWWWWWW", "ACDWWGHIKL", "aCDEFGHIKL", "ACDEFGHIKL"});
    // Zero-based: columns 0 up to but not including 6, rows 3 to 5 inclusive. Printed, these are
    // columns 1-6 of seq4 to seq6.
    win->Doc().SetSelection(0, 3, 6, 5);
    const std::string pdf = tmp.Path("sel.pdf");
    AnswerPrintDialog(pdf, [](QPrintDialog* dlg) {
        dlg->findChild<QCheckBox*>("printRuler")->setChecked(true);
        dlg->findChild<QCheckBox*>("printDifferences")->setChecked(true);
        auto* sel = dlg->findChild<QRadioButton*>("printSelection");
        ASSERT_TRUE(sel);
        sel->setChecked(true);
    });
    EXPECT_EQ(EditorCommands::Run(1107, *win), 1);
    EXPECT_TRUE(frame->messages.empty());
    EXPECT_TRUE(win->isEnabled());
    // Letters equal to those of row 1 print as dots, so ACDWWG against ACDEFG gives "...WW.". Case
    // counts as a difference: aCDEFG gives "a.....".
    const std::string text = PdfWords(pdf);
    // Title, ruler of columns 1-6, rows 4-6 compared with row 1, marks over rows 4-6 only.
    // Column 4 holds W and E, column 5 W and F: neither is similar.
    EXPECT_EQ(text, "Quiravo - test.msf\n. . .\nseq4 ...WW.\nseq5 a.....\nseq6 ......\n.** *\n");
}

TEST_F(OutputCommands, CancelStopsTheJobAndFreesTheEditor)
{
    // 3000 rows of 200 letters make a job long enough for the cancel dialog to appear while it is
    // still running.
    Open(std::vector<std::string>(3000, std::string(200, 'A')));
    const std::string pdf = tmp.Path("cancel.pdf");
    bool disabledWhilePrinting = false;
    QString label;
    AnswerPrintDialog(pdf, [&](QPrintDialog*) {
        // Registered from inside the print dialog's answer, just before that dialog is accepted,
        // so it is waiting when printing starts.
        WhenShown("PrintCancelDialog", [&](QWidget* dlg) {
            disabledWhilePrinting = !win->isEnabled();
            EXPECT_EQ(dlg->windowTitle(), "Cancel Printing");
            auto* cancel = dlg->findChild<QPushButton*>("cancelButton");
            ASSERT_TRUE(cancel);
            EXPECT_EQ(cancel->text(), "&Cancel");
            // click runs the connected slots before it returns, so the next checks see the state
            // straight after cancelling.
            cancel->click();
            EXPECT_TRUE(win->isEnabled());  // at once, before the job has wound up
            EXPECT_FALSE(dlg->isVisible());
        });
    });
    EXPECT_EQ(EditorCommands::Run(1107, *win), 1);
    EXPECT_TRUE(disabledWhilePrinting);
    EXPECT_TRUE(win->isEnabled());
    // Cancelling must give this one message and no second one.
    EXPECT_EQ(frame->messages, std::vector<int>{7104});
    // Holds both when no file is left and when an empty one is, since ReadAll returns empty text
    // for either.
    EXPECT_TRUE(ReadAll(pdf).empty());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "PrintCancelDialog" && w->isVisible());
}

// Limits an answer to message boxes, so it is not spent on the save dialog, which is still open
// beneath the question.
bool IsQuestion(QWidget* w)
{
    return qobject_cast<QMessageBox*>(w) != nullptr;
}

// Types name into the save dialog and accepts; answers an overwrite question with answer.
void AnswerSaveDialog(const QString& name, QMessageBox::StandardButton answer,
                      QString* filters = nullptr, QString* suffix = nullptr)
{
    // Captured by value because this runs after the function has returned. The objects behind
    // filters and suffix must therefore outlive the command that opens the dialog.
    WhenModal([=](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_TRUE(dlg);
        if (filters)
            *filters = dlg->nameFilters().join("|");
        if (suffix)
            *suffix = dlg->defaultSuffix();
        // The answer to the overwrite question has to be registered before accept, which blocks in
        // that question. NoButton means that no question is expected.
        if (answer != QMessageBox::NoButton) {
            WhenModal(
                [=](QWidget* q) {
                    auto* box = qobject_cast<QMessageBox*>(q);
                    box->button(answer)->click();
                    if (answer == QMessageBox::No) {
                        // The save dialog stays open after No: leave it.
                        WhenModal(
                            [](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); },
                            [](QWidget* d) { return qobject_cast<QFileDialog*>(d) != nullptr; });
                    }
                },
                IsQuestion);
        }
        // Typed into the name field, as a user does (selecting a file depends on the
        // directory listing, which loads in the background).
        auto* edit = dlg->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        edit->setText(name);
        // accept is protected in QFileDialog, so it is called by name through the meta-object. The
        // direct connection runs it here and now, as pressing Save would.
        QMetaObject::invokeMethod(dlg, "accept", Qt::DirectConnection);
    });
}

// For each format, saves a picture, then tries to replace it with that of a changed alignment,
// answering No first and Yes second.
TEST_F(OutputCommands, PictureFilesGetTheirExtensionAndAskBeforeOverwriting)
{
    Open({"ACDEFGHIKL", "ACDEFGHIKL"});
    struct Case {
        int command;
        const char* typed;
        const char* file;
        const char* filter;
        const char* suffix;
        const char* magic;
    };
    // Each name is typed without an extension and must come out with the one of its format; magic
    // is what the file has to begin with.
    const Case cases[] = {
        {1108, "pic", "pic.bmp", "Windows Bitmap, *.bmp (*.bmp)", "bmp", "BM"},
        {1109, "pic", "pic.wmf", "Windows Metafile, *.wmf (*.wmf)", "wmf", "\xD7\xCD\xC6\x9A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QString filters, suffix;
        AnswerSaveDialog(c.typed, QMessageBox::NoButton, &filters, &suffix);
        EXPECT_EQ(EditorCommands::Run(c.command, *win), 1);
        EXPECT_EQ(filters, c.filter);
        EXPECT_EQ(suffix, c.suffix);
        const std::string first = ReadAll(tmp.Path(c.file));
        EXPECT_EQ(first.substr(0, std::string(c.magic).size()), c.magic);
        // The frame adds one for a wait cursor and takes one off for the arrow, so 0 means that
        // the calls were paired.
        EXPECT_EQ(frame->waitCursors, 0);  // the normal cursor is back

        // A longer alignment would give a different picture: No keeps the old one.
        win->Doc().AppendRow("WWWWWWWWWWWWWWW", "third");
        // The full file name is typed this time, so it meets the existing file and raises the
        // question.
        AnswerSaveDialog(c.file, QMessageBox::No);
        EXPECT_EQ(EditorCommands::Run(c.command, *win), 1);
        EXPECT_EQ(ReadAll(tmp.Path(c.file)), first);
        AnswerSaveDialog(c.file, QMessageBox::Yes);
        EXPECT_EQ(EditorCommands::Run(c.command, *win), 1);
        // The row appended above makes the new picture differ, so unequal bytes show that Yes
        // really replaced the file.
        EXPECT_NE(ReadAll(tmp.Path(c.file)), first);
    }
    // Cancelling the dialog writes nothing.
    WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // A cancelled dialog still counts as a handled command and returns 1.
    EXPECT_EQ(EditorCommands::Run(1108, *win), 1);
    EXPECT_TRUE(frame->messages.empty());
}

// Sets the figure dialog's fields (rows: 0 all, 1 the selected ones) and accepts it.
void AnswerFigureDialog(int rows, int firstColumn, int lastColumn, int wrap, int dpi)
{
    WhenModal(
        [=](QWidget* w) {
            w->findChild<QComboBox*>("figureRows")->setCurrentIndex(rows);
            w->findChild<QSpinBox*>("figureFirstColumn")->setValue(firstColumn);
            w->findChild<QSpinBox*>("figureLastColumn")->setValue(lastColumn);
            w->findChild<QSpinBox*>("figureWrap")->setValue(wrap);
            // A dpi of 0 leaves the resolution field alone, as the SVG and PDF cases do.
            if (dpi)
                w->findChild<QSpinBox*>("figureDpi")->setValue(dpi);
            qobject_cast<QDialog*>(w)->accept();
        },
        [](QWidget* w) { return w->objectName() == "figureOptionsDialog"; });
}

// Counts occurrences, overlapping ones included, because the search resumes one character further
// on: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST_F(OutputCommands, FiguresHoldWhatTheFigureDialogChose)
{
    Open({"ACDEFGHIKLMN", "MNPQRSTVWYAC", "ACDEFGHIKLMN", "MNPQRSTVWYAC"});
    // The selection supplies only the rows; the figure's columns come from the dialog and differ
    // from the selected ones.
    win->Doc().SetSelection(0, 1, 3, 2);  // rows 2 and 3

    // SVG: the selected rows, columns 2-10 in blocks of 3 columns.
    AnswerFigureDialog(1, 2, 10, 3, 0);
    QString filters;
    AnswerSaveDialog("fig", QMessageBox::NoButton, &filters);
    EXPECT_EQ(EditorCommands::Run(cmd::SaveSvgFigure, *win), 1);
    EXPECT_EQ(filters, "SVG figure, *.svg (*.svg)");
    const std::string svg = ReadAll(tmp.Path("fig.svg"));
    // Columns 2 to 10 are 9 columns, which in blocks of 3 make 3 blocks, and each block repeats
    // the row names.
    EXPECT_EQ(Count(svg, ">seq2<"), 3);
    EXPECT_EQ(Count(svg, ">seq3<"), 3);
    EXPECT_EQ(Count(svg, ">seq1<") + Count(svg, ">seq4<"), 0);
    EXPECT_NE(svg.find(">CDE<"), std::string::npos);  // row 3, the first block's letters
    EXPECT_EQ(svg.find(">ACD"), std::string::npos);   // column 1 is not in the figure

    // PDF: every row and column on one line, letters as text.
    AnswerFigureDialog(0, 1, 12, 0, 0);
    AnswerSaveDialog("fig", QMessageBox::NoButton);
    EXPECT_EQ(EditorCommands::Run(cmd::SavePdfFigure, *win), 1);
    // Finding the rows with pdftotext also shows that the letters were written as text and not as
    // drawn shapes.
    EXPECT_EQ(PdfWords(tmp.Path("fig.pdf")),
              ". . . . 10.\nseq1 ACDEFGHIKLMN\nseq2 MNPQRSTVWYAC\nseq3 ACDEFGHIKLMN\nseq4 "
              "MNPQRSTVWYAC\n");

    // PNG at the resolution chosen.
    AnswerFigureDialog(0, 1, 12, 0, 192);
    AnswerSaveDialog("fig", QMessageBox::NoButton);
    EXPECT_EQ(EditorCommands::Run(cmd::SavePngFigure, *win), 1);
    const QImage png(QString::fromStdString(tmp.Path("fig.png")));
    ASSERT_FALSE(png.isNull());
    // PNG stores the resolution per metre: 192 / 0.0254 is about 7559.06, kept as 7559.
    EXPECT_EQ(png.dotsPerMeterX(), 7559);  // 192 per inch
    EXPECT_TRUE(frame->messages.empty());

    // Cancelling the figure dialog writes nothing.
    WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(EditorCommands::Run(cmd::SaveSvgFigure, *win), 1);
    // The file from the first part must still hold the same bytes, so a cancelled dialog did not
    // touch it.
    EXPECT_EQ(ReadAll(tmp.Path("fig.svg")), svg);
}

TEST_F(OutputCommands, ViewSourceOpensTheDocumentsFile)
{
    // The file has to exist on disk, since the source view shows the file and not the rows in the
    // editor.
    WriteAll(tmp.Path("test.msf"), "first line\nsecond line\n");
    Open({"ACDEF"});
    win->Doc().SetFileName(tmp.Path("test.msf"));
    EXPECT_EQ(EditorCommands::Run(1105, *win), 1);
    // The editor window and the new source window make 2; the second run below must leave that
    // number unchanged.
    EXPECT_EQ(frame->area->subWindowList().size(), 2);
    EXPECT_EQ(frame->area->activeSubWindow()->windowTitle(),
              QString::fromStdString("SRC:" + tmp.Path("test.msf")));
    EXPECT_EQ(EditorCommands::Run(1105, *win), 1);  // once per file
    EXPECT_EQ(frame->area->subWindowList().size(), 2);
}

TEST(PrinterFonts, FamiliesOfferedForThePrinter)
{
    EnsureApp();
    const QStringList families = DefaultPrinterFontFamilies();
    EXPECT_FALSE(families.isEmpty());
    QStringList unique = families;
    unique.removeDuplicates();
    // Equal sizes after removing duplicates mean that no family is offered twice.
    EXPECT_EQ(families.size(), unique.size());
}

}  // namespace
}  // namespace qv
