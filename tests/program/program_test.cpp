// The whole program, offscreen: the real frame with every part wired in as the program wires
// it, real plug-ins (rdssq, wrmsf, simscore) and test modules, each dialog answered from a
// timer. Closing with unsaved changes, Print Setup reaching print jobs, additional functions
// in group mode and through their shortcut keys, module windows, and the small dialogs.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "addfunc_window.h"
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "file_dialog_name.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"
#include "tool_bar_sets.h"

namespace {

using namespace qvt;
using qvp::Is;
using qvp::Named;
using qvp::Script;
namespace cmd = qv::cmd;

// The settings of the tests: FASTA in, MSF out, the test modules and simscore with shortcut
// texts as users write them (a lower-case letter, Shift with a digit).
std::string SettingsText(const std::string& moreModules = {})
{
    // The text after the last comma of a module line is its shortcut. moreModules lands at the end
    // of the [AddFunc] section, so it must hold whole lines, each with its newline; without one,
    // the [EditWindow] heading would run into the last module line.
    const std::string dialog = Module("qvt_dialog_module");
    return "[OpenSequences]\nPearson=" + Plugin("rdssq") +
           ",*.fa\n"
           "[SaveSequences]\nMSF=" +
           Plugin("wrmsf") +
           ",*.msf\n"
           "[AddFunc]\n"
           "Similarity on PAM250=" +
           Plugin("simscore") +
           ",SimilPAM&250,Ctrl+2\n"
           "Test dialog module=" +
           dialog +
           ",&Test,Alt+t\n"
           "Shifted digit=" +
           dialog +
           ",,Shift+2\n"
           "Test window module=" +
           Module("qvt_window_module") + ",,Alt+K\n" + moreModules +
           "[EditWindow]\nExtModShortCut=1\n";
}

// The page size of the first page of a PDF in points, from pdfinfo.
QSizeF PdfPageSize(const std::string& pdf)
{
    // Both stay 0 when pdfinfo cannot run or names no page size. The callers compare with a strict
    // greater-than, so a missing PDF fails their checks instead of passing as some orientation.
    double w = 0, h = 0;
    if (FILE* p = ::popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r")) {
        char line[512];
        // A blank in the sscanf format matches any run of blanks, so "Page size:      842 x 595
        // pts" gives 842 and 595. Lines that do not begin with the label leave w and h as they
        // were.
        while (std::fgets(line, sizeof line, p))
            std::sscanf(line, "Page size: %lf x %lf", &w, &h);
        ::pclose(p);
    }
    return {w, h};
}

// Accepts the print dialog with output into pdf.
Script::Act PrintInto(const std::string& pdf)
{
    // The path is captured by value, since the act runs from the script's timer, after PrintInto
    // has returned.
    return [pdf](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        if (auto* file = dlg->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(QString::fromStdString(pdf));
        // The printer gets the name whether or not the dialog had a field for it. The field is
        // filled as well so that the two agree when the dialog is accepted.
        dlg->printer()->setOutputFileName(QString::fromStdString(pdf));
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    };
}

// Chooses path in a file dialog and accepts it.
Script::Act ChooseFile(const std::string& path)
{
    return [path](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        // A name that could not be typed is reported here, and the dialog is accepted all the same
        // so that the test moves on.
        EXPECT_TRUE(qvt::TypeFileName(*dlg, QString::fromStdString(path))) << path;
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    };
}

// Has the signature of Script::Act, so it can be handed to Then as it stands; the widget must have
// a reject slot.
void Reject(QWidget* w)
{
    QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
}

// A key as the window system delivers it: Qt's key, the modifiers, the hardware key code and
// the text the layout makes of it.
void SendKey(QWidget* to, int key, Qt::KeyboardModifiers mods, quint32 scanCode,
             const QString& text = {})
{
    // sendEvent returns only when the handler has finished. A modal dialog that the key opens is
    // therefore answered by the script's timer during this call, before the release is sent, and
    // tests may check script.Done() straight after SendKey.
    QKeyEvent press(QEvent::KeyPress, key, mods, scanCode, 0, 0, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, scanCode, 0, 0, text);
    QApplication::sendEvent(to, &release);
}

// Serves both to recognise the dialog that simscore's shortcut opens and to find it again after
// another dialog has been on top of it.
const QString kResult = QStringLiteral("Sequence Similarity by PAM250");

bool IsResultDialog(QWidget* w)
{
    return w->windowTitle() == kResult;
}

// Gives a test a scratch directory, a settings file in it and a running frame. Tests open editors
// with Open, then either run a frame command through Command or send a key, while a Script that
// was filled beforehand answers the dialogs. The script must exist before the action, since the
// action does not return while a modal dialog is up.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("program");
        settings = dir->File("quiravo.ini");
        // The settings have to be on disk before the frame is built on their path.
        WriteFile(settings, SettingsText());
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override
    {
        ::unsetenv("QVT_ACTION");
        ::unsetenv("QVT_KEEP_OPEN");
        // The variables cleared above belong to the process and would otherwise reach the next
        // test. CloseProgram drops unsaved changes and leaves frame null.
        qvp::CloseProgram(frame);
    }
    // A new frame and settings for the next case of a table.
    void Restart()
    {
        // Environment variables set before a restart are gone after it, and so are pointers to
        // editors of the old frame. The test framework still calls TearDown at the end, which
        // closes the last frame.
        TearDown();
        SetUp();
    }
    // Opens the rows in a maximized, active editor with the focus, so that commands of the frame
    // and keys sent afterwards act on it. The caller does not own the returned editor, and the
    // pointer is good only while its window is open.
    qv::EditWindow* Open(const std::vector<std::string>& letters,
                         const std::vector<std::string>& names = {})
    {
        QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc(letters, names), frame->MdiArea());
        sub->showMaximized();
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        qv::EditWindow* w = qv::EditWindowOf(sub);
        w->setFocus();
        return w;
    }
    // Runs a command of the frame while script answers its dialogs.
    void Command(int id, Script& script)
    {
        // Two checks follow because either can fail alone: steps left over mean that an awaited
        // dialog never came, while an entry in unexpected means that a dialog came which no step
        // asked for.
        frame->Command(id);
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "dialog steps left after command " << id;
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }
    bool Shows(const qv::EditWindow* w) const
    {
        // Only compares pointers and never looks into w, so it may be asked about an editor that
        // has already been destroyed.
        for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
            if (qv::EditWindowOf(sub) == w)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the frame goes before the directory that holds
    // its settings.
    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

// ---- closing ----------------------------------------------------------------------------------

TEST_F(ProgramTest, ClosingNeverLosesChanges)
{
    // Way is how the close is asked for, and Save is how the file dialog and the writer then turn
    // out. Each case expects a refusal unless the save works.
    enum class Way { Window, Frame, LogOut };
    enum class Save { Cancelled, Fails, Works };
    const struct {
        const char* what;
        Way way;
        Save save;
        bool closes;
    } cases[] = {
        {"window, Save As cancelled", Way::Window, Save::Cancelled, false},
        {"window, save fails", Way::Window, Save::Fails, false},
        {"window, saved", Way::Window, Save::Works, true},
        {"frame, Save As cancelled", Way::Frame, Save::Cancelled, false},
        {"frame, save fails", Way::Frame, Save::Fails, false},
        {"frame, saved", Way::Frame, Save::Works, true},
        {"log-out, Save As cancelled", Way::LogOut, Save::Cancelled, false},
        {"log-out, saved", Way::LogOut, Save::Works, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        qv::EditWindow* w = Open({"MKVLAAG", "MKILAAG"}, {"first", "second"});
        // Makes the document differ from its saved state. The new order, second before first, is
        // also what the checks below look for when the close was refused.
        w->Doc().SwapRows(0, 1);
        const std::string out = dir->File("saved.msf");
        Script script;
        script.Then(qvp::Message(7040), [](QWidget* d) { qvp::PressId(d, 6); });  // Yes
        if (c.save == Save::Cancelled) {
            // The user said Yes to saving and then backs out of the file dialog, which has to call
            // off the close as well.
            script.Then(Is<QFileDialog>(), Reject);
        } else if (c.save == Save::Works) {
            script.Then(Is<QFileDialog>(), ChooseFile(out));
        } else {
            // A device that takes no bytes: the writer fails, the program says so.
            script.Then(Is<QFileDialog>(), ChooseFile("/dev/full"))
                .Then(Is<QMessageBox>(),
                      [](QWidget* d) {
                          // /dev/full already exists, so a question with a Yes button comes up
                          // before anything is written to it.
                          qobject_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click();
                      })
                .Then(Is<QMessageBox>([](QMessageBox* box) {
                          // Matched by its full text, with the system's wording for a full device.
                          // A box saying anything else finds no step: the script rejects it and
                          // records it, and the steps after it stay undone.
                          return box->text() ==
                                 "Error writing file /dev/full: No space left on device";
                      }),
                      [](QWidget* d) {
                          QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                      })
                .Then(qvp::Message(7041), [](QWidget* d) { qvp::PressId(d, 1); });
        }
        // close() returns false when the window turns the close down. The log-out way only asks
        // the windows, without closing the frame itself.
        bool closed = false;
        if (c.way == Way::Window)
            closed = qobject_cast<QMdiSubWindow*>(w->parentWidget())->close();
        else if (c.way == Way::Frame)
            closed = frame->close();
        else
            closed = frame->QueryChildrenClose();
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "dialog steps left";
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        EXPECT_EQ(closed, c.closes);
        if (!c.closes) {
            // The window and its changes are still there.
            ASSERT_TRUE(Shows(w));
            // A refused close must not have marked the document as saved on the way, or the next
            // close would drop the changes without asking.
            EXPECT_TRUE(w->Doc().IsModified());
            EXPECT_EQ(Names(w->Doc()), (std::vector<std::string>{"second", "first"}));
            EXPECT_TRUE(frame->isVisible());
        } else {
            // The file must really hold the rows; a close that returned true without writing would
            // fail here.
            EXPECT_NE(ReadFile(out).find("second"), std::string::npos);
            // For a log-out neither the frame nor the window is checked, because that way asks
            // only whether they may close.
            if (c.way == Way::Frame) {
                EXPECT_FALSE(frame->isVisible());
            }
            if (c.way == Way::Window) {
                EXPECT_FALSE(Shows(w));
            }
        }
    }
}

// ---- Print Setup ------------------------------------------------------------------------------

// Print Setup with landscape chosen.
void ChooseLandscape(QWidget* w)
{
    // A failed ASSERT leaves only this function, not the test. The dialog would then stay up until
    // the script's patience ends and it is rejected.
    auto* landscape = w->findChild<QRadioButton*>(QStringLiteral("landscape"));
    ASSERT_NE(landscape, nullptr);
    landscape->click();
    QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
}

// Prints the editor once before Print Setup and once after it, then the source view and the
// similarity report. The orientation is read back from the PDF files, so what counts is the page
// that was printed and not what a dialog shows.
TEST_F(ProgramTest, PrintSetupReachesEveryPrintJob)
{
    const std::string fasta = dir->File("pair.fa");
    WriteFile(fasta, ">first a globin\nMKVLAAGWWW\n>second another globin\nMKILAAGWYW\n");
    frame->OpenFile(QString::fromStdString(fasta), 2);
    QApplication::processEvents();
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    qv::EditWindow* editor = qv::EditWindowOf(frame->MdiArea()->subWindowList().front());
    ASSERT_NE(editor, nullptr);
    // The print function adds its own steps and starts the job. They must write to
    // dir->File(name), because that is the file measured afterwards.
    const auto printed = [&](const char* name, std::function<void(Script&)> print) {
        const std::string pdf = dir->File(name);
        Script script;
        print(script);
        EXPECT_TRUE(script.Done()) << name;
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        return PdfPageSize(pdf);
    };
    const auto printEditor = [&](const char* name) {
        return printed(name, [&](Script& s) {
            s.Then(Is<QPrintDialog>(), PrintInto(dir->File(name)));
            // Print works on the active window, and an earlier job may have left another one
            // active.
            frame->MdiArea()->setActiveSubWindow(
                qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
            frame->Command(cmd::Print);
        });
    };

    // Before any Print Setup the default page stands upright.
    const QSizeF before = printEditor("before.pdf");
    // PdfPageSize gives 0 x 0 when there is no file to read, so the test stops here rather than
    // going on without a working print.
    ASSERT_GT(before.height(), 0);
    // An upright A4 page, for example, measures about 595 x 842 points.
    EXPECT_GT(before.height(), before.width());

    Script setup;
    // The platform's page setup serves installed printers; printing into a file gets the
    // program's own paper dialog.
    setup.Then(
        [](QWidget* w) {
            // Either dialog may come up, depending on the printers installed, so the step takes
            // both; each has to offer a radio button named landscape.
            return qobject_cast<QPageSetupDialog*>(w) || w->objectName() == "PrintSetupDialog";
        },
        ChooseLandscape);
    Command(cmd::PrintSetup, setup);

    const QSizeF alignment = printEditor("alignment.pdf");
    EXPECT_GT(alignment.width(), alignment.height()) << "editor print";

    const QSizeF source = printed("source.pdf", [&](Script& s) {
        s.Then(Is<QPrintDialog>(), PrintInto(dir->File("source.pdf")));
        frame->Command(cmd::ViewSource);
        // Lets the new source window settle as the active one before Print looks for it.
        QApplication::processEvents();
        frame->Command(cmd::Print);
        // Closes the source view but never an editor: the report below still needs the editor,
        // also when no source view came up.
        if (QMdiSubWindow* view = frame->MdiArea()->activeSubWindow();
            view && !qv::EditWindowOf(view))
            view->close();
    });
    EXPECT_GT(source.width(), source.height()) << "source view print";

    const QSizeF report = printed("report.pdf", [&](Script& s) {
        // The result dialog is named twice, with the print dialog between. The script does not act
        // twice in a row on one widget, but once the print dialog has become the last one handled,
        // the result dialog may be matched again.
        s.Then(IsResultDialog, [](QWidget* d) { qvp::Press(d, "printButton"); })
            .Then(Is<QPrintDialog>(), PrintInto(dir->File("report.pdf")))
            .Then(IsResultDialog, [](QWidget* d) { qvp::Press(d, "cancelButton"); });
        frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(editor->parentWidget()));
        // Ctrl+2 is the shortcut that SettingsText gives to simscore, and 11 is the hardware code
        // of the key with the digit 2.
        SendKey(editor, Qt::Key_2, Qt::ControlModifier, 11, QStringLiteral("2"));
    });
    EXPECT_GT(report.width(), report.height()) << "similarity report";
}

// ---- additional functions --------------------------------------------------------------------

std::vector<std::string> MarkedFirst(const qv::AlignmentDoc& doc)
{
    // Names of rows on the wrong side of the group's border. With a group count of 2, rows 0 and 1
    // must be marked and the rest unmarked; an empty list means that this holds, and otherwise the
    // names show up in the failure.
    std::vector<std::string> problems;
    for (int r = 0; r < doc.nSeqCount(); ++r)
        if ((r < doc.nGroupCount()) != (doc.Entry(r).bMarked != 0))
            problems.push_back(doc.Entry(r).sName.str());
    return problems;
}

TEST_F(ProgramTest, ModuleResultsKeepTheGroupTogether)
{
    // The test module exchanges rows 0 and 2 (letters, names and marks alike).
    qv::EditWindow* w = Open({"MKVA", "MKVB", "MKVC", "MKVD"}, {"a", "b", "c", "d"});
    qv::AlignmentDoc& doc = w->Doc();
    // Marks b and c, which group mode then brings to the top: b, c, a, d.
    doc.ToggleMark(1);
    doc.ToggleMark(2);
    frame->Command(cmd::GroupOper);
    ASSERT_TRUE(doc.bGroupMode());
    ASSERT_EQ(Names(doc), (std::vector<std::string>{"b", "c", "a", "d"}));
    ::setenv("QVT_ACTION", "swap", 1);
    SendKey(w, Qt::Key_T, Qt::AltModifier, 28, QStringLiteral("t"));
    // The module returned a, c, b, d: the marked rows gather at the top in that order.
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"c", "b", "a", "d"}));
    // Names alone would not show a lost group, so the count and the marks are checked too.
    EXPECT_EQ(doc.nGroupCount(), 2);
    EXPECT_TRUE(MarkedFirst(doc).empty());
    // The way back goes by the places held before group mode and not by the module's order: c, b,
    // a, d turns into a, b, c, d.
    frame->Command(cmd::GroupOper);
    EXPECT_FALSE(doc.bGroupMode());
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "b", "c", "d"}))
        << "every row back where it was before group mode";

    // A module that only changes letters leaves the group and the way back as they were.
    ::setenv("QVT_ACTION", "grow", 1);
    // The marks on b and c outlived the first round, so the same group forms again without marking
    // anything anew.
    frame->Command(cmd::GroupOper);
    ASSERT_EQ(Names(doc), (std::vector<std::string>{"b", "c", "a", "d"}));
    SendKey(w, Qt::Key_T, Qt::AltModifier, 28, QStringLiteral("t"));
    // Only the first row has grown, from MKVB to MKVBWW. The other rows keep their four letters,
    // so nothing is padded to the new length.
    EXPECT_EQ(Letters(doc), (std::vector<std::string>{"MKVBWW", "MKVC", "MKVA", "MKVD"}));
    frame->Command(cmd::GroupOper);
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "b", "c", "d"}));

    // simscore's Sort reorders every row by similarity; the group stays the marked rows.
    ::unsetenv("QVT_ACTION");
    w = Open({"WWWWWWWW", "MKVLAAGH", "WWWWWWWY", "MKVLAAGW", "MKVLWWWW"},
             {"w1", "m1", "w2", "m2", "mw"});
    qv::AlignmentDoc& doc2 = w->Doc();
    // Marks w1 and m2, which lie apart and resemble different rows, so sorting by similarity would
    // pull them apart if the group were not kept.
    doc2.ToggleMark(0);
    doc2.ToggleMark(3);
    frame->Command(cmd::GroupOper);
    ASSERT_TRUE(doc2.bGroupMode());
    Script script;
    // Sort opens a second dialog on top of the result dialog. Once that one is accepted, the
    // result dialog is matched again and closed with OK.
    script.Then(IsResultDialog, [](QWidget* d) { qvp::Press(d, "sortButton"); })
        .Then([](QWidget* d) { return d->windowTitle() == "Sort by similarity"; },
              [](QWidget* d) { QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection); })
        .Then(IsResultDialog, [](QWidget* d) { qvp::Press(d, "okButton"); });
    SendKey(w, Qt::Key_2, Qt::ControlModifier, 11, QStringLiteral("2"));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.unexpected.isEmpty());
    EXPECT_TRUE(doc2.bGroupMode());
    EXPECT_EQ(doc2.nGroupCount(), 2);
    // The test leaves the order by similarity open and asks only that the marked rows are still
    // the first two.
    EXPECT_TRUE(MarkedFirst(doc2).empty()) << testing::PrintToString(Names(doc2));
    frame->Command(cmd::GroupOper);
    EXPECT_EQ(Names(doc2), (std::vector<std::string>{"w1", "m1", "w2", "m2", "mw"}));
}

