// The additional-function host: Refresh over a directory, descriptions, the shortcut table
// and its matching, dialog modules with copy-back, window modules, and simscore's shortcut.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

#include "addfunc_host.h"
#include "host_fixture.h"
#include "settings.h"

namespace {

using namespace qvt;

// Exercises the host for additional-function modules, from finding them to running them on a
// document. A scan writes the modules of a directory into the [AddFunc] section, a shortcut table
// is rebuilt from that section, and a matching key or a direct call runs a module by its file
// name. The test modules are steered through environment variables, which therefore have to be set
// before the run. Tests then compare the result, the messages and the document, including whether
// an undo step exists. Section() returns the keys with their values in the order AddFuncKeys gives
// them.
std::vector<std::pair<std::string, std::string>> Section(const std::string& path)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& k : qv::AddFuncKeys(path))
        out.emplace_back(k, qv::ReadSetting("AddFunc", k.c_str(), path.c_str()).c_str());
    return out;
}

TEST(AddFuncHost, RefreshRecordsTheModulesOfTheDirectory)
{
    const ScratchDir dir("scan");
    // The old entry is there to be removed: a refresh replaces the section and does not merge into
    // it.
    HostSetup h(dir, "[AddFunc]\nOld module=old.so,,Ctrl+9\n", ModuleDir());
    const auto list = qv::ScanAddFuncModules(h.env);
    EXPECT_EQ(list, (std::vector<std::string>{"Test dialog module", "Test window module"}));
    using KV = std::pair<std::string, std::string>;
    // A value holds the library, a text and the shortcut, separated by commas. The window module
    // has neither text nor shortcut, yet both commas are written, so the fields keep their places.
    EXPECT_EQ(Section(h.env.settingsPath),
              (std::vector<KV>{{"Test dialog module", "qvt_dialog_module.so,&Test,Alt+T"},
                               {"Test window module", "qvt_window_module.so,,"}}));
    EXPECT_TRUE(h.sink.ids.empty());
}

// The only library in the directory is a filter, which must not be recorded as a module. The old
// Ctrl+2 entry would match at index 0 if it survived, so the -1 from Match shows that it is gone
// from the table too.
TEST(AddFuncHost, RefreshWithoutModulesLeavesNothing)
{
    const ScratchDir dir("scanempty");
    std::filesystem::copy_file(Module("qvt_filter"), dir.File("qvt_filter.so"));
    HostSetup h(dir, "[AddFunc]\nOld module=old.so,,Ctrl+2\n", dir.Path());
    EXPECT_TRUE(qv::ScanAddFuncModules(h.env).empty());
    EXPECT_TRUE(Section(h.env.settingsPath).empty());
    qv::AddFuncShortcutTable table;
    table.Rebuild(h.env.settingsPath);
    EXPECT_FALSE(table.Present());
    EXPECT_EQ(table.Match(false, false, true, '2'), -1);
}

// A module without a long description, a missing library and an empty name all give an empty
// string, and none of them shows a message.
TEST(AddFuncHost, LongDescriptions)
{
    const ScratchDir dir("desc");
    HostSetup h(dir, "", ModuleDir());
    EXPECT_EQ(qv::AddFuncLongDescriptionOf(h.env, "qvt_dialog_module.so"),
              "Rearranges rows for the tests");
    EXPECT_EQ(qv::AddFuncLongDescriptionOf(h.env, "qvt_window_module.so"), "");
    EXPECT_EQ(qv::AddFuncLongDescriptionOf(h.env, "nosuch.so"), "");
    EXPECT_EQ(qv::AddFuncLongDescriptionOf(h.env, ""), "");
    EXPECT_TRUE(h.sink.ids.empty());
}

struct KeyCase {
    const char* what;
    std::string section;  // [AddFunc] lines
    bool alt, shift, ctrl;
    int key;
    // Position in the section, with empty entries counted, or -1 for no match: after one empty
    // entry the Ctrl+2 line has index 1.
    int index;
};

