// Faults from outside the program: a save that cannot complete (file size limit, full device,
// read-only folder), a file that vanishes between the file test and the import, and an aligner
// program that hangs or writes garbage. Each ends with a message, the document as it was, any
// existing file untouched, and the program still running.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "align_path.h"
#include "built_plugins.h"
#include "child_process.h"
#include "host_fixture.h"
#include "import_filter.h"
#include "open_path.h"
#include "plugin_library.h"
#include "save_path.h"

namespace {

using namespace qvt;
using qvr::RunInChild;

// A document large enough that every writer's output passes a small file size limit.
std::unique_ptr<qv::AlignmentDoc> LargeDoc()
{
    // Makes 40 rows of 300 letters, each row one repeated letter (i % 20 runs twice through the 20
    // letters). That is 12,000 letters, far above the 1024 bytes the file size limit case allows,
    // so a save there has to hit the limit.
    std::vector<std::string> rows;
    for (int i = 0; i < 40; ++i)
        rows.push_back(std::string(300, "ACDEFGHIKLMNPQRSTVWY"[i % 20]));
    return MakeDoc(rows);
}

// The two kinds ending in AsNobody rely on folder permissions, which root ignores, so their child
// gives up root before it saves.
enum class Fault {
    FileSizeLimit,
    DeviceFull,
    ReadOnlyFolderAsNobody,
    OwnFileInClosedFolderAsNobody
};

struct SaveFaultCase {
    const char* what;
    Fault fault;
};

// Child exit codes that say which promise a failed save broke.
enum : int {
    // The child can hand back only a number, so each check has its own code. The checks run in
    // sequence and the first broken one is reported.
    Kept = 0,
    SaveSucceeded = 1,
    NoWriteErrorMessage = 2,
    MarkedSaved = 3,
    RowsChanged = 4,
    CannotDropUser = 5
};

TEST(SaveFaults, FailedSaveKeepsDocumentAndFile)
{
    const SaveFaultCase cases[] = {
        {"file size limit", Fault::FileSizeLimit},
        {"/dev/full", Fault::DeviceFull},
        {"read-only folder, user nobody", Fault::ReadOnlyFolderAsNobody},
        // Writing in place would be the only way, and would leave a cut file on any failure.
        {"own file in a folder closed to new files, user nobody",
         Fault::OwnFileInClosedFolderAsNobody},
    };
    const std::vector<std::string> writers = qvtest::WriterNames();
    unsigned nobodyUid = 0, nobodyGid = 0;
    // Root is needed twice: to give the target to nobody with chown, and for the child's setgid
    // and setuid.
    const bool haveNobody = qvr::NobodyIds(nobodyUid, nobodyGid) && geteuid() == 0;
    for (const auto& c : cases) {
        for (const std::string& name : writers) {
            const std::string writer = name + ".so";
            SCOPED_TRACE(std::string(c.what) + " / " + writer);
            const bool asNobody = c.fault == Fault::ReadOnlyFolderAsNobody ||
                                  c.fault == Fault::OwnFileInClosedFolderAsNobody;
            if (asNobody && !haveNobody)
                continue;  // needs root to become another user
            const ScratchDir dir("savefault_" + writer);
            HostSetup h(dir, std::string("[SaveSequences]\nT=") + writer + ",*.x\n");
            std::string target = dir.File("old.x");
            const std::string oldText = "precious old contents\n";
            if (c.fault == Fault::DeviceFull) {
                // /dev/full can be opened, but writes to it fail with ENOSPC, as on a device
                // without free space.
                target = "/dev/full";
            } else {
                WriteFile(target, oldText);
            }
            if (c.fault == Fault::ReadOnlyFolderAsNobody) {
                ::chmod(target.c_str(), 0444);
                ::chmod(dir.Path().c_str(), 0555);
            }
            // Here the file itself is writable by its owner, nobody, but the 0555 folder accepts
            // no new entry, so no temporary file can be created beside the target.
            if (c.fault == Fault::OwnFileInClosedFolderAsNobody) {
                EXPECT_EQ(::chown(target.c_str(), nobodyUid, nobodyGid), 0);
                ::chmod(target.c_str(), 0644);
                ::chmod(dir.Path().c_str(), 0555);
            }
            auto doc = LargeDoc();
            // The rename leaves the document modified. Without it the child's IsModified check
            // could not tell a failed save from one wrongly marked as saved.
            doc->SetName(0, "changed");
            const auto rowsBefore = Letters(*doc);

            // A child process takes the lowered limit and the changed user with it when it ends,
            // so later cases start unrestricted. The document is checked inside the child too,
            // because what SaveDocument does to it there would not show in the parent.
            const qvr::ChildResult r = RunInChild([&] {
                if (c.fault == Fault::FileSizeLimit) {
                    std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
                    const rlimit lim{1024, 1024};
                    setrlimit(RLIMIT_FSIZE, &lim);
                }
                // The group goes first: once setuid has given up root, the process may no longer
                // change its group.
                if (asNobody && (setgid(nobodyGid) != 0 || setuid(nobodyUid) != 0))
                    return int(CannotDropUser);
                if (qv::SaveDocument(h.env, target, *doc, 0) != qv::OutcomeFailed)
                    return int(SaveSucceeded);
                // Only the last message counts here; others may come before the write error.
                if (h.sink.ids.empty() || h.sink.ids.back() != qv::MsgWriteError)
                    return int(NoWriteErrorMessage);
                if (!doc->IsModified())
                    return int(MarkedSaved);
                if (Letters(*doc) != rowsBefore)
                    return int(RowsChanged);
                return int(Kept);
            });
            ::chmod(dir.Path().c_str(), 0755);
            // r.code has two meanings: the exit code when r.exited is true, otherwise the number
            // of the signal that ended the child.
            EXPECT_TRUE(r.exited) << "child ended by signal " << r.code;
            EXPECT_EQ(r.code, Kept);
            if (c.fault == Fault::DeviceFull) {
                // Guards against a save that renames a finished file over its target. Run as root,
                // that would turn the device node into an ordinary file.
                struct stat st {};
                ASSERT_EQ(::stat("/dev/full", &st), 0);
                EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device was replaced by a file";
            } else {
                EXPECT_EQ(ReadFile(target), oldText);
                // No temporary file is left beside it.
                int entries = 0;
                // The settings file is not counted, so old.x alone gives 1 and a leftover
                // temporary file would make it 2.
                for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
                    entries += e.path().filename() != "quiravo.ini" ? 1 : 0;
                EXPECT_EQ(entries, 1);
            }
        }
    }
}

// The sample file of each reader, as the tests of the readers use them.
struct ReaderSample {
    const char* library;
    const char* file;
};

const ReaderSample Samples[] = {
    {"rdsprot.so", "uniprot_three.swiss"},
    {"rdsemi.so", "vif_mase.ig"},
    {"rdmsf.so", "w_prot.msf"},
    {"rdnbrf.so", "dmb_prot.pir"},
    {"rdssq.so", "aligned.fa"},
    {"rdaln.so", "opuntia.aln"},
    {"rdstk.so", "PF00032_seed.sth"},
    {"rdphy.so", "globins-all.phy"},
    {"rdnex.so", "protalign.nxs"},
};

// Compares the table with the list of readers the build makes, so that a reader without a sample
// fails here instead of being silently passed over by the test below.
TEST(ImportFaults, EveryBuiltReaderHasASample)
{
    qvtest::ExpectRowForEach(qvtest::kBuiltReaders, Samples, "the reader samples");
}

enum class Change { Removed, Emptied, Truncated };

TEST(ImportFaults, FileChangesBetweenTestAndImport)
{
    const struct {
        const char* what;
        Change change;
    } changes[] = {
        {"removed", Change::Removed},
        {"emptied", Change::Emptied},
        {"cut to its first 40 bytes", Change::Truncated},
    };
    // One loaded library serves all three changes in turn, so anything an import leaves behind in
    // the filter is carried into the next one.
    for (const auto& s : Samples) {
        qv::PluginLibrary lib;
        ASSERT_TRUE(lib.Load(s.library, BinDir())) << s.library;
        const auto isValid = lib.EntryAs<QvIsValidFileFn>("IsValidFile");
        const auto init = lib.EntryAs<QvInitGetSeqFn>("InitGetSeq");
        const auto count = lib.EntryAs<QvGetSeqNumSeqsFn>("GetSeqNumSeqs");
        const auto maxLength = lib.EntryAs<QvGetSeqMaxLengthFn>("GetSeqMaxLength");
        const auto byNum = lib.EntryAs<QvGetSeqByNumFn>("GetSeqByNum");
        const auto finish = lib.EntryAs<QvFinishGetSeqFn>("FinishGetSeq");
        ASSERT_TRUE(isValid && init && count && maxLength && byNum && finish) << s.library;
        for (const auto& ch : changes) {
            SCOPED_TRACE(std::string(s.library) + ": " + ch.what);
            const ScratchDir dir("vanish");
            const std::string path = dir.File(s.file);
            const std::string text = ReadFile(std::string(QV_TEST_DATA) + "/filters/" + s.file);
            WriteFile(path, text);
            // The intact file must be accepted first; otherwise a later refusal would say nothing
            // about the change made in between.
            ASSERT_EQ(isValid(path.c_str(), nullptr), 1);
            if (ch.change == Change::Removed)
                std::filesystem::remove(path);
            else
                std::filesystem::resize_file(path, ch.change == Change::Emptied ? 0 : 40);
            const int r = init(path.c_str(), nullptr, QV_GETSEQ_ALL);
            // A file cut to 40 bytes may still hold something readable, so either answer is
            // allowed for it. A removed or empty file must not be reported as read.
            if (ch.change != Change::Truncated) {
                EXPECT_NE(r, 1);
            }
            if (r == 1) {
                // Whatever the filter still found must be consistent and readable.
                const long len = maxLength();
                // Stops before the cast below, where a negative length would become a huge size_t.
                ASSERT_GE(len, 0);
                // One byte more than the longest entry, for the closing NUL: a length of 9 needs
                // 10 bytes.
                std::vector<char> buffer(static_cast<size_t>(len) + 1);
                for (int n = 1; n <= count(); ++n)
                    if (byNum(n, buffer.data()) == 1) {
                        EXPECT_LE(std::strlen(buffer.data()), static_cast<size_t>(len));
                    }
            }
            // Called after a failed InitGetSeq as well, so the filter also has to cope with
            // finishing an import that never began.
            finish();
        }
    }
}

TEST(ImportFaults, OpenOfAVanishedFileFailsWithoutADocument)
{
    const ScratchDir dir("openvanished");
    HostSetup h(dir, ShippedSettings());
    const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("never-there.msf"), qv::OpenAll);
    EXPECT_EQ(r.result, -1);
    EXPECT_FALSE(r.doc);
}