TEST_F(ProgramTest, ShortcutKeysReachTheirModules)
{
    // Keys as a US and a French keyboard deliver them: Shift+2 arrives as "@", Ctrl+2 on the
    // French layout as "é", both from the key with code 11.
    const struct {
        // A case with both flags false is a key that must reach no module: 2 without Ctrl, or
        // Ctrl+2 with Shift held as well.
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        quint32 code;
        const char* text;
        bool testModule;  // the test module ran (its undo snapshot is there)
        bool similarity;  // simscore's result dialog came up
    } cases[] = {
        {"Alt+T for \"Alt+t\"", Qt::Key_T, Qt::AltModifier, 28, "t", true, false},
        {"Shift+2 for \"Shift+2\"", Qt::Key_At, Qt::ShiftModifier, 11, "@", true, false},
        {"Ctrl+2 on a French keyboard", Qt::Key_Eacute, Qt::ControlModifier, 11, "\u00e9", false,
         true},
        {"Ctrl+2", Qt::Key_2, Qt::ControlModifier, 11, "2", false, true},
        {"2 alone", Qt::Key_2, Qt::NoModifier, 11, "2", false, false},
        {"Ctrl+Shift+2", Qt::Key_At, Qt::ControlModifier | Qt::ShiftModifier, 11, "@", false,
         false},
    };
    ::setenv("QVT_ACTION", "touch", 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document has nothing to undo, so bCanUndo below can only come from this key.
        qv::EditWindow* w = Open({"MKVLAAGH", "MKVLAAGW"});
        Script script;
        bool seen = false;
        // Without this step a result dialog that should not come would land in unexpected and fail
        // the case.
        if (c.similarity)
            script.Then(IsResultDialog, [&seen](QWidget* d) {
                seen = true;
                qvp::Press(d, "cancelButton");
            });
        SendKey(w, c.key, c.mods, c.code, QString::fromUtf8(c.text));
        QApplication::processEvents();
        EXPECT_EQ(seen, c.similarity);
        EXPECT_TRUE(script.unexpected.isEmpty());
        // Cancelling simscore's dialog still leaves an undo step, so undo being available tells
        // that a module ran and not that letters changed.
        EXPECT_EQ(w->Doc().bCanUndo(), c.testModule || c.similarity);
        EXPECT_EQ(Letters(w->Doc()), (std::vector<std::string>{"MKVLAAGH", "MKVLAAGW"}));
    }

    // A module listed after start-up answers its key once Preferences closed with OK.
    WriteFile(settings, SettingsText("Later=" + Module("qvt_dialog_module") + ",,Alt+Q\n"));
    // The file already lists the new module, but the running program has not read it again, so the
    // key must do nothing yet.
    qv::EditWindow* w = Open({"MKVLAAGH", "MKVLAAGW"});
    SendKey(w, Qt::Key_Q, Qt::AltModifier, 24, QStringLiteral("q"));
    EXPECT_FALSE(w->Doc().bCanUndo()) << "not in the table yet";
    Script prefs;
    // Nothing is changed in the dialog; closing it with OK is enough to have the module list read
    // again.
    prefs.Then(Named("Preferences"), [](QWidget* d) { qvp::Press(d, "ctl1"); });
    Command(cmd::Preferences, prefs);
    SendKey(w, Qt::Key_Q, Qt::AltModifier, 24, QStringLiteral("q"));
    EXPECT_TRUE(w->Doc().bCanUndo());
}