TEST(AddFuncHost, ShortcutMatching)
{
    const std::string ctrl2 = "S=simscore.so,SimilPAM&250,Ctrl+2\n";
    const KeyCase cases[] = {
        {"Ctrl+2 matches", ctrl2, false, false, true, '2', 0},
        {"Ctrl+Shift+2 does not", ctrl2, false, true, true, '2', -1},
        {"Alt+Ctrl+2 does not", ctrl2, true, false, true, '2', -1},
        {"plain 2 does not", ctrl2, false, false, false, '2', -1},
        {"Ctrl+3 does not", ctrl2, false, false, true, '3', -1},
        {"letter keys compare upper-cased", "T=t.so,,Alt+T\n", true, false, false, 't', 0},
        {"empty entries are skipped", "E=e.so,,\n" + ctrl2, false, false, true, '2', 1},
        {"an entry starting with - ends the table", "X=x.so,,-\n" + ctrl2, false, false, true, '2',
         -1},
        {"the first match wins", ctrl2 + "T=t.so,,Ctrl+2\n", false, false, true, '2', 0},
        {"no section: no table", "", false, false, true, '2', -1},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("keys");
        HostSetup h(dir, "[AddFunc]\n" + c.section);
        qv::AddFuncShortcutTable table;
        // The table takes its entries from the settings file at this call, so it has to come after
        // HostSetup has written them and before Match.
        table.Rebuild(h.env.settingsPath);
        EXPECT_EQ(table.Match(c.alt, c.shift, c.ctrl, c.key), c.index) << c.what;
    }
}

// Sets an environment variable for the length of a scope, so that a module run inside it sees the
// value. An empty value removes the variable, which is how a case asks for the module's default.
// The destructor removes it and does not restore an earlier value. The object needs a name in the
// test; a temporary would end, and unset the variable, before the run.
struct Env {
    Env(const char* name, const std::string& value) : name_(name)
    {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
    ~Env() { ::unsetenv(name_); }
    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name_;
};

struct RunCase {
    const char* what;
    std::string action;
    std::string level;
    int result;
    std::vector<int> messages;
    std::vector<std::string> letters;
    std::vector<std::string> names;
    // Marks expected after the run, one for each row; before it, row 0 alone is marked.
    std::vector<int> marks;
};

// Runs the dialog module once for each kind of answer. A positive result copies the module's rows
// back, 0 leaves the document alone without a message, and a negative one leaves it alone and
// shows 7051. A level of 0 also gives 7051, while level 3 ends with 0 and silence, although the
// action is swap in both.
TEST(AddFuncHost, DialogModuleRunsAndCopiesBack)
{
    const std::vector<std::string> L = {"AAAA", "CC-C", "DDD"};
    const std::vector<std::string> N = {"a", "c", "d"};
    const RunCase cases[] = {
        {"swap rows 0 and 2",
         "swap",
         "",
         1,
         {},
         {"DDD", "CC-C", "AAAA"},
         {"d", "c", "a"},
         {0, 0, 1}},
        {"positive without changes", "touch", "", 1, {}, L, N, {1, 0, 0}},
        {"zero: nothing changed", "zero", "", 0, {}, L, N, {1, 0, 0}},
        {"negative: not valid", "negative", "", -1, {7051}, L, N, {1, 0, 0}},
        {"grown text", "grow", "", 1, {}, {"AAAAWW", "CC-C", "DDD"}, N, {1, 0, 0}},
        {"level 0: not valid", "swap", "0", -1, {7051}, L, N, {1, 0, 0}},
        {"level 3: nothing happens", "swap", "3", 0, {}, L, N, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("run");
        HostSetup h(dir, "", ModuleDir());
        Env action("QVT_ACTION", c.action), level("QVT_LEVEL", c.level);
        auto doc = MakeDoc(L, N);
        // The mark makes row 0 traceable: after the swap of rows 0 and 2 the marks read 0, 0, 1,
        // so a mark has to travel with its row.
        doc->SetMarked(0, true);
        EXPECT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, "qvt_dialog_module.so", nullptr), c.result)
            << c.what;
        EXPECT_EQ(h.sink.ids, c.messages) << c.what;
        EXPECT_EQ(Letters(*doc), c.letters) << c.what;
        EXPECT_EQ(Names(*doc), c.names) << c.what;
        std::vector<int> marks;
        for (int i = 0; i < doc->nSeqCount(); ++i)
            marks.push_back(doc->Entry(i).bMarked);
        EXPECT_EQ(marks, c.marks) << c.what;
        // Holds for the results 0 and -1 as well: an undo step exists even when the module changed
        // nothing.
        EXPECT_TRUE(doc->bCanUndo()) << c.what;
    }
}

