// The block formats' letter gathering, on a mapped file (letters copied from the file by
// offset) and through the buffer (letters gathered into slots, long rows spilling over):
// both must give every row the same letters, with gaps rewritten and uneven blocks handled.
#include "block_format.h"
#include "filter_lib.h"
#include "line_reader.h"
#include "read_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qv::reader::LineReader;

// A small block format: the blocks start after a "//" line, a blank line ends a block, and
// "." and "~" are gaps, as in MSF.
class TestBlockFormat : public qv::reader::BlockFormat {
public:
    const qv::reader::FormatTexts& Texts() const override
    {
        static const qv::reader::FormatTexts texts{"Test", "Test files", "tbf", "no name", "test"};
        return texts;
    }
    bool Accepts(LineReader&) override { return true; }

protected:
    bool PositionOnFirstBlock(LineReader& in) const override
    {
        while (in.ReadLine())
            if (qv::reader::StartsWith(in.Line(), "//"))
                break;
        while (in.ReadLine())
            if (IsBlockLine(in.Line()))
                return true;
        return false;
    }
    bool IsBlockLine(std::string_view line) const override { return !qv::reader::IsBlank(line); }
    qv::reader::GapRewrite Gaps() const override { return {'.', '~', '-'}; }
};

class BlockLetters : public testing::TestWithParam<LineReader::Access> {
protected:
    // Opens text as a file the test's way and scans it; the entries found.
    std::vector<qv::reader::EntryRef> Scanned(const std::string& fileName, const std::string& text)
    {
        const std::string path = qvtest::WriteTemp(fileName, text);
        EXPECT_TRUE(in.Open(path.c_str(), GetParam()));
        qv::reader::ScanOutput scan;
        EXPECT_EQ(format.Scan(in, false, scan), qv::reader::ScanResult::Complete);
        return scan.entries;
    }

    LineReader in;
    TestBlockFormat format;
};
INSTANTIATE_TEST_SUITE_P(BothPaths, BlockLetters, qvtest::kReadPaths, qvtest::ReadPathName);

TEST_P(BlockLetters, EveryRowFromEveryBlock)
{
    // Block 2 lacks the third row; block 3 has a line beyond the rows of block 1, which
    // belongs to no entry; the first row's last part is far longer than its share of the
    // file, so a gathering slot cannot hold it. Trailing residue counts (gaps not counted)
    // are no letters.
    const std::string longPart(3000, 'W');
    const std::string text = "header\n//\n\n"
                             "alpha      ACDEF GHIKL 10\n"
                             "beta       MN.PQ RS~TV 8\n"
                             "gamma      ..... YYYYY\n"
                             "\n"
                             "alpha      KKKKK\r\n"
                             "beta       LL LL\n"
                             "\n"
                             "alpha      " +
                             longPart +
                             "\n"
                             "beta       ~~\n"
                             "gamma      C\n"
                             "delta      QQQQ\n";
    const std::vector<std::string> want = {"ACDEFGHIKLKKKKK" + longPart, "MN-PQRS-TVLLLL--",
                                           "-----YYYYYC"};
    const auto entries = Scanned("blocks.tbf", text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2].name, "gamma");
    EXPECT_EQ(format.MaxLength(in, entries, {0, 1, 2}), static_cast<long>(want[0].size()));
    EXPECT_EQ(format.MaxLength(in, entries, {1, 2}), static_cast<long>(want[1].size()));
    // Rows asked for out of order, and appended to what the caller holds.
    for (int row : {2, 0, 1}) {
        std::string got = "kept:";
        ASSERT_TRUE(format.Letters(in, entries, row, got)) << row;
        EXPECT_EQ(got, "kept:" + want[static_cast<std::size_t>(row)]) << row;
    }
    // After a reset the letters are found again from the file.
    format.Reset();
    std::string again;
    ASSERT_TRUE(format.Letters(in, entries, 1, again));
    EXPECT_EQ(again, want[1]);
}

// A file of many short blocks of uneven lines after a tall first block would need an index
// far larger than the file; the rows still come out whole (gathered instead of indexed).
TEST_P(BlockLetters, ManyShortBlocksAfterATallOne)
{
    constexpr int kRows = 300, kShortBlocks = 3000;
    std::string text = "//\n";
    std::vector<std::string> want;
    for (int r = 0; r < kRows; ++r) {
        const std::string letters = std::string(1 + r % 7, "ACDEFGHIK"[r % 9]) + ".";
        text += "row" + std::to_string(r) + " " + letters + "\n";
        want.push_back(letters.substr(0, letters.size() - 1) + "-");
    }
    for (int b = 0; b < kShortBlocks; ++b)
        text += "\nrow0 W~\nrow1 YYY\n";
    for (int b = 0; b < kShortBlocks; ++b) {
        want[0] += "W-";
        want[1] += "YYY";
    }
    const auto entries = Scanned("short_blocks.tbf", text);
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kRows));
    for (int row : {0, 1, 2, kRows - 1}) {
        std::string got;
        ASSERT_TRUE(format.Letters(in, entries, row, got)) << row;
        EXPECT_EQ(got, want[static_cast<std::size_t>(row)]) << row;
    }
}

