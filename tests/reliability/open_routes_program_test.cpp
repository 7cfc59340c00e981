// The checks of the open path as a user meets them in the whole program (offscreen): a file of
// 100,001 sequences says what it left out before its window opens, a pipe or device given by
// name or dropped on a window is refused with a message instead of freezing the editor, and a
// compressed file opens under its own name and is never overwritten with plain text.
#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>
#include <zlib.h>

#include <memory>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "file_dialog_name.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "letters.h"
#include "open_path.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"

namespace {

using namespace qvt;
using qvp::Script;

// A message dialog whose text holds part.
Script::Match MessageWith(const std::string& part)
{
    return [part](QWidget* w) {
        auto* text = w->findChild<QLabel*>(QStringLiteral("MessageText"));
        return text && text->text().toStdString().find(part) != std::string::npos;
    };
}

// The shipped settings with each filter named by its full path, since the program's own
// directory is the test's.
std::string Settings()
{
    std::string text = ShippedSettings();
    for (size_t at = text.find("=rd"); at != std::string::npos; at = text.find("=rd", at + 1))
        text.insert(at + 1, BinDir());
    for (size_t at = text.find("=wr"); at != std::string::npos; at = text.find("=wr", at + 1))
        text.insert(at + 1, BinDir());
    return text;
}

class OpenRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("openroutes");
        settings = dir->File("quiravo.ini");
        WriteFile(settings, Settings());
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override { qvp::CloseProgram(frame); }
    int Windows() const { return static_cast<int>(frame->MdiArea()->subWindowList().size()); }
    void Finish(Script& script, const char* route = "")
    {
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "dialog steps left " << route;
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    }

    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(OpenRoutes, SequencesLeftOutAreSaidBeforeTheWindowOpens)
{
    std::string text;
    for (int i = 0; i <= qv::MaxSeqCount; ++i)
        text += ">seq" + std::to_string(i) + "\nMKVLAAGIVG\n";
    const std::string path = dir->File("many.fa");
    WriteFile(path, text);
    int windowsWhenSaid = -1;
    Script script;
    script.Then(MessageWith("holds 100001 sequences; a window holds at most 100000 rows, so the "
                            "last 1 of them were left out."),
                [&](QWidget* d) {
                    windowsWhenSaid = Windows();
                    qvp::PressId(d, qv::IdOk);
                });
    frame->OpenFile(QString::fromStdString(path), qv::OpenAll);  // as from the command line
    Finish(script);
    EXPECT_EQ(windowsWhenSaid, 0);
    ASSERT_EQ(Windows(), 1);
    qv::EditWindow* w = qv::EditWindowOf(frame->MdiArea()->subWindowList().front());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Doc().nSeqCount(), qv::MaxSeqCount);
    EXPECT_EQ(w->Doc().Entry(qv::MaxSeqCount - 1).sName.str(), "seq99999");
}

TEST_F(OpenRoutes, PipesAndDevicesAreRefusedOnEveryRoute)
{
    const std::string fifo = dir->File("pipe.fa");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        // By name: command line and recent files take this route.
        Script byName;
        byName.Then(MessageWith(path + " is "), [](QWidget* d) { qvp::PressId(d, qv::IdOk); });
        frame->OpenFile(QString::fromStdString(path), qv::OpenAll);
        Finish(byName, "by name");
        EXPECT_EQ(Windows(), 0);
        // Through the Open dialog.
        Script byDialog;
        byDialog
            .Then(qvp::Is<QFileDialog>(),
                  [path](QWidget* w) {
                      auto* dlg = qobject_cast<QFileDialog*>(w);
                      EXPECT_TRUE(qvt::TypeFileName(*dlg, QString::fromStdString(path)));
                      QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
                  })
            .Then(MessageWith(path + " is "), [](QWidget* d) { qvp::PressId(d, qv::IdOk); });
        frame->Command(qv::cmd::Open);
        Finish(byDialog, "by dialog");
        EXPECT_EQ(Windows(), 0);
    }
    // Dropped on a window: Add refuses it and the rows stay.
    QMdiSubWindow* sub = qv::CreateEditWindow(MakeDoc({"MKVLA"}, {"kept"}), frame->MdiArea());
    sub->show();
    qv::EditWindow* w = qv::EditWindowOf(sub);
    Script dropped;
    dropped.Then(MessageWith(fifo + " is a named pipe (FIFO)"),
                 [](QWidget* d) { qvp::PressId(d, qv::IdOk); });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(fifo))});
    // As a drag ends: the window accepts the entering drag, then takes the drop.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->viewport(), &drop);
    Finish(dropped, "dropped");
    EXPECT_EQ(Names(w->Doc()), std::vector<std::string>{"kept"});
}

TEST_F(OpenRoutes, CompressedFileOpensUnderItsOwnName)
{
    const std::string text = ReadFile(std::string(QV_TEST_DATA) + "/filters/opuntia.aln");
    const std::string path = dir->File("opuntia.aln.gz");
    gzFile gz = gzopen(path.c_str(), "wb");
    ASSERT_TRUE(gz);
    ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(text.size())), int(text.size()));
    ASSERT_EQ(gzclose(gz), Z_OK);
    frame->OpenFile(QString::fromStdString(path), qv::OpenAll);
    QApplication::processEvents();
    ASSERT_EQ(Windows(), 1);
    QMdiSubWindow* sub = frame->MdiArea()->subWindowList().front();
    EXPECT_TRUE(sub->windowTitle().contains(QStringLiteral("opuntia.aln.gz")))
        << sub->windowTitle().toStdString();
    qv::EditWindow* w = qv::EditWindowOf(sub);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Doc().sFileName(), path);
    EXPECT_GT(w->Doc().nSeqCount(), 3);
    // Save As over it: the file dialog asks before replacing as always, then the save is
    // refused, since the writers would put plain text under the ".gz" name.
    const std::string before = ReadFile(path);
    frame->MdiArea()->setActiveSubWindow(sub);
    w->Doc().SwapRows(0, 1);
    Script script;
    script
        .Then(qvp::Is<QFileDialog>(),
              [path](QWidget* d) {
                  auto* dlg = qobject_cast<QFileDialog*>(d);
                  EXPECT_TRUE(qvt::TypeFileName(*dlg, QString::fromStdString(path)));
                  QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
              })
        .Then(qvp::Is<QMessageBox>(
                  [](QMessageBox* box) { return box->text().contains("already exists"); }),
              [](QWidget* d) { qobject_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); })
        .Then(MessageWith(path + " ends in .gz, but sequences are written uncompressed; nothing "
                                 "was written."),
              [](QWidget* d) { qvp::PressId(d, qv::IdOk); });
    frame->Command(qv::cmd::SaveAs);
    Finish(script, "save as");
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(w->Doc().IsModified());
}

}  // namespace
