// Recovery copies on real files: documents written and read back whole (marks, group mode and
// its origins, implied end gaps, odd names), damaged copies refused, the folder scan that tells
// live writers from dead ones, and the writer thread's order of writes and removals.
#include "alignment_doc.h"
#include "recovery_copy.h"
#include "recovery_folder.h"
#include "recovery_owner.h"
#include "recovery_writer.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Checks recovery copies from the file format up to the writer thread, on real files in temporary
// folders. The format tests snapshot an edited document, write it, read it back and compare, then
// feed in damaged bytes that must be refused. The folder tests write copies under made-up owners,
// backed by forked children that are running, ended or zombies, and check which ones the scan
// offers. The last test queues writes and removals on one RecoveryWriter, and has to call Drain()
// before it looks at the disk or the reported failures.
std::string ReadAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
void WriteAll(const fs::path& p, const std::string& text)
{
    std::ofstream(p, std::ios::binary) << text;
}

// Gives a test a new folder of its own and removes it with its contents at the end of the scope,
// also when an ASSERT leaves the test early.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp() writes the chosen name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/quiravo-rcopy-XXXXXX";
        path = ::mkdtemp(pattern);
        // The closing slash lets tests append a leaf name directly to path.
        path += "/";
    }
    ~TempDir()
    {
        // With an error code remove_all() does not throw for a file it cannot remove, which
        // matters in a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// Rows of a small globin alignment as an import gives them.
std::unique_ptr<qv::AlignmentDoc> Globins(std::string fileName)
{
    // The rows are left uneven, from 31 to 46 letters, so the copies also have to carry rows
    // shorter than the longest one.
    const std::vector<std::string> letters = {
        "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMF", "VHLTPEEKSAVTALWGKVN--VDEVGGEALGRL",
        "VLSEGEWQLVLHVWAKVEADVAGHGQDILIR", "PIVDTGSVAPLSAAEKTKIRSAWAPVYSTYE",
        "GLSAAQRQVIAATWKDIAGADNGAGVGKDCLIKFLSAHPQMAAVFG"};
    // An empty name and one with spaces are included because a format that splits on blanks would
    // lose them.
    const std::vector<std::string> names = {"HBA_HUMAN", "HBB_HUMAN", "MYG_PHYCA", "",
                                            "GLB1_GLYDI with a description"};
    return std::make_unique<qv::AlignmentDoc>(letters, names, std::move(fileName));
}

// One case: edit is applied to a fresh Globins() document carrying fileName, and what names the
// case in failure messages.
struct RoundTrip {
    const char* what;
    std::string fileName;
    std::function<void(qv::AlignmentDoc&)> edit;
};

void ExpectSameDocument(const qv::AlignmentDoc& a, const qv::AlignmentDoc& b)
{
    EXPECT_EQ(a.sFileName(), b.sFileName());
    // The row count is asserted, not just expected, because the loop below indexes both documents
    // by the rows of the first.
    ASSERT_EQ(a.nSeqCount(), b.nSeqCount());
    EXPECT_EQ(a.bGroupMode(), b.bGroupMode());
    EXPECT_EQ(a.nGroupCount(), b.nGroupCount());
    EXPECT_EQ(a.nMaxLength(), b.nMaxLength());
    for (int r = 0; r < a.nSeqCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(a.Entry(r).sLetters.str(), b.Entry(r).sLetters.str());
        EXPECT_EQ(a.Entry(r).sName.str(), b.Entry(r).sName.str());
        EXPECT_EQ(a.Entry(r).bMarked, b.Entry(r).bMarked);
    }
}

TEST(RecoveryCopy, DocumentsComeBackWholeAndModified)
{
    const RoundTrip cases[] = {
        {"letters typed and deleted", "/home/u/globins.aln",
         [](qv::AlignmentDoc& d) {
             d.SetCursor(3, 1);
             d.InsertAtCursor('-');
             d.InsertAtCursor('-');
             d.DeleteLeft();
         }},
        {"rows padded with implied end gaps", "/data/a b/ünïcode name.msf",
         [](qv::AlignmentDoc& d) {
             d.SetAddGaps(1);
             d.PadToMaxLength();
             d.SetName(2, "renamed");
         }},
        {"marks without group mode", "relative.pir",
         [](qv::AlignmentDoc& d) {
             d.SetMarked(1, true);
             d.SetMarked(4, true);
             d.SetName(0, "HBA_HUMAN edited");
         }},
        {"group mode, rows from before it", "/g.aln",
         [](qv::AlignmentDoc& d) {
             d.SetMarked(3, true);
             d.SetMarked(1, true);
             d.SetGroupMode(true);
             d.InsertAtCursor('-');
         }},
        {"group mode with a row added during it", "",
         [](qv::AlignmentDoc& d) {
             d.SetMarked(2, true);
             d.SetGroupMode(true);
             d.AppendRow("ACDEFG", "added");
             d.InsertAtCursor('-');
         }},
        {"group mode with rows added during it and moved", "/moved.aln",
         [](qv::AlignmentDoc& d) {
             d.SetMarked(0, true);
             d.SetMarked(3, true);
             d.SetGroupMode(true);
             d.AppendRow("ACDEFG", "added first");
             d.AppendRow("GHIKLM", "added second");
             // The five starting rows and the two appended ones take indexes 0 to 6. This swaps
             // the last two, and the next line trades the last with an earlier row, so the order
             // no longer follows the order of adding.
             d.SwapRows(5, 6);
             d.SwapRows(2, 6);
         }},
    };
    TempDir dir;
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Globins(c.fileName);
        c.edit(*doc);
        // All cases share this path, so from the second case on the write has to replace an
        // existing copy.
        const std::string path = dir.path + "copy.qvrecovery";
        ASSERT_EQ(
            qv::WriteRecoveryCopy(path, qv::TakeRecoverySnapshot(*doc), qv::ThisProcessOwner()),
            "");
        // A finished write must leave no temporary file beside the copy.
        EXPECT_FALSE(fs::exists(qv::RecoveryTempName(path, qv::ThisProcessOwner())));
        std::string error;
        auto back = qv::ReadRecoveryCopy(path, error);
        ASSERT_TRUE(back) << error;
        ExpectSameDocument(*doc, *back);
        // A recovered document has to count as unsaved, even though nothing was edited after
        // reading it.
        EXPECT_TRUE(back->IsModified());
        // Leaving group mode puts the rows where they were before it, as in the original.
        if (doc->bGroupMode()) {
            // The first comparison sees only the current order. Leaving the mode in both documents
            // also compares the remembered origins, which a copy could have lost unnoticed.
            doc->SetGroupMode(false);
            back->SetGroupMode(false);
            ExpectSameDocument(*doc, *back);
        }
        // The header is also read on its own, the way the folder scan's results present it, and
        // must agree with the document.
        qv::RecoveryHeader header;
        ASSERT_TRUE(qv::ReadRecoveryHeader(path, header, error)) << error;
        EXPECT_EQ(header.fileName, c.fileName);
        EXPECT_EQ(header.rowCount, doc->nSeqCount());
        EXPECT_EQ(header.owner.pid, long(::getpid()));
    }
}

