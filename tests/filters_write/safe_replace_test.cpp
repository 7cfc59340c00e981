// Saves that cannot make their new file beside the target (no free inodes, a temporary name
// too long) are refused with the folder and the reason and leave the file byte for byte; a
// save killed part way leaves the file whole, and the next save removes what it left; only
// leftovers of ended saves are ever removed.
#include "built_plugins.h"
#include "writer_captions.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvtest::Seq;

const std::vector<Seq> kSmall = {{"one", "MKV-LLAGG"}, {"two", "MKI-LLAGA"}};
const std::string kOld = "CLUSTAL W (1.83) multiple sequence alignment\n\n\n"
                         "one             MKVLLAGG\ntwo             MKILLAGA\n\n";

// Runs body in a child; its exit code, or 128 + the signal that ended it.
int InChild(const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0)
        _exit(body());
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The process id of a process that has ended (and been reaped).
pid_t EndedProcessId()
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

class SafeReplace : public qvtest::PerPluginTest<qvtest::kWriterCaptions> {};

// A file system without free inodes: no new file can be made anywhere in it. The save is
// refused, naming the folder and the reason, and the file keeps every byte; once an inode is
// free again the save replaces it. The file system is a tmpfs mounted in a mount namespace of
// the child's own, so nothing outside the test sees it.
TEST_P(SafeReplace, NoFreeInodesRefusesAndKeepsTheFile)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    qvtest::TempDir errDir;
    const std::string mountPoint = dir.File("full");
    std::filesystem::create_directory(mountPoint);
    enum : int {
        Done = 0,
        NoMount = 20,
        Saved,
        WrongMessage,
        FileChanged,
        SecondSaveFailed,
        NotReplaced,
        LeftBehind
    };
    const int code = InChild([&]() -> int {
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "nr_inodes=16,size=4m") != 0)
            return NoMount;
        const std::string target = mountPoint + "/old.aln";
        qvtest::WriteFile(target, kOld);
        std::vector<std::string> fillers;
        for (int i = 0;; ++i) {
            const std::string f = mountPoint + "/filler" + std::to_string(i);
            const int fd = ::open(f.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
            if (fd < 0)
                break;
            ::close(fd);
            fillers.push_back(f);
        }
        if (!std::freopen(errDir.File("stderr").c_str(), "w", stderr))
            return 99;
        if (plugin.Save(target, kSmall) != 0)
            return Saved;
        std::fflush(stderr);
        const std::string expected = std::string(lib.caption) + ": Error open file " + target +
                                     ": no new file can be made in the folder " + mountPoint +
                                     "/ (No space left on device); the file was left as it was\n";
        if (qvtest::ReadFile(errDir.File("stderr")) != expected)
            return WrongMessage;
        if (qvtest::ReadFile(target) != kOld)
            return FileChanged;
        ::unlink(fillers.back().c_str());
        if (plugin.Save(target, kSmall) != 1)
            return SecondSaveFailed;
        if (qvtest::ReadFile(target).find("MKV") == std::string::npos)
            return NotReplaced;
        for (const auto& e : std::filesystem::directory_iterator(mountPoint))
            if (e.path().filename().string()[0] == '.')
                return LeftBehind;
        return Done;
    });
    if (code == NoMount)
        GTEST_SKIP() << "needs root and a mount namespace to mount a tmpfs with few inodes";
    EXPECT_EQ(code, Done) << "stderr: " << qvtest::ReadFile(errDir.File("stderr"));
}

// The temporary name beside a file whose path is nearly as long as a path may be is too long:
// refused, the file as it was.
TEST_P(SafeReplace, TemporaryNameTooLongRefusesAndKeepsTheFile)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    std::string deep = dir.Path();
    const std::size_t pathMax = 4096;
    while (deep.size() + 1 + 200 < pathMax - 12) {
        deep += "/" + std::string(200, 'd');
        ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0) << deep.size();
    }
    const std::size_t pad = pathMax - 12 - deep.size() - 1;
    deep += "/" + std::string(pad, 'e');
    ASSERT_EQ(::mkdir(deep.c_str(), 0755), 0);
    const std::string target = deep + "/a.aln";  // 4089 bytes: the target itself may be opened
    qvtest::WriteFile(target, kOld);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plugin.Save(target, kSmall), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, std::string(lib.caption) + ": Error open file " + target +
                       ": no new file can be made in the folder " + deep +
                       "/ (File name too long); the file was left as it was\n");
    EXPECT_EQ(qvtest::ReadFile(target), kOld);
}

// A pipe nobody reads would block the save for ever: refused at once.
TEST_P(SafeReplace, PipeWithoutReaderIsRefusedAtOnce)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(plugin.Save(fifo, kSmall), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(lib.caption) +
                                                            ": Error open file " + fifo +
                                                            ": No such device or address\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"pipe"});
}

