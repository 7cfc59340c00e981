// Plug-ins that crash, loaded as real libraries through the hosting paths: an import filter
// faulting in one of its entries, an export filter aborting mid-write, an additional function
// and an aligner that crash after scribbling over the data they were given. Each ends with
// message 7055 naming the library, the document as it was, an existing file untouched, the
// library disabled, and the program still opening, saving and aligning with the others.
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "add_path.h"
#include "addfunc_host.h"
#include "align_path.h"
#include "host_fixture.h"
#include "open_path.h"
#include "plugin_guard.h"
#include "save_path.h"

namespace {

using namespace qvt;

std::string CrashModule(const std::string& name)
{
    return std::string(QVR_CRASH_MODULE_DIR) + "/" + name + ".so";
}

// A copy of test library `name` under its own file name in dir: every copy is a library of
// its own to the loader, so disabling one leaves the others usable.
std::string FreshCopy(const ScratchDir& dir, const std::string& name, const std::string& tag)
{
    const std::string path = dir.File(name + "_" + tag + ".so");
    std::filesystem::copy_file(CrashModule(name), path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string BaseName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

// What a document looks like to the user: rows, names, marks, cursor, selection, saved state.
struct DocState {
    std::vector<std::string> letters, names;
    std::vector<int> marks;
    int curPos, curSeq, selStartPos, selStartSeq, selEndPos, selEndSeq;
    bool modified;
    bool operator==(const DocState&) const = default;
};

DocState StateOf(const qv::AlignmentDoc& d)
{
    DocState s{Letters(d),       Names(d),       {},
               d.nCurPos(),      d.nCurSeq(),    d.nSelStartPos(),
               d.nSelStartSeq(), d.nSelEndPos(), d.nSelEndSeq(),
               d.IsModified()};
    for (int i = 0; i < d.nSeqCount(); ++i)
        s.marks.push_back(d.Entry(i).bMarked);
    return s;
}

std::unique_ptr<qv::AlignmentDoc> EditedDoc()
{
    auto doc = MakeDoc({"MVLSPADKTNVKAAWGKV", "MVHLTPEEKSAVTALWGKV", "MGLSDGEWQQVLNVWGKV"},
                       {"hba", "hbb", "myg"});
    doc->SetName(2, "myoglobin");  // unsaved change
    doc->SetMarked(1, true);
    doc->SetCursor(4, 1);
    doc->SelectInRow(0, 2, 6);
    return doc;
}

void ExpectCrashMessage(const RecordingSink& sink, const std::string& library, const char* fault)
{
    ASSERT_FALSE(sink.ids.empty());
    EXPECT_EQ(sink.ids.front(), qv::MsgPluginCrashed);
    EXPECT_NE(sink.texts.front().find(library), std::string::npos) << sink.texts.front();
    EXPECT_NE(sink.texts.front().find(fault), std::string::npos) << sink.texts.front();
}

const char* const kGoodPearson = ">first\nMKVLAAGIVG\n>second\nMKILSAGIVA\n";

TEST(PluginCrash, ImportFilterCrashLeavesNoDocumentAndOthersStillOpen)
{
    const struct {
        const char* library;
        const char* entry;
        int signal;
    } cases[] = {
        {"qvr_crash_filter_isvalidfile", "IsValidFile", SIGSEGV},
        {"qvr_crash_filter_count", "GetSeqNumSeqs", SIGABRT},
        {"qvr_crash_filter_bynum", "GetSeqByNum", SIGILL},
        {"qvr_crash_filter_name", "GetSeqNameByNum", SIGSEGV},  // stack overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        const ScratchDir dir(c.library);
        const std::string forOpen = FreshCopy(dir, c.library, "open");
        const std::string forAdd = FreshCopy(dir, c.library, "add");
        WriteFile(dir.File("data.crash"), "CRASHTEST\n");
        WriteFile(dir.File("good.ssq"), kGoodPearson);
        // The crashing filter comes first, so the probe meets it for every file.
        const auto settings = [&](const std::string& lib) {
            return "[OpenSequences]\nCrash files=" + lib +
                   ",*.crash\nPEARSON files=rdssq.so,*.ssq\n";
        };
        {
            HostSetup h(dir, settings(forOpen));
            const qv::OpenResult r = qv::OpenDocument(h.env, dir.File("data.crash"), qv::OpenAll);
            EXPECT_EQ(r.result, -1);
            EXPECT_FALSE(r.doc);
            EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgPluginCrashed});
            ExpectCrashMessage(h.sink, BaseName(forOpen), qv::FaultName(c.signal));
            EXPECT_EQ(h.sink.busy, 0) << "the wait cursor stays on";

            // The disabled filter is passed over: the next file opens, the crashed filter's
            // own file is simply not recognised any more, and nothing crashes again.
            h.sink.ids.clear();
            const qv::OpenResult good = qv::OpenDocument(h.env, dir.File("good.ssq"), qv::OpenAll);
            ASSERT_EQ(good.result, 1);
            EXPECT_EQ(Letters(*good.doc), (std::vector<std::string>{"MKVLAAGIVG", "MKILSAGIVA"}));
            EXPECT_TRUE(h.sink.ids.empty());
            EXPECT_EQ(qv::OpenDocument(h.env, dir.File("data.crash"), qv::OpenAll).result, -1);
            EXPECT_TRUE(h.sink.ids.empty());
        }
        {
            HostSetup h(dir, settings(forAdd));
            auto doc = EditedDoc();
            const DocState before = StateOf(*doc);
            EXPECT_EQ(qv::AddFromFile(h.env, dir.File("data.crash"), *doc, qv::OpenAll), -1);
            EXPECT_EQ(StateOf(*doc), before);
            ExpectCrashMessage(h.sink, BaseName(forAdd), qv::FaultName(c.signal));
            EXPECT_EQ(qv::AddFromFile(h.env, dir.File("good.ssq"), *doc, qv::OpenAll), 1);
            EXPECT_EQ(doc->nSeqCount(), 5);
        }
    }
}

TEST(PluginCrash, ExportFilterAbortingMidWriteLeavesTheFileAndTheDocument)
{
    const ScratchDir dir("crashexport");
    const std::string crashLib = FreshCopy(dir, "qvr_crash_export", "save");
    HostSetup h(dir, "[SaveSequences]\nCrash files=" + crashLib +
                         ",*.crash\nPEARSON files=wrssq.so,*.ssq\n"
                         "[OpenSequences]\nPEARSON files=rdssq.so,*.ssq\n");
    const std::string oldText = "> kept\r\n     KEEPME\r\n";
    const struct {
        const char* what;
        bool existing;
    } cases[] = {{"over an existing file", true}, {"to a new file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = dir.File(c.existing ? "old.ssq" : "new.ssq");
        if (c.existing)
            WriteFile(target, oldText);
        auto doc = EditedDoc();
        const DocState before = StateOf(*doc);
        h.sink.ids.clear();
        h.sink.texts.clear();
        EXPECT_EQ(qv::SaveDocument(h.env, target, *doc, 0), qv::OutcomeFailed);
        EXPECT_EQ(StateOf(*doc), before) << "a failed save marked the document saved";
        if (c.existing) {
            ExpectCrashMessage(h.sink, BaseName(crashLib), "abort");
            EXPECT_EQ(h.sink.ids, (std::vector<int>{qv::MsgPluginCrashed, qv::MsgWriteError}));
            EXPECT_EQ(ReadFile(target), oldText);
        } else {
            // Disabled since the first case: the library is not loaded again.
            EXPECT_EQ(h.sink.ids, (std::vector<int>{qv::MsgSaveFilterMissing, qv::MsgWriteError}));
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        // The same document then saves through another writer, over the same name.
        EXPECT_EQ(qv::SaveDocument(h.env, target, *doc, 1), 1);
        EXPECT_FALSE(doc->IsModified());
        const qv::OpenResult back = qv::OpenDocument(h.env, target, qv::OpenAll);
        ASSERT_EQ(back.result, 1);
        EXPECT_EQ(Letters(*back.doc), before.letters);
    }
}

TEST(PluginCrash, AdditionalFunctionCrashLeavesTheDocument)
{
    const ScratchDir dir("crashaddfunc");
    const std::string crashLib = FreshCopy(dir, "qvr_crash_addfunc", "run");
    HostSetup h(dir, "");
    auto doc = EditedDoc();
    const DocState before = StateOf(*doc);
    EXPECT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, crashLib, nullptr), -1);
    EXPECT_EQ(StateOf(*doc), before) << "the module's scribbles were copied back";
    EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgPluginCrashed});
    ExpectCrashMessage(h.sink, BaseName(crashLib), "segmentation fault");

    // Asking for the crashed module again only reports that it cannot be loaded.
    h.sink.ids.clear();
    EXPECT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, crashLib, nullptr), -1);
    EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgAddFuncLoad});
    EXPECT_EQ(StateOf(*doc), before);

    // Other modules keep working on the same document.
    ::setenv("QVT_ACTION", "swap", 1);
    EXPECT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, Module("qvt_dialog_module"), nullptr), 1);
    ::unsetenv("QVT_ACTION");
    EXPECT_EQ(doc->Entry(0).sName.str(), "myoglobin");
}

