// Printing into PDF files, read back with pdftotext and pdfinfo (poppler).
#include "alignment_doc.h"
#include "letters.h"
#include "output_test_support.h"
#include "print_job.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace qv {
namespace {

std::string PdfText(const std::string& pdf)
{
    return RunCommand("pdftotext -layout " + Quote(pdf) + " - 2>/dev/null").out;
}

int PdfPages(const std::string& pdf)
{
    const std::string info = RunCommand("pdfinfo " + Quote(pdf) + " 2>/dev/null").out;
    const auto at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// The text's non-empty lines with runs of blanks made one blank (the layout mode of pdftotext
// only approximates the spacing) and the ends trimmed.
std::vector<std::string> TextLines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        std::string n;
        for (char c : l) {
            if (c == '\f')
                continue;
            if (c == ' ' && (n.empty() || n.back() == ' '))
                continue;
            n += c;
        }
        while (!n.empty() && n.back() == ' ')
            n.pop_back();
        if (!n.empty())
            out.push_back(n);
    }
    return out;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& want)
{
    for (const auto& l : lines)
        if (l == want)
            return true;
    return false;
}

class PrintPdf : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    TempDir tmp;
};

struct PdfCase {
    const char* what;
    PrintOptions options;
    std::vector<std::string> expected;  // lines that must appear exactly
};

TEST_F(PrintPdf, TitleRowsRulerMarksAndDifferences)
{
    AlignmentDoc doc({"ACDEFGHIKLMNPQRSTVWY", "ACDEFGHIKLMNPQRSTVWW", "aCDEFGHIKLMNPQRSTVW-"},
                     {"alpha", "beta", "gamma"}, "sample.msf");
    PrintOptions ruler;
    ruler.ruler = true;
    PrintOptions diff;
    diff.diff = true;
    PrintOptions colours;
    colours.colours = true;
    const PdfCase cases[] = {
        {"plain",
         {},
         {"Quiravo - sample.msf", "alpha ACDEFGHIKLMNPQRSTVWY", "beta ACDEFGHIKLMNPQRSTVWW",
          "gamma aCDEFGHIKLMNPQRSTVW-",
          // column 1 a/A similar, 2..19 identical, 20 Y/W/- nothing
          ".******************"}},
        // The ruler of columns 1..20: the only block is short, and its last number stays whole.
        {"ruler", ruler, {". . . . 10. . . . 20", "alpha ACDEFGHIKLMNPQRSTVWY"}},
        {"differences",
         diff,
         {"alpha ACDEFGHIKLMNPQRSTVWY", "beta ...................W", "gamma a..................-"}},
        {"colours", colours, {"alpha ACDEFGHIKLMNPQRSTVWY", ".******************"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string pdf = tmp.Path(std::string(c.what) + ".pdf");
        ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, c.options, FontDesc{"Courier", 10}), 1);
        EXPECT_EQ(PdfPages(pdf), 1);
        const auto lines = TextLines(PdfText(pdf));
        for (const auto& want : c.expected)
            EXPECT_TRUE(HasLine(lines, want)) << want << "\n" << PdfText(pdf);
    }
}

TEST_F(PrintPdf, WideAlignmentInBlocksAndManyRowsOnSeveralPages)
{
    // 300 columns need several blocks on an A4 page; 150 rows need several pages.
    std::vector<std::string> rows(150, std::string(300, 'G'));
    std::vector<std::string> names;
    for (int i = 0; i < 150; ++i)
        names.push_back("row" + std::to_string(i));
    rows[149][299] = 'W';
    AlignmentDoc doc(rows, names, "big.msf");
    const std::string pdf = tmp.Path("big.pdf");
    ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, {}, FontDesc{"Courier", 10}), 1);
    const std::string text = PdfText(pdf);
    const auto lines = TextLines(text);
    int nameLines = 0, markLines = 0;
    for (const auto& l : lines) {
        if (l.rfind("row", 0) == 0)
            ++nameLines;
        if (l.find_first_not_of(" *") == std::string::npos)
            ++markLines;
    }
    ASSERT_GT(markLines, 1);
    EXPECT_EQ(nameLines, 150 * markLines);  // every block holds every row
    // The last block ends with the last row's W and a blank mark under it.
    EXPECT_NE(text.find("GGW"), std::string::npos);
    const int pages = PdfPages(pdf);
    EXPECT_GT(pages, 1);
    // No empty page at the end: the last page carries text.
    const auto lastPage = text.substr(text.rfind('\f', text.size() - 2) + 1);
    EXPECT_FALSE(TextLines(lastPage).empty());
}