// Aligner programs that misbehave, run through the real aligner library by the host's
// Mult Align path. The script's arguments name the input (-i) and output (-o) files.
TEST(AlignFaults, MisbehavingAlignerLeavesTheDocument)
{
    // Each round looks at one argument and shifts by one. For "-i a -o b", the first round sets
    // in=a, the second passes over "a" itself, the third sets out=b.
    const char* args =
        "while [ $# -gt 0 ]; do case \"$1\" in -i) in=$2;; -o) out=$2;; esac; shift; done\n";
    // The exec makes sleep take over the script's own process, so no separate shell is left
    // waiting. Its 30 seconds are far beyond the TimeoutSeconds=1 set below.
    const struct {
        const char* what;
        const char* body;
    } cases[] = {
        {"hangs past the timeout", "exec sleep 30"},
        {"writes garbage", "head -c 3000 /dev/urandom > \"$out\"; echo garbage"},
        {"writes half a file", "head -c 30 \"$in\" > \"$out\""},
        {"crashes", "kill -SEGV $$"},
    };
    const std::vector<std::string> rows = {"MVLSPADKTNVKAAWGKV", "MVHLTPEEKSAVTALWGKV",
                                           "MGLSDGEWQQVLNVWGKV"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("alignfault");
        const std::string script = dir.File("fake-aligner");
        WriteFile(script, std::string("#!/bin/sh\n") + args + c.body + "\n");
        ::chmod(script.c_str(), 0755);
        HostSetup h(dir, "[MultAlign]\nMultAlignName=clustalv.so\nProgram=clustalo\n"
                         "ProgramPath=" +
                             script + "\nTimeoutSeconds=1\n");
        ::setenv("QUIRAVO_SETTINGS", h.env.settingsPath.c_str(), 1);
        auto doc = MakeDoc(rows);
        EXPECT_EQ(qv::MultAlign(h.env, *doc), -1);
        ::unsetenv("QUIRAVO_SETTINGS");
        // The rows must match letter for letter, so nothing of a partial or garbage result may
        // have reached the document.
        EXPECT_EQ(Letters(*doc), rows);
        EXPECT_FALSE(doc->IsModified());
        // An assertion that ends the test, since back() on an empty list is undefined.
        ASSERT_FALSE(h.sink.ids.empty());
        EXPECT_EQ(h.sink.ids.back(), qv::MsgAlignFailed);
    }
}

}  // namespace