TEST(RecoveryCopy, DamagedCopiesAreRefusedWhole)
{
    TempDir dir;
    auto doc = Globins("/home/u/globins.aln");
    const std::string good = dir.path + "good.qvrecovery";
    ASSERT_EQ(qv::WriteRecoveryCopy(good, qv::TakeRecoverySnapshot(*doc), qv::ThisProcessOwner()),
              "");
    const std::string bytes = ReadAll(good);
    // "rows 5\n" is 7 characters long, so the first row's line starts at rowsLine + 7 and firstRow
    // is the newline that ends it. With rowsLine at 100, that line starts at 107; if its newline
    // is at 120, it holds 120 - 100 - 7 = 13 characters, the count replaced below.
    const auto rowsLine = bytes.find("rows 5\n");
    const auto firstRow = bytes.find('\n', rowsLine + 7);
    ASSERT_NE(rowsLine, std::string::npos);
    // Each case changes one thing in a good copy, or is no copy at all. The changed row counts
    // keep the line's length, so only the announced number disagrees with the rows that follow.
    struct Damage {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut in the middle", bytes.substr(0, bytes.size() / 2)},
        {"end line missing", bytes.substr(0, bytes.rfind("end "))},
        {"one byte short", bytes.substr(0, bytes.size() - 1)},
        {"more rows announced", std::string(bytes).replace(rowsLine, 7, "rows 6\n")},
        {"fewer rows announced", std::string(bytes).replace(rowsLine, 7, "rows 4\n")},
        {"a row longer than stored",
         std::string(bytes).replace(rowsLine + 7, firstRow - rowsLine - 7, "0 -1 0 9 40")},
        {"another format", "CLUSTAL O(1.2.4) multiple sequence alignment\n\n"},
        {"empty", ""},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path + "damaged.qvrecovery";
        WriteAll(path, c.text);
        std::string error;
        // A refusal means both no document and a reason; a partly read document must not come
        // back.
        EXPECT_EQ(qv::ReadRecoveryCopy(path, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

// The owner of a process that has ended.
qv::RecoveryOwner EndedProcess()
{
    // The child exits at once and is collected below, so its id no longer belongs to a process
    // when the owner is returned.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the process id is changed; the other fields stay those of this running process.
    qv::RecoveryOwner o = qv::ThisProcessOwner();
    o.pid = pid;
    return o;
}

// Waits until the ended child pid shows as a zombie in /proc.
void WaitUntilZombie(pid_t pid)
{
    // Looks up to 200 times, 10 ms apart, so about two seconds at most; after that it returns
    // without a report.
    for (int i = 0; i < 200; ++i) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The command name stands in parentheses and may itself contain blanks or a parenthesis,
        // so the last one is searched for. The state letter follows after one blank: in "123 (a)
        // b) Z 1" it is the Z at close + 2.
        const auto close = line.rfind(')');
        if (close != std::string::npos && line.compare(close + 2, 1, "Z") == 0)
            return;
        ::usleep(10000);
    }
}

TEST(RecoveryFolder, OffersOnlyCopiesWhoseWriterEnded)
{
    TempDir dir;
    auto doc = Globins("/home/u/globins.aln");
    const qv::RecoverySnapshot snap = qv::TakeRecoverySnapshot(*doc);
    // A running process of another program stands for another live instance.
    const pid_t live = ::fork();
    // The child sleeps until the SIGKILL below, so it is alive throughout the scan.
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    qv::RecoveryOwner other = qv::ThisProcessOwner();
    other.pid = live;
    other.startTicks = 0;  // read below from /proc like any writer's
    {
        std::ifstream stat("/proc/" + std::to_string(live) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The text after the last parenthesis starts with field 3 of the stat line, the state. The
        // loop reads fields 3 to 21, 19 in all, which leaves field 22, the start time in clock
        // ticks, for the next read.
        std::istringstream f(line.substr(line.rfind(')') + 2));
        std::string field;
        for (int i = 3; i < 22; ++i)
            f >> field;
        f >> other.startTicks;
    }
    qv::RecoveryOwner reused = other;  // the same id, started at another time
    reused.startTicks += 12345;
    // A child that has ended but is not yet collected: a zombie writes nothing any more.
    const pid_t zombiePid = ::fork();
    if (zombiePid == 0)
        ::_exit(0);
    qv::RecoveryOwner zombie = qv::ThisProcessOwner();
    zombie.pid = zombiePid;
    zombie.startTicks = 0;
    // Without this wait the scan could meet the child before it has exited and rightly take it for
    // a live writer.
    WaitUntilZombie(zombiePid);
    // Process id and start time match this running process, so the boot id alone has to show that
    // the writer is gone.
    qv::RecoveryOwner lastBoot = qv::ThisProcessOwner();
    lastBoot.bootId = "00000000-0000-0000-0000-000000000000";
    // A copy written under the given owner, and whether the scan should offer it.
    struct Case {
        const char* leaf;
        qv::RecoveryOwner owner;
        bool offered;
    } cases[] = {
        {"mine.qvrecovery", qv::ThisProcessOwner(), false},
        {"live.qvrecovery", other, false},
        {"ended.qvrecovery", EndedProcess(), true},
        {"reused.qvrecovery", reused, true},
        {"lastboot.qvrecovery", lastBoot, true},
        {"zombie.qvrecovery", zombie, true},
    };
    for (const Case& c : cases)
        ASSERT_EQ(qv::WriteRecoveryCopy(dir.path + c.leaf, snap, c.owner), "");
    // The first file lacks the extension and must be passed over. The second has it but breaks off
    // in its header, and must be listed with an error instead of vanishing silently.
    WriteAll(dir.path + "notes.txt", "not a copy\n");
    WriteAll(dir.path + "broken.qvrecovery", "QUIRAVO-RECOVERY 1\nowner 1");
    // Temporary files: a dead writer's is removed, a live writer's stays.
    const qv::RecoveryOwner ended = EndedProcess();
    // The temporary name is made from the owner as well as the path, so the two files differ in
    // whose write they belong to.
    const std::string deadTemp = qv::RecoveryTempName(dir.path + "x.qvrecovery", ended);
    const std::string liveTemp = qv::RecoveryTempName(dir.path + "y.qvrecovery", other);
    WriteAll(deadTemp, "partial");
    WriteAll(liveTemp, "partial");

    // The scan has to come before the kill and the waits below: they would end the live writer and
    // collect the zombie, and both cases would then test something else.
    const std::vector<qv::FoundCopy> found = qv::OrphanedRecoveryCopies(dir.path);
    ::kill(live, SIGKILL);
    int status = 0;
    ::waitpid(live, &status, 0);
    ::waitpid(zombiePid, &status, 0);

    std::vector<std::string> offered;
    for (const qv::FoundCopy& f : found) {
        // Only the broken copy may carry an error; its header is not looked at.
        if (!f.error.empty()) {
            EXPECT_EQ(fs::path(f.path).filename(), "broken.qvrecovery");
            continue;
        }
        offered.push_back(fs::path(f.path).filename().string());
        EXPECT_EQ(f.header.fileName, "/home/u/globins.aln");
        EXPECT_EQ(f.header.rowCount, 5);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaf);
        // Counting, rather than searching, also catches a copy that is offered twice.
        EXPECT_EQ(std::count(offered.begin(), offered.end(), c.leaf), c.offered ? 1 : 0);
        EXPECT_TRUE(fs::exists(dir.path + c.leaf));  // the scan removes no copy
    }
    // Four offered copies (ended, reused, lastboot, zombie) and the broken one make five;
    // notes.txt and the temporary files are not among them.
    EXPECT_EQ(found.size(), 5u);
    EXPECT_FALSE(fs::exists(deadTemp));
    EXPECT_TRUE(fs::exists(liveTemp));
}

TEST(RecoveryFolder, StateHomeDecidesTheFolder)
{
    const char* saved = std::getenv("XDG_STATE_HOME");
    // The value is copied because the setenv() calls below may invalidate the pointer from
    // getenv(); afterwards saved only tells whether the variable was set.
    const std::string keep = saved ? saved : "";
    const char* home = std::getenv("HOME");
    struct Case {
        const char* state;  // null: unset
        // A relative XDG_STATE_HOME is expected to count as unset, so it gives the same folder
        // under HOME as the null case.
        std::string expected;
    } cases[] = {
        {"/srv/state", "/srv/state/quiravo/"},
        {"relative/state", std::string(home ? home : "") + "/.local/state/quiravo/"},
        {nullptr, std::string(home ? home : "") + "/.local/state/quiravo/"},
    };
    for (const Case& c : cases) {
        if (c.state)
            ::setenv("XDG_STATE_HOME", c.state, 1);
        else
            ::unsetenv("XDG_STATE_HOME");
        EXPECT_EQ(qv::RecoveryDirectory(), c.expected);
    }
    // The environment belongs to the whole test process, so later tests must find it as it was,
    // including unset.
    if (saved)
        ::setenv("XDG_STATE_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

TEST(RecoveryWriter, WritesAndRemovesInOrderAndReportsFailures)
{
    TempDir dir;
    qv::RecoveryWriter writer;
    std::vector<std::string> failures;
    std::mutex m;
    writer.SetFailureReport([&](const std::string& path, const std::string& reason) {
        // Reports can come from the writer's thread, hence the lock. The test itself reads the
        // list only after Drain().
        std::lock_guard<std::mutex> lock(m);
        failures.push_back(path + ": " + reason);
    });
    auto doc = Globins("/a.aln");
    const std::string path = dir.path + "a.qvrecovery";
    // Many states of one document queued at once: only the last one need be on the disk.
    for (int i = 0; i < 50; ++i) {
        // The second argument cycles through 0 to 4 (i = 7 gives 2), and every round adds a gap,
        // so each queued state differs from the one before and an older state left on the disk
        // would fail the comparison.
        doc->SetCursor(0, i % 5);
        doc->InsertAtCursor('-');
        writer.Write(path, std::make_shared<qv::RecoverySnapshot>(qv::TakeRecoverySnapshot(*doc)));
    }
    // Nothing may be read before the queue has been worked off; until then the file can be absent
    // or hold an earlier state.
    writer.Drain();
    std::string error;
    auto back = qv::ReadRecoveryCopy(path, error);
    ASSERT_TRUE(back) << error;
    ExpectSameDocument(*doc, *back);
    // A removal queued after a write wins; a write queued after a removal brings it back.
    writer.Write(path, std::make_shared<qv::RecoverySnapshot>(qv::TakeRecoverySnapshot(*doc)));
    writer.Remove(path);
    writer.Drain();
    EXPECT_FALSE(fs::exists(path));
    // The file is already gone at this point, and the check on failures below expects no report
    // for that.
    writer.Remove(path);
    writer.Write(path, std::make_shared<qv::RecoverySnapshot>(qv::TakeRecoverySnapshot(*doc)));
    writer.Drain();
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(failures.empty());
    // A folder that is not there: the write fails with its reason and leaves nothing behind.
    writer.Write(dir.path + "missing/b.qvrecovery",
                 std::make_shared<qv::RecoverySnapshot>(qv::TakeRecoverySnapshot(*doc)));
    writer.Drain();
    // Exactly one failure, asserted because the next line reads the first element.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("No such file or directory"), std::string::npos) << failures[0];
    // Once stopped (the program's exit), a window that ends later still has its copy removed,
    // at once on its own thread.
    ASSERT_TRUE(fs::exists(path));
    writer.Stop();
    // There is no Drain() after this call, so the file has to be gone by the time Remove()
    // returns.
    writer.Remove(path);
    EXPECT_FALSE(fs::exists(path));
}

}  // namespace
