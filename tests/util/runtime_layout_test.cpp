// Build-tree and installed layouts told apart on real folders, and the first start's copy of
// the shipped settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime_layout.h"
#include "settings.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(RuntimeLayout, BuildTreeOrInstalledPrefix)
{
    TempDir dir;
    const std::string root = dir.path();
    // A complete prefix, a bin/ without the library folder, a prefix whose settings are
    // missing, and a build tree (the archive folder lib/ beside bin/ holds no quiravo/).
    for (const char* d :
         {"usr/bin", "usr/lib/quiravo", "usr/share/quiravo", "nolib/bin", "nolib/share/quiravo",
          "noini/bin", "noini/lib/quiravo", "build/bin", "build/lib"})
        fs::create_directories(root + d);
    for (const char* f : {"usr/share/quiravo/quiravo.ini", "nolib/share/quiravo/quiravo.ini",
                          "build/bin/quiravo.ini"})
        WriteFile(root + f, "[Startup]\n");

    struct Case {
        std::string programDir;
        bool installed;
    } cases[] = {
        {root + "usr/bin/", true},    {root + "usr/bin", true},     {root + "nolib/bin/", false},
        {root + "noini/bin/", false}, {root + "build/bin/", false}, {root + "usr/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.programDir);
        const qv::RuntimeLayout l = qv::LayoutAround(c.programDir, "/home/u/.config/quiravo");
        EXPECT_EQ(l.installed, c.installed);
        const std::string programDir =
            c.programDir.back() == '/' ? c.programDir : c.programDir + "/";
        EXPECT_EQ(l.programDir, programDir);
        if (c.installed) {
            EXPECT_EQ(l.libraryDir, root + "usr/lib/quiravo/");
            EXPECT_EQ(l.dataDir, root + "usr/share/quiravo/");
            EXPECT_EQ(l.settingsDir, "/home/u/.config/quiravo/");
        } else {
            EXPECT_EQ(l.libraryDir, programDir);
            EXPECT_EQ(l.dataDir, programDir);
            EXPECT_EQ(l.settingsDir, programDir);
        }
    }
}

TEST(RuntimeLayout, TheShippedSettingsAreLayeredOnlyUnderTheUsersFile)
{
    TempDir dir;
    const std::string root = dir.path();
    for (const char* d : {"usr/bin", "usr/lib/quiravo", "usr/share/quiravo", "cwd"})
        fs::create_directories(root + d);
    const std::string shipped = "; shipped\n[OpenSequences]\nGCG/MSF files=rdmsf.so,*.msf\n";
    WriteFile(root + "usr/share/quiravo/quiravo.ini", shipped);
    const std::string config = root + "home/.config/quiravo/";
    const qv::RuntimeLayout installed = qv::LayoutAround(root + "usr/bin/", config);
    ASSERT_TRUE(installed.installed);

    // Missing: nothing is made at start, and the shipped settings are read.
    EXPECT_TRUE(qv::ProvideSettingsFile(installed, config + "quiravo.ini"));
    EXPECT_FALSE(fs::exists(config + "quiravo.ini"));
    EXPECT_EQ(
        qv::ReadSetting("OpenSequences", "GCG/MSF files", (config + "quiravo.ini").c_str()).str(),
        "rdmsf.so,*.msf");
    // Present: the user's file is kept as it is and read over the shipped one.
    fs::create_directories(config);
    WriteFile(config + "quiravo.ini", "[Startup]\nMaximized=Yes\n");
    EXPECT_TRUE(qv::ProvideSettingsFile(installed, config + "quiravo.ini"));
    EXPECT_EQ(ReadFile(config + "quiravo.ini"), "[Startup]\nMaximized=Yes\n");
    EXPECT_EQ(qv::ReadSettingKeys("OpenSequences", (config + "quiravo.ini").c_str()).size(), 1u);
    // Another folder (/c, --settings): a missing file stays missing and reads empty.
    EXPECT_TRUE(qv::ProvideSettingsFile(installed, root + "cwd/quiravo.ini"));
    EXPECT_FALSE(fs::exists(root + "cwd/quiravo.ini"));
    EXPECT_TRUE(qv::ReadSettingKeys("OpenSequences", (root + "cwd/quiravo.ini").c_str()).empty());
    // A build tree layers nothing.
    const qv::RuntimeLayout build = qv::LayoutAround(root + "cwd/", root + "cwd/");
    EXPECT_TRUE(qv::ProvideSettingsFile(build, root + "cwd/quiravo.ini"));
    EXPECT_TRUE(qv::ReadSettingKeys("OpenSequences", (root + "cwd/quiravo.ini").c_str()).empty());
    qv::LayerSettingsDefaults(config + "quiravo.ini", "");
    qv::KeepSettingsIn("");
}

}  // namespace
