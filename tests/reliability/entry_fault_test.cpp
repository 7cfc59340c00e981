// What the host does with an exception its plug-in's entry barrier caught: memory running out
// is the program's "No Free memory" and the filter stays in use; any other exception is a
// fault of the filter, reported as message 7055 and the filter disabled. Test filters that
// throw while a sequence is read, through Open and Add.
#include <filesystem>

#include "add_path.h"
#include "host_fixture.h"
#include "open_path.h"
#include "plugin_guard.h"

namespace {

using namespace qvt;

struct Case {
    const char* what;
    const char* module;
    bool add;             // through Add into a document instead of Open
    bool stoppedAsFault;  // 7055 and disabled, or the memory message and kept
};

TEST(EntryFault, CaughtExceptionsAreToldAndOnlyFaultsDisableTheFilter)
{
    const Case cases[] = {
        {"out of memory, open", "qvr_throw_no_memory", false, false},
        {"out of memory, add", "qvr_throw_no_memory", true, false},
        {"another exception, open", "qvr_throw_exception", false, true},
        {"another exception, add", "qvr_throw_exception", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("entryfault");
        // A copy of its own per case: a disabled library stays disabled for the process.
        const std::string library =
            dir.File(std::string(c.module) + (c.add ? "_add" : "_open") + ".so");
        std::filesystem::copy_file(std::string(QVR_CRASH_MODULE_DIR) + "/" + c.module + ".so",
                                   library);
        HostSetup h(dir, "[OpenSequences]\nThrow test files=" + library + ",*.throw\n");
        WriteFile(dir.File("throws.throw"), "THROWTEST throw\n");
        WriteFile(dir.File("fine.throw"), "THROWTEST\n");
        auto doc = MakeDoc({"MKVLA", "MKILA"});
        const auto before = Letters(*doc);
        const auto read = [&](const std::string& file) {
            return c.add ? qv::AddFromFile(h.env, dir.File(file), *doc, qv::OpenAll) == 1
                         : qv::OpenDocument(h.env, dir.File(file), qv::OpenAll).doc != nullptr;
        };

        EXPECT_FALSE(read("throws.throw"));
        EXPECT_EQ(Letters(*doc), before);
        ASSERT_EQ(h.sink.texts.size(), 1u);
        if (c.stoppedAsFault) {
            EXPECT_EQ(h.sink.ids[0], qv::MsgPluginCrashed);
            EXPECT_NE(h.sink.texts[0].find("unexpected exception"), std::string::npos)
                << h.sink.texts[0];
            EXPECT_NE(h.sink.texts[0].find(std::filesystem::path(library).filename().string()),
                      std::string::npos)
                << h.sink.texts[0];
        } else {
            EXPECT_EQ(h.sink.texts[0], qv::kNoFreeMemoryText);
        }
        EXPECT_EQ(h.sink.busy, 0);

        // Afterwards the filter reads a file it can read, unless it was disabled.
        h.sink.texts.clear();
        h.sink.ids.clear();
        EXPECT_EQ(read("fine.throw"), !c.stoppedAsFault);
    }
}

}  // namespace
