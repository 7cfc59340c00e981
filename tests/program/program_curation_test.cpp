// The curation dialogs in the whole program on a real file: Remove Redundant Seq and Remove
// Gappy Columns answered from a timer leave the same rows as quiravo-cli clean with the same
// choices on the same file.
#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "open_path.h"
#include "program_frame.h"
#include "program_script.h"
#include "shell_command.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace qvt;
namespace cmd = qv::cmd;

// Sets the dialog's percentage (and which row to keep) and presses OK from the event loop.
qvp::Script::Act Answer(double percent, int keepIndex = -1)
{
    // Both values are captured by copy, because the action runs later, once Answer has returned
    // and its parameters are gone.
    return [percent, keepIndex](QWidget* w) {
        w->findChild<QDoubleSpinBox*>(QStringLiteral("Percent"))->setValue(percent);
        // The default of -1 leaves the Keep box alone, so the gappy columns dialog can be answered
        // with a percentage only.
        if (keepIndex >= 0)
            w->findChild<QComboBox*>(QStringLiteral("Keep"))->setCurrentIndex(keepIndex);
        // Queued, so the dialog closes only after this action has returned to the event loop, not
        // while it is still running.
        QMetaObject::invokeMethod(w, "accept", Qt::QueuedConnection);
    };
}

}  // namespace

TEST(ProgramCuration, DialogsLeaveWhatQuiravoCliCleanWrites)
{
    // Each row states the same choices twice, once for the dialogs and once for the command line:
    // keepIndex 0 goes with "first", and 50 percent with the fraction "0.5". The two forms must be
    // changed together, or the results differ for no fault of the program.
    struct Case {
        const char* identity;
        int keepIndex;
        const char* keep;
        double gapPercent;
        const char* fraction;
    } cases[] = {
        {"90", 0, "first", 50, "0.5"},
        {"80", 1, "longest", 30, "0.3"},
    };
    qvtest::App();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identity);
        const ScratchDir dir("program_curation");
        const std::string settings = dir.File("quiravo.ini");
        // The real FASTA reader and writer by their full paths, for the editor and the tool.
        const std::string settingsText =
            "[OpenSequences]\nPEARSON files=" + Plugin("rdssq") +
            ",*.fa\n[SaveSequences]\nPEARSON files=" + Plugin("wrssq") +
            ",*.fa\n[EditWindow]\nUndoLevels=20\n";
        // Written before either side starts, since the tool and the program are both given this
        // path.
        WriteFile(settings, settingsText);
        const std::string file = dir.File("globins.fa");
        WriteFile(file, ReadFile(std::string(QV_TEST_DATA) + "/curation/globins_redundant.fa"));

        const std::string out = dir.File("clean.fa");
        const std::string cli = qvtest::ShellQuote(BinDir() + "quiravo-cli") + " --settings " +
                                qvtest::ShellQuote(settings) + " clean " +
                                qvtest::ShellQuote(file) + " " + qvtest::ShellQuote(out) +
                                " --max-identity " + c.identity + " --keep " + c.keep +
                                " --max-gap-fraction " + c.fraction + " >/dev/null";
        // The tool has to finish with status 0 before its output is worth comparing; only its
        // standard output is discarded, so error messages still show.
        ASSERT_EQ(std::system(cli.c_str()), 0);

        auto frame = qvp::StartProgram(settings);
        frame->OpenFile(QString::fromStdString(file), 2);
        QApplication::processEvents();
        ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
        qv::EditWindow* editor = qv::EditWindowOf(frame->MdiArea()->subWindowList().front());
        ASSERT_NE(editor, nullptr);
        {
            // The script is set up before the command is sent, so that the answer is already
            // waiting when the dialog opens.
            qvp::Script script;
            script.Then(qvp::Named("RemoveRedundant"), Answer(std::atof(c.identity), c.keepIndex));
            frame->Command(cmd::RemoveRedundant);
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        {
            // Columns come second because dropping rows changes their share of gaps: 3 gaps in 6
            // rows are 50 percent, but 75 percent once two ungapped rows have gone.
            qvp::Script script;
            script.Then(qvp::Named("RemoveGappyColumns"), Answer(c.gapPercent));
            frame->Command(cmd::RemoveGappyColumns);
            EXPECT_TRUE(script.Done());
            EXPECT_TRUE(script.unexpected.isEmpty());
        }
        HostSetup h(dir, settingsText);
        // The tool's file is read back into a document, so that rows are compared and not the
        // layout of the file.
        const qv::OpenResult written = qv::OpenDocument(h.env, out, qv::OpenAll);
        ASSERT_TRUE(written.doc);
        EXPECT_EQ(Letters(editor->Doc()), Letters(*written.doc));
        // Letters alone could agree if the other of two identical rows had been kept; the names
        // tell them apart.
        EXPECT_EQ(Names(editor->Doc()), Names(*written.doc));
        // Two undo steps bring the file's rows back.
        frame->Command(cmd::Undo);
        frame->Command(cmd::Undo);
        const qv::OpenResult original = qv::OpenDocument(h.env, file, qv::OpenAll);
        ASSERT_TRUE(original.doc);
        EXPECT_EQ(Letters(editor->Doc()), Letters(*original.doc));
        qvp::CloseProgram(frame);
    }
}

