// Damaged plug-in files: a copy of a real plug-in cut short or overwritten is refused by the
// loader before the system maps it (which would fault outside any guard), and every way of
// reaching it (the loader, Save As, Refresh of the additional functions, `quiravo-cli
// libraries`) reports it and goes on.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include <dlfcn.h>

#include "addfunc_host.h"
#include "child_process.h"
#include "host_fixture.h"
#include "library_file_check.h"
#include "plugin_library.h"
#include "save_path.h"

namespace {

using namespace qvt;

constexpr long kWhole = -1L << 40;

// How a copy of a library is damaged.
struct Damage {
    const char* what;
    long keep;           // bytes kept; negative: the file less that many bytes; kWhole: all
    long overwriteAt;    // where zero bytes are written over the copy (-1: nowhere)
    const char* reason;  // a part of the loader's answer
};

const Damage kDamages[] = {
    {"cut to nothing", 0, -1, "shorter than an ELF header"},
    {"cut inside the ELF header", 40, -1, "shorter than an ELF header"},
    {"cut after its first page", 4096, -1, "truncated or damaged"},
    {"cut inside its code", 20000, -1, "truncated or damaged"},
    {"its last bytes (section headers) missing", -16, -1, "truncated or damaged"},
    {"ELF magic overwritten", kWhole, 0, "no ELF header"},
};

std::string Damaged(const ScratchDir& dir, const std::string& plugin, const Damage& d,
                    const std::string& name)
{
    const std::string source = BinDir() + plugin;
    const std::string copy = dir.File(name);
    std::filesystem::copy_file(source, copy, std::filesystem::copy_options::overwrite_existing);
    const auto size = std::filesystem::file_size(source);
    const long whole = static_cast<long>(size);
    const long kept = d.keep == kWhole ? whole : d.keep < 0 ? whole + d.keep : d.keep;
    std::filesystem::resize_file(copy, static_cast<std::uintmax_t>(kept));
    if (d.overwriteAt >= 0) {
        std::fstream f(copy, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(d.overwriteAt);
        f.write("\0\0\0\0", 4);
    }
    return copy;
}

const char* kPlugins[] = {"rdssq.so", "wrmsf.so", "simscore.so", "clustalv.so"};

TEST(DamagedLibrary, TheLoaderRefusesEveryDamagedCopy)
{
    for (const char* plugin : kPlugins) {
        EXPECT_EQ(qv::LibraryFileProblem(BinDir() + plugin), "") << plugin << " is whole";
        for (const Damage& d : kDamages) {
            SCOPED_TRACE(std::string(plugin) + ", " + d.what);
            const ScratchDir dir("damagedlib");
            const std::string copy = Damaged(dir, plugin, d, plugin);
            // In a child: were the check missing, the loader's fault would end the test.
            const qvr::ChildResult r = qvr::RunInChild([&] {
                qv::PluginLibrary lib;
                if (lib.Load(copy, ""))
                    return 1;
                if (qv::PluginLibrary::Error().find(d.reason) == std::string::npos ||
                    qv::PluginLibrary::Error().find(copy) == std::string::npos)
                    return 2;
                // The bare name from the program directory is refused the same way, and the
                // system's search does not substitute another file.
                if (lib.Load(plugin, dir.Path()))
                    return 3;
                return 0;
            });
            EXPECT_TRUE(r.exited) << "ended by signal " << r.code;
            EXPECT_EQ(r.code, 0);
        }
    }
}

// The check is what keeps the program alive: the system's loader itself dies of a bus error
// on a copy cut inside its loaded segments, since it maps the missing part and touches it.
// This shows the case is real, and that our loader answers it without a fault.
TEST(DamagedLibrary, TheSystemLoaderIsNeverGivenADamagedFile)
{
    const ScratchDir dir("damagedraw");
    const std::string copy = Damaged(dir, "wrmsf.so", kDamages[3], "wrmsf.so");
    const qvr::ChildResult raw =
        qvr::RunInChild([&] { return ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL) ? 1 : 0; });
    EXPECT_FALSE(raw.exited && raw.code == 1) << "the cut file loaded";
    const qvr::ChildResult ours = qvr::RunInChild([&] {
        qv::PluginLibrary lib;
        return lib.Load(copy, "") ? 1 : 0;
    });
    EXPECT_TRUE(ours.exited) << "ended by signal " << ours.code;
    EXPECT_EQ(ours.code, 0);
}

// Save As to a damaged export filter: the loader's message with the reason, then 7041; the
// document stays changed and the target untouched.
TEST(DamagedLibrary, SaveAsToADamagedFilterKeepsTheDocument)
{
    for (const Damage& d : kDamages) {
        SCOPED_TRACE(d.what);
        const ScratchDir dir("damagedsave");
        const std::string copy = Damaged(dir, "wrssq.so", d, "wrssq.so");
        HostSetup h(dir, "[SaveSequences]\nT=wrssq.so,*.fa\n", dir.Path());
        WriteFile(dir.File("old.fa"), ">kept\nMKV\n");
        auto doc = MakeDoc({"MKVLA", "MKILA"});
        doc->SetName(0, "changed");
        const qvr::ChildResult r = qvr::RunInChild([&] {
            if (qv::SaveDocument(h.env, dir.File("old.fa"), *doc, 0) != qv::OutcomeFailed)
                return 1;
            if (h.sink.ids != std::vector<int>{qv::MsgSaveFilterMissing, qv::MsgWriteError})
                return 2;
            if (h.sink.texts[0].find(d.reason) == std::string::npos)
                return 3;
            return doc->IsModified() ? 0 : 4;
        });
        EXPECT_TRUE(r.exited) << "ended by signal " << r.code;
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(ReadFile(dir.File("old.fa")), ">kept\nMKV\n");
    }
}

// Refresh of the additional functions loads every library of the program directory: each
// damaged one is reported (7050 with the reason) and passed over, and the whole modules are
// still found.
TEST(DamagedLibrary, RefreshPassesOverADamagedLibrary)
{
    const ScratchDir dir("damagedrefresh");
    std::filesystem::copy_file(BinDir() + "simscore.so", dir.File("simscore.so"));
    std::filesystem::copy_file(BinDir() + "filterui.so", dir.File("filterui.so"));
    for (const Damage& d : kDamages)
        Damaged(dir, "simscore.so", d,
                std::string("broken_") + std::to_string(&d - kDamages) + ".so");
    HostSetup h(dir, "[AddFunc]\n", dir.Path());
    const qvr::ChildResult r = qvr::RunInChild([&] {
        const auto found = qv::ScanAddFuncModules(h.env);
        if (found != std::vector<std::string>{"Similarity on PAM250"})
            return 1;
        if (h.sink.ids != std::vector<int>(std::size(kDamages), qv::MsgAddFuncLoad))
            return 2;
        for (std::size_t i = 0; i < std::size(kDamages); ++i)
            if (h.sink.texts[i].find(kDamages[i].reason) == std::string::npos)
                return 3;
        return 0;
    });
    EXPECT_TRUE(r.exited) << "ended by signal " << r.code;
    EXPECT_EQ(r.code, 0);
}

// `quiravo-cli libraries` names the damaged library and why, and exits with 1, not a signal.
TEST(DamagedLibrary, LibrariesCommandReportsIt)
{
    const ScratchDir dir("damagedcli");
    const std::string copy = Damaged(dir, "rdssq.so", kDamages[3], "rdssq.so");
    WriteFile(dir.File("quiravo.ini"), "[OpenSequences]\nPEARSON files=" + copy +
                                           ",*.fa\n[SaveSequences]\nPEARSON files=wrssq.so,*.fa\n");
    const std::string cmd = "'" + BinDir() + "quiravo-cli' --settings '" + dir.File("quiravo.ini") +
                            "' libraries >'" + dir.File("stdout") + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "128 + n means the tool died by signal n";
    const std::string out = ReadFile(dir.File("stdout"));
    EXPECT_NE(out.find(copy + ": truncated or damaged"), std::string::npos) << out;
    EXPECT_NE(out.find("wrssq.so\t" + BinDir() + "wrssq.so"), std::string::npos) << out;
}

}  // namespace
