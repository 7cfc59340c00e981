// The framework's line and token primitives: whole lines across buffer refills and seeks,
// read mapped and through the buffer, bulk skipping to header lines, tokens and trimming.
#include "filter_lib.h"
#include "line_reader.h"
#include "read_paths.h"
#include "text_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using qv::reader::LineReader;
using Access = LineReader::Access;

// Every reading test runs on a mapped file and through the refill buffer.
class LineReaderAccess : public testing::TestWithParam<Access> {};
INSTANTIATE_TEST_SUITE_P(BothPaths, LineReaderAccess, qvtest::kReadPaths, qvtest::ReadPathName);

// The lines of text as a plain splitter sees them: line ends kept, a last line without one too.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::size_t end = nl == std::string::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

std::string Build(const std::vector<std::size_t>& lengths, bool finalLineEnd)
{
    std::string text;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        for (std::size_t k = 0; k < lengths[i]; ++k)
            text += static_cast<char>('A' + (i + k) % 26);
        if (i + 1 < lengths.size() || finalLineEnd)
            text += '\n';
    }
    return text;
}

struct LineCase {
    const char* label;
    std::vector<std::size_t> lengths;
    bool finalLineEnd;
};

TEST_P(LineReaderAccess, ReadsEveryLineWholeAcrossRefills)
{
    const LineCase cases[] = {
        {"short_lines", {3, 0, 5, 1}, true},
        {"last_line_without_end", {10, 20}, false},
        {"lines_around_first_refill", {4095, 4096, 4097, 1, 8191, 8192}, true},
        {"line_of_300", {300, 45}, true},
        {"line_longer_than_largest_refill", {3u << 20, 7, (1u << 20) + 3}, false},
        {"many_small_lines", std::vector<std::size_t>(50000, 59), true},
    };
    for (const LineCase& c : cases) {
        const std::string text = Build(c.lengths, c.finalLineEnd);
        const std::string path = qvtest::WriteTemp(std::string("lines_") + c.label, text);
        LineReader in;
        ASSERT_TRUE(in.Open(path.c_str(), GetParam()));
        EXPECT_EQ(in.Mapped(), GetParam() == Access::MapWhenPossible);
        EXPECT_EQ(in.Size(), text.size());
        std::vector<std::string> got;
        std::vector<std::uint64_t> offsets;
        while (in.ReadLine()) {
            got.emplace_back(in.Line());
            offsets.push_back(in.LineOffset());
        }
        EXPECT_EQ(got, SplitLines(text)) << c.label;
        // Every line can be reached again by its offset, backwards as well.
        for (std::size_t i = got.size(); i-- > 0;) {
            if (i % 997 != 0 && i + 1 != got.size())
                continue;
            ASSERT_TRUE(in.Seek(offsets[i]));
            ASSERT_TRUE(in.ReadLine());
            EXPECT_EQ(in.Line(), got[i]) << c.label << " line " << i;
        }
    }
}

// The lines of text when LF, CR LF and a lone CR each end one.
std::vector<std::string> SplitAnyLineEnds(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
            end += 2;
        else
            ++end;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Line ends of every kind, also where a CR is the last byte the buffer holds and its LF
// comes with the next refill; bulk skipping to ">" stops after a lone CR as after a LF.
TEST_P(LineReaderAccess, LoneCrCrLfAndLfEndLines)
{
    struct Case {
        const char* label;
        std::vector<std::size_t> lengths;  // line lengths without their ends
        std::vector<const char*> ends;     // cycled through
        bool finalLineEnd;
    };
    const Case cases[] = {
        {"lone_cr", {3, 0, 5, 1}, {"\r"}, true},
        {"mixed", {3, 0, 5, 1, 7, 2}, {"\r\n", "\r", "\n"}, false},
        {"cr_lf_split_by_first_refill", {4095, 10, 4094, 3}, {"\r\n"}, true},
        {"lone_cr_at_first_refill", {4095, 10, 8190, 4}, {"\r"}, true},
        {"final_cr", {10, 20}, {"\n", "\r"}, true},
        {"many_lone_cr_lines", std::vector<std::size_t>(20000, 59), {"\r", "\r\n"}, true},
    };
    for (const Case& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < c.lengths.size(); ++i) {
            text += i % 3 == 0 ? ">" + std::string(c.lengths[i] ? c.lengths[i] - 1 : 0, 'h')
                               : std::string(c.lengths[i], 'M');
            if (i + 1 < c.lengths.size() || c.finalLineEnd)
                text += c.ends[i % c.ends.size()];
        }
        const std::string path = qvtest::WriteTemp(std::string("ends_") + c.label, text);
        LineReader in;
        ASSERT_TRUE(in.Open(path.c_str(), GetParam()));
        std::vector<std::string> got;
        while (in.ReadLine())
            got.emplace_back(in.Line());
        const std::vector<std::string> want = SplitAnyLineEnds(text);
        EXPECT_EQ(got, want) << c.label;

        // Skipping from header to header sees the same header lines.
        std::vector<std::string> headers, wantHeaders;
        for (const std::string& l : want)
            if (l[0] == '>')
                wantHeaders.push_back(l);
        ASSERT_TRUE(in.Seek(0));
        while (in.SkipToLineStart('>', [](std::string_view) {}) && in.ReadLine())
            headers.emplace_back(in.Line());
        EXPECT_EQ(headers, wantHeaders) << c.label;
        bool lone = false;
        for (std::size_t i = 0; i < text.size(); ++i)
            lone = lone || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        EXPECT_EQ(in.Census().loneCr, lone) << c.label;
    }
}