TEST_F(ProgramTest, ModuleResultIsScrolledIntoView)
{
    // The module puts the cursor after the last letter of the last of 300 long rows.
    ::setenv("QVT_ACTION", "end", 1);
    // Long and wide enough that the last row and the last column lie outside the view of a newly
    // opened window.
    std::vector<std::string> rows(300, std::string(400, 'A'));
    const auto shown = [](qv::EditWindow* w) {
        const qv::PaintView& v = w->View();
        const qv::AlignmentDoc& d = w->Doc();
        // Rows and columns count from 0: row 299 is the last of 300, and position 400 is one past
        // the last letter, at 399. The view has to take in both, so scrolling in one direction
        // only is not enough.
        return d.nCurSeq() == 299 && d.nCurPos() == 400 && v.nFirstSeq <= 299 &&
               v.nLastSeq >= 299 && v.nFirstPos <= 400 && v.nLastPos >= 400;
    };
    qv::EditWindow* w = Open(rows);
    SendKey(w, Qt::Key_T, Qt::AltModifier, 28, QStringLiteral("t"));
    EXPECT_TRUE(shown(w)) << "shortcut key";

    // A second window starts at the top left again; the first is already scrolled and would pass
    // without the dialog doing anything.
    w = Open(rows);
    Script script;
    script.Then(Named("AddFuncDialog"), [](QWidget* d) {
        auto* list = d->findChild<QListWidget*>(QStringLiteral("3004"));
        const auto items = list->findItems(QStringLiteral("Test dialog module"), Qt::MatchExactly);
        // Leaves only this lambda when the module is not listed. The dialog is then rejected by
        // the script after its patience, and the check for unexpected dialogs fails.
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items.front());
        qvp::Press(d, "1");
    });
    Command(cmd::AddFuncs, script);
    EXPECT_TRUE(shown(w)) << "Add.Funcs menu";
}