TEST_F(PrintPdf, PageTooNarrowGivesOneEmptyPage)
{
    AlignmentDoc doc({"ACDEF"}, {"one"}, "narrow.msf");
    const std::string pdf = tmp.Path("narrow.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QSizeF(40, 100), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    AlignmentJob job;
    job.range = WholeRange(doc);
    job.printFont = FontDesc{"Courier", 10};
    job.title = "narrow";
    ASSERT_EQ(PrintAlignmentJob(doc, printer, job), kPrintOk);
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(TextLines(PdfText(pdf)).empty());
}

TEST_F(PrintPdf, UnwritableOutputIsAGeneralError)
{
    AlignmentDoc doc({"ACDEF"}, {"one"}, "x.msf");
    EXPECT_EQ(PrintAlignmentToPdf(doc, "/nonexistent-dir/out.pdf", {}), kPrintGeneral);
}

TEST_F(PrintPdf, CancelledJobLeavesNoFile)
{
    AlignmentDoc doc(std::vector<std::string>(200, "ACDEF"), std::vector<std::string>(200, "n"),
                     "c.msf");
    const std::string pdf = tmp.Path("cancelled.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    AlignmentJob job;
    job.range = WholeRange(doc);
    int asked = 0;
    job.keepGoing = [&] { return ++asked < 50; };
    EXPECT_EQ(PrintAlignmentJob(doc, printer, job), kPrintAppAbort);
    EXPECT_EQ(asked, 50);
    EXPECT_TRUE(ReadAll(pdf).empty());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

struct PdfWord {
    double x, y;
    std::string text;
};

// The words of the PDF's first page with the left edge and top of each, from pdftotext.
std::vector<PdfWord> FirstPageWords(const std::string& pdf)
{
    const std::string html =
        RunCommand("pdftotext -bbox -f 1 -l 1 " + Quote(pdf) + " - 2>/dev/null").out;
    static const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" "
                                 "yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<PdfWord> out;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
    return out;
}

struct GridFont {
    const char* what;
    FontDesc font;
};

TEST_F(PrintPdf, RulerAndMarksStandOnTheLetterGrid)
{
    // Identical columns alternate with columns of W over G (not similar): every mark is a
    // word of its own, across a block of 70 and more columns.
    std::string a, b;
    for (int i = 0; i < 50; ++i) {
        a += "AW";
        b += "AG";
    }
    AlignmentDoc doc({a, b}, {"alpha", "beta"}, "grid.msf");
    PrintOptions options;
    options.ruler = true;
    const GridFont fonts[] = {{"shipped print font", {"DejaVu Sans Mono", 9}},
                              {"another monospaced font", {"Nimbus Mono PS", 11}}};
    for (const GridFont& f : fonts) {
        SCOPED_TRACE(f.what);
        const QString face = QString::fromStdString(f.font.face);
        ASSERT_TRUE(QFontInfo(QFont(face)).family().startsWith(face)) << "not installed";
        const std::string pdf = tmp.Path("grid.pdf");
        ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, options, f.font), 1);
        const std::vector<PdfWord> words = FirstPageWords(pdf);
        // Lines by their top; the name and letter words of "alpha" give the grid.
        std::map<long, std::vector<PdfWord>> lines;
        for (const PdfWord& w : words)
            lines[std::lround(w.y * 10)].push_back(w);
        for (auto& [top, line] : lines)
            std::sort(line.begin(), line.end(),
                      [](const PdfWord& l, const PdfWord& r) { return l.x < r.x; });
        auto alpha = lines.end();
        for (auto it = lines.begin(); it != lines.end() && alpha == lines.end(); ++it)
            if (!it->second.empty() && it->second.front().text == "alpha")
                alpha = it;
        ASSERT_NE(alpha, lines.end());
        ASSERT_GE(alpha->second.size(), 2u);
        ASSERT_EQ(alpha->second[1].text.substr(0, 2), "AW");
        const double x0 = alpha->second[1].x;
        const double cell = (x0 - alpha->second[0].x) / 16.0;
        ASSERT_GT(cell, 1.0);
        auto ruler = std::prev(alpha);
        auto beta = std::next(alpha);
        auto marks = std::next(beta);
        ASSERT_NE(marks, lines.end());
        const std::string rulerText = PrintRulerText(0, 100, 104);
        const std::string markText = ConservationMarks(doc, 0, 1, 0, 100);
        const auto onGrid = [&](const std::vector<PdfWord>& line, const std::string& expected) {
            int placed = 0;
            for (const PdfWord& w : line) {
                const double col = (w.x - x0) / cell;
                const long c = std::lround(col);
                EXPECT_LT(std::abs(col - double(c)), 0.25) << w.text << " at column " << col;
                if (c < 0) {
                    ADD_FAILURE() << w.text << " left of the first column";
                    continue;
                }
                EXPECT_EQ(expected.substr(size_t(c), w.text.size()), w.text) << "column " << c + 1;
                ++placed;
            }
            return placed;
        };
        // In the first block: the letters (which pdftotext may split into several words), the
        // ruler's dots and numbers, and the marks of every other column.
        const std::vector<PdfWord> letters(alpha->second.begin() + 1, alpha->second.end());
        EXPECT_GE(onGrid(letters, a), 1);
        EXPECT_GE(onGrid(ruler->second, rulerText), 30);
        EXPECT_GE(onGrid(marks->second, markText), 35);
    }
}

TEST_F(PrintPdf, LongNamesArePrintedWholeWithTheLettersInTheirColumns)
{
    // Pfam-style names of 19 characters that the first 15 cannot tell apart.
    AlignmentDoc doc({"MKVLAAGIW", "MKILAAGVW", "MRVLSAG-W"},
                     {"CCNB3_CAEEL/115-390", "CCNB3_CAEEL/120-395", "short"}, "cyclins.msf");
    PrintOptions options;
    options.ruler = true;
    const std::string pdf = tmp.Path("names.pdf");
    ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, options, FontDesc{"DejaVu Sans Mono", 9}), 1);
    const std::vector<std::string> lines = TextLines(PdfText(pdf));
    EXPECT_TRUE(HasLine(lines, "CCNB3_CAEEL/115-390 MKVLAAGIW")) << PdfText(pdf);
    EXPECT_TRUE(HasLine(lines, "CCNB3_CAEEL/120-395 MKILAAGVW"));
    EXPECT_TRUE(HasLine(lines, "short MRVLSAG-W"));

    // Every row's letters, the ruler and the marks start in the same column, one blank after
    // the widest name.
    const std::vector<PdfWord> words = FirstPageWords(pdf);
    std::map<std::string, double> at;
    for (const PdfWord& w : words)
        at.emplace(w.text, w.x);
    ASSERT_TRUE(at.count("CCNB3_CAEEL/115-390") && at.count("MKVLAAGIW") && at.count("MRVLSAG-W"));
    const double cell = (at["MKVLAAGIW"] - at["CCNB3_CAEEL/115-390"]) / 20.0;
    EXPECT_NEAR(at["MRVLSAG-W"], at["MKVLAAGIW"], cell / 4);
    EXPECT_NEAR(at["short"], at["CCNB3_CAEEL/115-390"], cell / 4);
}