// The NUL search and the line it falls on, with every kind of line end before it; a lone CR
// where the mapped file is looked at in pieces.
TEST_P(LineReaderAccess, FindsANulAndItsLine)
{
    struct Case {
        std::string text;
        std::uint64_t nulLine;  // 0: no NUL
    };
    const std::string big(LineReader::DropBehindBytes - 1, 'A');
    const std::vector<Case> cases = {
        {">a\nMK\r\nVL\rW\0W\n", 4},
        {std::string("\0>a\n", 4), 1},
        {">a\r\r\n\n\rMK", 0},
        {big + "\r" + "\nMKV\0" + big, 2},
        {big + "\r" + "MKV\r\n" + std::string(1, '\0'), 3},
    };
    for (const Case& c : cases) {
        const std::string path = qvtest::WriteTemp("nul.txt", c.text);
        LineReader in;
        ASSERT_TRUE(in.Open(path.c_str(), GetParam()));
        const std::uint64_t at = in.Census().firstNul;
        if (c.nulLine == 0) {
            EXPECT_EQ(at, UINT64_MAX);
            continue;
        }
        EXPECT_EQ(at, c.text.find('\0'));
        EXPECT_EQ(in.LineNumberAt(at), c.nulLine);
        // The reading position has not moved.
        ASSERT_TRUE(in.ReadLine());
        EXPECT_EQ(in.LineOffset(), 0u);
    }
    // A CR as the last byte of a piece the look takes (8 MB holds a whole number of them),
    // its LF the first of the next: no lone CR.
    const std::string split = big + "\r\n" + "MK\n";
    const std::string path = qvtest::WriteTemp("split_crlf.txt", split);
    LineReader in;
    ASSERT_TRUE(in.Open(path.c_str(), GetParam()));
    EXPECT_FALSE(in.Census().loneCr);
}