TEST_F(ProgramTest, ModuleWindowHasScrollBarsAndMayRefuseToClose)
{
    qv::EditWindow* w = Open({"MKVLAAGH", "MKVLAAGW"});
    SendKey(w, Qt::Key_K, Qt::AltModifier, 53, QStringLiteral("k"));
    QApplication::processEvents();
    qv::AddFuncWindow* module = nullptr;
    // Editors are sub-windows too, so the module's window is picked out by the type of the widget
    // inside.
    for (QMdiSubWindow* sub : frame->MdiArea()->subWindowList())
        if (auto* m = qobject_cast<qv::AddFuncWindow*>(sub->widget()))
            module = m;
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(module->verticalScrollBar()->isVisible());

    ::setenv("QVT_KEEP_OPEN", "1", 1);
    frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(module->parentWidget()));
    // One window that refuses is enough to keep the whole frame open.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    // The editor and the module window: the refused close must not have taken the editor away
    // either.
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), 2);
    ::unsetenv("QVT_KEEP_OPEN");
    // The same module window now lets itself be closed, so it looks at the variable when asked to
    // close and not when it is opened.
    EXPECT_TRUE(frame->close());
}

// ---- small dialogs, menus, About -------------------------------------------------------------

// Checks that the focused field shows its whole text selected, then types text over it.
void TypeOverFocusedField(const char* field, const char* text)
{
    // A dialog just shown takes the keyboard once the window system has activated it, which
    // on a busy machine can come after the first events are processed.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 3000))
        << "no text field took the keyboard";
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->objectName(), QString::fromLatin1(field));
    // With an empty field the next check would compare two empty texts and pass without showing
    // that anything was selected.
    EXPECT_FALSE(edit->text().isEmpty());
    EXPECT_EQ(edit->selectedText(), edit->text());
    QTest::keyClicks(edit, QString::fromLatin1(text));
    // Typing replaces a selection. Had the old text not been selected, it would still be there
    // beside the typed one.
    EXPECT_EQ(edit->text(), QString::fromLatin1(text));
}