// Short names keep the seed's column: the letters start in the 17th.
// Pixels of the first page of a PDF rendered by poppler.
QImage PdfPage(const std::string& pdf, const std::string& stem)
{
    RunCommand("pdftoppm -r 100 -f 1 -l 1 -singlefile -png " + Quote(pdf) + " " + Quote(stem));
    return QImage(QString::fromStdString(stem + ".png")).convertToFormat(QImage::Format_RGB32);
}

int PixelsOf(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return n;
}

}  // namespace

// A row's own structure line printed under it as the window draws it: a red helix band and
// a green strand, the next row under it; the alignment's own SS_cons line at the block's foot.
TEST(PrintAnnotations, RowsAndTheirLinesDrawnAsOnScreen)
{
    EnsureApp();
    TempDir tmp;
    AlignmentDoc doc({"VLSEGEWQLVLHVW", "VHLTPEEKSAVTAL"}, {"MYG_PHYCA", "HBB_HUMAN"});
    auto own = std::make_shared<RowAnnotations>();
    own->residueLines.push_back({"SS", "..HHHHHH..EEE.", '.', {}});
    doc.SetRowAnnotations(0, own);
    const QRgb red = qRgb(220, 40, 40), green = qRgb(40, 160, 40);
    PrintOptions opt;
    const std::string plain = tmp.Path("plain.pdf");
    ASSERT_EQ(PrintAlignmentToPdf(doc, plain, opt, FontDesc{"Courier", 10}), 1);
    opt.annotations.sequenceLines = true;
    const std::string lined = tmp.Path("lined.pdf");
    ASSERT_EQ(PrintAlignmentToPdf(doc, lined, opt, FontDesc{"Courier", 10}), 1);
    const QImage before = PdfPage(plain, tmp.Path("plain")),
                 after = PdfPage(lined, tmp.Path("lined"));
    ASSERT_FALSE(after.isNull());
    EXPECT_EQ(PixelsOf(before, red), 0);
    EXPECT_GT(PixelsOf(after, red), 50);
    EXPECT_GT(PixelsOf(after, green), 20);
    // The structure's band lies between the two rows' lines of text.
    const auto lines = TextLines(PdfText(lined));
    const auto at = [&](const std::string& start) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0)
                return int(i);
        return -1;
    };
    EXPECT_EQ(at("SS"), at("MYG_PHYCA") + 1);
    EXPECT_EQ(at("HBB_HUMAN"), at("SS") + 1);
}

