// The printed lines of an alignment: blocks, ruler, differences, colours, conservation marks,
// selections, and the placement of lines on pages.
#include "alignment_doc.h"
#include "print_job.h"
#include "print_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

std::vector<std::string> Names(size_t n)
{
    std::vector<std::string> v;
    for (size_t i = 0; i < n; ++i)
        v.push_back("seq" + std::to_string(i + 1));
    return v;
}

std::vector<PrintLine> AllLines(const AlignmentDoc& doc, const PrintRange& range, PrintOptions opt,
                                int columns)
{
    AlignmentLineSource src(doc, range, opt, columns, "T");
    std::vector<PrintLine> out;
    PrintLine l;
    while (src.Next(l))
        out.push_back(l);
    return out;
}

struct BlockCase {
    int width, columns, blocks, lastBlockWidth;
};

TEST(PrintBlocks, CutIntoBlocksOfTheColumnsThatFit)
{
    const BlockCase cases[] = {
        {5, 10, 1, 5},    // narrower than a block
        {10, 10, 1, 10},  // exactly one block
        {11, 10, 2, 1},   // one column more: a second block of one column
        {25, 10, 3, 5},  {1, 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        AlignmentDoc doc({std::string(size_t(c.width), 'A'), std::string(size_t(c.width), 'C')},
                         Names(2));
        const auto lines = AllLines(doc, WholeRange(doc), {}, c.columns);
        // Title, then two rows and the conservation line per block.
        ASSERT_EQ(lines.size(), size_t(1 + 3 * c.blocks));
        EXPECT_EQ(lines[0].kind, PrintLine::Title);
        EXPECT_EQ(lines[lines.size() - 2].text.size(), size_t(c.lastBlockWidth));
        EXPECT_EQ(lines.back().kind, PrintLine::Conservation);
        EXPECT_EQ(lines.back().text.size(), size_t(16 + c.lastBlockWidth));
    }
}

TEST(PrintBlocks, EveryBlockHasRulerRowsAndMarksInOrder)
{
    AlignmentDoc doc({"ACDEFGHIKL", "ACDEFGHIKLMN"}, {"first", "a-name-longer-than-fifteen"});
    PrintOptions opt;
    opt.ruler = true;
    const auto lines = AllLines(doc, WholeRange(doc), opt, 5);
    const PrintLine::Kind want[] = {
        PrintLine::Title,        PrintLine::Ruler, PrintLine::Sequence, PrintLine::Sequence,
        PrintLine::Conservation, PrintLine::Ruler, PrintLine::Sequence, PrintLine::Sequence,
        PrintLine::Conservation, PrintLine::Ruler, PrintLine::Sequence, PrintLine::Sequence,
        PrintLine::Conservation};
    ASSERT_EQ(lines.size(), std::size(want));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].kind, want[i]) << i;
    EXPECT_EQ(lines[0].text, "T");
    EXPECT_EQ(lines[2].name, "first          ");
    EXPECT_EQ(lines[3].name, "a-name-longer-t");
    EXPECT_EQ(lines[3].text, "ACDEF");
    // The first row ends at 10: its third block is empty, the second row's holds "MN".
    EXPECT_EQ(lines[10].text, "");
    EXPECT_EQ(lines[11].text, "MN");
    EXPECT_EQ(lines[1].text, std::string(16, ' ') + " . . ");
    EXPECT_EQ(lines[5].text, std::string(16, ' ') + ". . 1");
    // A short last block (here columns 17 to 20 of blocks of 8) keeps its last number whole.
    AlignmentDoc wide({std::string(20, 'A')}, Names(1));
    const auto last = AllLines(wide, WholeRange(wide), opt, 8);
    ASSERT_EQ(last.size(), 10u);
    EXPECT_EQ(last[7].text, std::string(16, ' ') + " . 20   ");
}

