// The plug-in loader: where a name is looked for, entry look-up with the upper-case
// fallback, and unloading when the owner goes.
#include <dlfcn.h>

#include "host_fixture.h"
#include "plugin_library.h"

namespace {

using qv::PluginLibrary;
using namespace qvt;

struct LoadCase {
    const char* what;
    std::string name;
    std::string programDir;
    bool loads;
    std::string path;  // expected Path() when it loads
};

TEST(PluginLoader, FindsLibrariesByBareNameOrPath)
{
    const ScratchDir empty("loader");
    // The scratch directory holds no libraries, so rows using it as program directory can load
    // only by explicit path or system search. A library found by system search is expected to
    // report an empty Path().
    const LoadCase cases[] = {
        {"bare name in the program directory", "rdssq.so", BinDir(), true, BinDir() + "rdssq.so"},
        {"program directory without a trailing slash", "wrmsf.so",
         BinDir().substr(0, BinDir().size() - 1), true, BinDir() + "wrmsf.so"},
        {"bare name elsewhere is not found", "rdssq.so", empty.Path(), false, ""},
        {"a path is taken as it stands", Module("qvt_filter"), empty.Path(), true,
         Module("qvt_filter")},
        {"a missing path", empty.File("none.so"), BinDir(), false, ""},
        {"system search finds a system library", "libm.so.6", empty.Path(), true, ""},
        {"empty name", "", BinDir(), false, ""},
    };
    for (const auto& c : cases) {
        // A new object per row keeps a library loaded by one row from making IsLoaded() true in
        // the next.
        PluginLibrary lib;
        EXPECT_EQ(lib.Load(c.name, c.programDir), c.loads) << c.what;
        EXPECT_EQ(lib.IsLoaded(), c.loads) << c.what;
        if (c.loads) {
            EXPECT_EQ(lib.Path(), c.path) << c.what;
        }
    }
}

TEST(PluginLoader, EntryAsAskedThenUpperCase)
{
    PluginLibrary mixed, upper;
    ASSERT_TRUE(mixed.Load(Module("qvt_aligner_widen"), ""));
    ASSERT_TRUE(upper.Load(Module("qvt_aligner_upper"), ""));
    EXPECT_NE(mixed.Entry("DoClustalVVer2"), nullptr);
    EXPECT_NE(upper.Entry("DoClustalVVer2"), nullptr);
    // An all-lowercase request resolves too, since upper-casing it gives the same DOCLUSTALVVER2
    // as the spelling above.
    EXPECT_NE(upper.Entry("doclustalvver2"), nullptr);
    EXPECT_EQ(mixed.Entry("NoSuchEntry"), nullptr);
    EXPECT_EQ(PluginLibrary().Entry("DoClustalVVer2"), nullptr);
}

TEST(PluginLoader, UnloadsWhenTheOwnerGoes)
{
    const std::string path = Module("qvt_filter_b");
    {
        PluginLibrary lib;
        ASSERT_TRUE(lib.Load(path, ""));
        // RTLD_NOLOAD gives a handle only if the library is already in the process, and success
        // raises its reference count. Without the dlclose below, the last check would still find
        // it loaded.
        void* probe = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        EXPECT_NE(probe, nullptr);
        if (probe)
            ::dlclose(probe);  // drop the count the probe took
        PluginLibrary moved = std::move(lib);
        EXPECT_FALSE(lib.IsLoaded());
        EXPECT_TRUE(moved.IsLoaded());
    }
    // Both objects are gone here, so null shows that the last reference was dropped. This holds
    // only while nothing else in the process keeps the library open.
    EXPECT_EQ(::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
