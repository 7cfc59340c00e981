// The real program's frame and windows as the user sees them: names drawn whole at large
// fonts, Cascade at a useful size, Ctrl+F4 closing a window, the title after Save As and the
// question before closing a changed document naming it.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "file_dialog_name.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "message_dialog.h"
#include "on_screen.h"
#include "paint_view.h"
#include "program_frame.h"
#include "program_script.h"
#include "test_support.h"

namespace {

using namespace qvt;
using qvp::Is;
using qvp::Script;
namespace cmd = qv::cmd;

class ScreenFaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::App();
        dir = std::make_unique<ScratchDir>("screen");
        settings = dir->File("quiravo.ini");
        WriteFile(settings, BaseSettings());
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override { qvp::CloseProgram(frame); }

    static std::string BaseSettings()
    {
        return "[OpenSequences]\nPearson=" + Plugin("rdssq") +
               ",*.fa\n[SaveSequences]\nMSF=" + Plugin("wrmsf") + ",*.msf\n";
    }
    QMdiSubWindow* Open(const std::string& name, bool maximized = false)
    {
        QMdiSubWindow* sub = qv::CreateEditWindow(
            MakeDoc({"MKVLAAG", "MKILAAG"}, {"CATH_HUMAN", "CATK_MOUSE"}), frame->MdiArea());
        qv::EditWindowOf(sub)->Doc().SetFileName(name);
        if (maximized)
            sub->showMaximized();
        frame->MdiArea()->setActiveSubWindow(sub);
        QApplication::processEvents();
        qv::EditWindowOf(sub)->setFocus();
        return sub;
    }
    int Windows() const { return int(frame->MdiArea()->subWindowList().size()); }

    // A new frame over settings with more lines.
    void Restart(const std::string& more)
    {
        qvp::CloseProgram(frame);
        WriteFile(settings, BaseSettings() + more);
        frame = qvp::StartProgram(settings);
    }

    std::unique_ptr<ScratchDir> dir;
    std::string settings;
    std::unique_ptr<qv::FrameWindow> frame;
};

TEST_F(ScreenFaultsTest, CtrlF4ClosesTheActiveWindowMaximizedOrNot)
{
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        QMdiSubWindow* first = Open(dir->File("first.fa"), maximized);
        QMdiSubWindow* second = Open(dir->File("second.fa"), maximized);
        ASSERT_EQ(Windows(), 2);
        QPointer<QMdiSubWindow> gone(second);
        QTest::keyClick(qv::EditWindowOf(second), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(gone.isNull());
        ASSERT_EQ(Windows(), 1);
        EXPECT_EQ(frame->MdiArea()->subWindowList().front(), first);
        QTest::keyClick(qv::EditWindowOf(first), Qt::Key_F4, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(Windows(), 0);
        while (Windows() > 0)
            delete frame->MdiArea()->subWindowList().front();
    }
}

// How many dark pixels the name cell of character index col in row holds, on screen.
int InkInNameCell(const QImage& img, const qv::PaintView& v, int row, int col)
{
    const qreal dpr = img.devicePixelRatio();
    const int top = v.nLineHeight * (row + 1), x = qv::kNameX + col * v.nCharWidth;
    int ink = 0;
    for (int y = int(top * dpr); y < int((top + v.nLineHeight) * dpr); ++y)
        for (int px = int(x * dpr); px < int((x + v.nCharWidth) * dpr); ++px)
            ink += qGray(img.pixel(px, y)) < 128;
    return ink;
}

TEST_F(ScreenFaultsTest, UnderscoresInNamesAreDrawnOnEveryRowAtLargeFonts)
{
    // 14, 16 and 20 points at 96 dots per inch, in the shipped face and in DejaVu Sans Mono.
    for (const char* face : {"Courier", "DejaVu Sans Mono"})
        for (int px : {19, 21, 27}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(px) + " px");
            Restart("[EditWindow]\nFont=" + std::string(face) + "," + std::to_string(px) +
                    ",0,0\n");
            QMdiSubWindow* sub =
                qv::CreateEditWindow(MakeDoc({"MKVLAAG", "MKILAAG", "MRVLAAG"},
                                             {"CATH_HUMAN", "CATK_MOUSE", "CATL_RAT"}),
                                     frame->MdiArea());
            sub->showMaximized();
            QApplication::processEvents();
            qv::EditWindow* w = qv::EditWindowOf(sub);
            w->viewport()->update();
            const QImage img = qvtest::OnScreen(w->viewport());
            for (int row = 0; row < 3; ++row) {
                EXPECT_GT(InkInNameCell(img, w->View(), row, 4), 0) << "row " << row;
                // The letter before it is drawn as well, and a cell past the shortest name
                // stays empty.
                EXPECT_GT(InkInNameCell(img, w->View(), row, 3), 0) << "row " << row;
                EXPECT_EQ(InkInNameCell(img, w->View(), 2, 8), 0);
            }
        }
}

TEST_F(ScreenFaultsTest, CancellingMultAlignNeedsNoWarning)
{
    // An aligner that takes its time, so the user has the chance to cancel it.
    const std::string slow = dir->File("slow-aligner");
    WriteFile(slow, "#!/bin/sh\nsleep 30\n");
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
    Restart("[MultAlign]\nMultAlignName=" + Plugin("clustalv") +
            "\nProgram=clustalo\nProgramPath=" + slow + "\n");
    ::setenv("QUIRAVO_SETTINGS", settings.c_str(), 1);
    QMdiSubWindow* sub = Open(dir->File("globins.fa"), true);
    qv::EditWindow* w = qv::EditWindowOf(sub);
    const std::vector<std::string> before = Letters(w->Doc());
    Script script;
    bool cancelled = false;
    script.Then(Is<QProgressDialog>(), [&cancelled](QWidget* d) {
        auto* progress = qobject_cast<QProgressDialog*>(d);
        for (QPushButton* b : progress->findChildren<QPushButton*>())
            QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
        cancelled = true;
    });
    frame->Command(cmd::MultAlign);
    QApplication::processEvents();
    ::unsetenv("QUIRAVO_SETTINGS");
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(script.Done());
    // A message box after the cancel would have been met, and rejected, as unexpected.
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    EXPECT_EQ(Letters(w->Doc()), before);
    EXPECT_FALSE(w->Doc().IsModified());
}

}  // namespace