TEST(ProgramCuration, RealignFromTheMenuThroughClustalo)
{
    qvtest::App();
    const ScratchDir dir("program_realign");
    const std::string settings = dir.File("quiravo.ini");
    const std::string settingsText = "[OpenSequences]\nPEARSON files=" + Plugin("rdssq") +
                                     ",*.fa\n[MultAlign]\nMultAlignName=" + Plugin("clustalv") +
                                     "\nProgram=clustalo\nTimeoutSeconds=120\n"
                                     "[EditWindow]\nUndoLevels=20\n";
    WriteFile(settings, settingsText);
    ::setenv("QUIRAVO_SETTINGS", settings.c_str(), 1);
    const std::string file = dir.File("globins.fa");
    WriteFile(file, ReadFile(std::string(QV_TEST_DATA) + "/curation/globins_redundant.fa"));
    auto frame = qvp::StartProgram(settings);
    frame->OpenFile(QString::fromStdString(file), 2);
    QApplication::processEvents();
    ASSERT_EQ(frame->MdiArea()->subWindowList().size(), 1);
    qv::EditWindow* editor = qv::EditWindowOf(frame->MdiArea()->subWindowList().front());
    ASSERT_NE(editor, nullptr);
    // A snapshot taken before the command, used both to judge the realignment and to check the
    // undo.
    const std::vector<std::string> before = Letters(editor->Doc());
    // The haemoglobins (rows 3..6), columns 40..61 (the tails after the last shared gap).
    editor->Doc().SetSelection(40, 3, 62, 6);
    // The end column passed above, 62, is exclusive while the end row, 6, is inclusive: 22 columns
    // by 4 rows. The result is read straight after this call, so the command must have finished
    // when it returns.
    frame->Command(cmd::RealignSelection);
    const std::vector<std::string> after = Letters(editor->Doc());
    ASSERT_EQ(after.size(), before.size());
    // Takes its string by value, so the erasing leaves the caller's row intact: "AC--G" gives
    // "ACG".
    const auto ungapped = [](std::string s) {
        s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
        return s;
    };
    // Runs over the unselected rows too: realigning may move gaps but must not lose, add or
    // reorder a residue in any row.
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(ungapped(after[i]), ungapped(before[i])) << i;
        // Columns 0 to 39 lie left of the selection and must stay exactly as they were.
        EXPECT_EQ(after[i].substr(0, 40), before[i].substr(0, 40)) << i;
        // The block may come back with another width; if 22 columns become 24, the rows outside it
        // must grow by 2 as well to keep the alignment rectangular.
        EXPECT_EQ(after[i].size(), after[0].size()) << i;
    }
    // Without this, a command that did nothing would pass all the checks above.
    EXPECT_NE(after, before);
    frame->Command(cmd::Undo);
    // A single undo must restore everything, including any change of length in rows outside the
    // selection.
    EXPECT_EQ(Letters(editor->Doc()), before);
    qvp::CloseProgram(frame);
    ::unsetenv("QUIRAVO_SETTINGS");
}