TEST(PluginCrash, RefreshSkipsAModuleThatCrashesOnItsDescription)
{
    // Refresh loads every library of the program directory: one crashing there must cost
    // only its own entry in the list.
    const ScratchDir dir("crashscan");
    const std::string programDir = dir.File("bin/");
    std::filesystem::create_directory(programDir);
    std::filesystem::copy_file(CrashModule("qvr_crash_description"), programDir + "a_crash.so");
    std::filesystem::copy_file(Module("qvt_dialog_module"), programDir + "b_dialog.so");
    HostSetup h(dir, "", programDir);
    EXPECT_EQ(qv::ScanAddFuncModules(h.env), std::vector<std::string>{"Test dialog module"});
    EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgPluginCrashed});
    ExpectCrashMessage(h.sink, "a_crash.so", "abort");
    EXPECT_EQ(qv::AddFuncKeys(h.env.settingsPath), std::vector<std::string>{"Test dialog module"});
}

TEST(PluginCrash, AlignerOverflowingItsStackLeavesTheDocument)
{
    const ScratchDir dir("crashalign");
    const std::string crashLib = FreshCopy(dir, "qvr_crash_aligner", "align");
    HostSetup h(dir, "[MultAlign]\nMultAlignName=" + crashLib + "\n");
    auto doc = EditedDoc();
    doc->ClearSelection();
    const DocState before = StateOf(*doc);
    EXPECT_EQ(qv::MultAlign(h.env, *doc), -1);
    EXPECT_EQ(StateOf(*doc), before);
    EXPECT_EQ(h.sink.ids, std::vector<int>{qv::MsgPluginCrashed});
    ExpectCrashMessage(h.sink, BaseName(crashLib), "segmentation fault");

    HostSetup widen(dir, "[MultAlign]\nMultAlignName=" + Module("qvt_aligner_widen") + "\n");
    EXPECT_EQ(qv::MultAlign(widen.env, *doc), 1);
    EXPECT_NE(Letters(*doc), before.letters);
}