namespace {

TEST(PrintNameColumns, WidestNameAndOneBlankAtLeastSixteenAtMostHalfThePage)
{
    PrintGeometry geo;
    geo.pageWidth = 200 + 80 * 20;  // 80 characters across
    geo.charWidth = 20;
    const struct {
        std::vector<std::string> names;
        int columns;
    } cases[] = {
        {{"one", "two"}, 16},
        {{"fifteen_chars__", "x"}, 16},
        {{"sixteen_chars___", "x"}, 17},
        {{"CCNB3_CAEEL/115-390", "x"}, 20},
        {{std::string(70, 'n'), "x"}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.front());
        AlignmentDoc doc(std::vector<std::string>(c.names.size(), "ACD"), c.names);
        EXPECT_EQ(PrintNameColumns(doc, WholeRange(doc), geo), c.columns);
    }
}

// A coloured print draws runs of one colour at a time; every letter still stands on its
// own cell of the grid, in plain and coloured prints alike, and the pages read the same.
TEST_F(PrintPdf, ColouredLettersStandOnTheLetterGrid)
{
    // Colour classes change at every letter, every other letter and in long runs.
    const std::string a = "ACDEFGHIKLMNPQRSTVWYAACCDDEEFFGGHHIIKKLLLLLLLLLLWWWWWWWWWWGPGPGPGPGP";
    const std::string b = "ACDEFGHIKLMNPQRSTVWY--------------------LLLLLLLLLLWWWWWWWWWWGPGPGPGPGP";
    AlignmentDoc doc({a, b}, {"alpha", "beta"}, "colours.msf");
    for (const bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured" : "plain");
        PrintOptions options;
        options.colours = coloured;
        const std::string pdf = tmp.Path("colours.pdf");
        ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, options, {"DejaVu Sans Mono", 9}), 1);
        std::map<long, std::vector<PdfWord>> lines;
        for (const PdfWord& w : FirstPageWords(pdf))
            lines[std::lround(w.y * 10)].push_back(w);
        int rows = 0;
        for (auto& [top, line] : lines) {
            std::sort(line.begin(), line.end(),
                      [](const PdfWord& l, const PdfWord& r) { return l.x < r.x; });
            if (line.size() < 2 || (line[0].text != "alpha" && line[0].text != "beta"))
                continue;
            ++rows;
            const std::string& expected = line[0].text == "alpha" ? a : b;
            const double x0 = line[1].x;
            // The name starts 16 cells left of the letters.
            const double cell = (x0 - line[0].x) / 16.0;
            std::string placed(expected.size(), ' ');
            for (size_t i = 1; i < line.size(); ++i) {
                const double col = (line[i].x - x0) / cell;
                const long c = std::lround(col);
                EXPECT_LT(std::abs(col - double(c)), 0.25) << line[i].text << " at " << col;
                ASSERT_GE(c, 0);
                ASSERT_LE(size_t(c) + line[i].text.size(), expected.size()) << line[i].text;
                placed.replace(size_t(c), line[i].text.size(), line[i].text);
            }
            EXPECT_EQ(placed, expected);
        }
        EXPECT_EQ(rows, 2);
    }
}

