// The source file's line index and its line reads: line counts, longest lines, CR LF ends,
// missing last line breaks, empty files, and the printed lines of long lines.
#include "output_test_support.h"
#include "source_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The length in maxLen includes the line's break, so "defgh\n" counts 6 and "abc\r\n" counts 5,
// and even an empty file gives 1. The number in lines is the number of breaks plus one, because
// whatever follows the last break is a line too, even if it is empty.
struct IndexCase {
    const char* what;
    std::string bytes;
    std::int64_t lines;
    int maxLen;
    std::vector<std::string> shown;  // each line as read from column 0
};

TEST(SourceIndex, LinesLongestLineAndTheirTexts)
{
    const IndexCase cases[] = {
        {"plain", "abc\ndefgh\n", 3, 6, {"abc", "defgh", ""}},
        {"no last break", "abc\nde", 2, 4, {"abc", "de"}},
        {"CR LF", "abc\r\nde\r\n", 3, 5, {"abc", "de", ""}},
        {"empty", "", 1, 1, {""}},
        {"only a break", "\n", 2, 1, {"", ""}},
        {"trailing blanks", "ab  \t\nx \f\v\n", 3, 6, {"ab", "x", ""}},
        {"tabs inside", "a\tb\n", 2, 4, {"a\tb", ""}},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp.Path("f.txt");
        WriteAll(path, c.bytes);
        SourceFile f;
        ASSERT_TRUE(f.Open(path));
        EXPECT_EQ(f.LineCount(), c.lines);
        EXPECT_EQ(f.MaxLineLen(), c.maxLen);
        // The index also answers for one line past the last, with the file size, so the last line
        // has an end like the others.
        EXPECT_EQ(f.LineStart(f.LineCount()), c.bytes.size());
        // The loop below indexes shown by line number, so a different size has to stop the test
        // here.
        ASSERT_EQ(c.shown.size(), size_t(c.lines));
        for (std::int64_t i = 0; i < c.lines; ++i)
            EXPECT_EQ(f.ReadLine(i, 0, 1000), c.shown[size_t(i)]) << i;
        EXPECT_EQ(f.ReadLine(c.lines, 0, 1000), "");  // no such line
    }
}

struct ReadCase {
    std::int64_t line, col;
    int maxChars;
    std::string text;
};

TEST(SourceIndex, PartsOfALineFromAColumn)
{
    TempDir tmp;
    WriteAll(tmp.Path("f.txt"), "abcdef\r\nxy\n");
    SourceFile f;
    ASSERT_TRUE(f.Open(tmp.Path("f.txt")));
    const ReadCase cases[] = {
        {0, 1, 2, "bc"}, {0, 4, 10, "ef"}, {0, 6, 10, ""},  // from the CR: blank space only
        {0, 8, 10, ""},                                     // beyond the line
        {1, 0, 1, "x"},  {1, 1, 5, "y"},   {0, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(f.ReadLine(c.line, c.col, c.maxChars), c.text) << c.line << "," << c.col;
}

TEST(SourceIndex, MissingFileIsNotOpened)
{
    SourceFile f;
    EXPECT_FALSE(f.Open("/nonexistent/source.msf"));
    EXPECT_FALSE(f.IsOpen());
}

TEST(SourceIndex, IndexCostsFourBytesPerLine)
{
    TempDir tmp;
    std::string text;
    // 5000 breaks make 5001 lines, the last one empty. The limit below is then 4 * 5003 = 20012
    // bytes, which leaves room for two entries more than there are lines.
    for (int i = 0; i < 5000; ++i)
        text += "line " + std::to_string(i) + "\n";
    WriteAll(tmp.Path("f.txt"), text);
    SourceFile f;
    ASSERT_TRUE(f.Open(tmp.Path("f.txt")));
    EXPECT_EQ(f.LineCount(), 5001);
    EXPECT_LE(f.IndexBytes(), size_t(4 * (5001 + 2)));
    EXPECT_EQ(f.ReadLine(4999, 0, 100), "line 4999");
}

struct PrintedCase {
    const char* what;
    std::string bytes;
    int maxChars;
    std::vector<std::string> lines;
};

// A line is cut after every maxChars characters, so "abcdefg" at 3 gives "abc", "def" and "g". A
// line that fits exactly gets no empty continuation, and the empty line after a final break is not
// printed although LineCount counts it.
TEST(SourcePrinting, LongLinesContinueOnTheNextPrintedLine)
{
    const PrintedCase cases[] = {
        {"wrapped", "abcdefg\nxy\n", 3, {"abc", "def", "g", "xy"}},
        {"exact fit", "abc\nxy", 3, {"abc", "xy"}},
        {"exact fit CR LF", "abc\r\nxy\r\n", 3, {"abc", "xy"}},
        {"blank lines", "a\n\n\nb", 5, {"a", "", "", "b"}},
        {"empty", "", 5, {}},
    };
    TempDir tmp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(tmp.Path("p.txt"), c.bytes);
        SourceFile f;
        ASSERT_TRUE(f.Open(tmp.Path("p.txt")));
        for (int pass = 0; pass < 2; ++pass) {  // rewinding starts over
            f.Rewind();
            std::vector<std::string> got;
            std::string line;
            while (f.NextPrintedLine(c.maxChars, line))
                got.push_back(line);
            EXPECT_EQ(got, c.lines);
        }
    }
}

TEST(SourcePrinting, ScreenReadsBetweenPrintedLinesDoNotMoveThePrinting)
{
    TempDir tmp;
    WriteAll(tmp.Path("p.txt"), "one\ntwo\nthree\n");
    SourceFile f;
    ASSERT_TRUE(f.Open(tmp.Path("p.txt")));
    f.Rewind();
    std::vector<std::string> got;
    std::string line;
    while (f.NextPrintedLine(80, line)) {
        got.push_back(line);
        EXPECT_EQ(f.ReadLine(2, 0, 80), "three");  // the window repaints meanwhile
    }
    EXPECT_EQ(got, (std::vector<std::string>{"one", "two", "three"}));
}

}  // namespace
}  // namespace qv