// quiravo-cli with a crashing filter: exit status 1 and the message, not death by signal.
TEST(PluginCrash, CommandLineToolExitsWithAMessage)
{
    const ScratchDir dir("crashcli");
    WriteFile(dir.File("data.crash"), "CRASHTEST\n");
    WriteFile(dir.File("good.ssq"), kGoodPearson);
    WriteFile(dir.File("existing.crash"), "untouched\n");
    const std::string settings =
        "[OpenSequences]\nCrash files=" + CrashModule("qvr_crash_filter_count") +
        ",*.crash\nPEARSON files=rdssq.so,*.ssq\n[SaveSequences]\nCrash files=" +
        CrashModule("qvr_crash_export") + ",*.crash\nPEARSON files=wrssq.so,*.ssq\n";
    WriteFile(dir.File("quiravo.ini"), settings);
    const struct {
        const char* what;
        const char* in;
        const char* out;
        const char* library;
        const char* fault;
    } cases[] = {
        {"import filter", "data.crash", "out.ssq", "qvr_crash_filter_count.so", "abort"},
        {"export filter", "good.ssq", "existing.crash", "qvr_crash_export.so", "abort"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cmd = "'" + BinDir() + "quiravo-cli' --settings '" +
                                dir.File("quiravo.ini") + "' convert '" + dir.File(c.in) + "' '" +
                                dir.File(c.out) + "' 2>'" + dir.File("stderr") + "'";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "128 + n means the tool died by signal n";
        const std::string err = ReadFile(dir.File("stderr"));
        EXPECT_NE(err.find(std::string("The library ") + c.library + " failed (" + c.fault + ")"),
                  std::string::npos)
            << err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.ssq")));
    EXPECT_EQ(ReadFile(dir.File("existing.crash")), "untouched\n");
}

}  // namespace
