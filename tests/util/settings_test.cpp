// Settings files on real files: profile semantics, what survives a write, long lists, safe
// replacement and changes made by other writers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "settings.h"
#include "temp_dir.h"

using qv::ReadSetting;
using qv::ReadSettingKeys;
using qv::WriteSetting;

namespace {

// Walks a NUL-separated key list until the empty key.
std::vector<std::string> WalkKeyList(const qv::TextString& list)
{
    std::vector<std::string> keys;
    // Each step passes one key and its NUL. For "ab", NUL, "cd", NUL the offsets are 0, 3 and 6,
    // where the closing NUL reads as an empty key and ends the walk; an empty list ends at once.
    for (const char* p = list.c_str(); *p; p += std::strlen(p) + 1)
        keys.emplace_back(p);
    return keys;
}

// The uneven blanks, the comment inside a section and the blank lines between sections are there
// on purpose. WritesKeepEverythingElse spells out the resulting files byte for byte, so a change
// here must be repeated in its expected texts.
const char* kSample = "; Quiravo settings\n"
                      "[Startup]\n"
                      "Maximized=No\n"
                      "HelloDuration = 200 \n"
                      "\n"
                      "[OpenSequences]\n"
                      "; import filters, tried in order\n"
                      "Pearson (*.ssq)=rdssq.so,*.ssq\n"
                      "GCG MSF (*.msf)=rdmsf.so,*.msf\n"
                      "\n"
                      "[RecentFiles]\n"
                      "MaxFiles=4\n";

}  // namespace

TEST(Settings, ReadsValuesCaseInsensitively)
{
    TempDir dir;
    std::string ini = dir.file("quiravo.ini");
    WriteFile(ini, kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expect;
    } cases[] = {
        {"Startup", "Maximized", "No"},
        {"STARTUP", "maximized", "No"},
        {"startup", "HELLODURATION", "200"},  // blanks around key and value removed
        {" Startup ", " HelloDuration ", "200"},
        {"OpenSequences", "pearson (*.ssq)", "rdssq.so,*.ssq"},
        {"OpenSequences", "; import filters, tried in order", ""},  // comments are no keys
        {"RecentFiles", "File1", ""},
        {"NoSuchSection", "MaxFiles", ""},
        {"Startup", "MaxFiles", ""},  // keys belong to their own section
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadSetting(c.section, c.key, ini.c_str()).str(), c.expect)
            << c.section << "/" << c.key;
}

TEST(Settings, KeyListsInBothForms)
{
    TempDir dir;
    std::string ini = dir.file("quiravo.ini");
    WriteFile(ini, kSample);
    std::vector<std::string> expect = {"Pearson (*.ssq)", "GCG MSF (*.msf)"};
    EXPECT_EQ(ReadSettingKeys("opensequences", ini.c_str()), expect);
    // A null key asks for the names of the section's keys as one NUL-separated string instead of a
    // value.
    qv::TextString list = ReadSetting("OpenSequences", nullptr, ini.c_str());
    EXPECT_EQ(WalkKeyList(list), expect);
    // Length counts the NUL after each key as well: 15 + 15 + 2 = 32. A plain strlen would stop
    // after the first 15.
    EXPECT_EQ(list.Length(), static_cast<int>(expect[0].size() + expect[1].size() + 2));
    EXPECT_TRUE(WalkKeyList(ReadSetting("NoSuchSection", nullptr, ini.c_str())).empty());
    EXPECT_TRUE(ReadSettingKeys("NoSuchSection", ini.c_str()).empty());

    std::vector<std::string> sections = {"Startup", "OpenSequences", "RecentFiles"};
    EXPECT_EQ(qv::ReadSettingSections(ini.c_str()), sections);
    EXPECT_EQ(WalkKeyList(ReadSetting(nullptr, nullptr, ini.c_str())), sections);
    // With a null section the key is ignored, and the section names are listed just the same.
    EXPECT_EQ(WalkKeyList(ReadSetting(nullptr, "Maximized", ini.c_str())), sections);
}

