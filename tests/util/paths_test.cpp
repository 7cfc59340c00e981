// Path helpers and the title rule of WindowTextPart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "paths.h"
#include "temp_dir.h"
#include "window_text.h"

namespace {

// Runs the test body in another working directory and restores the old one.
class InDirectory {
public:
    // old_ is set in the initializer list, before the body changes the directory, so it holds the
    // directory to go back to. The working directory belongs to the whole process.
    explicit InDirectory(const std::string& dir) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~InDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        // Copied now, because the setenv or unsetenv below may invalidate the pointer that getenv
        // returned.
        if (old)
            old_ = old;
        // A null value removes the variable, while an empty string sets it to empty; the
        // configuration test needs both.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        // had_ tells a variable that was unset from one that was set but empty, which old_ alone
        // cannot do.
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers here pass
    // literals.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(Paths, DirectoryOf)
{
    // The result runs up to and including the last slash, so a/b/ comes back whole and a bare file
    // name gives an empty string.
    struct Case {
        const char* path;
        const char* expect;
    } cases[] = {
        {"/app/editor", "/app/"},
        {"editor", ""},
        {"", ""},
        {"/", "/"},
        {"/file", "/"},
        {"a/b/", "a/b/"},
        {"rel/Dir/File.MSF", "rel/Dir/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::DirectoryOf(c.path), c.expect) << c.path;
}

TEST(Paths, FullPathAndIsFullPath)
{
    TempDir dir;
    std::filesystem::create_directory(dir.file("Sub"));
    // Declared after dir, so it is destroyed first and the working directory is restored before
    // the temporary folder's object goes.
    InDirectory cd(dir.file("Sub"));
    const std::string cwd = dir.file("Sub/");
    const std::string parent = dir.path();
    struct Case {
        std::string path;
        bool asDirectory;
        std::string expect;
    } cases[] = {
        {"", false, ""},
        {"", true, ""},
        {"/a/./b//c/../d", false, "/a/b/d"},
        {"/../x", false, "/x"},
        {"/a/b/", false, "/a/b"},
        {"/a/b", true, "/a/b/"},
        {"/", false, "/"},
        {"/", true, "/"},
        {"Data.MSF", false, cwd + "Data.MSF"},  // never case-converted
        {"./x/y.aln", false, cwd + "x/y.aln"},
        {"../y.aln", false, parent + "y.aln"},
        {".", true, cwd},
        {"out dir/", false, cwd + "out dir"},
    };
    for (const Case& c : cases) {
        std::string got = qv::FullPath(c.path, c.asDirectory);
        EXPECT_EQ(got, c.expect) << "\"" << c.path << "\" asDirectory " << c.asDirectory;
        // An empty path stays empty, and the empty string is not a full path, so those two cases
        // skip this check.
        if (!got.empty()) {
            EXPECT_TRUE(qv::IsFullPath(got)) << got;
        }
    }
    struct Full {
        const char* name;
        bool expect;
    } full[] = {{"/a/b", true}, {"/", true}, {"a/b", false},
                {"./a", false}, {"", false}, {"~/a", false}};
    for (const Full& f : full)
        EXPECT_EQ(qv::IsFullPath(f.name), f.expect) << f.name;
}

TEST(Paths, CurrentAndProgramDirectories)
{
    TempDir dir;
    {
        InDirectory cd(dir.path());
        EXPECT_EQ(qv::CurrentDirectory(), dir.path());
    }
    std::string program = qv::ProgramDirectory();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), '/');
    // Ties the test to the name of its own executable: the program must be called qv_util_tests
    // and lie in the folder reported.
    EXPECT_TRUE(std::filesystem::exists(program + "qv_util_tests")) << program;
}

TEST(Paths, UserConfigDirectory)
{
    // XDG_CONFIG_HOME is used when it is absolute, with one slash before quiravo/ whether or not
    // it ends in one. Unset, empty and relative values fall back to .config under HOME.
    struct Case {
        const char* xdg;
        const char* home;
        const char* expect;
    } cases[] = {
        {"/cfg", "/home/u", "/cfg/quiravo/"},
        {"/cfg/", "/home/u", "/cfg/quiravo/"},
        {nullptr, "/home/u", "/home/u/.config/quiravo/"},
        {"", "/home/u", "/home/u/.config/quiravo/"},
        {"relative/cfg", "/home/u", "/home/u/.config/quiravo/"},  // only absolute values count
    };
    for (const Case& c : cases) {
        EnvVar xdg("XDG_CONFIG_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(qv::UserConfigDirectory(), c.expect) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(WindowText, PartBeforeTheFirstDash)
{
    // The title is cut at its first dash and the blanks before the dash go too, so "name \t -x"
    // gives name. Without a dash trailing blanks stay, and whole returns the title unchanged.
    struct Case {
        const char* title;
        bool whole;
        const char* expect;
    } cases[] = {
        {"alignment.msf - Source", false, "alignment.msf"},
        {"alignment.msf - Source", true, "alignment.msf - Source"},
        {"a-b-c", false, "a"},
        {"no dash here ", false, "no dash here "},
        {"-leading", false, ""},
        {"name \t -x", false, "name"},
        {"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::WindowTextPart(c.title, c.whole), c.expect) << c.title;
}
