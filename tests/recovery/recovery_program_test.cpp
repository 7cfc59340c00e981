// The real editor as a separate process on a private X display: edits, kills (SIGKILL after the
// copy was written, SIGKILL inside a save, SIGTERM right after a key), the next start's offer,
// and a save of the recovered document compared byte for byte with a save of the same edits.
#include "desktop_session.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// As Clustal Omega writes a small alignment.
const char* const kAlignment =
    "CLUSTAL O(1.2.4) multiple sequence alignment\n"
    "\n"
    "\n"
    "HBA_HUMAN      VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF-DLSHGSAQVKGHG\n"
    "HBB_HUMAN      VHLTPEEKSAVTALWGKVN--VDEVGGEALGRLLVVYPWTQRFFESFGDLSTPDAVMGNP\n"
    "MYG_PHYCA      VLSEGEWQLVLHVWAKVEADVAGHGQDILIRLFKSHPETLEKFDRFKHLKTEAEMKASED\n"
    "GLB5_PETMA     PIVDTGSVAPLSAAEKTKIRSAWAPVYSTYETSGVDILVKFFTSTPAAQEFFPKFKGLTT\n"
    "                             :  .* :      *  :*                *\n"
    "\n";

// Gaps typed into several rows, the cursor moved between them.
const std::vector<std::string> kFirstKeys = {"space", "space", "Down", "minus", "Right", "Right"};
const std::vector<std::string> kLastKeys = {"space", "Down", "Down", "space", "Up", "minus"};

std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

std::vector<fs::path> Copies(const fs::path& stateDir)
{
    std::vector<fs::path> found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(stateDir / "quiravo", ec))
        if (e.path().extension() == ".qvrecovery")
            found.push_back(e.path());
    return found;
}

// True when a tracer is attached to the process.
bool Traced(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("TracerPid:", 0) == 0)
            return std::atol(line.c_str() + 10) != 0;
    return false;
}

bool Exists(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}

class RecoveryProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!session.Ok())
            GTEST_SKIP() << "no Xvfb";
        char pattern[] = "/tmp/quiravo-recovery-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        for (const char* d : {"cwd", "config", "runtime", "runtime2", "state"}) {
            fs::create_directories(root / d);
            ::chmod((root / d).c_str(), 0700);
        }
        // The shipped settings, with ClustalV offered first in Save As (its files carry no
        // date, so two saves of the same rows are the same bytes).
        std::string ini = ReadAll(fs::path(QVREC_SOURCE_DIR) / "resources/quiravo.ini");
        const std::string msf = "GCG/MSF files=wrmsf.so,*.msf\n";
        const auto at = ini.find(msf, ini.find("[SaveSequences]"));
        ASSERT_NE(at, std::string::npos);
        ini.erase(at, msf.size());
        ini.insert(ini.find("\n", ini.find("PEARSON files=wrssq.so")) + 1, msf);
        ini += "\n[Startup]\nHelloDuration=0\n";
        WriteAll(root / "cwd/quiravo.ini", ini);
        input = root / "cwd/globins.aln";
        WriteAll(input, kAlignment);
    }

    void TearDown() override
    {
        std::error_code ec;
        if (!root.empty())
            fs::remove_all(root, ec);
    }

    std::map<std::string, std::string> Env(const char* runtime = "runtime") const
    {
        return {{"XDG_CONFIG_HOME", (root / "config").string()},
                {"XDG_RUNTIME_DIR", (root / runtime).string()},
                {"XDG_STATE_HOME", (root / stateLeaf).string()}};
    }

    std::unique_ptr<qvrec::ProgramRun> Start(std::vector<std::string> args,
                                             const char* runtime = "runtime")
    {
        std::vector<std::string> argv;
        argv.push_back(std::string(QVREC_BIN_DIR) + "/quiravo");
        argv.push_back("/c");
        argv.insert(argv.end(), args.begin(), args.end());
        return std::make_unique<qvrec::ProgramRun>(session, argv, Env(runtime),
                                                   (root / "cwd").string());
    }

    // The frame of the run that opened the alignment, once its editor shows the file.
    std::string Frame() const { return session.WaitWindow("^Quiravo", 60s); }

    // Ctrl+Shift+S (Save As in the shipped keys), the file's name in the Save As dialog, Return
    // (and Yes should it ask to replace).
    void SaveAs(const std::string& frame, const fs::path& target, bool replace = false)
    {
        session.Keys(frame, {"ctrl+shift+s"});
        const std::string dialog = session.WaitWindow("^Save As$", 20s);
        ASSERT_FALSE(dialog.empty()) << "no Save As dialog";
        session.Xdotool({"windowactivate", "--sync", dialog});
        session.Type(target.string());
        session.Xdotool({"key", "Return"});
        if (replace) {
            // The question whether to replace the file is a second "Save As" window; it has
            // the focus once it is shown.
            ASSERT_TRUE(qvrec::WaitFor(
                [&] {
                    const std::string out =
                        session.Xdotool({"search", "--onlyvisible", "--name", "^Save As$"});
                    return std::count(out.begin(), out.end(), '\n') >= 2;
                },
                20s))
                << "no question about replacing the file";
            ::usleep(300 * 1000);
            session.Xdotool({"key", "alt+y"});
        }
    }

    bool WaitSaved(const fs::path& target) const
    {
        return qvrec::WaitFor([&] { return Exists(target) && !ReadAll(target).empty(); }, 30s);
    }

    // Answers the next start's offer with the key (Return: Recover, the default button).
    bool AnswerOffer(const std::string& key)
    {
        const std::string offer = session.WaitWindow("Recover unsaved work", 60s);
        if (offer.empty())
            return false;
        session.Keys(offer, {key});
        return true;
    }

    // A save of the same edits made without any kill: what every recovery must give.
    std::string Reference()
    {
        const fs::path ref = root / "cwd/reference.aln";
        auto run = Start({input.string(), "-a"});
        const std::string frame = Frame();
        EXPECT_FALSE(frame.empty());
        session.Keys(frame, kFirstKeys);
        session.Keys(frame, kLastKeys);
        // Saving removes the copy written meanwhile.
        EXPECT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").size() == 1; }, 20s));
        SaveAs(frame, ref);
        EXPECT_TRUE(WaitSaved(ref));
        EXPECT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").empty(); }, 10s))
            << "the copy stays after the save";
        run->SignalAndWait(SIGKILL);
        const std::string bytes = ReadAll(ref);
        EXPECT_NE(bytes, ReadAll(input)) << "the keys made no edit";
        EXPECT_NE(bytes.find("HBA_HUMAN"), std::string::npos);
        fs::remove(ref);
        return bytes;
    }

    // The next start offers one copy; Recover, then Save As to a new file: its bytes.
    std::string RecoverAndSave()
    {
        auto run = Start({});
        EXPECT_TRUE(AnswerOffer("Return")) << "no offer at start";
        const std::string frame = Frame();
        const fs::path out = root / "cwd/recovered.aln";
        SaveAs(frame, out);
        EXPECT_TRUE(WaitSaved(out));
        EXPECT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").empty(); }, 10s));
        run->SignalAndWait(SIGKILL);
        const std::string bytes = ReadAll(out);
        fs::remove(out);
        return bytes;
    }

    qvrec::DesktopSession session;
    fs::path root, input;
    std::string stateLeaf = "state";
};

TEST_F(RecoveryProgramTest, KilledAfterEditsRecoversThemAndSavesTheSameFile)
{
    const std::string reference = Reference();
    {
        auto run = Start({input.string(), "-a"});
        const std::string frame = Frame();
        session.Keys(frame, kFirstKeys);
        session.Keys(frame, kLastKeys);
        ASSERT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").size() == 1; }, 20s))
            << "no recovery copy a few seconds after the edits";
        run->SignalAndWait(SIGKILL);
    }
    EXPECT_EQ(ReadAll(input), kAlignment);
    EXPECT_EQ(RecoverAndSave(), reference);
}

TEST_F(RecoveryProgramTest, KilledInsideASaveKeepsTheFileAndTheCopy)
{
    const std::string reference = Reference();
    {
        auto run = Start({input.string(), "-a"});
        const std::string frame = Frame();
        session.Keys(frame, kFirstKeys);
        session.Keys(frame, kLastKeys);
        ASSERT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").size() == 1; }, 20s));
        // The kernel kills the editor at the rename that would put its first save's complete
        // file (".NAME.save-PID-0" beside the target) in place of the opened file.
        const std::string pid = std::to_string(run->Pid());
        const fs::path temp = input.parent_path() / (".globins.aln.save-" + pid + "-0");
        qvrec::ProgramRun tracer(session,
                                 {"strace", "-qq", "-o", "/dev/null", "-p", pid, "-P",
                                  temp.string(), "-e", "trace=rename,renameat,renameat2", "-e",
                                  "inject=rename,renameat,renameat2:signal=SIGKILL"},
                                 {}, root.string());
        ASSERT_TRUE(qvrec::WaitFor([&] { return Traced(run->Pid()); }, 20s))
            << "strace did not attach";
        SaveAs(frame, input, true);
        int status = 0;
        ASSERT_TRUE(run->WaitEnd(30s, status)) << "the save never reached its rename";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_TRUE(tracer.WaitEnd(10s, status));
    }
    EXPECT_EQ(ReadAll(input), kAlignment) << "the killed save changed the file";
    ASSERT_EQ(Copies(root / "state").size(), 1u) << "the killed save took the copy with it";
    EXPECT_EQ(RecoverAndSave(), reference);
}