TEST(Settings, LongKeyListsAndValuesComeBackWhole)
{
    TempDir dir;
    std::string ini = dir.file("long.ini");
    std::vector<std::string> keys;
    // The 300 names take 9190 characters with their NULs (8100 for the common text, 790 digits,
    // 300 NULs), so a list cut at a buffer of 4096 or 8192 would show.
    for (int i = 0; i < 300; ++i) {
        keys.push_back("Additional function number " + std::to_string(i));
        ASSERT_EQ(WriteSetting("x", "AddFunc", keys.back().c_str(), ini.c_str()), 1);
    }
    // Keys come back in the order they were written, not sorted; a sorted list would put number 10
    // before number 2.
    EXPECT_EQ(ReadSettingKeys("AddFunc", ini.c_str()), keys);
    EXPECT_EQ(WalkKeyList(ReadSetting("AddFunc", nullptr, ini.c_str())), keys);

    std::string value;
    // The letters run through the alphabet over and over, so a lost or shifted piece shows in the
    // comparison and not only in the length.
    for (int i = 0; i < 5000; ++i)
        value += static_cast<char>('a' + i % 26);
    ASSERT_EQ(WriteSetting(value.c_str(), "Long", "Value", ini.c_str()), 1);
    EXPECT_EQ(ReadSetting("Long", "Value", ini.c_str()).str(), value);
}