// Bulk skipping must stop at exactly the line a line-by-line reader stops at, and see the
// same letters, wherever buffer boundaries and the pieces of a mapped file fall and wherever
// ">" occurs inside lines.
TEST_P(LineReaderAccess, SkipToLineStartMatchesLineByLine)
{
    std::string text = ">first\n";
    for (int i = 0; i < 3000; ++i) {
        text += std::string(static_cast<std::size_t>(i % 97), 'M');
        text += (i % 5 == 0) ? "a>b c\n" : "\n";
        if (i % 211 == 0)
            text += ">header " + std::to_string(i) + "\n";
        if (i == 1500) {
            // A body exactly as long as the largest piece read at once, so that the next
            // header begins right where a piece ends, then one of several pieces.
            text += ">exact\n";
            const std::size_t piece = LineReader::LargestPieceBytes;
            for (std::size_t k = 0; k < piece / 100; ++k)
                text += std::string(99, 'W') + "\n";
            text += std::string(piece % 100 - 1, 'W') + "\n";
            text += ">long\n";
            for (std::size_t k = 0; k < 5 * piece / 200; ++k)
                text += std::string(180, 'K') + " a>b\n";
        }
    }
    text += "tail without end";
    const std::string path = qvtest::WriteTemp("skip.txt", text);

    // Line by line
    std::vector<std::size_t> letterRuns;
    std::vector<std::string> headers;
    {
        std::size_t run = 0;
        for (const std::string& l : SplitLines(text)) {
            if (l[0] == '>') {
                headers.push_back(l);
                letterRuns.push_back(run);
                run = 0;
            } else {
                run += qv::reader::CountLetters(l);
            }
        }
        letterRuns.push_back(run);
    }
    // In bulk
    LineReader in;
    ASSERT_TRUE(in.Open(path.c_str(), GetParam()));
    std::vector<std::size_t> gotRuns;
    std::vector<std::string> gotHeaders;
    for (;;) {
        std::size_t run = 0;
        const bool found = in.SkipToLineStart(
            '>', [&](std::string_view s) { run += qv::reader::CountLetters(s); });
        gotRuns.push_back(run);
        if (!found)
            break;
        ASSERT_TRUE(in.ReadLine());
        gotHeaders.emplace_back(in.Line());
    }
    EXPECT_EQ(gotHeaders, headers);
    EXPECT_EQ(gotRuns, letterRuns);
}

// A read limit makes the file end there, also for a seek past it; a line longer than
// MaxLineBytes ends the reading and is reported, whichever way the file is read.
TEST_P(LineReaderAccess, ReadLimitAndOverlongLine)
{
    const std::string text = "first\nsecond line\nthird\n";
    const std::string path = qvtest::WriteTemp("limit.txt", text);
    LineReader in;
    ASSERT_TRUE(in.Open(path.c_str(), GetParam()));
    in.SetReadLimit(9);  // inside "second line"
    std::vector<std::string> got;
    while (in.ReadLine())
        got.emplace_back(in.Line());
    EXPECT_EQ(got, (std::vector<std::string>{"first\n", "sec"}));
    EXPECT_FALSE(in.LineTooLong());
    ASSERT_TRUE(in.Seek(20));
    EXPECT_FALSE(in.ReadLine());

    std::string huge = "header\n";
    // The buffer notices a long line between refills of up to 1 MB, so well past the limit.
    huge.append(LineReader::MaxLineBytes + (std::size_t(2) << 20), 'A');
    huge += "\nafter\n";
    const std::string hugePath = qvtest::WriteTemp("overlong.txt", huge);
    LineReader big;
    ASSERT_TRUE(big.Open(hugePath.c_str(), GetParam()));
    ASSERT_TRUE(big.ReadLine());
    EXPECT_EQ(big.Line(), "header\n");
    EXPECT_FALSE(big.ReadLine());
    EXPECT_TRUE(big.LineTooLong());
    EXPECT_FALSE(big.ReadLine());
}

#if defined(__linux__)
// Resident bytes of the mapping that holds p, from /proc/self/smaps; -1 when not found.
long MappingResidentBytes(const void* p)
{
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (!f)
        return -1;
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    char line[512];
    bool inside = false;
    long rss = -1;
    while (std::fgets(line, sizeof line, f)) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2 &&
            std::strchr(line, '-') < std::strchr(line, ' '))
            inside = from <= at && at < to;
        else if (inside && std::sscanf(line, "Rss: %ld kB", &rss) == 1)
            break;
    }
    std::fclose(f);
    return rss < 0 ? -1 : rss * 1024;
}

