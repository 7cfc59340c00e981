// Helpers of the aligner tests: dlopen of the real library, exchange lists and sandbox.
#include "aligner_test_support.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qvtest {

// Gives the aligner tests the library's real entry point, a C-style list for it to rewrite, and a
// scratch folder that the environment points it to. A test builds an AlignerSandbox and writes its
// settings before calling the aligner, then compares ExchangeList::Rows with the input. The
// sandbox changes variables of the whole process, so two must not overlap: the first one destroyed
// unsets QUIRAVO_SETTINGS for both.
DoClustalVVer2Fn LoadAligner()
{
    static void* handle = dlopen(QV_BIN_DIR "/clustalv.so", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    return reinterpret_cast<DoClustalVVer2Fn>(dlsym(handle, "DoClustalVVer2"));
}

ExchangeList::ExchangeList(const std::vector<std::string>& rows) : count_(rows.size())
{
    // calloc zeroes the extra slot, which becomes the list's terminator; likewise the extra byte
    // of each row ends its string.
    list_ = static_cast<char**>(std::calloc(rows.size() + 1, sizeof(char*)));
    for (size_t i = 0; i < rows.size(); ++i) {
        list_[i] = static_cast<char*>(std::calloc(rows[i].size() + 1, 1));
        std::memcpy(list_[i], rows[i].c_str(), rows[i].size());
    }
}

ExchangeList::~ExchangeList()
{
    // Walks to the null entry rather than count_, so it frees the rows the list holds now, which
    // must all come from malloc.
    for (size_t i = 0; list_ && list_[i]; ++i)
        std::free(list_[i]);
    std::free(list_);
}

std::vector<std::string> ExchangeList::Rows() const
{
    std::vector<std::string> rows;
    for (size_t i = 0; list_[i]; ++i)
        rows.emplace_back(list_[i]);
    return rows;
}

AlignerSandbox::AlignerSandbox()
{
    char tmpl[] = "/tmp/qv-aligner-test-XXXXXX";
    dir_ = mkdtemp(tmpl);
    std::filesystem::create_directory(dir_ + "/tmp");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TMPDIR")) {
        hadTmp_ = true;
        oldTmp_ = old;
    }
    setenv("TMPDIR", (dir_ + "/tmp").c_str(), 1);
    setenv("QUIRAVO_SETTINGS", (dir_ + "/quiravo.ini").c_str(), 1);
}

AlignerSandbox::~AlignerSandbox()
{
    unsetenv("QUIRAVO_SETTINGS");
    if (hadTmp_)
        setenv("TMPDIR", oldTmp_.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
}

void AlignerSandbox::WriteSettings(const std::string& lines) const
{
    std::ofstream(dir_ + "/quiravo.ini") << "[Startup]\nMaximized=0\n\n[MultAlign]\n"
                                            "MultAlignName=clustalv.so\n"
                                         << lines << "\n";
}

std::string AlignerSandbox::WriteScript(const std::string& name, const std::string& body) const
{
    const std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the script is complete before
    // anything runs it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

bool AlignerSandbox::TempIsEmpty() const
{
    return std::filesystem::is_empty(dir_ + "/tmp");
}

std::string StripGaps(const std::string& row)
{
    std::string r;
    for (char c : row)
        if (c != '-')
            r += c;
    return r;
}

void ExpectAlignmentOf(const std::vector<std::string>& input,
                       const std::vector<std::string>& output)
{
    // Stops this helper before input[i] could run past the end; the calling test still goes on.
    ASSERT_EQ(output.size(), input.size());
    for (size_t i = 0; i < output.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(output[i].size(), output[0].size());
        EXPECT_EQ(StripGaps(output[i]), StripGaps(input[i]));
        EXPECT_EQ(output[i].find_first_of(" .\t\r\n"), std::string::npos);
    }
}

bool ProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    size_t start = 0;
    // With "/bin:/usr/bin" (13 characters) start goes 0, 5, 14, and 14 ends the loop.
    while (start <= p.size()) {
        size_t end = p.find(':', start);
        if (end == std::string::npos)
            end = p.size();
        const std::string candidate = p.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool ProcessEnds(int pid)
{
    // 1000 polls, 10 ms apart: about ten seconds.
    for (int i = 0; i < 1000; ++i) {
        const std::string stat = ReadAll("/proc/" + std::to_string(pid) + "/stat");
        // The program name in parentheses may itself contain ")", so the last one is sought; the
        // state letter follows it after one space, as in "42 (a) b) Z".
        const size_t paren = stat.rfind(')');
        if (stat.empty() || (paren != std::string::npos && paren + 2 < stat.size() &&
                             (stat[paren + 2] == 'Z' || stat[paren + 2] == 'X')))
            return true;
        usleep(10000);
    }
    return false;
}

}  // namespace qvtest