// A page rendered by pdftoppm at a given resolution: RGB pixels, rows from the top.
struct RenderedPage {
    int width = 0, height = 0;
    std::string rgb;
    Rgb At(double xPt, double yPt, int dpi) const
    {
        const int x = int(xPt * dpi / 72.0), y = int(yPt * dpi / 72.0);
        if (x < 0 || y < 0 || x >= width || y >= height)
            return {};
        const size_t at = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {std::uint8_t(rgb[at]), std::uint8_t(rgb[at + 1]), std::uint8_t(rgb[at + 2])};
    }
};

RenderedPage RenderFirstPage(const std::string& pdf, const std::string& stem, int dpi)
{
    RunCommand("pdftoppm -r " + std::to_string(dpi) + " -f 1 -l 1 -singlefile " + Quote(pdf) + " " +
               Quote(stem) + " 2>/dev/null");
    std::ifstream in(stem + ".ppm", std::ios::binary);
    RenderedPage page;
    std::string magic;
    int maxval = 0;
    in >> magic >> page.width >> page.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255)
        return {};
    page.rgb.resize(size_t(page.width) * size_t(page.height) * 3);
    in.read(page.rgb.data(), std::streamsize(page.rgb.size()));
    return page;
}

// Every coloured cell of a print shows its own background, cell by cell, with the thin white
// line between rows kept, in a page of many rows as in one of two.
TEST_F(PrintPdf, ColouredCellsShowTheirBackgroundsInTheRenderedPage)
{
    // A: colour 6 (red on grey); L: colour 0 (black on green); T: colour 2 (on magenta); '-' uncoloured.
    const std::string rows[] = {"AAL-TLATTL--AL", "LA-TTALLA-TLAA", "-TLAATLTL-AATL",
                                "AL-LTTA-LATLTA"};
    const std::map<char, Rgb> backOf = {
        {'A', {128, 128, 128}}, {'L', {0, 255, 0}}, {'T', {255, 0, 255}}, {'-', {255, 255, 255}}};
    for (const int count : {2, 40}) {
        SCOPED_TRACE(std::to_string(count) + " rows");
        std::vector<std::string> letters, names;
        for (int r = 0; r < count; ++r) {
            letters.push_back(rows[r % 4]);
            names.push_back("row" + std::to_string(r + 10));
        }
        AlignmentDoc doc(letters, names, "cells.msf");
        doc.SetLetterColour(LetterClass('A'), 6);
        doc.SetLetterColour(LetterClass('L'), 0);
        doc.SetLetterColour(LetterClass('T'), 2);
        PrintOptions options;
        options.colours = true;
        const std::string pdf = tmp.Path("cells.pdf");
        ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, options, {"DejaVu Sans Mono", 12}), 1);
        constexpr int dpi = 300;
        const RenderedPage page = RenderFirstPage(pdf, tmp.Path("cells"), dpi);
        ASSERT_GT(page.width, 0);
        // Each row's name and letters give its line and the cell grid.
        std::map<std::string, std::vector<PdfWord>> byName;
        std::vector<PdfWord> words = FirstPageWords(pdf);
        std::sort(words.begin(), words.end(), [](const PdfWord& l, const PdfWord& r) {
            return std::lround(l.y * 10) != std::lround(r.y * 10) ? l.y < r.y : l.x < r.x;
        });
        double cell = 0, x0 = 0, firstTop = -1, lastTop = -1;
        int checked = 0;
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            const PdfWord& name = words[i];
            if (name.text.rfind("row", 0) != 0 ||
                std::lround(words[i + 1].y * 10) != std::lround(name.y * 10))
                continue;
            const int r = std::stoi(name.text.substr(3)) - 10;
            ASSERT_GE(r, 0);
            x0 = words[i + 1].x;
            cell = (x0 - name.x) / 16.0;
            const std::string& expected = letters[size_t(r)];
            // The middle of each cell, half a glyph's height below the word's top, lies beside
            // the glyph: its left quarter shows the background.
            const double y = name.y + cell * 0.8;
            for (size_t c = 0; c < expected.size(); ++c) {
                const Rgb got = page.At(x0 + (double(c) + 0.12) * cell, y, dpi);
                const Rgb want = backOf.at(expected[c]);
                EXPECT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) +
                              std::abs(got.b - want.b),
                          24)
                    << "row " << r << " column " << c + 1 << ": " << int(got.r) << "," << int(got.g)
                    << "," << int(got.b);
                ++checked;
            }
            if (firstTop < 0)
                firstTop = name.y;
            lastTop = name.y;
        }
        EXPECT_EQ(checked, count * 14);
        // Down the left quarter of the second column (coloured in every row), white shows
        // between each pair of rows.
        ASSERT_GT(cell, 0);
        int whiteRuns = 0;
        bool inWhite = false;
        for (double y = firstTop + cell * 0.8; y < lastTop + cell * 0.8; y += 72.0 / dpi) {
            const Rgb p = page.At(x0 + 1.12 * cell, y, dpi);
            const bool white = p.r > 240 && p.g > 240 && p.b > 240;
            whiteRuns += white && !inWhite;
            inWhite = white;
        }
        EXPECT_EQ(whiteRuns, count - 1);
    }
}

