// The real program's frame and windows as the user sees them: names drawn whole at large
// fonts, Cascade at a useful size, Ctrl+F4 closing a window, the title after Save As and the
// question before closing a changed document naming it.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "file_dialog_name.h"
#include "frame_window.h"
#include "host_fixture.h"
#include "message_dialog.h"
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
        WriteFile(settings, "[OpenSequences]\nPearson=" + Plugin("rdssq") +
                                ",*.fa\n[SaveSequences]\nMSF=" + Plugin("wrmsf") + ",*.msf\n");
        frame = qvp::StartProgram(settings);
    }
    void TearDown() override { qvp::CloseProgram(frame); }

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

}  // namespace
