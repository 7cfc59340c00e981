// FastTree as an outside program: fasta in, Newick out, through posix_spawnp; an interrupt
// that reaches quiravo-cli while it waits, or a window's cancel, ends FastTree, then the
// folder is removed.
#include "fasttree_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "leaf_matching.h"
#include "newick.h"

// Runs the outside tree program and turns its output into a tree whose leaves carry the caller's
// names. RunFastTree writes the rows to a temporary folder under the ids s0, s1 and so on, starts
// the child with its three standard streams redirected, and waits in WaitFor. The text it left is
// parsed by ReadNewick, and MatchLeavesToRows ties the ids back to rows. The signal handler and
// RunFastTree share childPid and caught, which exist once per process, so a run that passes
// interrupts on must not overlap another run.
extern char** environ;

namespace qv::tree {

namespace {

// Written by the run and read by the handler, hence a type that a signal handler may access. 0
// means there is no child to signal.
volatile sig_atomic_t childPid = 0;
volatile sig_atomic_t caught = 0;

void PassOn(int sig)
{
    // Stored before childPid is looked at, so a signal that arrives while the child is being
    // started is not lost: RunFastTree checks caught once it knows the pid.
    caught = sig;
    if (childPid > 0)
        ::kill(static_cast<pid_t>(childPid), sig);
}

// The interrupt handlers for the time of the run; the old ones come back after it.
class InterruptsPassedOn {
public:
    InterruptsPassedOn()
    {
        // The flags stay zero, without SA_RESTART, so a signal can make a blocked waitpid fail
        // with EINTR; WaitFor then calls it again.
        struct sigaction sa {};
        sa.sa_handler = PassOn;
        sigemptyset(&sa.sa_mask);
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &sa, &old_[i]);
    }
    ~InterruptsPassedOn()
    {
        for (std::size_t i = 0; i < kSignals.size(); ++i)
            ::sigaction(kSignals[i], &old_[i], nullptr);
    }

private:
    static constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> old_{};
};

class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards. On
        // failure path_ stays empty, which RunFastTree tests and the destructor respects.
        std::string pattern = (std::filesystem::temp_directory_path() / "quiravo-tree-XXXXXX");
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder()
    {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Waits for the program to end; with keepGoing, asks it between short sleeps and ends the
// program when it says no. False when cancelled.
bool WaitFor(pid_t pid, int& status, const std::function<bool()>& keepGoing)
{
    if (!keepGoing) {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return true;
    }
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (!keepGoing()) {
            ::kill(pid, SIGTERM);
            // The child is reaped before returning, so it is no longer writing when the caller's
            // TempFolder is removed. This wait lasts as long as the program takes to react to
            // SIGTERM.
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

// Returns the bare name, not a path; posix_spawnp searches PATH again with it.
std::string FastTreeProgram()
{
    for (const char* program : {"fasttree", "FastTree"})
        if (OnPath(program))
            return program;
    return {};
}

// names and letters run in parallel: row i is letters[i] and is called names[i]. Failures come
// back in run.error with an empty tree.
FastTreeRun RunFastTree(const std::vector<std::string>& names,
                        const std::vector<std::string>& letters, const FastTreeOptions& options)
{
    FastTreeRun run;
    std::string program = FastTreeProgram();
    if (program.empty()) {
        run.error = "FastTree is not installed (Debian package fasttree)";
        return run;
    }
    TempFolder folder;
    if (folder.Path().empty()) {
        run.error = std::string("no temporary folder: ") + std::strerror(errno);
        return run;
    }
    const std::string in = folder.Path() + "/rows.fa", out = folder.Path() + "/tree.nwk",
                      log = folder.Path() + "/fasttree.log";
    {
        std::ofstream f(in, std::ios::binary);
        for (std::size_t i = 0; i < letters.size(); ++i)
            f << ">s" << i << '\n' << letters[i] << '\n';
        if (!f) {
            run.error = "the rows could not be written for FastTree";
            return run;
        }
    }
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {program, "-quiet", "-nopr", in};
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // must outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Cleared before the handlers go in, so a signal left from an earlier run does not end this
    // one.
    caught = 0;
    // Lives in the function's scope, so the old handlers come back on every return below.
    std::optional<InterruptsPassedOn> interrupts;
    if (options.passInterrupts)
        interrupts.emplace();
    pid_t pid = 0;
    const int spawned =
        ::posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns the error number itself, so strerror gets spawned and not errno.
    if (spawned != 0) {
        run.error = program + " could not be started: " + std::strerror(spawned);
        return run;
    }
    childPid = pid;
    if (caught)
        ::kill(pid, caught);
    int status = 0;
    const bool finished = WaitFor(pid, status, options.keepGoing);
    // The child has been reaped and its pid may be reused, so the handler must not signal it any
    // more.
    childPid = 0;
    if (!finished) {
        run.cancelled = true;
        run.error = "cancelled";
        return run;
    }
    // Tested before the exit status, so an interrupted run is reported as such even if the program
    // ended normally.
    if (caught) {
        run.signal = caught;
        run.error = "interrupted";
        return run;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream l(log);
        std::string first;
        std::getline(l, first);
        run.error = program + " failed" + (first.empty() ? std::string() : ": " + first);
        return run;
    }
    std::ifstream t(out, std::ios::binary);
    std::stringstream text;
    text << t.rdbuf();
    tree::NewickRead read = tree::ReadNewick(text.str());
    if (!read.error.empty()) {
        run.error = program + " wrote no tree we can read: " + read.error;
        return run;
    }
    // Back from the short ids to the rows and their names.
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < names.size(); ++i)
        ids.push_back("s" + std::to_string(i));
    const tree::LeafMatch m = tree::MatchLeavesToRows(read.tree, ids);
    // Both lists must be empty: with three names, a tree of only s0 and s1 leaves row 2 without a
    // leaf and is refused. Past this point each leaf's row is a valid index into names.
    if (!m.leavesWithoutRow.empty() || !m.rowsWithoutLeaf.empty()) {
        run.error = program + " returned a tree of other rows";
        return run;
    }
    for (const int leaf : read.tree.Leaves()) {
        tree::TreeNode& n = read.tree.Node(leaf);
        n.name = names[static_cast<std::size_t>(n.row)];
    }
    run.tree = std::move(read.tree);
    return run;
}

}  // namespace qv::tree