TEST_F(PrintPdf, BlocksThatFitAPageAreNotSplit)
{
    // Blocks of 30 rows, a ruler and marks: about three fit on an A4 page, never a part.
    std::vector<std::string> rows, names;
    for (int i = 0; i < 30; ++i) {
        rows.push_back(std::string(1200, "ACDEFGHIKL"[i % 10]));
        names.push_back("row" + std::to_string(i + 10));
    }
    AlignmentDoc doc(rows, names, "blocks.msf");
    PrintOptions options;
    options.ruler = true;
    const std::string pdf = tmp.Path("blocks.pdf");
    ASSERT_EQ(PrintAlignmentToPdf(doc, pdf, options, FontDesc{"DejaVu Sans Mono", 9}), 1);
    const std::string text = PdfText(pdf);
    ASSERT_GT(PdfPages(pdf), 2);
    size_t at = 0;
    int page = 0;
    while (at < text.size()) {
        size_t end = text.find('\f', at);
        if (end == std::string::npos)
            end = text.size();
        const auto lines = TextLines(text.substr(at, end - at));
        int first = 0, last = 0;
        for (const auto& l : lines) {
            if (l.rfind("row10 ", 0) == 0)
                ++first;
            if (l.rfind("row39 ", 0) == 0)
                ++last;
        }
        if (!lines.empty()) {
            ++page;
            EXPECT_GT(first, 0) << "page " << page;
            EXPECT_EQ(first, last) << "page " << page;  // every block whole on its page
        }
        at = end + 1;
    }
    EXPECT_GT(page, 2);
}

}  // namespace
}  // namespace qv
