// quiravo-cli align around the aligner program: a fake aligner (a shell script named by the
// settings' [MultAlign] ProgramPath) that sleeps is left neither running nor with its temporary
// folder when the tool is interrupted or killed; an oversized output is refused without being
// read; a missing program is explained.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host_fixture.h"

extern char** environ;

namespace {

using namespace qvt;

const char* const kInput = ">a\nMKVLAAGHW\n>b\nMKVLAGHW\n>c\nMKVQLAGHW\n";

// The shipped settings with the aligner's keys set.
std::string AlignerSettings(const std::string& programPath, const std::string& program = "clustalo")
{
    std::string text = ShippedSettings();
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"ProgramPath", programPath}, {"Program", program}}) {
        const size_t at = text.find("\n" + key + "=");
        EXPECT_NE(at, std::string::npos) << key;
        if (at != std::string::npos)
            text.replace(at + 1, text.find('\n', at + 1) - at - 1, key + "=" + value);
    }
    return text;
}

// A fake aligner: records its pid and a helper's, reads Clustal Omega's -o into $out, then
// runs body.
std::string FakeAligner(const ScratchDir& dir, const std::string& body)
{
    const std::string path = dir.File("fake-aligner");
    WriteFile(path, "#!/bin/sh\n"
                    "while [ $# -gt 0 ]; do case \"$1\" in -o) out=$2;; esac; shift; done\n" +
                        body + "\n");
    ::chmod(path.c_str(), 0700);
    return path;
}

struct Running {
    pid_t pid = -1;
};