// A large mapped file read front to back keeps only the pages near the reading position
// resident (by lines and by skipping to header lines, and again after seeking back), and a
// line read long before still holds its text.
// Pages of the mapping are counted from the process's own memory map.
TEST(LineReaderMapped, PagesFarBehindTheReaderAreHandedBack)
{
    const std::size_t window = LineReader::DropBehindBytes;
    std::string text;
    std::size_t lineNo = 0;
    while (text.size() < 5 * window) {
        text += lineNo % 50 == 0 ? ">entry " + std::to_string(lineNo) + "\n"
                                 : std::string(999, static_cast<char>('A' + lineNo % 26)) + "\n";
        ++lineNo;
    }
    const std::string path = qvtest::WriteTemp("large_mapped.txt", text);
    LineReader in;
    ASSERT_TRUE(in.Open(path.c_str(), Access::MapWhenPossible));
    ASSERT_TRUE(in.Mapped());
    ASSERT_TRUE(in.ReadLine());
    const std::string_view first = in.Line();
    EXPECT_EQ(first, ">entry 0\n");
    // Generous bound: the pages behind (up to twice the window) and around the position.
    const long bound = static_cast<long>(3 * window);

    std::size_t lines = 1;
    long most = 0;
    while (in.ReadLine()) {
        ++lines;
        if (lines % 2000 == 0)
            most = std::max(most, MappingResidentBytes(first.data()));
    }
    EXPECT_EQ(lines, lineNo);
    EXPECT_GT(most, 0);
    EXPECT_LE(most, bound);
    EXPECT_EQ(first, ">entry 0\n");  // read again from the page cache

    ASSERT_TRUE(in.Seek(0));
    std::size_t entries = 0;
    most = 0;
    while (in.ReadLine()) {
        ++entries;
        ASSERT_EQ(in.Line().substr(0, 7), ">entry ");
        std::size_t body = 0;
        if (!in.SkipToLineStart('>', [&](std::string_view s) { body += s.size(); }))
            break;
        EXPECT_EQ(body, 49u * 1000u);
        most = std::max(most, MappingResidentBytes(first.data()));
    }
    EXPECT_EQ(entries, (lineNo + 49) / 50);
    // The pages the first pass left resident at its end stay until this pass reaches them.
    EXPECT_LE(most, bound + static_cast<long>(2 * window));
    EXPECT_EQ(text.substr(0, 9), first);
}
#endif

TEST(TextTools, TokensAndTrimming)
{
    using qv::reader::GetToken;
    using qv::reader::TrimRight;
    const std::string long120(120, 'L');
    struct {
        std::string text;
        int n;
        std::string want;
    } tokens[] = {
        {"  a bb\tccc\n", 1, "a"}, {"  a bb\tccc\n", 2, "bb"},   {"  a bb\tccc\n", 3, "ccc"},
        {"  a bb\tccc\n", 4, ""},  {"last", 1, "last"},  // a token at the end of the text counts
        {"   \r\n", 1, ""},        {long120 + " x", 1, long120},  // kept whole
    };
    for (const auto& t : tokens)
        EXPECT_EQ(GetToken(t.text, t.n), t.want) << t.text << " #" << t.n;
    struct {
        const char* text;
        const char* want;
    } trims[] = {
        {"abc \t\r\n\v\f", "abc"},
        {"  a b  ", "  a b"},
        {"", ""},
        {" \n", ""},
    };
    for (const auto& t : trims)
        EXPECT_EQ(TrimRight(t.text), t.want);
}

// Letter gathering works 16 or 8 bytes at a time: whitespace and gap characters must be found
// at every place in a word and in the tail, and bytes that merely look alike (other control
// characters, bytes above 127) must stay; counts of runs longer than a byte can hold stay exact.
// A copy allowed to read past its text takes none of the bytes after it.
TEST(TextTools, LetterCopyAndGapRewriteAtEveryOffset)
{
    using qv::reader::CopyLetters;
    const std::string pieces[] = {
        "ACDEFGHIKL MNPQRSTVWY ACDEF.~..K",
        "\tAB\rC\nD\vE\fF G",
        "\x01\x1f!\x7f\x80\xff\xae~.-\xfe/}",
        "..........~~~~~~~~~~",
        "                    ",
        "A",
        "ACDEFGHIKLMNPQRSTVWY\tACDEFGHIKL\r\nMNPQRSTVWYACDEFGHIKLMNPQ \x8a\x09\xe0\x0d\x0e\x08\x21",
        // Longer than the 255 sixteen-byte steps whose blanks are summed in byte lanes.
        std::string(4100, ' '),
        std::string(300, '\n') + std::string(5000, 'A') + std::string(4200, '\t'),
    };
    for (const std::string& piece : pieces) {
        for (std::size_t shift = 0; shift < 17; ++shift) {
            const std::string text = std::string(shift, 'W') + piece;
            std::string want, dst(text.size(), '?');
            for (char c : text)
                if (!qv::reader::IsSpace(c))
                    want += c;
            const std::size_t n = CopyLetters(text, dst.data());
            EXPECT_EQ(dst.substr(0, n), want) << piece << " +" << shift;
            EXPECT_EQ(qv::reader::CountLetters(text), want.size()) << piece << " +" << shift;

            std::string gaps = want;
            for (char& c : gaps)
                c = (c == '.' || c == '~') ? '-' : c;
            std::string rewritten(text.size(), '?');
            const std::size_t m = CopyLetters(text, rewritten.data(), {'.', '~', '-'});
            EXPECT_EQ(rewritten.substr(0, m), gaps) << piece << " +" << shift;

            // Reading on past the text, whose next bytes are letters that must not be taken.
            const std::string file = text + std::string(15, 'Z');
            for (std::size_t cut = text.size() > 40 ? text.size() - 20 : 0; cut <= text.size();
                 ++cut) {
                const std::string_view part = std::string_view(file).substr(0, cut);
                std::string wantPart;
                for (char c : part)
                    if (!qv::reader::IsSpace(c))
                        wantPart += (c == '.' || c == '~') ? '-' : c;
                std::string ahead(cut + 15, '?');
                const std::size_t k = qv::reader::CopyLettersReadingOn(
                    part, file.size(), ahead.data(), {'.', '~', '-'});
                EXPECT_EQ(ahead.substr(0, k), wantPart) << piece << " +" << shift << " cut " << cut;
            }
        }
    }
}