TEST(PrintBlocks, TitleAndEachBlockAskToStayTogether)
{
    AlignmentDoc doc({"ACDEFGHIKL", "ACDEFGHIKL", "ACDEFGHIKL"}, Names(3));
    for (const bool withRuler : {false, true}) {
        PrintOptions opt;
        opt.ruler = withRuler;
        AlignmentLineSource src(doc, WholeRange(doc), opt, 4, "T");
        const int block = (withRuler ? 1 : 0) + 3 + 1;
        std::vector<int> keep;
        PrintLine line;
        while (src.Next(line))
            keep.push_back(src.KeepTogether());
        ASSERT_EQ(keep.size(), size_t(1 + 3 * block));
        for (size_t i = 0; i < keep.size(); ++i) {
            int want = 0;
            if (i == 0)
                want = 1 + block;  // the title with the first block
            else if (i > 1 && (i - 1) % size_t(block) == 0)
                want = block;
            EXPECT_EQ(keep[i], want) << i;
        }
    }
}

struct RulerCase {
    int start, end;
    std::string text;
};

// With the rows' own lines chosen, each row's #=GR lines follow its sequence line in every
// block (cut to the block's columns) and count in the lines a block keeps together.
TEST(PrintBlocks, RowsOwnLinesFollowTheirRow)
{
    AlignmentDoc doc({"VLSEGEWQLV", "VHLTPEEKSA"}, {"MYG_PHYCA", "HBB_HUMAN"});
    auto own = std::make_shared<RowAnnotations>();
    own->residueLines.push_back({"SS", "..HHHHHH..", '.', {}});
    doc.SetRowAnnotations(0, own);
    PrintOptions opt;
    opt.annotations.sequenceLines = true;
    AlignmentLineSource src(doc, WholeRange(doc), opt, 6, "T");
    std::vector<PrintLine> lines;
    std::vector<int> keep;
    PrintLine l;
    while (src.Next(l)) {
        lines.push_back(l);
        keep.push_back(src.KeepTogether());
    }
    const PrintLine::Kind want[] = {
        PrintLine::Title,      PrintLine::Sequence,     PrintLine::Annotation,
        PrintLine::Sequence,   PrintLine::Conservation, PrintLine::Sequence,
        PrintLine::Annotation, PrintLine::Sequence,     PrintLine::Conservation};
    ASSERT_EQ(lines.size(), std::size(want));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].kind, want[i]) << i;
    EXPECT_EQ(lines[2].name, "SS             ");
    EXPECT_EQ(lines[2].text, "..HHHH");
    EXPECT_EQ(lines[2].annotationRow, 0);
    EXPECT_EQ(lines[6].text, "HH..");
    EXPECT_EQ(lines[6].firstColumn, 6);
    EXPECT_EQ(keep[0], 1 + 4);  // the title with the first block of four lines
    EXPECT_EQ(keep[5], 4);
    // Without the choice the rows stand alone.
    EXPECT_EQ(AllLines(doc, WholeRange(doc), {}, 6).size(), size_t(1 + 2 * 3));
}

TEST(PrintRuler, BlockRulersCutOrPaddedToTheBlock)
{
    const RulerCase cases[] = {
        {0, 12, " . . . . 10."},
        {10, 20, " . . . . 2"},   // odd first column: begins with a blank, number cut
        {9, 12, "10."},           // even first column: starts with the number
        {95, 105, ". . 100 . "},  // three digits and a blank take four columns
        {0, 1, " "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrintRulerText(c.start, c.end), c.text) << c.start;
        EXPECT_EQ(PrintRulerText(c.start, c.end).size(), size_t(c.end - c.start));
    }
}

struct MarksCase {
    std::vector<std::string> rows;
    std::string marks;
};

TEST(PrintConservation, IdenticalSimilarOrNothing)
{
    const MarksCase cases[] = {
        {{"-", "-", "-"}, "*"},  // all gaps are identical too
        {{"A", "G"}, "."},       // PAM250 1
        {{"A", "W"}, " "},       // PAM250 -6
        {{"A", "a"}, "."},       // not the same byte, but similar
        {{"A", "-"}, " "},
        {{"X", "X"}, "*"},
        {{"X", "A"}, " "},
        {{"C"}, "*"},                    // one row
        {{"AAAA", "AA", "AA"}, "**  "},  // beyond a row's end reads as empty
        {{"SAT", "TGS", "AAA"}, "..."},
        {{"ST", "TW"}, ". "},
    };
    for (const auto& c : cases) {
        AlignmentDoc doc(c.rows, Names(c.rows.size()));
        const int w = int(c.marks.size());
        EXPECT_EQ(ConservationMarks(doc, 0, int(c.rows.size()) - 1, 0, w), c.marks) << c.rows[0];
    }
}

