// Command-line rules: settings location, files to open and their flags.
#include "startup_options.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using qv::SettingsLocation;

// Files that "exist" for these cases; everything else does not.
const std::set<std::string> kFiles = {"a.msf",    "b.pir",         "x.aln",
                                      "data.msf", "/home/u/c.msf", "/net/d.msf"};
const std::set<std::string> kDirs = {"/home", "/net"};

bool IsFile(const std::string& p)
{
    return kFiles.count(p) > 0;
}
bool Exists(const std::string& p)
{
    return kFiles.count(p) > 0 || kDirs.count(p) > 0;
}

std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        size_t j = line.find(' ', i);
        if (j == std::string::npos)
            j = line.size();
        if (j > i)
            words.push_back(line.substr(i, j - i));
        i = j + 1;
    }
    return words;
}

struct LocationCase {
    const char* line;
    SettingsLocation where;
    const char* suffix;
};

const LocationCase kLocationCases[] = {
    {"", SettingsLocation::ProgramDir, ""},
    {"a.msf", SettingsLocation::ProgramDir, ""},
    {"/n x.aln", SettingsLocation::UserConfig, "Network Start"},
    {"-n", SettingsLocation::UserConfig, "Network Start"},
    {"/c", SettingsLocation::CurrentDir, "Current dir start"},
    {"a.msf -c", SettingsLocation::CurrentDir, "Current dir start"},
    {"/nowhere", SettingsLocation::UserConfig, "Network Start"},  // only the second letter counts
    {"-cwd /n", SettingsLocation::CurrentDir, "Current dir start"},  // the first option decides
    {"/n -c", SettingsLocation::UserConfig, "Network Start"},
    {"/N /C", SettingsLocation::ProgramDir, ""},                  // upper case is no option
    {"-a /x -n", SettingsLocation::UserConfig, "Network Start"},  // other options are passed over
    {"n c", SettingsLocation::ProgramDir, ""},
    {"/net/d.msf", SettingsLocation::ProgramDir, ""},  // an existing absolute path
    {"/home/u/c.msf /c", SettingsLocation::CurrentDir, "Current dir start"},
};

TEST(SettingsLocationTest, CommandLines)
{
    for (const LocationCase& c : kLocationCases) {
        SCOPED_TRACE(c.line);
        qv::SettingsChoice choice = qv::ChooseSettingsLocation(Words(c.line), Exists);
        EXPECT_EQ(choice.where, c.where);
        EXPECT_EQ(choice.welcomeSuffix, c.suffix);
    }
}

TEST(SettingsLocationTest, DirectoryOfEachChoiceEndsInSlash)
{
    struct Case {
        SettingsLocation where;
        const char* expected;
    } cases[] = {
        {SettingsLocation::ProgramDir, "/opt/q/"},
        {SettingsLocation::UserConfig, "/home/u/.config/quiravo/"},
        {SettingsLocation::CurrentDir, "/work/Data/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            qv::SettingsDirectory(c.where, "/opt/q/", "/home/u/.config/quiravo/", "/work/Data"),
            c.expected);
}

struct FilesCase {
    const char* line;
    std::vector<qv::CommandLineFile> files;
};

TEST(CommandLineFilesTest, FilesAndFlags)
{
    const FilesCase cases[] = {
        {"a.msf /a b.pir", {{"a.msf", 2}, {"b.pir", 0}}},
        {"/n x.aln", {{"x.aln", 0}}},
        {"missing.msf a.msf", {{"a.msf", 0}}},
        {"a.msf data.msf", {{"a.msf", 0}, {"data.msf", 0}}},  // a file after a file is no option
        {"a.msf -a", {{"a.msf", 2}}},
        {"a.msf -all", {{"a.msf", 2}}},
        {"a.msf -A", {{"a.msf", 0}}},
        {"-a a.msf", {{"a.msf", 0}}},                  // an option before any file is skipped
        {"a.msf /c /a", {{"a.msf", 0}}},               // only the word right after the file
        {"/home/u/c.msf -a", {{"/home/u/c.msf", 2}}},  // absolute paths are files, not options
        {"/net/d.msf", {{"/net/d.msf", 0}}},
        {"/home", {}},  // a directory is not opened
        {"", {}},
    };
    for (const FilesCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(qv::CommandLineFiles(Words(c.line), IsFile, Exists), c.files);
    }
}

TEST(CommandLineFilesTest, StatusText)
{
    EXPECT_EQ(qv::CommandLineStatusText({"a.msf", 2}), "Open file a.msf from command line (All)");
    EXPECT_EQ(qv::CommandLineStatusText({"b.pir", 0}), "Open file b.pir from command line ");
}

}  // namespace