// Blocks written by programs have lines of one length with the letters in one column; the
// index notes such a block once and falls back to a place per row from the first line out
// of step. Each case is a file whose rows must come out the same either way.
TEST_P(BlockLetters, BlocksInStepAndOutOfStep)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {"every block in step",
         "//\nr1 AC.DE\nr2 FG~HI\nr3 KLMNP\n\nr1 QR\nr2 ST\nr3 VW\n",
         {"AC-DEQR", "FG-HIST", "KLMNPVW"}},
        {"the last line out of step (longer part)",
         "//\nr1 AAAA\nr2 CCCC\nr3 DDDDD\n\nr1 EE\nr2 FF\nr3 GG\n",
         {"AAAAEE", "CCCCFF", "DDDDDGG"}},
        {"a name of another width moves the letters",
         "//\nr1 AAAA\nrow2 CC\nr3 DDDD\n\nr1 EE\nrow2 F\nr3 GG\n",
         {"AAAAEE", "CCF", "DDDDGG"}},
        {"line ends of two kinds, then a block in step again",
         "//\nr1 AAAA\r\nr2 CCCC\nr3 DDDD\nr4 EEEE\n\nr1 EE\nr2 FF\nr3 GG\nr4 HH\n",
         {"AAAAEE", "CCCCFF", "DDDDGG", "EEEEHH"}},
        {"a line of the same length with its letters further right",
         "//\nr1 AAAA  \nrow2 CCCC\nr3 DDDD  \n",
         {"AAAA", "CCCC", "DDDD"}},
        {"a block in step that lacks the last rows",
         "//\nr1 AAAA\nr2 CCCC\nr3 DDDD\n\nr1 EE\n\nr1 K\nr2 L\nr3 M\n",
         {"AAAAEEK", "CCCCL", "DDDDM"}},
        {"a trailing count on some lines only",
         "//\nr1 AAAAA 5\nr2 CCCCC\nr3 DDDDD 5\n",
         {"AAAAA", "CCCCC", "DDDDD"}},
        {"a line of the first's length with a letter where the first has a blank",
         "//\nr1 AA AA\nr2 CCCCC\nr3 DD DD\n\nr1 E\nr2 F\nr3 G\n",
         {"AAAAE", "CCCCCF", "DDDDG"}},
        {"a line of the first's shape ending in a count",
         "//\nr1 AAAAAAAAAA BB\nr2 CCCCCCCCCC 10\nr3 DDDDDDDDDD EE\n",
         {"AAAAAAAAAABB", "CCCCCCCCCC", "DDDDDDDDDDEE"}},
        {"digits other than the row's residues so far are letters",
         "//\nr1 AA.AA 12\nr2 CC-CC 4\nr3 DDDDD 5\n\nr1 EE 6\nr2 FF 8\nr3 GG 7\n",
         {"AA-AA12EE6", "CC-CCFF8", "DDDDDGG"}},
        {"lines ended by a lone CR",
         "//\rr1 AAAA\rr2 CCCC\r\rr1 EE\rr2 FF\r",
         {"AAAAEE", "CCCCFF"}},
    };
    for (const Case& c : cases) {
        in.Close();
        format.Reset();
        const auto entries = Scanned("steps.tbf", c.text);
        ASSERT_EQ(entries.size(), c.want.size()) << c.what;
        for (int row = 0; row < static_cast<int>(c.want.size()); ++row) {
            std::string got;
            ASSERT_TRUE(format.Letters(in, entries, row, got)) << c.what << " row " << row;
            EXPECT_EQ(got, c.want[static_cast<std::size_t>(row)]) << c.what << " row " << row;
            EXPECT_EQ(format.MaxLength(in, entries, {row}), static_cast<long>(got.size()))
                << c.what << " row " << row;
        }
    }
}

// Every row's letter count (which MaxLength reports) is the number of letters the row gives:
// blanks of every kind inside and around the letters, trailing counts, line feeds at every
// position of the reading steps, bytes above 127 and a last line without a line feed.
TEST_P(BlockLetters, LetterCountsMatchTheLetters)
{
    const std::vector<std::string> lines = {
        "a ACDEFGHIKL MNPQRSTVWY\r\n",
        "b\tAC\tDE 12\n",
        "c  ACD  \t \r\n",
        "d ACD 12 34\n",
        "e 1234\n",
        "f A\vC\fD\n",
        "g \x80\xff\xe0.~\n",
        "h " + std::string(33, 'K') + " 33\n",
        "iiiiiiiiiiiiiiiiiiiiiiiiiii " + std::string(47, 'M') + "\r\n",
        "j W",
    };
    for (std::size_t shift = 0; shift < 17; ++shift) {
        std::string text = std::string(shift, '#') + "\n//\n\n", block;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            block += lines[(i + shift) % lines.size()];
            if (block.back() != '\n')
                block += '\n';
        }
        text += block + "\n" + block;
        text.pop_back();  // the file's last line has no line feed
        in.Close();
        format.Reset();
        const auto entries = Scanned("counts.tbf", text);
        ASSERT_EQ(entries.size(), lines.size()) << shift;
        for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
            std::string got;
            ASSERT_TRUE(format.Letters(in, entries, row, got)) << row;
            EXPECT_EQ(format.MaxLength(in, entries, {row}), static_cast<long>(got.size()))
                << "row " << row << " shift " << shift << ": " << got;
        }
    }
}

// In the fixed name field layout a later block's line may end within the field or right after
// it: the row gets no letters from that block.
TEST_P(BlockLetters, FixedFieldLineWithoutLetters)
{
    const std::string text = "//\n"
                             "first name      ACDEF\n"
                             "second name     GHIKL\n"
                             "\n"
                             "first name      \r\n"
                             "second\n"
                             "\n"
                             "first name      MN\n"
                             "second name     PQ\n";
    const auto entries = Scanned("fixed.tbf", text);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "first name");
    EXPECT_EQ(format.MaxLength(in, entries, {0, 1}), 7);
    for (const auto& [row, want] : {std::pair{0, "ACDEFMN"}, std::pair{1, "GHIKLPQ"}}) {
        std::string got;
        ASSERT_TRUE(format.Letters(in, entries, row, got)) << row;
        EXPECT_EQ(got, want) << row;
    }
}

}  // namespace