TEST(PrintConservation, OnlyTheRowsOfTheRange)
{
    AlignmentDoc doc({"W", "A", "A"}, Names(3));
    EXPECT_EQ(ConservationMarks(doc, 0, 2, 0, 1), " ");
    EXPECT_EQ(ConservationMarks(doc, 1, 2, 0, 1), "*");
}

struct DiffCase {
    std::string row0, row, shown;
};

TEST(PrintDifferences, ExactMatchesWithRowZeroBecomeDots)
{
    const DiffCase cases[] = {
        {"ACDE", "ACDE", "...."},
        {"ACDE", "aCdE", "a.d."},  // case-sensitive: "a" under "A" stays
        {"A-C-", "A-G-", ".-G-"},  // gaps are never replaced
        {"AC", "ACDE", "..DE"},    // beyond row 0's end nothing matches
    };
    for (const auto& c : cases) {
        AlignmentDoc doc({c.row0, c.row}, Names(2));
        PrintOptions opt;
        opt.diff = true;
        const auto lines = AllLines(doc, WholeRange(doc), opt, 50);
        EXPECT_EQ(lines[1].text, c.row0);  // row 0 itself is printed as it is
        EXPECT_EQ(lines[2].text, c.shown);
        opt.diff = false;
        EXPECT_EQ(AllLines(doc, WholeRange(doc), opt, 50)[2].text, c.row);
    }
}

TEST(PrintSelection, RowsOfTheSelectionComparedWithDocumentRowZero)
{
    AlignmentDoc doc({"ACDEFG", "WWWWWW", "WWWWWW", "ACDWWG", "xCDEFG", "ACDEFG"}, Names(6));
    doc.SetSelection(4, 5, 1, 3);
    const PrintRange r = SelectionRange(doc);
    EXPECT_EQ(r.firstRow, 3);
    EXPECT_EQ(r.lastRow, 5);
    EXPECT_EQ(r.firstPos, 1);
    EXPECT_EQ(r.endPos, 4);
    PrintOptions opt;
    opt.diff = true;
    const auto lines = AllLines(doc, r, opt, 50);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1].name.substr(0, 4), "seq4");
    EXPECT_EQ(lines[1].text, "..W");
    EXPECT_EQ(lines[2].text, "...");
    EXPECT_EQ(lines[3].text, "...");
    EXPECT_EQ(lines[4].text, std::string(16, ' ') + "** ");  // conserved over rows 3-5 only
    doc.ClearSelection();
    EXPECT_TRUE(SelectionRange(doc).IsEmpty());
}

TEST(PrintColours, ColourNumberOfTheLetterBeforeItsDot)
{
    AlignmentDoc doc({"AC-", "ACX"}, Names(2));
    for (int i = 0; i < 20; ++i)
        doc.SetLetterColour(i, i % 10);
    PrintOptions opt;
    opt.colours = opt.diff = true;
    const auto lines = AllLines(doc, WholeRange(doc), opt, 50);
    EXPECT_EQ(lines[2].text, "..X");
    const std::vector<int> want0 = {0, 1, -1};  // A class 0, C class 1, gap none
    const std::vector<int> want1 = {0, 1, -1};  // "." coloured as its letter; X unknown
    EXPECT_EQ(lines[1].colourOf, want0);
    EXPECT_EQ(lines[2].colourOf, want1);
}

struct GeometryCase {
    int pageWidth, charWidth, blockColumns;
    bool tooNarrow;
};