// With the action record the module writes what it was given into the name of row 0. The selection
// comes first as left, top, right, bottom, then the cursor as position and row. An anchor at row
// 2, position 5 and an active end at row 0, position 1 therefore read 1,0,5,2, followed by 3,1 for
// the cursor.
TEST(AddFuncHost, RecordAndSelectionCopyBack)
{
    struct SelCase {
        const char* what;
        int s0, p0, s1, p1;  // anchor row/pos, active row/pos
        std::string seen;
    } cases[] = {
        {"selection normalised", 2, 5, 0, 1, "1,0,5,2;3,1;-1"},
        {"no selection", -1, -1, -1, -1, "-1,-1,-1,-1;3,1;-1"},
    };
    for (const auto& c : cases) {
        const ScratchDir dir("record");
        HostSetup h(dir, "", ModuleDir());
        Env action("QVT_ACTION", "record");
        auto doc = MakeDoc({"AAAAAA", "CCCCCC", "DDDDDD"});
        // SetSelection takes the position before the row, while SelCase lists the row first, hence
        // the changed order.
        doc->SetSelection(c.p0, c.s0, c.p1, c.s1);
        doc->SetCursor(3, 1);
        ASSERT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, "qvt_dialog_module.so", nullptr), 1);
        EXPECT_EQ(doc->Entry(0).sName.str(), c.seen) << c.what;
        if (c.s0 >= 0) {  // copied back normalised: anchor at the top left
            EXPECT_EQ(doc->nSelStartSeq(), 0);
            EXPECT_EQ(doc->nSelStartPos(), 1);
            EXPECT_EQ(doc->nSelEndSeq(), 2);
            EXPECT_EQ(doc->nSelEndPos(), 5);
        } else {
            EXPECT_EQ(doc->nSelStartPos(), -1);
        }
    }
    const ScratchDir dir("select");
    HostSetup h(dir, "", ModuleDir());
    // The other direction: here the module sets a selection and a cursor itself, and the document,
    // which had no selection set before, must take over both.
    Env action("QVT_ACTION", "select");
    auto doc = MakeDoc({"AAAAAA", "CCCCCC", "DDDDDD"});
    ASSERT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, "qvt_dialog_module.so", nullptr), 1);
    EXPECT_EQ(doc->nSelStartPos(), 1);
    EXPECT_EQ(doc->nSelEndPos(), 3);
    EXPECT_EQ(doc->nSelStartSeq(), 0);
    EXPECT_EQ(doc->nSelEndSeq(), 1);
    EXPECT_EQ(doc->nCurPos(), 2);
    EXPECT_EQ(doc->nCurSeq(), 1);
}

// A library that cannot be loaded gives -1 and 7050, and the undo step is there all the same.
TEST(AddFuncHost, LoadFailureShows7050)
{
    const char* files[] = {"nosuch.so", ""};  // "" is Start with no entry selected
    for (const char* f : files) {
        const ScratchDir dir("load");
        HostSetup h(dir, "", ModuleDir());
        auto doc = MakeDoc({"AAA"});
        EXPECT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, f, nullptr), -1) << f;
        EXPECT_EQ(h.sink.ids, std::vector<int>{7050}) << f;
        EXPECT_TRUE(doc->bCanUndo()) << f;
    }
}

