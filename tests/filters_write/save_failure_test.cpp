// Failed saves: a file that cannot be created or fully written gives result 0 and a message,
// and the file that was there before stays as it was. Successful saves replace it in place.
#include "built_plugins.h"
#include "writer_captions.h"
#include "writer_plugin.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvtest::Seq;

const std::vector<Seq> kSmall = {{"one", "MKV-LLAGG"}, {"two", "MKI-LLAGA"}};

// Enough output to pass any small file-size limit.
std::vector<Seq> BigInput()
{
    std::vector<Seq> seqs;
    for (int i = 0; i < 300; ++i)
        seqs.push_back({"seq" + std::to_string(i), std::string(1000, "ACDEFGHIKL"[i % 10])});
    return seqs;
}

class SaveFailure : public qvtest::PerPluginTest<qvtest::kWriterCaptions> {};

// Paths that cannot be created: result 0 and "Error open file" under the filter's caption.
TEST_P(SaveFailure, UncreatableFileIsReported)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    struct {
        const char* what;
        std::string path;
        std::string reason;  // what the message says after "Error open file"
    } cases[] = {
        {"directory that does not exist", dir.File("missing/out.txt"),
         " " + dir.File("missing/out.txt") + ": No such file or directory"},
        {"an existing directory", dir.Path(), " " + dir.Path() + ": Is a directory"},
        {"an empty name", "", ": no file name given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::testing::internal::CaptureStderr();
        const int result = plugin.Save(c.path, kSmall);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(err, std::string(lib.caption) + ": Error open file" + c.reason + "\n");
    }
    EXPECT_TRUE(dir.Entries().empty());
}

// A device that refuses every write: the failure is reported, not hidden.
TEST_P(SaveFailure, DeviceFullIsReported)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    ::testing::internal::CaptureStderr();
    const int result = plugin.Save("/dev/full", kSmall);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(err, std::string(lib.caption) +
                       ": Error writing file /dev/full: No space left on device\n");
}

// A file-size limit makes the write fail half-way (as a full disk would). The save runs in a
// child process so the limit does not touch the test itself.
TEST_P(SaveFailure, FailedWriteKeepsTheOldFile)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    qvtest::TempDir errDir;
    const std::string target = dir.File("precious.txt");
    const std::string before = "the alignment saved last week\n";
    qvtest::WriteFile(target, before);
    const auto input = BigInput();

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!std::freopen(errDir.File("stderr").c_str(), "w", stderr))
            _exit(99);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &limit);
        const int result = plugin.Save(target, input);
        std::fflush(stderr);
        _exit(10 + result);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 10) << "the save must report failure";
    EXPECT_EQ(qvtest::ReadFile(target), before);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"precious.txt"}) << "no partial file left";
    EXPECT_EQ(qvtest::ReadFile(errDir.File("stderr")),
              std::string(lib.caption) + ": Error writing file " + target +
                  ": File too large; the file was left as it was\n");
}

// A successful save replaces the old contents and keeps the file's permissions.
TEST_P(SaveFailure, SuccessfulSaveReplacesInPlace)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    const std::string target = dir.File("out.txt");
    qvtest::WriteFile(target, std::string(100000, 'x'));
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
    }

    ASSERT_EQ(plugin.Save(target, kSmall), 1);
    const std::string text = qvtest::ReadFile(target);
    EXPECT_NE(text.find("one"), std::string::npos);
    EXPECT_EQ(text.find('x'), std::string::npos) << "old contents must be gone";
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 65534u) << "the owner of a replaced file is kept";
        EXPECT_EQ(st.st_gid, 65534u);
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"out.txt"});
}

// Names at the file system's length limit and names with unusual characters are saved.
TEST_P(SaveFailure, UnusualNamesAreSaved)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    const std::string names[] = {std::string(255, 'n'), "back\\slash.txt", "sp ace;semi",
                                 "-leading-dash"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        qvtest::TempDir dir;
        ASSERT_EQ(plugin.Save(dir.File(name), kSmall), 1);
        EXPECT_NE(qvtest::ReadFile(dir.File(name)).find("MKV"), std::string::npos);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
        // Saving again replaces it.
        ASSERT_EQ(plugin.Save(dir.File(name), {{"other", "WWW"}}), 1);
        EXPECT_EQ(qvtest::ReadFile(dir.File(name)).find("MKV"), std::string::npos);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
    }
}

// Saving through a symbolic link writes the file it points to and keeps the link.
TEST_P(SaveFailure, SymbolicLinkIsFollowed)
{
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    qvtest::TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    const std::string real = dir.File("real/data.txt");
    qvtest::WriteFile(real, "old");
    const std::string link = dir.File("link.txt");
    std::filesystem::create_symlink(real, link);

    ASSERT_EQ(plugin.Save(link, kSmall), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(qvtest::ReadFile(real).find("MKV"), std::string::npos);
    EXPECT_EQ(qvtest::ReadFile(link), qvtest::ReadFile(real));
}

// What an ordinary user may do: their own file in a directory where they cannot create files
// is not written in place (a failure part way would leave it cut) but refused, naming the
// folder; a file that is read-only to them is refused. Runs as user "nobody" in a child
// process; needs root to get there.
TEST_P(SaveFailure, OrdinaryUserPermissions)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to switch to another user";
    const auto& lib = Data();
    qvtest::WriterPlugin plugin(lib.library);
    ASSERT_TRUE(plugin.Loaded()) << plugin.Error();
    struct {
        const char* what;
        uid_t fileOwner;
        int exitCode;        // 10 + result of the save
        const char* reason;  // after "Error open file NAME: "; @DIR is the folder
    } cases[] = {
        {"own file in a directory closed to new files", 65534, 10,
         "no new file can be made in the folder @DIR (Permission denied); the file was left "
         "as it was"},
        {"another user's read-only file", 0, 10, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qvtest::TempDir dir;
        qvtest::TempDir errDir;
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(errDir.Path().c_str(), 0777), 0);
        const std::string target = dir.File("file.txt");
        qvtest::WriteFile(target, "old");
        ASSERT_EQ(chown(target.c_str(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(chmod(target.c_str(), 0644), 0);

        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(98);
            if (!std::freopen(errDir.File("stderr").c_str(), "w", stderr))
                _exit(99);
            const int result = plugin.Save(target, kSmall);
            std::fflush(stderr);
            _exit(10 + result);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        EXPECT_EQ(qvtest::ReadFile(target), "old");
        std::string reason = c.reason;
        if (const auto at = reason.find("@DIR"); at != std::string::npos)
            reason.replace(at, 4, dir.Path() + "/");
        const std::string err = qvtest::ReadFile(errDir.File("stderr"));
        EXPECT_EQ(err,
                  std::string(lib.caption) + ": Error open file " + target + ": " + reason + "\n");
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"file.txt"});
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveFailure, ::testing::ValuesIn(qvtest::WriterNames()),
                         qvtest::LibraryParamName);

TEST(WriterCaptions, HaveARowForEachBuiltWriter)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltWriters, qvtest::kWriterCaptions, "the caption table");
}

}  // namespace
