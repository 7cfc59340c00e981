// The build-time table generator: malformed tables stop the build, good ones round-trip, and
// the compiled table matches resources/strings/strings.txt entry by entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "string_table.h"
#include "temp_dir.h"

namespace {

// Returns the generator's own exit code, or -1 when the shell did not end normally. The tables
// below expect 0 or 1, so -1 matches neither.
int RunGenerator(const std::string& input, const std::string& output)
{
    // Single quotes keep a path with spaces as one argument. Error output is dropped because most
    // cases are meant to fail.
    std::string cmd =
        std::string("'") + QV_STRGEN + "' '" + input + "' '" + output + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(StringTableGenerator, RejectsMalformedTables)
{
    // The good table also covers a comment, a blank line, a CR LF ending and the three escapes \n,
    // \" and \\.
    struct Case {
        const char* name;
        const char* table;
        int exitCode;
    } cases[] = {
        {"good", "# comment\n\n7001 \"Quiravo\"\r\n7040 \"a\\nb \\\"q\\\" \\\\\"\n", 0},
        {"duplicate id", "7001 \"a\"\n7001 \"b\"\n", 1},
        {"unknown escape", "7001 \"a\\tb\"\n", 1},
        {"unterminated", "7001 \"abc\n", 1},
        {"no id", "\"abc\"\n", 1},
        {"id zero", "0 \"abc\"\n", 1},
        {"id too large", "70000 \"abc\"\n", 1},
        {"text after the quote", "7001 \"abc\" extra\n", 1},
        {"no quotes", "7001 abc\n", 1},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so no out.cpp left by an earlier case can satisfy the
        // checks.
        TempDir dir;
        WriteFile(dir.file("in.txt"), c.table);
        EXPECT_EQ(RunGenerator(dir.file("in.txt"), dir.file("out.cpp")), c.exitCode) << c.name;
        if (c.exitCode == 0) {
            std::string out = ReadFile(dir.file("out.cpp"));
            EXPECT_NE(out.find(R"({7001, "Quiravo"},)"), std::string::npos) << out;
            // The line break is written as octal \012, which ends after three digits; a hex escape
            // would also take in the b that follows.
            EXPECT_NE(out.find(R"({7040, "a\012b \"q\" \\"},)"), std::string::npos) << out;
            // Two entries: the comment and the blank line are not counted.
            EXPECT_NE(out.find("kStringTableSize = 2;"), std::string::npos) << out;
        }
    }
    TempDir dir;
    EXPECT_NE(RunGenerator(dir.file("missing.txt"), dir.file("out.cpp")), 0);
}

// Reads the source table independently and compares every entry with the compiled one.
TEST(StringTableGenerator, CompiledTableMatchesTheSource)
{
    std::ifstream in(std::string(QV_SOURCE_DIR) + "/resources/strings/strings.txt");
    ASSERT_TRUE(in);
    std::string line;
    int entries = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // First and last quote of the line, so escaped quotes inside the text stay between them.
        size_t open = line.find('"');
        size_t close = line.rfind('"');
        ASSERT_NE(open, std::string::npos) << line;
        int id = std::atoi(line.c_str());
        std::string text;
        for (size_t i = open + 1; i < close; ++i) {
            // A backslash is dropped and the next character taken as it is, except that n becomes
            // a line break.
            if (line[i] == '\\') {
                ++i;
                text += line[i] == 'n' ? '\n' : line[i];
            } else {
                text += line[i];
            }
        }
        // Must stop the test on null, since the next line compares the pointer with a std::string.
        ASSERT_NE(qv::TextOf(id), nullptr) << id;
        EXPECT_EQ(qv::TextOf(id), text) << id;
        ++entries;
    }
    // Without this, a source with no entries would pass with nothing compared.
    EXPECT_GT(entries, 0);
}