INSTANTIATE_TEST_SUITE_P(Writers, SafeReplace, ::testing::ValuesIn(qvtest::WriterNames()),
                         qvtest::LibraryParamName);

// Which hidden files beside the target a save removes: those of saves of the same file whose
// process has ended, or of this process outside a save. Never a running process's file,
// another file's, another user's, a name of another shape or a folder.
TEST(SaveLeftovers, OnlyLeftoversOfEndedSavesOfTheSameFileAreRemoved)
{
    qvtest::WriterPlugin plugin("wrssq");
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    const std::string dead = std::to_string(EndedProcessId());
    const pid_t sleeper = fork();
    if (sleeper == 0) {
        pause();
        _exit(0);
    }
    const std::string live = std::to_string(sleeper);
    const std::string self = std::to_string(getpid());
    const bool root = geteuid() == 0;
    struct {
        const char* what;
        std::string name;
        bool removed;
        bool otherUser = false;
        bool folder = false;
    } cases[] = {
        {"an ended save of the file", ".data.fa.save-" + dead + "-0", true},
        {"another ended save of the file", ".data.fa.save-" + dead + "-17", true},
        {"an earlier save of this process", ".data.fa.save-" + self + "-900", true},
        {"a running save of the file", ".data.fa.save-" + live + "-3", false},
        {"an ended save of another file", ".other.fa.save-" + dead + "-0", false},
        {"no counter", ".data.fa.save-" + dead, false},
        {"not a process id", ".data.fa.save-x" + dead + "-1", false},
        {"a longer name", ".data.fa.save-" + dead + "-1.bak", false},
        {"a folder", ".data.fa.save-" + dead + "-5", false, false, true},
        {"another user's ended save", ".data.fa.save-" + dead + "-6", false, true},
    };
    for (const auto& c : cases) {
        if (c.otherUser && !root)
            continue;
        const std::string path = dir.File(c.name);
        if (c.folder) {
            ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        } else {
            qvtest::WriteFile(path, "part of a save\n");
        }
        if (c.otherUser) {
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
        }
    }
    ASSERT_EQ(plugin.Save(dir.File("data.fa"), kSmall), 1);
    kill(sleeper, SIGKILL);
    waitpid(sleeper, nullptr, 0);
    for (const auto& c : cases) {
        if (c.otherUser && !root)
            continue;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::filesystem::exists(dir.File(c.name)), !c.removed) << c.name;
    }
    EXPECT_NE(qvtest::ReadFile(dir.File("data.fa")).find("MKV"), std::string::npos);
}

// A save killed while it writes a large document: the old file is whole, its hidden
// temporary file is left behind, and the next save of the file removes it.
TEST(SaveLeftovers, KillDuringSaveKeepsTheFileAndTheNextSaveCleansUp)
{
    qvtest::WriterPlugin plugin("wrssq");
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    const std::string target = dir.File("precious.fa");
    const std::string old = ">kept\nMKVLLAGG\n";
    // A busy machine can let the child finish its save between two looks; such a try proves
    // nothing and is made again from the old file.
    pid_t child = -1;
    std::string leftover;
    bool caught = false;
    for (int attempt = 0; attempt < 5 && !caught; ++attempt) {
        for (const std::string& name : dir.Entries())
            std::filesystem::remove(dir.File(name));
        qvtest::WriteFile(target, old);
        child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::vector<Seq> seqs;
            for (int i = 0; i < 12000; ++i)
                seqs.push_back(
                    {"row" + std::to_string(i), std::string(10000, "ACDEFGHIKL"[i % 10])});
            _exit(plugin.Save(target, seqs) == 1 ? 0 : 1);
        }
        // Kill it once its temporary file holds part of the document. The file's last number
        // counts the saves of the process, which has inherited the count of this test
        // program's earlier saves: look for the child's file by its start.
        const std::string stem = ".precious.fa.save-" + std::to_string(child) + "-";
        const auto childTemp = [&] {
            for (const std::string& name : dir.Entries())
                if (name.rfind(stem, 0) == 0)
                    return name;
            return std::string();
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!caught && std::chrono::steady_clock::now() < until) {
            struct stat st {};
            leftover = childTemp();
            if (!leftover.empty() && ::stat(dir.File(leftover).c_str(), &st) == 0 &&
                st.st_size > (1 << 20)) {
                kill(child, SIGKILL);
                caught = true;
            } else if (waitpid(child, nullptr, WNOHANG) == child) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    ASSERT_TRUE(caught) << "the save ended before it could be killed";
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(qvtest::ReadFile(target), old);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{leftover, "precious.fa"}));

    ASSERT_EQ(plugin.Save(target, kSmall), 1);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"precious.fa"});
    EXPECT_NE(qvtest::ReadFile(target).find("MKV-LLAGG"), std::string::npos);
}

}  // namespace
