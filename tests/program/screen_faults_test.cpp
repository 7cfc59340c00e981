// The real program's frame and windows as the user sees them: names drawn whole at large
// fonts, Cascade at a useful size, Ctrl+F4 closing a window, the title after Save As, the
// question before closing a changed document naming it, a cancelled Mult Align without a
// warning, and the Mult Align tip naming the configured aligner.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>

#include "command_ids.h"
#include "edit_window.h"
#include "edit_window_factory.h"
#include "file_dialog_name.h"
#include "frame_status_bar.h"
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

// Ctrl+F4 as the user types it: at the widget that has the keyboard focus.
void PressCtrlF4()
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
}

TEST_F(ScreenFaultsTest, CtrlF4ClosesTheActiveWindowMaximizedOrNot)
{
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "normal");
        QMdiSubWindow* first = Open(dir->File("first.fa"), maximized);
        QMdiSubWindow* second = Open(dir->File("second.fa"), maximized);
        ASSERT_EQ(Windows(), 2);
        // The window's own Close item owns neither Ctrl+F4 nor Ctrl+W, so no key has two owners.
        for (QMdiSubWindow* sub : {first, second})
            for (QAction* a : sub->systemMenu()->actions())
                for (const char* key : {"Ctrl+F4", "Ctrl+W"})
                    EXPECT_FALSE(a->shortcuts().contains(QKeySequence(QString::fromLatin1(key))))
                        << a->text().toStdString() << " " << key;
        // With the focus in the editor window.
        QPointer<QMdiSubWindow> gone(second);
        qv::EditWindowOf(second)->setFocus();
        PressCtrlF4();
        EXPECT_TRUE(gone.isNull());
        ASSERT_EQ(Windows(), 1);
        EXPECT_EQ(frame->MdiArea()->subWindowList().front(), first);
        // With the focus on the frame's area around the windows, as after a dialog closed.
        frame->MdiArea()->setActiveSubWindow(first);
        frame->MdiArea()->setFocus();
        PressCtrlF4();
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

TEST_F(ScreenFaultsTest, TitleNamesTheFileSavedAs)
{
    QMdiSubWindow* sub = Open(dir->File("first.fa"));
    qv::EditWindow* w = qv::EditWindowOf(sub);
    const std::string out = dir->File("second.msf");
    Script script;
    script.Then(Is<QFileDialog>(), [out](QWidget* d) {
        auto* dlg = qobject_cast<QFileDialog*>(d);
        EXPECT_TRUE(qvt::TypeFileName(*dlg, QString::fromStdString(out)));
        QMetaObject::invokeMethod(dlg, "accept", Qt::QueuedConnection);
    });
    frame->Command(cmd::SaveAs);
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    EXPECT_NE(ReadFile(out).find("CATH_HUMAN"), std::string::npos);
    EXPECT_EQ(w->Doc().sFileName(), out);
    EXPECT_EQ(sub->windowTitle(), QString::fromStdString(out) + "[*]");
    EXPECT_FALSE(sub->isWindowModified());
}

TEST_F(ScreenFaultsTest, CloseQuestionNamesTheDocumentAndKeepsItsText)
{
    // Two changed windows closed with the frame: each question says which one it is about.
    QMdiSubWindow* first = Open(dir->File("first.fa"));
    QMdiSubWindow* second = Open(dir->File("second.fa"));
    for (QMdiSubWindow* sub : {first, second})
        qv::EditWindowOf(sub)->Doc().SwapRows(0, 1);
    QStringList captions;
    Script script;
    for (int i = 0; i < 2; ++i)
        script.Then(qvp::Message(7040), [&captions](QWidget* d) {
            captions << d->windowTitle();
            qvp::PressId(d, 7);  // No: the next window is asked
        });
    EXPECT_TRUE(frame->QueryChildrenClose());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(", ").toStdString();
    // Message(7040) matched only the seed's text, word for word; the caption names the file.
    EXPECT_EQ(QSet<QString>(captions.begin(), captions.end()),
              (QSet<QString>{"first.fa - Warning !", "second.fa - Warning !"}))
        << captions.join(", ").toStdString();
}

TEST_F(ScreenFaultsTest, CascadeKeepsTheWindowsAtAUsefulSize)
{
    for (bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "from maximized" : "from normal");
        std::vector<QMdiSubWindow*> subs;
        for (const char* name : {"a.fa", "b.fa", "c.fa", "d.fa", "e.fa", "f.fa", "g.fa"})
            subs.push_back(Open(dir->File(name), maximized));
        QMdiSubWindow* active = frame->MdiArea()->activeSubWindow();
        ASSERT_EQ(active, subs.back());
        frame->Command(cmd::Cascade);
        QApplication::processEvents();
        const QSize room = frame->MdiArea()->viewport()->size();
        std::set<std::pair<int, int>> corners;
        for (QMdiSubWindow* sub : subs) {
            const QRect g = sub->geometry();
            EXPECT_FALSE(sub->isMaximized());
            EXPECT_GE(g.width(), room.width() * 3 / 4) << g.width() << " of " << room.width();
            EXPECT_GE(g.height(), room.height() * 3 / 4) << g.height() << " of " << room.height();
            EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(g)) << g.x() << "," << g.y();
            corners.insert({g.x(), g.y()});
        }
        // Offset from one another (the row of offsets may start again), the active one on top.
        EXPECT_GE(corners.size(), 3u);
        EXPECT_EQ(frame->MdiArea()->activeSubWindow(), active);
        EXPECT_EQ(frame->MdiArea()->subWindowList(QMdiArea::StackingOrder).back(), active);
        for (QMdiSubWindow* sub : subs)
            delete sub;
    }
}

TEST_F(ScreenFaultsTest, MultAlignTipNamesTheConfiguredAligner)
{
    const struct {
        const char* settings;
        const char* tip;
    } cases[] = {
        {"", "Do Multiply Align (clustalo)"},
        {"[MultAlign]\nProgram=mafft\n", "Do Multiply Align (mafft)"},
        {"[MultAlign]\nProgram=kalign\n", "Do Multiply Align (kalign)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        Restart(c.settings);
        Open(dir->File("globins.fa"));
        auto* button = frame->findChild<QAbstractButton*>(
            QStringLiteral("ToolButton%1").arg(int(cmd::MultAlign)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tip));
        // The status line says the same while the pointer is on the button.
        frame->ShowCommandHelp(cmd::MultAlign);
        auto* status = frame->findChild<qv::FrameStatusBar*>();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->SimpleText(), QString::fromLatin1(c.tip));
    }
}

}  // namespace