TEST(PrintGeometryRules, ColumnsAcrossThePage)
{
    const GeometryCase cases[] = {
        {2000, 20, 74, false},
        {200 + 17 * 20, 20, 1, false},
        {200 + 16 * 20, 20, 0, true},  // the name column alone: nothing is drawn
        {300, 20, -11, true},
    };
    for (const auto& c : cases) {
        PrintGeometry g;
        g.pageWidth = c.pageWidth;
        g.charWidth = c.charWidth;
        EXPECT_EQ(g.BlockColumns(), c.blockColumns);
        EXPECT_EQ(g.TooNarrow(), c.tooNarrow);
    }
    EXPECT_EQ(PrintFontHeight(10), 28);
    EXPECT_EQ(PrintFontHeight(13), 36);
    EXPECT_EQ(PrintFontHeight(100), 283);
}

// A canvas that keeps the text drawn and where, standing in for the printer page.
class TextLog : public Canvas {
public:
    void SetFont(const FontDesc&, int, int) override {}
    void SetTextColor(Rgb c) override { text = c; }
    void SetBkColor(Rgb c) override { bk = c; }
    void SetBkOpaque(bool o) override { opaque = o; }
    Rgb TextColor() const override { return text; }
    Rgb BkColor() const override { return bk; }
    bool BkOpaque() const override { return opaque; }
    void TextOut(int x, int y, std::string_view s) override
    {
        items.push_back({page, x, y, std::string(s), text, bk, opaque});
    }
    void ExtTextOutOpaqueClipped(const CanvasRect&, int x, int y, std::string_view s) override
    {
        TextOut(x, y, s);
    }
    void FillRect(const CanvasRect& r, Rgb c) override { fills.push_back({r, c}); }
    void FillPolygon(std::span<const CanvasPoint>, Rgb) override {}
    void Line(int, int, int, int, Rgb) override {}
    void FocusRect(const CanvasRect&) override {}
    void SetClip(const CanvasRect*) override {}

    struct Item {
        int page, x, y;
        std::string text;
        Rgb fore, back;
        bool opaque;
    };
    std::vector<Item> items;
    std::vector<std::pair<CanvasRect, Rgb>> fills;
    int page = 0;
    Rgb text{}, bk{255, 255, 255};
    bool opaque = true;
};

class LogSurface : public PrintSurface {
public:
    Canvas& PageCanvas() override { return log; }
    bool NewPage() override
    {
        ++log.page;
        return refuseAt < 0 || log.page < refuseAt;
    }
    bool KeepGoing() override { return --budget != 0; }
    TextLog log;
    int refuseAt = -1;
    int budget = -1;
};

TEST(PrintPaging, LinesPlacedDownThePageAndBrokenByTheRule)
{
    // h = 100: line tops at 110, 210, ...; after line k the page ends when
    // (k + 4) h + 10 > 1000, first true for k = 6: seven lines per page.
    AlignmentDoc doc(std::vector<std::string>(12, "ACD"), Names(12));
    PrintGeometry geo;
    geo.pageWidth = 2000;
    geo.pageHeight = 1000;
    geo.charWidth = 20;
    geo.lineHeight = 100;
    AlignmentLineSource src(doc, WholeRange(doc), {}, geo.BlockColumns(), "title");
    LogSurface surface;
    ASSERT_EQ(PrintAlignmentLines(src, surface, geo, FontDesc{}), kPrintOk);
    // Title, then per row a name and a letters item, then the conservation line: 14 lines.
    std::vector<std::pair<int, int>> linePlaces;  // page, top of each line's first item
    int lastY = -1, lastPage = -1;
    for (const auto& it : surface.log.items) {
        if (it.x != PrintGeometry::kLeft)
            continue;
        if (it.y == lastY && it.page == lastPage)
            continue;
        linePlaces.push_back({it.page, it.y});
        lastY = it.y;
        lastPage = it.page;
    }
    ASSERT_EQ(linePlaces.size(), 14u);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(linePlaces[size_t(i)].first, i / 7) << i;
        EXPECT_EQ(linePlaces[size_t(i)].second, (i % 7 + 1) * 100 + 10) << i;
    }
    // Fourteen lines fill two pages exactly: no third, empty page is started.
    EXPECT_EQ(surface.log.page, 1);
    // The letters start after the 16-character name column.
    EXPECT_EQ(surface.log.items[2].x, 100 + 16 * 20);
}