// Keeps the window records it is given and sends each the creation message, as the GUI's
// module windows do.
class KeepingMaker : public qv::ModuleWindowMaker {
public:
    bool CreateModuleWindow(std::unique_ptr<qv::AddFuncWndRecord>& record) override
    {
        // Refusing has to come before the move, so that the record still belongs to the caller,
        // who sees the failure from the return value.
        if (refuse)
            return false;
        // Sent before the record is moved into the list, because the pointer is null afterwards.
        record->wndProc(nullptr, 0x0001, 0, 0, record->instanceData);
        kept.push_back(std::move(record));
        return true;
    }
    bool refuse = false;
    std::vector<std::unique_ptr<qv::AddFuncWndRecord>> kept;
};

std::string ModuleLog()
{
    // The test's own reference keeps the module loaded between host loads.
    static void* h = ::dlopen(Module("qvt_window_module").c_str(), RTLD_NOW | RTLD_LOCAL);
    // Without the symbol the log reads as empty text. The characters are copied into the returned
    // string, so the result does not depend on the module's buffer.
    auto fn = reinterpret_cast<const char* (*)()>(::dlsym(h, "TestModuleLog"));
    return fn ? fn() : "";
}

// A window counts as made only if the module starts and the maker accepts the record. A module
// that declines and a maker that refuses both give 0 without a message, but in the second case the
// module has already logged its start. An instance of 0 is an error and shows 7051.
TEST(AddFuncHost, WindowModules)
{
    struct WinCase {
        const char* what;
        std::string start;
        bool refuse;
        int result;
        std::vector<int> messages;
        size_t windows;
        std::string log;
    } cases[] = {
        {"window created", "", false, 1, {}, 1, "start rows=2;create@"},
        {"module declines", "decline", false, 0, {}, 0, ""},
        {"instance 0: not valid", "zero", false, -1, {7051}, 0, ""},
        {"window cannot be made", "", true, 0, {}, 0, "start rows=2;"},
    };
    // Called for its side effect: the first call opens the module and keeps it loaded, so its log
    // outlives the host's own loading and unloading.
    ModuleLog();
    for (const auto& c : cases) {
        const ScratchDir dir("window");
        HostSetup h(dir, "", ModuleDir());
        Env start("QVT_WNDSTART", c.start);
        KeepingMaker maker;
        maker.refuse = c.refuse;
        auto doc = MakeDoc({"AAA", "CCC"});
        EXPECT_EQ(qv::RunAddFunc(h.env, *doc, nullptr, "qvt_window_module.so", &maker), c.result)
            << c.what;
        EXPECT_EQ(h.sink.ids, c.messages) << c.what;
        EXPECT_EQ(maker.kept.size(), c.windows) << c.what;
        // Only as many characters as expected are compared, 20 for the first case, so whatever the
        // module logs after create@ plays no part.
        EXPECT_EQ(ModuleLog().substr(0, c.log.size()), c.log) << c.what;
    }
}

// The shipped settings must tie Ctrl+2 to simscore. Adding Shift must find no entry, so the call
// returns false and runs nothing.
TEST(AddFuncHost, SimscoreShortcut)
{
    struct SimCase {
        bool shift;
        bool started;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        const ScratchDir dir("simscore");
        HostSetup h(dir, ShippedSettings());
        qv::AddFuncShortcutTable table;
        table.Rebuild(h.env.settingsPath);
        auto doc = MakeDoc({"MKVLAAG", "MKVQLAG"});
        // Without a GUI simscore scores and returns 0: the document stays as it is.
        EXPECT_EQ(
            qv::RunAddFuncShortcut(h.env, table, *doc, nullptr, false, c.shift, true, '2', nullptr),
            c.started);
        // Tells a started module from one that never ran, since the letters are the same in both
        // cases: a run leaves an undo step even when it returns 0.
        EXPECT_EQ(doc->bCanUndo(), c.started);
        EXPECT_TRUE(h.sink.ids.empty());
        EXPECT_EQ(Letters(*doc), (std::vector<std::string>{"MKVLAAG", "MKVQLAG"}));
    }
}

}  // namespace