TEST_F(RecoveryProgramTest, TerminationWritesTheLatestEditsAndALiveInstanceKeepsItsCopy)
{
    const std::string reference = Reference();
    auto first = Start({input.string(), "-a"});
    const std::string frame = Frame();
    session.Keys(frame, kFirstKeys);
    ASSERT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").size() == 1; }, 20s));
    const std::string early = ReadAll(Copies(root / "state").front());
    {
        // A second instance (its own runtime folder, so no single-instance lock stops it) sees
        // a copy whose writer runs: no offer, and the copy stays as it is.
        auto second = Start({}, "runtime2");
        EXPECT_TRUE(session.WaitWindow("Recover unsaved work", 8s).empty());
        second->SignalAndWait(SIGKILL);
    }
    ASSERT_EQ(Copies(root / "state").size(), 1u);
    EXPECT_EQ(ReadAll(Copies(root / "state").front()), early);
    // The last keys are not yet in the copy; SIGTERM writes them before the program ends.
    session.Keys(frame, kLastKeys);
    const int status = first->SignalAndWait(SIGTERM);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_EQ(RecoverAndSave(), reference);
}

TEST_F(RecoveryProgramTest, DiscardRemovesTheCopyAndTheSettingTurnsCopiesOff)
{
    {
        auto run = Start({input.string(), "-a"});
        session.Keys(Frame(), kFirstKeys);
        ASSERT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").size() == 1; }, 20s));
        run->SignalAndWait(SIGKILL);
    }
    {
        auto run = Start({});
        ASSERT_TRUE(AnswerOffer("alt+d"));
        EXPECT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").empty(); }, 10s));
        run->SignalAndWait(SIGKILL);
    }
    std::string ini = ReadAll(root / "cwd/quiravo.ini");
    ini.replace(ini.find("RecoveryCopies=1"), 16, "RecoveryCopies=0");
    WriteAll(root / "cwd/quiravo.ini", ini);
    auto run = Start({input.string(), "-a"});
    session.Keys(Frame(), kFirstKeys);
    ::sleep(5);
    EXPECT_TRUE(Copies(root / "state").empty());
    run->SignalAndWait(SIGKILL);
}

TEST_F(RecoveryProgramTest, AStateFolderThatCannotBeMadeIsSaidOnce)
{
    // A file where the state folder should be: no copy can be written.
    stateLeaf = "statefile";
    WriteAll(root / stateLeaf, "not a folder\n");
    auto run = Start({input.string(), "-a"});
    const std::string frame = Frame();
    session.Keys(frame, kFirstKeys);
    const std::string warning = session.WaitWindow("^Warning !$", 20s);
    ASSERT_FALSE(warning.empty()) << "no message about the copy";
    session.Keys(warning, {"Return"});
    // Later changes do not repeat it.
    session.Keys(frame, kLastKeys);
    ::sleep(5);
    EXPECT_TRUE(session.WaitWindow("^Warning !$", 1s).empty());
    EXPECT_EQ(ReadAll(root / stateLeaf), "not a folder\n");
    run->SignalAndWait(SIGKILL);
}

TEST_F(RecoveryProgramTest, ClosingWithoutSavingRemovesTheCopy)
{
    auto run = Start({input.string(), "-a"});
    const std::string frame = Frame();
    session.Keys(frame, kFirstKeys);
    ASSERT_TRUE(qvrec::WaitFor([&] { return Copies(root / "state").size() == 1; }, 20s));
    // The window manager's close of the frame asks about the unsaved changes of the file
    // (named in the question's caption): No.
    session.Keys(frame, {"alt+F4"});
    const std::string question = session.WaitWindow("^globins\\.aln - Warning !$", 20s);
    ASSERT_FALSE(question.empty()) << "no question about the unsaved changes";
    session.Keys(question, {"alt+n"});
    int status = 0;
    ASSERT_TRUE(run->WaitEnd(30s, status));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Copies(root / "state").empty());
    EXPECT_EQ(ReadAll(input), kAlignment);
}

}  // namespace