TEST(Settings, MissingFileReadsEmptyAndFirstWriteCreatesIt)
{
    TempDir dir;
    // The folder sub does not exist, so the first write must create it too.
    std::string ini = dir.file("sub/new.ini");
    EXPECT_EQ(ReadSetting("Startup", "Maximized", ini.c_str()).str(), "");
    EXPECT_EQ(ReadSetting("Startup", nullptr, ini.c_str()).Length(), 0);
    // Deleting from a missing file leaves no file behind.
    EXPECT_EQ(WriteSetting(nullptr, "Startup", "Maximized", ini.c_str()), 1);
    // Removing something absent counts as success and returns 1, so callers need not check for the
    // entry first.
    EXPECT_EQ(WriteSetting(nullptr, "Startup", nullptr, ini.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(ini));

    ASSERT_EQ(WriteSetting("Yes", "Startup", "Maximized", ini.c_str()), 1);
    EXPECT_EQ(ReadFile(ini), "[Startup]\nMaximized=Yes\n");
    EXPECT_EQ(ReadSetting("startup", "MAXIMIZED", ini.c_str()).str(), "Yes");
}

// Each write changes only its own line; comments, blank lines, order and the spelling of
// existing names stay as they were.
TEST(Settings, WritesKeepEverythingElse)
{
    // A null value deletes the key, and a null key deletes the whole section.
    struct Op {
        const char* value;
        const char* section;
        const char* key;
    };
    // Each case starts from a fresh copy of the sample and runs its ops in order. A changed line
    // is written anew as key=value with the file's spelling of the key, so "HelloDuration = 200 "
    // becomes "HelloDuration=500". A new key goes right after the section's last entry, before the
    // blank line that parts it from the next section.
    struct Case {
        const char* name;
        std::vector<Op> ops;
        std::string expect;
    } cases[] = {
        {"update a value through other case",
         {{"Yes", "STARTUP", "maximized"}},
         "; Quiravo settings\n[Startup]\nMaximized=Yes\nHelloDuration = 200 \n\n[OpenSequences]\n"
         "; import filters, tried in order\nPearson (*.ssq)=rdssq.so,*.ssq\nGCG MSF "
         "(*.msf)=rdmsf.so,*.msf\n\n"
         "[RecentFiles]\nMaxFiles=4\n"},
        {"new key after the section's last entry",
         {{"rdaln.so,*.aln", "OpenSequences", "CLUSTAL (*.aln)"}},
         "; Quiravo settings\n[Startup]\nMaximized=No\nHelloDuration = 200 \n\n[OpenSequences]\n"
         "; import filters, tried in order\nPearson (*.ssq)=rdssq.so,*.ssq\nGCG MSF "
         "(*.msf)=rdmsf.so,*.msf\n"
         "CLUSTAL (*.aln)=rdaln.so,*.aln\n\n[RecentFiles]\nMaxFiles=4\n"},
        {"new section at the end",
         {{"clustalv.so", "MultAlign", "MultAlignName"}},
         std::string(kSample) + "\n[MultAlign]\nMultAlignName=clustalv.so\n"},
        {"delete a key",
         {{nullptr, "openSEQUENCES", "pearson (*.SSQ)"}},
         "; Quiravo settings\n[Startup]\nMaximized=No\nHelloDuration = 200 \n\n[OpenSequences]\n"
         "; import filters, tried in order\nGCG MSF "
         "(*.msf)=rdmsf.so,*.msf\n\n[RecentFiles]\nMaxFiles=4\n"},
        {"delete a section with its comment",
         {{nullptr, "OpenSequences", nullptr}},
         "; Quiravo settings\n[Startup]\nMaximized=No\nHelloDuration = 200 "
         "\n\n[RecentFiles]\nMaxFiles=4\n"},
        {"delete the last section, then add a key to the first",
         {{nullptr, "RecentFiles", nullptr}, {"500", "Startup", "HelloDuration"}},
         "; Quiravo settings\n[Startup]\nMaximized=No\nHelloDuration=500\n\n[OpenSequences]\n"
         "; import filters, tried in order\nPearson (*.ssq)=rdssq.so,*.ssq\nGCG MSF "
         "(*.msf)=rdmsf.so,*.msf\n\n"},
        {"deleting what is not there changes nothing",
         {{nullptr, "Startup", "NoKey"}, {nullptr, "NoSection", nullptr}},
         kSample},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string ini = dir.file("quiravo.ini");
        WriteFile(ini, kSample);
        for (const Op& op : c.ops)
            ASSERT_EQ(WriteSetting(op.value, op.section, op.key, ini.c_str()), 1) << c.name;
        // The whole file is compared, so a changed blank or a moved comment fails the case even if
        // all values still read correctly.
        EXPECT_EQ(ReadFile(ini), c.expect) << c.name;
    }
}

TEST(Settings, RepeatedNamesUseTheFirst)
{
    TempDir dir;
    std::string ini = dir.file("dup.ini");
    // Names match in any case, so [s] repeats [S] and k repeats K. Sections of the same name are
    // not merged: only the first is read, which is why L is not found.
    WriteFile(ini, "[S]\nK=first\nk=second\n[s]\nK=other\nL=late\n");
    EXPECT_EQ(ReadSetting("S", "K", ini.c_str()).str(), "first");
    EXPECT_EQ(ReadSetting("S", "L", ini.c_str()).str(), "");
    EXPECT_EQ(ReadSettingKeys("S", ini.c_str()), std::vector<std::string>{"K"});
    ASSERT_EQ(WriteSetting("new", "s", "K", ini.c_str()), 1);
    // The write follows the same rule as the read and changes the first K only. Changing a later
    // one would leave reads with the old value.
    EXPECT_EQ(ReadFile(ini), "[S]\nK=new\nk=second\n[s]\nK=other\nL=late\n");
}

TEST(Settings, ValuesWithEqualsSignsAndBlanks)
{
    TempDir dir;
    std::string ini = dir.file("v.ini");
    // A line is split at its first equals sign, so Formula=a=b=c gives the key Formula and the
    // value a=b=c.
    struct Case {
        const char* key;
        const char* value;
        const char* expect;
    } cases[] = {
        {"Formula", "a=b=c", "a=b=c"},
        {"Spaced", "one two  three", "one two  three"},
        {"Padded", "  inner  ",
         "inner"},  // blanks around a value do not survive, as in any profile
        {"Font", "Courier New,10,0,0", "Courier New,10,0,0"},
        {"Empty", "", ""},
        {"Path", "/home/user/My Files/a.msf", "/home/user/My Files/a.msf"},
    };
    // All values are written before the first one is read, so the checks also show that later
    // writes to the section leave the earlier ones intact.
    for (const Case& c : cases)
        ASSERT_EQ(WriteSetting(c.value, "Values", c.key, ini.c_str()), 1) << c.key;
    for (const Case& c : cases)
        EXPECT_EQ(ReadSetting("values", c.key, ini.c_str()).str(), c.expect) << c.key;
    // A key with an empty value still counts as a key, though reading it gives the same empty text
    // as a missing one.
    EXPECT_EQ(ReadSettingKeys("Values", ini.c_str()).size(), std::size(cases));
}

TEST(Settings, RefusesWhatTheFileCannotHold)
{
    TempDir dir;
    std::string ini = dir.file("r.ini");
    WriteFile(ini, kSample);
    // Written as they are, these would change the structure of the file: a line break starts a new
    // line, an equals sign in a key moves the split, and a key starting with a bracket or
    // semicolon reads as a header or comment. Blank keys and empty or null sections leave nothing
    // to find the value by.
    struct Case {
        const char* value;
        const char* section;
        const char* key;
    } cases[] = {
        {"two\nlines", "Startup", "Maximized"},
        {"x\r", "Startup", "Maximized"},
        {"x", "Startup", "a=b"},
        {"x", "Startup", "[Injected]"},
        {"x", "Startup", "; comment"},
        {"x", "Startup", "  "},
        {"x", "Bad]Section", "Key"},
        {"x", "Bad\nSection", "Key"},
        {"x", "", "Key"},
        {"x", nullptr, "Key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WriteSetting(c.value, c.section, c.key, ini.c_str()), 0)
            << (c.key ? c.key : "(null)");
    // A refusal returns 0 and must leave the file byte for byte as it was.
    EXPECT_EQ(ReadFile(ini), kSample);

    // A directory that cannot be made (a regular file is in the way).
    std::string blocked = dir.file("r.ini/inner.ini");
    EXPECT_EQ(WriteSetting("x", "S", "K", blocked.c_str()), 0);
    EXPECT_EQ(ReadFile(ini), kSample);

    // Something that exists but cannot be read as a file is never replaced.
    std::string folder = dir.file("folder.ini");
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/keep", "kept");
    // The path names a folder, so the write has to fail and leave its contents alone, and the read
    // gives an empty value.
    EXPECT_EQ(WriteSetting("x", "S", "K", folder.c_str()), 0);
    EXPECT_EQ(ReadSetting("S", "K", folder.c_str()).str(), "");
    EXPECT_EQ(ReadFile(folder + "/keep"), "kept");
}

TEST(Settings, ChangesByOtherWritersAreSeen)
{
    TempDir dir;
    std::string ini = dir.file("shared.ini");
    WriteFile(ini, "[S]\nK=aaaa\n");
    EXPECT_EQ(ReadSetting("S", "K", ini.c_str()).str(), "aaaa");
    // Same size, same inode, rewritten in place with a later time stamp.
    WriteFile(ini, "[S]\nK=bbbb\n");
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    // Index 1 is the modification time; the access time at index 0 is passed back unchanged. Two
    // quick writes can fall within one tick of the file system's clock, and with equal size and
    // inode the time is the only sign of change, so it is moved on by five seconds.
    times[1].tv_sec += 5;
    ASSERT_EQ(::utimensat(AT_FDCWD, ini.c_str(), times, 0), 0);
    EXPECT_EQ(ReadSetting("S", "K", ini.c_str()).str(), "bbbb");
    // Replaced by a new file of another size.
    WriteFile(ini, "[S]\nK=c\nL=d\n");
    EXPECT_EQ(ReadSetting("S", "L", ini.c_str()).str(), "d");
    std::filesystem::remove(ini);
    // Once the file is gone the old value must go too; nothing read earlier may be served in its
    // place.
    EXPECT_EQ(ReadSetting("S", "K", ini.c_str()).str(), "");
}

TEST(Settings, ReplacementKeepsModeLinksAndLineEnds)
{
    TempDir dir;
    std::string ini = dir.file("mode.ini");
    WriteFile(ini, "[S]\r\nK=1\r\n");
    ASSERT_EQ(::chmod(ini.c_str(), 0640), 0);
    ASSERT_EQ(WriteSetting("2", "S", "K", ini.c_str()), 1);
    ASSERT_EQ(WriteSetting("3", "S", "L", ini.c_str()), 1);
    // The added line for L ends in CR LF like the rest of the file, so a write does not leave
    // mixed line ends.
    EXPECT_EQ(ReadFile(ini), "[S]\r\nK=2\r\nL=3\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(ini.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    std::string link = dir.file("link.ini");
    std::filesystem::create_symlink(ini, link);
    // Writing through the link must update the file it points to. Replacing the link itself would
    // leave mode.ini with the old value 2.
    ASSERT_EQ(WriteSetting("4", "S", "K", link.c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadSetting("S", "K", ini.c_str()).str(), "4");

    // No temporary files are left beside the settings.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        entries += e.exists() ? 1 : 0;
    // The two entries are mode.ini and link.ini.
    EXPECT_EQ(entries, 2);
}

TEST(Settings, NullFileUsesTheUserProfile)
{
    TempDir dir;
    // Copied into a string before the setenv below, which may invalidate the pointer from getenv.
    // had separately records whether the variable was set, since saved is empty both for an unset
    // and for an empty one.
    std::string saved = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    bool had = std::getenv("XDG_CONFIG_HOME") != nullptr;
    ::setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(qv::UserProfilePath(), dir.path() + "quiravo/profile.ini");
    // A null file name means the path from UserProfilePath, which follows XDG_CONFIG_HOME, so the
    // write lands in the temporary folder and not in the real profile of whoever runs the tests.
    ASSERT_EQ(WriteSetting("PDF,pdf,file", "windows", "device", nullptr), 1);
    EXPECT_EQ(ReadSetting("Windows", "Device", nullptr).str(), "PDF,pdf,file");
    // Reading by the explicit path shows that the null name and UserProfilePath mean the same
    // file.
    EXPECT_EQ(ReadSetting("Windows", "Device", qv::UserProfilePath().c_str()).str(),
              "PDF,pdf,file");
    // The environment is shared by the whole process, so later tests would otherwise still see the
    // temporary folder.
    if (had)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}