// Starts the tool with TMPDIR set, standard input from stdinFd (or /dev/null), standard output
// and error into files of dir, and the default signal dispositions.
Running Start(const ScratchDir& dir, const std::vector<std::string>& args, int stdinFd = -1)
{
    std::vector<std::string> argv = {"/usr/bin/env", "TMPDIR=" + dir.File("tmp"),
                                     BinDir() + "quiravo-cli"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv)
        raw.push_back(a.data());
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, dir.File("stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, dir.File("stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    Running r;
    EXPECT_EQ(posix_spawn(&r.pid, raw[0], &actions, &attr, raw.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return r;
}

// Waits for the tool; its wait status and the largest resident size it reached (KiB).
std::pair<int, long> Wait(const Running& r)
{
    int status = 0;
    struct rusage usage {};
    while (::wait4(r.pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    return {status, usage.ru_maxrss};
}

// True once cond holds, polled for up to ten seconds.
template <class Cond> bool Eventually(Cond cond)
{
    for (int i = 0; i < 1000; ++i) {
        if (cond())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return cond();
}

bool Gone(pid_t pid)
{
    // Not our child: gone, or a zombie waiting for a parent that is not this test.
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t paren = stat.rfind(')');
    return stat.empty() ||
           (paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z');
}

bool Empty(const std::string& folder)
{
    return std::filesystem::is_empty(folder);
}

struct SignalCase {
    const char* what;
    int signal;
    bool fromStandardInput;
};

// The aligner and a helper it started run until the tool ends; then both go, and the
// temporary folders (the aligner's, holding the sequences, and the copy of standard input)
// are removed, whichever signal ended the tool.
TEST(CliAlignerRun, InterruptedOrKilledToolLeavesNothingBehind)
{
    const SignalCase cases[] = {
        {"Ctrl-C", SIGINT, false},
        {"SIGTERM", SIGTERM, false},
        {"hang-up", SIGHUP, false},
        {"SIGKILL", SIGKILL, false},
        {"SIGTERM, IN from standard input", SIGTERM, true},
        {"SIGKILL, IN from standard input", SIGKILL, true},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("interrupt");
        std::filesystem::create_directories(dir.File("tmp"));
        WriteFile(dir.File("in.fa"), kInput);
        const std::string fake =
            FakeAligner(dir, "sleep 60 & echo $! > '" + dir.File("helper.pid") + "'\necho $$ > '" +
                                 dir.File("aligner.pid") + "'\nwait");
        WriteFile(dir.File("quiravo.ini"), AlignerSettings(fake));
        const int input = ::open(dir.File("in.fa").c_str(), O_RDONLY);
        const Running run =
            Start(dir,
                  {"--settings", dir.File("quiravo.ini"), "align",
                   c.fromStandardInput ? "-" : dir.File("in.fa"), dir.File("out.aln")},
                  c.fromStandardInput ? input : -1);
        ::close(input);
        ASSERT_TRUE(Eventually([&] {
            return !ReadFile(dir.File("aligner.pid")).empty() &&
                   !ReadFile(dir.File("helper.pid")).empty();
        }));
        const pid_t aligner = std::stoi(ReadFile(dir.File("aligner.pid")));
        const pid_t helper = std::stoi(ReadFile(dir.File("helper.pid")));
        EXPECT_FALSE(Empty(dir.File("tmp")));
        ::kill(run.pid, c.signal);
        const int status = Wait(run).first;
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_TRUE(Eventually([&] { return Gone(aligner) && Gone(helper); }));
        EXPECT_TRUE(Eventually([&] { return Empty(dir.File("tmp")); }));
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.aln")));
        if (!Gone(aligner))
            ::kill(aligner, SIGKILL);
        if (!Gone(helper))
            ::kill(helper, SIGKILL);
    }
}

// Standard input is copied into a private file (folder 0700, file 0600) while it is read; a
// signal then removes it as well (SIGKILL: the cases above).
TEST(CliAlignerRun, StandardInputCopyIsPrivateAndRemovedOnASignal)
{
    const ScratchDir dir("stdincopy");
    std::filesystem::create_directories(dir.File("tmp"));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const Running run = Start(dir, {"score", "-"}, pipeFds[0]);
    ::close(pipeFds[0]);
    ASSERT_EQ(::write(pipeFds[1], ">a\nMKV\n", 7), 7);
    ASSERT_TRUE(Eventually([&] { return !Empty(dir.File("tmp")); }));
    const auto folder = std::filesystem::directory_iterator(dir.File("tmp"))->path();
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_TRUE(Eventually([&] { return !Empty(folder.string()); }));
    const auto file = std::filesystem::directory_iterator(folder)->path();
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ::kill(run.pid, SIGTERM);
    const int status = Wait(run).first;
    ::close(pipeFds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(Eventually([&] { return Empty(dir.File("tmp")); }));
}

// An output far larger than any alignment of the rows sent (a sparse file of 500 MB) is
// refused from its size: the tool's memory stays small and nothing is written.
TEST(CliAlignerRun, OversizedOutputIsRefusedBeforeItIsRead)
{
    const ScratchDir dir("oversized");
    std::filesystem::create_directories(dir.File("tmp"));
    WriteFile(dir.File("in.fa"), kInput);
    const std::string fake = FakeAligner(dir, "truncate -s 500M \"$out\"");
    WriteFile(dir.File("quiravo.ini"), AlignerSettings(fake));
    const Running run = Start(dir, {"--settings", dir.File("quiravo.ini"), "align",
                                    dir.File("in.fa"), dir.File("out.aln")});
    const auto [status, maxRssKiB] = Wait(run);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = ReadFile(dir.File("stderr"));
    EXPECT_NE(err.find("it holds 524288000 bytes, more than the "), std::string::npos) << err;
    EXPECT_NE(err.find("bytes an alignment of 3 sequences can take; it was not read."),
              std::string::npos)
        << err;
    EXPECT_LT(maxRssKiB, 100 * 1024);
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.aln")));
    EXPECT_TRUE(Empty(dir.File("tmp")));
}

// A missing aligner program is explained: which programs can serve, the Debian packages that
// install them, the settings keys that choose one.
TEST(CliAlignerRun, MissingAlignerNamesProgramsPackagesAndKeys)
{
    const struct {
        const char* program;
        const char* path;
        const char* named;
    } cases[] = {
        {"mafft", "", "\"mafft\" was not found."},
        {"kalign", "", "\"kalign\" was not found."},
        {"clustalo", "/nonexistent/bin/clustalo", "\"/nonexistent/bin/clustalo\" was not found."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const ScratchDir dir("missing");
        std::filesystem::create_directories(dir.File("tmp"));
        WriteFile(dir.File("in.fa"), kInput);
        WriteFile(dir.File("quiravo.ini"), AlignerSettings(c.path, c.program));
        // A PATH that holds no aligner.
        const std::string tool = BinDir() + "quiravo-cli";
        const std::string cmd = "env PATH=" + dir.File("tmp") + " TMPDIR=" + dir.File("tmp") +
                                " '" + tool + "' --settings '" + dir.File("quiravo.ini") +
                                "' align '" + dir.File("in.fa") + "' '" + dir.File("out.aln") +
                                "' 2>'" + dir.File("stderr") + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1);
        const std::string err = ReadFile(dir.File("stderr"));
        for (const std::string& want :
             {std::string("The aligner program ") + c.named,
              std::string("Clustal Omega (clustalo), MAFFT (mafft), MUSCLE (muscle) or Kalign "
                          "(kalign)"),
              std::string("Debian packages clustalo, mafft, muscle and kalign install them"),
              std::string("[MultAlign] section: Program= clustalo, mafft, muscle or kalign"),
              std::string("ProgramPath= names the program's file")})
            EXPECT_NE(err.find(want), std::string::npos) << want << "\n" << err;
        EXPECT_TRUE(Empty(dir.File("tmp")));
    }
}

}  // namespace