TEST_F(ProgramTest, DialogFieldsAreReplacedByTypingAndTheRegionIsShown)
{
    std::vector<std::string> rows(300, std::string(400, 'A'));
    qv::EditWindow* w = Open(rows);
    w->Doc().SelectInRow(0, 1, 3);

    Script region;
    region.Then(Named("SelectRegion"), [](QWidget* d) {
        // This field must have the focus when the dialog opens; the others are set directly, since
        // only the first is tested for typing over.
        TypeOverFocusedField("ctl3015", "250");
        d->findChild<QLineEdit*>(QStringLiteral("ctl3017"))->setText("260");
        d->findChild<QLineEdit*>(QStringLiteral("ctl3016"))->setText("200");
        d->findChild<QLineEdit*>(QStringLiteral("ctl3018"))->setText("210");
        qvp::Press(d, "ctl1");
    });
    Command(cmd::SelectRegion, region);
    const qv::PaintView& v = w->View();
    // The dialog counts from 1 and the document from 0, so column 250 becomes position 249 and row
    // 200 becomes row 199.
    EXPECT_EQ(w->Doc().nSelStartPos(), 249);
    // The selection starts far from the top left corner where the window opened, so both ranges
    // hold only if the view has scrolled to it.
    EXPECT_TRUE(v.nFirstSeq <= 199 && v.nLastSeq >= 199) << v.nFirstSeq << ".." << v.nLastSeq;
    EXPECT_TRUE(v.nFirstPos <= 249 && v.nLastPos >= 249) << v.nFirstPos << ".." << v.nLastPos;

    Script goTo;
    goTo.Then(Named("GoTo"), [](QWidget* d) {
        TypeOverFocusedField("ctl3006", "5");
        qvp::Press(d, "ctl1");
    });
    Command(cmd::GoTo, goTo);
    // Sequence 5 in the dialog is row 4 in the document.
    EXPECT_EQ(w->Doc().nCurSeq(), 4);

    // Find is modeless: the second time it opens, the last search text is selected.
    frame->Command(cmd::Find);
    QApplication::processEvents();
    // A modeless dialog is not the active modal widget, so a Script would never see it; the test
    // reaches it through the focused field instead.
    auto* find = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(find, nullptr);
    find->setText(QStringLiteral("AAA"));
    find->window()->findChild<QAbstractButton*>(QStringLiteral("ctl1"))->click();  // Find Next
    find->window()->close();
    QApplication::processEvents();
    w->setFocus();
    frame->Command(cmd::Find);
    QApplication::processEvents();
    // The field should come up holding AAA, all of it selected, so that typing leaves just AC.
    TypeOverFocusedField("ctl3022", "AC");
    QApplication::focusWidget()->window()->close();
}