// The line length and blank count of one pass agree with a byte-by-byte reading wherever the
// line feed falls in the sixteen-byte steps, for long lines and for text without a line feed.
TEST(TextTools, FirstLineLengthAndBlanksAtEveryOffset)
{
    const std::string lines[] = {
        "\n",
        "A\n",
        "name ACDEFGHIKL MNPQRSTVWY 20\r\n",
        "\t \v\f\r\n",
        "no line feed",
        "\x80\xff \xe0\x0d\x0e\x08\x21 x\n",
        std::string(4100, ' ') + "\n",
        std::string(5000, 'A') + std::string(4200, '\t') + "\r\n",
    };
    for (const std::string& line : lines) {
        for (std::size_t shift = 0; shift < 17; ++shift) {
            const std::string text = std::string(shift, shift % 2 ? ' ' : 'W') + line + "after\n";
            const std::size_t feed = text.find('\n');
            const std::size_t want = feed == std::string::npos ? text.size() : feed + 1;
            std::size_t wantBlanks = 0;
            for (std::size_t i = 0; i < want && text[i] != '\n'; ++i)
                wantBlanks += qv::reader::IsSpace(text[i]);
            std::size_t blanks = 99;
            // Cut right after the line as well, so that no bytes follow it.
            for (const std::string_view t :
                 {std::string_view(text), std::string_view(text).substr(0, want)}) {
                EXPECT_EQ(qv::reader::FirstLineLength(t, blanks), want) << line << " +" << shift;
                EXPECT_EQ(blanks, wantBlanks) << line << " +" << shift;
            }
        }
    }
}

// A line's shape is the same whether its last bytes are read in one wide step (more bytes
// follow in the file) or one by one (the line ends the file), and a change of one byte
// between letter, blank and line feed anywhere in the line changes it.
TEST(TextTools, LineShapeAtEveryLengthAndByte)
{
    std::vector<std::uint32_t> wide, narrow;
    for (std::size_t n = 1; n <= 40; ++n) {
        std::string line;
        for (std::size_t i = 0; i < n; ++i)
            line += "AC D\tEF.\rG"[i % 11];
        const std::string text = line + "\n" + std::string(32, 'Z');
        const std::string_view l(text.data(), n);
        qv::reader::LineShape(l, text.size(), wide);
        qv::reader::LineShape(l, n, narrow);
        EXPECT_EQ(wide, narrow) << n;
        EXPECT_TRUE(qv::reader::HasLineShape(l, n, wide.data())) << n;
        for (std::size_t at = 0; at < n; ++at)
            for (const char c : {'K', ' ', '\n'}) {
                const bool sameClass = qv::reader::IsSpace(line[at]) == qv::reader::IsSpace(c) &&
                                       (line[at] == '\n') == (c == '\n');
                if (sameClass)
                    continue;  // the shape holds
                std::string other = text;
                other[at] = c;
                EXPECT_FALSE(qv::reader::HasLineShape(std::string_view(other.data(), n),
                                                      other.size(), wide.data()))
                    << n << " at " << at << " " << int(c);
            }
    }
}

}  // namespace
