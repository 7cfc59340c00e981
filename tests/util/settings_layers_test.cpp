// The shipped settings under a user's older file, removals that stay, and the user's file
// mode, owner and group kept (or the file left alone) when settings are written.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "settings.h"
#include "temp_dir.h"

using qv::ReadSetting;
using qv::ReadSettingKeys;
using qv::WriteSetting;

namespace {

// Tests settings read from a user's file with the shipped defaults layered beneath it, and what
// writes do to that file on disk. LayeredFile ties the defaults to a user path for one test; reads
// through that path then merge both files, while writes go to the user's file and also record
// there which shipped entries were removed. Tests of refused access run the call through AsUser,
// because root would pass the permission checks, and StatOf results show whether mode, owner and
// group survived.
const std::string kShipped = std::string(QV_SOURCE_DIR) + "/resources/quiravo.ini";
// A user's file from before the Stockholm, PHYLIP and NEXUS filters were shipped.
const std::string kOlder =
    std::string(QV_SOURCE_DIR) + "/tests/install/data/older-user-quiravo.ini";

// A user file layered over the shipped settings for the length of a test.
struct LayeredFile {
    explicit LayeredFile(const std::string& user) : path(user)
    {
        qv::LayerSettingsDefaults(path, kShipped);
    }
    // An empty defaults path takes the layer away again, so the registration does not outlast the
    // test.
    ~LayeredFile() { qv::LayerSettingsDefaults(path, ""); }
    std::string path;
};

TEST(SettingsLayers, AnOlderUserFileGetsTheNewFiltersInTryOrder)
{
    TempDir dir;
    const std::string ini = dir.file("quiravo.ini");
    WriteFile(ini, ReadFile(kOlder));
    const LayeredFile layered(ini);
    // The three filters the older file lacks stand before GCG/MSF, as the shipped order has them,
    // and are not simply appended. The order matters because import filters are tried in turn.
    const std::vector<std::string> open = {
        "ClustalV files",         "NBRF/PIR files",        "PEARSON files",
        "SWISS-PROT(EMBL) files", "Intelligenetics files", "Stockholm files",
        "PHYLIP files",           "NEXUS files",           "GCG/MSF files"};
    EXPECT_EQ(ReadSettingKeys("OpenSequences", ini.c_str()), open);
    const std::vector<std::string> save = {"GCG/MSF files",   "ClustalV files", "PEARSON files",
                                           "Stockholm files", "PHYLIP files",   "NEXUS files"};
    EXPECT_EQ(ReadSettingKeys("SaveSequences", ini.c_str()), save);
    struct Case {
        const char *section, *key, *value;
    } cases[] = {
        {"OpenSequences", "Stockholm files", "rdstk.so,*.sto;*.stk;*.sth"},  // shipped only
        {"openSEQUENCES", "nexus FILES", "rdnex.so,*.nex;*.nexus;*.nxs"},    // names in any case
        {"EditWindow", "Font", "DejaVu Sans Mono,13,0,0"},                   // the user's own wins
        {"Startup", "Maximized", "Yes"},
        {"RecentFiles", "File1", "/home/ana/globins.msf"},  // the user's only
        {"EditWindow", "UndoLevels", "100"},                // both: same value
        {"EditWindow", "NoSuchKey", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadSetting(c.section, c.key, ini.c_str()).str(), c.value)
            << c.section << "/" << c.key;
    // Reading changes nothing on disk.
    EXPECT_EQ(ReadFile(ini), ReadFile(kOlder));
    // Without the layer the file reads as it is.
    qv::LayerSettingsDefaults(ini, "");
    // The older file holds six of the nine filters listed above; the other three came from the
    // layer.
    EXPECT_EQ(ReadSettingKeys("OpenSequences", ini.c_str()).size(), 6u);
    qv::LayerSettingsDefaults(ini, kShipped);
}

TEST(SettingsLayers, AMissingUserFileReadsTheShippedOneAndIsMadeOnTheFirstWrite)
{
    TempDir dir;
    // None of the folders below the temporary one exist yet, so the first real write has to make
    // them as well as the file.
    const std::string ini = dir.file("home/.config/quiravo/quiravo.ini");
    const LayeredFile layered(ini);
    EXPECT_EQ(ReadSettingKeys("OpenSequences", ini.c_str()).size(), 9u);
    EXPECT_EQ(ReadSetting("MultAlign", "Program", ini.c_str()).str(), "clustalo");
    // Removing what nobody set makes no file.
    ASSERT_EQ(WriteSetting(nullptr, "RecentFiles", "File1", ini.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(ini));
    ASSERT_EQ(WriteSetting("/data/a.msf", "RecentFiles", "File1", ini.c_str()), 1);
    // The user's file holds only what the user set.
    EXPECT_EQ(ReadFile(ini), "[RecentFiles]\nFile1=/data/a.msf\n");
    // MaxFiles is not in the file just written, so a section the user has started still shows the
    // shipped keys it lacks.
    EXPECT_EQ(ReadSetting("RecentFiles", "MaxFiles", ini.c_str()).str(), "4");
}

TEST(SettingsLayers, RemovedShippedEntriesStayRemovedUntilSetAgain)
{
    TempDir dir;
    const std::string ini = dir.file("quiravo.ini");
    WriteFile(ini, ReadFile(kOlder));
    const LayeredFile layered(ini);
    // A shipped key the user's file lacks, and one it holds.
    for (const char* key : {"PHYLIP files", "ClustalV files"}) {
        // Deleting the line from the user's file would not be enough, since the shipped entry
        // would show through again. The removal is therefore stored as a mark of the form
        // section|key=1, which the check on the file's text looks for.
        ASSERT_EQ(WriteSetting(nullptr, "OpenSequences", key, ini.c_str()), 1);
        const auto keys = ReadSettingKeys("OpenSequences", ini.c_str());
        EXPECT_EQ(std::count(keys.begin(), keys.end(), key), 0) << key;
        EXPECT_EQ(ReadSetting("OpenSequences", key, ini.c_str()).str(), "") << key;
        EXPECT_NE(ReadFile(ini).find(std::string("OpenSequences|") + key + "=1"),
                  std::string::npos);
    }
    ASSERT_EQ(WriteSetting("rdphy.so,*.phy", "OpenSequences", "PHYLIP files", ini.c_str()), 1);
    EXPECT_EQ(ReadSetting("OpenSequences", "PHYLIP files", ini.c_str()).str(), "rdphy.so,*.phy");
    // Setting the key again must also drop its mark, or the file would both hold the key and call
    // it removed.
    EXPECT_EQ(ReadFile(ini).find("OpenSequences|PHYLIP files"), std::string::npos);

    // A section rebuilt from scratch (Add.Funcs Refresh) holds what was written again only.
    ASSERT_EQ(WriteSetting(nullptr, "AddFunc", nullptr, ini.c_str()), 1);
    EXPECT_TRUE(ReadSettingKeys("AddFunc", ini.c_str()).empty());
    ASSERT_EQ(WriteSetting("mine.so,Mine,Ctrl+3", "AddFunc", "Mine", ini.c_str()), 1);
    EXPECT_EQ(ReadSettingKeys("AddFunc", ini.c_str()), std::vector<std::string>{"Mine"});
}

// Runs fn as an unprivileged user when the tests run as root (root may write any file), in a
// child process; returns fn's result.
int AsUser(const std::function<int()>& fn)
{
    // Without root the permission checks already apply to this process, so no child is needed.
    if (::geteuid() != 0)
        return fn();
    pid_t pid = ::fork();
    // The child leaves through _exit, so it does not run the parent's exit handlers or go on with
    // the tests. An exit status carries only eight bits, so fn should return a small number; the
    // callers here use 0 and 1.
    if (pid == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // 98 for a child that did not exit normally and 99 for a failed change of user lie outside the
    // 0 and 1 that callers expect, so neither passes for a result.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

struct Stat {
    ino_t ino;
    mode_t mode;
    uid_t uid;
    gid_t gid;
};
Stat StatOf(const std::string& path)
{
    struct stat st {};
    // EXPECT is used because ASSERT returns without a value and so works only in void functions.
    // After a failure the zeroed st is returned.
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so mode
    // compares directly with values such as 0640.
    return {st.st_ino, static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

TEST(SettingsLayers, TheFilesModeOwnerAndGroupAreRespected)
{
    // As root these match the ids AsUser switches to, so the child owns the files. Otherwise they
    // are the process's own ids and the chown calls below change nothing.
    const uid_t user = ::geteuid() == 0 ? 65534 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
    struct Case {
        const char* name;
        mode_t fileMode, dirMode;
        // written is the expected success of the write. sameInode asks that the file was left
        // alone or rewritten in place; false leaves the inode unchecked.
        bool written, sameInode;
    } cases[] = {
        {"read-only file", 0444, 0755, false, true},
        {"read-only file, group may read", 0440, 0700, false, true},
        {"writable file in a folder the user cannot write", 0644, 0555, true, true},
        {"writable file, writable folder", 0640, 0755, true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string folder = dir.file("cfg");
        const std::string ini = folder + "/quiravo.ini";
        std::filesystem::create_directory(folder);
        WriteFile(ini, "; mine\n[RecentFiles]\nFile1=/a.msf\n");
        // The child needs search permission on the temporary folder to reach cfg inside it.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(::chown(folder.c_str(), user, group), 0);
        ASSERT_EQ(::chown(ini.c_str(), user, group), 0);
        ASSERT_EQ(::chmod(ini.c_str(), c.fileMode), 0);
        // The folder's mode comes after the file is made, since a 0555 folder would refuse a new
        // file from an ordinary user.
        ASSERT_EQ(::chmod(folder.c_str(), c.dirMode), 0);
        const Stat before = StatOf(ini);
        const int wrote =
            AsUser([&] { return WriteSetting("/b.msf", "RecentFiles", "File1", ini.c_str()); });
        EXPECT_EQ(wrote, c.written ? 1 : 0) << c.name;
        EXPECT_EQ(ReadSetting("RecentFiles", "File1", ini.c_str()).str(),
                  c.written ? "/b.msf" : "/a.msf")
            << c.name;
        const Stat after = StatOf(ini);
        EXPECT_EQ(after.mode, c.fileMode) << c.name;
        EXPECT_EQ(after.uid, user) << c.name;
        EXPECT_EQ(after.gid, group) << c.name;
        if (c.sameInode) {
            EXPECT_EQ(after.ino, before.ino) << c.name;
        }
        // The settings file must be the only entry; a second one would be a temporary file left by
        // the write.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
            << c.name << ": a file left";
        ::chmod(folder.c_str(), 0755);
    }
}

TEST(SettingsLayers, AnotherUsersFileKeepsItsOwnerWhenRootWritesIt)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to own a file for another user";
    }
    TempDir dir;
    const std::string ini = dir.file("quiravo.ini");
    WriteFile(ini, "[Startup]\nMaximized=No\n");
    ASSERT_EQ(::chown(ini.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(ini.c_str(), 0600), 0);
    // Called directly as root, not through AsUser, so the write succeeds whatever the mode, and
    // the checks show that root does not become the owner.
    ASSERT_EQ(WriteSetting("Yes", "Startup", "Maximized", ini.c_str()), 1);
    const Stat after = StatOf(ini);
    EXPECT_EQ(after.uid, 65534u);
    EXPECT_EQ(after.gid, 65534u);
    EXPECT_EQ(after.mode, 0600u);
}

TEST(SettingsLayers, WhySettingsCannotBeKept)
{
    TempDir dir;
    WriteFile(dir.file("afile"), "x");
    WriteFile(dir.file("ro.ini"), "x");
    ::chmod(dir.file("ro.ini").c_str(), 0444);
    ::mkdir(dir.file("ro").c_str(), 0555);
    ::chmod(dir.path().c_str(), 0755);
    if (::geteuid() == 0) {
        // Gives the folder to the user AsUser switches to, so that new/deeper can be created
        // there. As root, ro and ro.ini stay root's and are closed to that user by their modes.
        ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
    }
    struct Case {
        std::string file;
        bool kept;
    } cases[] = {
        {dir.file("new/deeper/quiravo.ini"), true},
        {dir.file("afile/quiravo.ini"), false},
        {dir.file("ro.ini"), false},
        {dir.file("ro/quiravo.ini"), false},
        {dir.file("ro/deeper/quiravo.ini"), false},
        {"/nonexistent/.config/quiravo/quiravo.ini", false},
    };
    for (const Case& c : cases) {
        // The problem text cannot come back through an exit status, so the child reports only
        // whether it was empty.
        const int empty = AsUser([&] { return qv::SettingsKeepProblem(c.file).empty() ? 1 : 0; });
        EXPECT_EQ(empty, c.kept ? 1 : 0) << c.file;
    }
}

}  // namespace