TEST(PrintPaging, RefusedPageAndCancelEndTheJob)
{
    AlignmentDoc doc(std::vector<std::string>(30, "ACD"), Names(30));
    PrintGeometry geo{2000, 1000, 20, 100};
    {
        AlignmentLineSource src(doc, WholeRange(doc), {}, geo.BlockColumns(), "t");
        LogSurface s;
        s.refuseAt = 1;
        EXPECT_EQ(PrintAlignmentLines(src, s, geo, FontDesc{}), kPrintGeneral);
    }
    {
        AlignmentLineSource src(doc, WholeRange(doc), {}, geo.BlockColumns(), "t");
        LogSurface s;
        s.budget = 4;  // the user cancels while the fourth line is due
        EXPECT_EQ(PrintAlignmentLines(src, s, geo, FontDesc{}), kPrintAppAbort);
        EXPECT_LE(s.log.items.size(), 6u);
    }
}

TEST(PrintPaging, ColouredLettersInTheirColoursARunAtATime)
{
    // A A: colour 6 (red on grey by default); L: colour 0 (black on green); '-' uncoloured.
    AlignmentDoc doc({"AAL-"}, Names(1));
    doc.SetLetterColour(0, 6);
    doc.SetLetterColour(1, 6);
    doc.SetLetterColour(2, 0);
    PrintGeometry geo{2000, 1000, 20, 100};
    PrintOptions opt;
    opt.colours = true;
    AlignmentLineSource src(doc, WholeRange(doc), opt, geo.BlockColumns(), "t");
    LogSurface s;
    ASSERT_EQ(PrintAlignmentLines(src, s, geo, FontDesc{}), kPrintOk);
    const int x0 = 100 + 16 * 20, top = 2 * 100 + 10, bottom = top + 98;
    // One rectangle per run of one background, each cell's height (the line's less 2).
    using Fill = std::pair<CanvasRect, Rgb>;
    const std::vector<Fill> fills = {{{x0, top, x0 + 40, bottom}, {128, 128, 128}},
                                     {{x0 + 40, top, x0 + 60, bottom}, {0, 255, 0}},
                                     {{x0 + 60, top, x0 + 80, bottom}, {255, 255, 255}}};
    ASSERT_EQ(s.log.fills.size(), fills.size());
    for (size_t i = 0; i < fills.size(); ++i) {
        const CanvasRect& r = s.log.fills[i].first;
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{fills[i].first.left, fills[i].first.top, fills[i].first.right,
                                    fills[i].first.bottom}))
            << i;
        EXPECT_EQ(s.log.fills[i].second, fills[i].second) << i;
    }
    // Then the letters over them, one text per run of one text colour, at the cells' places.
    // Title, name, "AA", "L-", conservation.
    ASSERT_EQ(s.log.items.size(), 5u);
    EXPECT_EQ(s.log.items[2].text, "AA");
    EXPECT_EQ(s.log.items[2].x, x0);
    EXPECT_EQ(s.log.items[2].fore, (Rgb{255, 0, 0}));
    EXPECT_FALSE(s.log.items[2].opaque);
    EXPECT_EQ(s.log.items[3].text, "L-");
    EXPECT_EQ(s.log.items[3].x, x0 + 40);
    EXPECT_EQ(s.log.items[3].fore, (Rgb{0, 0, 0}));
    EXPECT_FALSE(s.log.items[3].opaque);
    // The conservation line is printed opaque on white again.
    EXPECT_TRUE(s.log.items[4].opaque);
    EXPECT_EQ(s.log.items[4].back, (Rgb{255, 255, 255}));
}

TEST(PrintFailures, CodesMapToTheirMessages)
{
    const std::pair<int, int> cases[] = {{kPrintNoMemory, 7101},  {kPrintDiskFull, 7102},
                                         {kPrintUserAbort, 7103}, {kPrintAppAbort, 7104},
                                         {kPrintGeneral, 7105},   {kPrintOk, 0}};
    for (auto [code, text] : cases)
        EXPECT_EQ(PrintFailureText(code), text);
}

}  // namespace
}  // namespace qv