TEST_F(ProgramTest, MenusAndButtonsFollowGroupMode)
{
    qv::EditWindow* w = Open({"MKVA", "MKVB", "MKVC"});
    // value() gives a null pointer when there is no third popup, which the check below catches.
    QMenu* sequence = frame->Popups(qv::menu::Editor).value(2);
    ASSERT_NE(sequence, nullptr);
    QAction* markOper = nullptr;
    for (QAction* a : sequence->actions())
        if (a->menu() && a->text().contains(QStringLiteral("Mark Oper")))
            markOper = a;
    ASSERT_NE(markOper, nullptr);

    // Mark Seq is a push button: it marks the row and comes up again.
    frame->Command(cmd::MarkSeq);
    EXPECT_TRUE(w->Doc().Entry(0).bMarked);
    QAction* markButton = frame->ToolBarButtons()->Button(cmd::MarkSeq);
    ASSERT_NE(markButton, nullptr);
    // The row is marked, yet the button must not stay down as a switch would.
    EXPECT_FALSE(markButton->isChecked());
    // No menu is opened here, so the test has the frame bring the items up to date before each
    // look at them.
    frame->PrepareMenu(sequence);
    EXPECT_TRUE(markOper->isEnabled());

    frame->Command(cmd::GroupOper);
    ASSERT_TRUE(w->Doc().bGroupMode());
    frame->PrepareMenu(sequence);
    EXPECT_FALSE(markOper->isEnabled()) << "Mark Oper with every item grayed";
    // Leaving group mode has to bring the entry back, so that it is not grayed for good.
    frame->Command(cmd::GroupOper);
    frame->PrepareMenu(sequence);
    EXPECT_TRUE(markOper->isEnabled());
}

