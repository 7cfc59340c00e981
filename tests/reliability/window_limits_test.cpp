// The capacities and plug-in crashes as a user meets them in a real editor window (offscreen):
// keys typed into a full row, text pasted through the clipboard command, Mult Align through
// the real aligner library and Clustal Omega widening a region of full rows, Add Empty Seq in
// a full document, and a window module that crashes on a command. Each ends with the
// program's message (or nothing, where the command is silently refused) and the document as
// it was.
#include <QApplication>
#include <QClipboard>
#include <QMdiSubWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "addfunc_host.h"
#include "addfunc_window.h"
#include "command_ids.h"
#include "editor_commands.h"
#include "editor_dialog_hooks.h"
#include "host_fixture.h"
#include "hosting_wiring.h"
#include "letters.h"
#include "plugin_guard.h"
#include "test_frame.h"

namespace qv {
namespace {

using qvt::Letters;

// Filler residues: a row that ends in a residue loses data if anything pushes it longer.
std::string Residues(size_t n)
{
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; ++i)
        s += "ACDEFGHIKLMNPQRSTVWY"[i % 20];
    return s;
}

class WindowLimits : public EditorTest {
protected:
    std::vector<std::string> Rows() const { return Letters(win->Doc()); }
    std::vector<int> FrameMessages() const
    {
        std::vector<int> ids;
        for (const auto& m : frame->messages)
            ids.push_back(m.textId);
        return ids;
    }
};

TEST_F(WindowLimits, TypingIntoAFullRow)
{
    const std::string letters = Residues(MaxSeqLength);
    const std::string endGap = Residues(MaxSeqLength - 1) + "-";
    const struct {
        const char* what;
        const std::string& row;
        int col;  // -1: the End key puts the cursor after the row's last letter
        int key;
        bool accepted;
    } cases[] = {
        {"letter at the start", letters, 0, Qt::Key_W, false},
        {"letter in the middle", letters, 20000, Qt::Key_W, false},
        {"letter after the end", letters, -1, Qt::Key_W, false},
        {"gap in the middle", letters, 20000, Qt::Key_Space, false},
        {"letter into a row ending in a gap", endGap, 100, Qt::Key_W, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open({c.row, "MKV"});
        win->Doc().SetInsertEnable(1);
        win->Doc().SetOnlyUpper(1);
        frame->messages.clear();
        if (c.col < 0)
            Key(Qt::Key_End);
        else
            win->Doc().MoveCursor(c.col, 0);
        const int cursorBefore = win->Doc().nCurPos();
        Key(c.key);
        ASSERT_EQ(win->Doc().Entry(0).sLetters.size(), MaxSeqLength);
        if (!c.accepted) {
            EXPECT_EQ(FrameMessages(), std::vector<int>{kMsgSeqTooLong});
            EXPECT_EQ(Rows(), (std::vector<std::string>{c.row, "MKV"}));
            EXPECT_FALSE(win->Doc().IsModified());
            EXPECT_EQ(win->Doc().nCurPos(), cursorBefore);
        } else {
            EXPECT_TRUE(frame->messages.empty());
            std::string expect = c.row.substr(0, MaxSeqLength - 1);
            expect.insert(static_cast<size_t>(c.col), "W");
            EXPECT_EQ(Row(0), expect);
        }
    }
}

TEST_F(WindowLimits, PastingIntoAFullRow)
{
    InstallEditorDialogHooks();
    const std::string letters = Residues(MaxSeqLength);
    const std::string endGaps = Residues(MaxSeqLength - 3) + "---";
    const struct {
        const char* what;
        const std::string& row;
        int col;
        const char* text;
        bool accepted;
    } cases[] = {
        {"one letter into a full row", letters, 10, "W\r\n", false},
        {"into the second row only", letters, 10, "\r\n", true},  // an empty line changes nothing
        {"three letters where three end gaps make room", endGaps, 10, "WWW\r\nYY\r\n", true},
        {"four letters where three end gaps make room", endGaps, 10, "WWWW\r\nYY\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open({c.row, "MKV"});
        win->Doc().SetInsertEnable(1);
        win->Doc().MoveCursor(c.col, 0);
        frame->messages.clear();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
        ASSERT_TRUE(win->HandleCommand(cmd::Paste));
        ASSERT_LE(win->Doc().Entry(0).sLetters.size(), MaxSeqLength);
        if (!c.accepted) {
            EXPECT_EQ(FrameMessages(), std::vector<int>{kMsgSeqTooLong});
            EXPECT_EQ(Rows(), (std::vector<std::string>{c.row, "MKV"}));
            EXPECT_FALSE(win->Doc().IsModified());
        } else {
            EXPECT_TRUE(frame->messages.empty());
            // The first line goes in at the cursor; only end gaps fall off.
            const std::string text = c.text;
            std::string expect = c.row;
            expect.insert(static_cast<size_t>(c.col), text.substr(0, text.find('\r')));
            expect.resize(std::min<size_t>(expect.size(), MaxSeqLength));
            EXPECT_EQ(Row(0), expect);
        }
    }
}

// Three globin fragments whose alignment by Clustal Omega is one column wider than the
// longest of them, so aligning them as a region widens every row of the region by one.
const std::vector<std::string> kGlobins = {
    "MVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF",
    "MVHLTPEEKSAVTALWGKVNVDEVGGEALGRLLVVYPWTQRFFESFGDLST",
    "MGLSDGEWQQVLNVWGKVEADIAGHGQEVLIRLFTGHPETLEKFDKFKHLKTEAEMKASED",
};

TEST_F(WindowLimits, MultAlignWideningFullRows)
{
    if (std::system("command -v clustalo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Clustal Omega (clustalo) is not installed";
    const qvt::ScratchDir dir("windowalign");
    const std::string settings = dir.File("quiravo.ini");
    qvt::WriteFile(settings, "[MultAlign]\nMultAlignName=" + qvt::Plugin("clustalv") +
                                 "\nProgram=clustalo\n"
                                 "TimeoutSeconds=120\n");
    ::setenv("QUIRAVO_SETTINGS", settings.c_str(), 1);
    qvt::RecordingSink sink;
    InstallHostingHooks(&sink, [settings] { return settings; });

    size_t width = 0;
    for (const auto& g : kGlobins)
        width = std::max(width, g.size());
    const struct {
        const char* what;
        int rowLength;  // of every row, the region's globin at its start
        bool fits;
    } cases[] = {
        {"rows with room to grow", MaxSeqLength - 10, true},
        {"full rows ending in residues", MaxSeqLength, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows;
        for (const auto& g : kGlobins) {
            std::string r = g + std::string(width - g.size(), '-');
            rows.push_back(r + Residues(static_cast<size_t>(c.rowLength) - r.size()));
        }
        Open(rows);
        AlignmentDoc& d = win->Doc();
        d.SetSelection(0, 0, static_cast<int>(width), 2);
        sink.ids.clear();
        frame->messages.clear();
        win->HandleCommand(cmd::MultAlign);
        if (c.fits) {
            EXPECT_TRUE(sink.ids.empty());
            EXPECT_EQ(d.nSelEndPos(), static_cast<int>(width) + 1) << "Clustal Omega did not widen";
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(Row(r).size(), static_cast<size_t>(c.rowLength) + 1);
        } else {
            EXPECT_EQ(sink.ids, std::vector<int>{MsgSeqTooLong});
            EXPECT_EQ(Rows(), rows);
            EXPECT_FALSE(d.IsModified());
            EXPECT_EQ(d.nSelEndPos(), static_cast<int>(width));
        }
    }
    ::unsetenv("QUIRAVO_SETTINGS");
}

TEST_F(WindowLimits, AddEmptySeqInAFullDocumentDoesNothing)
{
    Open(std::vector<std::string>(MaxSeqCount, "K"));
    frame->messages.clear();
    win->HandleCommand(cmd::AddEmptySeq);
    EXPECT_EQ(win->Doc().nSeqCount(), MaxSeqCount);
    EXPECT_TRUE(frame->messages.empty());
    EXPECT_FALSE(win->Doc().IsModified());
}

TEST_F(WindowLimits, WindowModuleCrashingOnACommandClosesItsWindow)
{
    const qvt::ScratchDir dir("windowmodulecrash");
    const std::string lib = dir.File("crash_window.so");
    std::filesystem::copy_file(std::string(QVR_CRASH_MODULE_DIR) + "/qvr_crash_window_module.so",
                               lib);
    qvt::HostSetup h(dir, "");
    Open({"MKVLA", "MKILS"});
    const auto rowsBefore = Rows();
    MdiModuleWindowMaker maker(frame->area.get());
    ASSERT_EQ(RunAddFunc(h.env, win->Doc(), win, lib, &maker), 1);
    QApplication::processEvents();
    AddFuncWindow* module = nullptr;
    for (QMdiSubWindow* s : frame->area->subWindowList())
        if (auto* m = qobject_cast<AddFuncWindow*>(s->widget()))
            module = m;
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(h.sink.ids.empty());

    EXPECT_TRUE(module->HandleCommand(cmd::Paste));
    EXPECT_EQ(h.sink.ids, std::vector<int>{MsgPluginCrashed});
    // The module's window goes away; the editor window and its document stay as they were.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    for (QMdiSubWindow* s : frame->area->subWindowList())
        EXPECT_EQ(qobject_cast<AddFuncWindow*>(s->widget()), nullptr);
    EXPECT_EQ(Rows(), rowsBefore);
    frame->area->setActiveSubWindow(sub);
    win->Doc().SetInsertEnable(1);
    win->Doc().SetOnlyUpper(1);
    win->Doc().MoveCursor(0, 0);
    Key(Qt::Key_W);
    EXPECT_EQ(Row(0), "WMKVLA");

    // The disabled module is not loaded again.
    h.sink.ids.clear();
    EXPECT_EQ(RunAddFunc(h.env, win->Doc(), win, lib, &maker), -1);
    EXPECT_EQ(h.sink.ids, std::vector<int>{MsgAddFuncLoad});
}

}  // namespace
}  // namespace qv
