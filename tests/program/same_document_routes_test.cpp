// Every route to a document of a large file (command line with and without /a, File > Open,
// the recent-files list, a drop on the frame, Add and a drop on an editor window) builds the
// same rows as the command line's /a, in the whole program offscreen with the real rdssq.
// The file is above the size from which the letter block is made ready beside the reading.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "file_dialog_name.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "import_session.h"
#include "open_path.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"

namespace {

using namespace qvt;
using qvp::Is;
using qvp::Named;
using qvp::Script;

// An aligned FASTA file as aligners write it: 60 letters a line, gaps in runs, 9,000 rows of
// 1,000 columns with names of different lengths (some 9 MB).
std::string LargeAlignment(int rows, int columns)
{
    static const char kResidues[] = "ACDEFGHIKLMNPQRSTVWY";
    std::string text;
    text.reserve(static_cast<size_t>(rows) * (columns + columns / 60 + 32));
    unsigned state = 12345;
    for (int r = 0; r < rows; ++r) {
        text += ">sp|P" + std::to_string(10000 + r) + "|ROW" + std::to_string(r) + "_HUMAN";
        if (r % 7 == 0)
            text += " Putative protein " + std::to_string(r);
        text += '\n';
        for (int c = 0; c < columns; ++c) {
            state = state * 1103515245u + 12345u;
            const unsigned v = (state >> 16) % 100;
            text += v < 8 || (c + r) % 97 < 3 ? '-' : kResidues[v % 20];
            if ((c + 1) % 60 == 0 || c + 1 == columns)
                text += '\n';
        }
    }
    return text;
}

Script::Act ChooseFile(const std::string& path)
{
    return [path](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        EXPECT_TRUE(qvt::TypeFileName(*dlg, QString::fromStdString(path))) << path;
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    };
}

// The sequence list: every sequence, as a user chooses Select All and Ok.
void ChooseEverySequence(QWidget* w)
{
    w->findChild<QPushButton*>(QStringLiteral("selectAllButton"))->click();
    QMetaObject::invokeMethod(w->findChild<QPushButton*>(QStringLiteral("okButton")), "click",
                              Qt::QueuedConnection);
}

void Drop(QWidget* on, const std::string& path)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(30, 30), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(on, &drop);
}

class SameDocumentRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("routes");
        big = dir->File("large.fa");
        WriteFile(big, LargeAlignment(9000, 1000));
        ASSERT_GT(qv::PreparedBlockBytes(big), 0u);
        settings = dir->File("quiravo.ini");
        WriteFile(settings, "[OpenSequences]\nPearson=" + Plugin("rdssq") + ",*.fa\n");
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override { qvp::CloseProgram(frame); }

    qv::EditWindow* Active() const
    {
        QMdiSubWindow* sub = frame->MdiArea()->activeSubWindow();
        if (!sub && !frame->MdiArea()->subWindowList().isEmpty())
            sub = frame->MdiArea()->subWindowList().back();
        return sub ? qv::EditWindowOf(sub) : nullptr;
    }
    void CloseAll()
    {
        qvp::CloseProgram(frame);
        frame = qvp::StartProgram(settings);
    }

    std::unique_ptr<ScratchDir> dir;
    std::string big, settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(SameDocumentRoutes, EveryRouteBuildsTheRowsOfTheCommandLine)
{
    qv::PrepareOpen(big);  // as the program does before Qt starts for FILE /a
    frame->OpenFile(QString::fromStdString(big), qv::OpenAll);
    QApplication::processEvents();
    ASSERT_TRUE(Active());
    const std::vector<std::string> letters = Letters(Active()->Doc());
    const std::vector<std::string> names = Names(Active()->Doc());
    ASSERT_EQ(letters.size(), 9000u);
    EXPECT_EQ(names[7], "sp|P10007|ROW7_HUMAN Putative protein 7");
    EXPECT_EQ(letters[0].size(), 1000u);

    struct Route {
        const char* name;
        bool asks;        // the file dialog comes first
        bool addsToRows;  // the rows are added to an open document of two rows
        std::function<void()> run;
    };
    const std::vector<Route> routes = {
        {"command line without /a", false, false,
         [this] { frame->OpenFile(QString::fromStdString(big), 0); }},
        {"File > Open", true, false, [this] { frame->Command(qv::cmd::Open); }},
        {"recent files", false, false,
         [this] {
             frame->RebuildRecentFiles();
             frame->Command(qv::cmd::RecentFirst);
         }},
        {"drop on the frame", false, false, [this] { Drop(frame.get(), big); }},
        {"Add", true, true, [this] { frame->Command(qv::cmd::Add); }},
        {"drop on an editor window", false, true, [this] { Drop(Active()->viewport(), big); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        CloseAll();
        std::vector<std::string> before;
        if (route.addsToRows) {
            QMdiSubWindow* sub = qv::CreateEditWindow(
                MakeDoc({"MKVLAAG", "MKILAAG"}, {"first", "second"}), frame->MdiArea());
            sub->show();
            frame->MdiArea()->setActiveSubWindow(sub);
            QApplication::processEvents();
            before = Names(Active()->Doc());
        }
        const int windows = static_cast<int>(frame->MdiArea()->subWindowList().size());
        Script script;
        if (route.asks)
            script.Then(Is<QFileDialog>(), ChooseFile(big));
        script.Then(Named("SEQLIST"), ChooseEverySequence);
        route.run();
        QApplication::processEvents();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
        EXPECT_EQ(static_cast<int>(frame->MdiArea()->subWindowList().size()),
                  windows + (route.addsToRows ? 0 : 1));
        qv::EditWindow* w = Active();
        ASSERT_TRUE(w);
        std::vector<std::string> gotLetters = Letters(w->Doc()), gotNames = Names(w->Doc());
        ASSERT_EQ(gotNames.size(), before.size() + names.size());
        EXPECT_EQ(std::vector<std::string>(gotNames.begin(), gotNames.begin() + before.size()),
                  before);
        EXPECT_TRUE(std::equal(names.begin(), names.end(), gotNames.begin() + before.size()));
        // Added rows are evened to the document's width with end gaps; the letters stay.
        for (size_t i = 0; i < letters.size(); ++i) {
            std::string row = gotLetters[before.size() + i];
            row.resize(letters[i].size());
            if (row != letters[i]) {
                ADD_FAILURE() << "row " << i << " differs";
                break;
            }
        }
        if (!route.addsToRows) {
            EXPECT_EQ(w->Doc().sFileName(), big);
        }
    }
}

// An added file's rows share the import's letter block; editing one of them changes only that
// row, and undoing the edit brings back the added rows.
TEST_F(SameDocumentRoutes, AddedRowsEditAndUndoOnTheirOwn)
{
    QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc({"MKVLAAG"}, {"first"}), frame->MdiArea());
    sub->show();
    frame->MdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    qv::EditWindow* w = qv::EditWindowOf(sub);
    Script script;
    script.Then(Named("SEQLIST"), ChooseEverySequence);
    Drop(w->viewport(), big);
    QApplication::processEvents();
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(w->Doc().nSeqCount(), 9001);
    const std::vector<std::string> added = Letters(w->Doc());
    w->Doc().SetCursor(0, 2);
    ASSERT_TRUE(w->Doc().InsertAtCursor('-'));
    const std::vector<std::string> edited = Letters(w->Doc());
    EXPECT_EQ(edited[2].substr(0, 1000), "-" + added[2].substr(0, 999));
    EXPECT_EQ(edited[1], added[1]);
    EXPECT_EQ(edited[3], added[3]);
    w->Doc().Undo();
    EXPECT_EQ(Letters(w->Doc()), added);
}

}  // namespace