TEST_F(ProgramTest, AboutBoxOfTheActiveWindow)
{
    const auto about = [&] {
        QString seen;
        Script script;
        // The matcher takes whatever dialog comes and notes its object name. A wrong About box
        // then shows up by name in the comparison instead of as a step left undone.
        script.Then(
            [&seen](QWidget* d) {
                seen = d->objectName();
                return true;
            },
            Reject);
        Command(cmd::About, script);
        return seen;
    };
    // Must come before an editor is opened, since the active window decides which box appears.
    EXPECT_EQ(about(), QStringLiteral("AboutDialog")) << "no window";
    Open({"MKV"});
    EXPECT_EQ(about(), QStringLiteral("EditAbout")) << "editor window";
}

// ---- saving ----------------------------------------------------------------------------------

// A save whose writer had to change names says so once, in one message after the file is
// written; a save that changed nothing shows none.
TEST_F(ProgramTest, SaveTellsOnceWhatTheWriterChanged)
{
    const struct {
        const char* what;
        std::vector<std::string> names;
        const char* message;  // the text the message dialog shows; null for none
    } cases[] = {
        {"names with blanks",
         {"Salmo gair", "Salmo trutta", "Salmo salar"},
         "written with changes: names changed: 3 (first \"Salmo gair\" written as \"Salmo_gair\")"},
        {"one-word names", {"HBA_HUMAN", "HBB_HUMAN", "MYG_PHYCA"}, nullptr},
    };
    // Each case starts with a new frame, so a message left over from the case before cannot be
    // counted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Open({"MKVLAAG", "MKILAAG", "MKVLSAG"}, c.names);
        const std::string out = dir->File("saved.msf");
        Script script;
        script.Then(Is<QFileDialog>(), ChooseFile(out));
        QString shown;
        // The step is there only when a message is due. A message after one-word names, or a
        // second one after names with blanks, finds no step and makes Command report it.
        if (c.message)
            script.Then(
                [](QWidget* w) {
                    return w->findChild<QLabel*>(QStringLiteral("MessageText")) != nullptr;
                },
                [&shown](QWidget* d) {
                    // The text is read before the button is pressed, while the dialog surely still
                    // exists.
                    shown = d->findChild<QLabel*>(QStringLiteral("MessageText"))->text();
                    qvp::PressId(d, 1);
                });
        Command(cmd::SaveAs, script);
        // The file has to be written in both cases, since changing names is no reason to give up
        // the save.
        EXPECT_NE(ReadFile(out).find("MSF:"), std::string::npos);
        if (c.message) {
            // The message begins with the path of the file. All three names had a blank, hence the
            // count of 3, and only the first is quoted with its new form, Salmo_gair.
            EXPECT_EQ(shown.toStdString(), out + ": " + c.message);
        }
    }
}

}  // namespace
