// quiravo-cli picture to SVG, PDF and PNG, read back by other programs: the SVG by an XML
// parser (every name and letter at its cell, compared with Biopython's reading of the file)
// and by rsvg-convert, the PDF's words by pdftotext, the PNG's pixels by ImageMagick.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "shell_command.h"

namespace {

using namespace qvt;
using qvtest::CommandOutput;
using qvtest::ShellQuote;

struct CliRun {
    int code;
    std::string err;
};

// The text in pre goes in front of the program's name unquoted, so the shell reads it as a command
// with its own arguments; it must end in a blank. The stderr file is overwritten by each call, so
// its text is read before returning.
CliRun Cli(const ScratchDir& dir, const std::vector<std::string>& args, const std::string& pre = "")
{
    std::string cmd = pre + ShellQuote(BinDir() + "quiravo-cli");
    for (const auto& a : args)
        cmd += " " + ShellQuote(a);
    cmd += " >/dev/null 2>" + ShellQuote(dir.File("stderr"));
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stderr"))};
}

// A CLUSTAL W file of Biopython's test data: seven rows of 156 columns with long names.
std::string Opuntia()
{
    return std::string(QVT_SOURCE_DIR) + "/tests/data/filters/opuntia.aln";
}

// The checker's error output is merged into the result, so a Python traceback fails the comparison
// with "ok" and appears in the test's message.
std::string Check(const std::vector<std::string>& args)
{
    std::string cmd = "/usr/bin/python3 " +
                      ShellQuote(std::string(QVT_SOURCE_DIR) + "/tests/cli/figure_check.py");
    for (const auto& a : args)
        cmd += " " + ShellQuote(a);
    return CommandOutput(cmd + " 2>&1");
}

// Writes the shipped settings into the scratch directory, with one key's value changed if a key is
// given, and returns the path for --settings.
std::string Settings(const ScratchDir& dir, const std::string& key = "",
                     const std::string& value = "")
{
    std::string text = ShippedSettings();
    if (!key.empty()) {
        // The newline in front ties the match to the start of a line, so a longer key that ends in
        // the same word is not taken for this one.
        const size_t at = text.find("\n" + key + "=");
        EXPECT_NE(at, std::string::npos) << key;
        // Replaces from the key up to the next newline, which stays. With "Colouring" and "0" the
        // whole line becomes Colouring=0, whatever value it had.
        text.replace(at + 1, text.find('\n', at + 1) - at - 1, key + "=" + value);
    }
    WriteFile(dir.File("quiravo.ini"), text);
    return dir.File("quiravo.ini");
}

// The numbers repeat for the checker what the options ask of the program, so the two must be
// changed together. A wrap of 0 stands for a figure in one line.
struct FigureCase {
    const char* what;
    std::vector<std::string> options;
    // What the figure should hold: wrap, rows and columns from 1, both included.
    int wrap, firstRow, lastRow, firstColumn, lastColumn;
};

// The last block is short in each wrapped case: 156 columns make 50, 50, 50 and 6, or 60, 60 and
// 36, or 40, 40, 40 and 36, and columns 7-33 are 27 columns in blocks of 8, 8, 8 and 3. Both ways
// of giving a value, "--wrap 50" and "--wrap=60", are used.
const FigureCase kFigures[] = {
    {"one line", {}, 0, 1, 7, 1, 156},
    {"blocks of 50", {"--wrap", "50"}, 50, 1, 7, 1, 156},
    {"blocks of 60, the last one short", {"--wrap=60"}, 60, 1, 7, 1, 156},
    {"rows and columns", {"--rows", "3-5", "--columns", "7-33", "--wrap", "8"}, 8, 3, 5, 7, 33},
    {"one row, one column", {"--rows", "7", "--columns", "156"}, 0, 7, 7, 156, 156},
    {"a larger font", {"--font", "DejaVu Sans Mono,22", "--wrap", "40"}, 40, 1, 7, 1, 156},
};

TEST(CliFigure, SvgAndPdfHoldEveryNameAndLetterOnTheGrid)
{
    for (const FigureCase& c : kFigures) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("figure");
        const std::string settings = Settings(dir);
        // These are positional arguments of figure_check.py, placed after the type and the
        // figure's path, so their order matters.
        const std::vector<std::string> expect = {Opuntia(),
                                                 "clustal",
                                                 std::to_string(c.wrap),
                                                 std::to_string(c.firstRow),
                                                 std::to_string(c.lastRow),
                                                 std::to_string(c.firstColumn),
                                                 std::to_string(c.lastColumn)};
        for (const char* type : {"svg", "pdf"}) {
            SCOPED_TRACE(type);
            const std::string out = dir.File(std::string("figure.") + type);
            std::vector<std::string> args = {"--settings", settings, "picture", Opuntia(), out};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const CliRun r = Cli(dir, args);
            ASSERT_EQ(r.code, 0) << r.err;
            EXPECT_EQ(r.err, "");
            std::vector<std::string> check = {type, out};
            check.insert(check.end(), expect.begin(), expect.end());
            // A wrapped PDF has still been drawn by now, and its exit code and empty stderr
            // checked; only the comparison of its words is left out.
            if (std::string(type) == "pdf" && c.wrap)
                continue;  // pdftotext's reading order of wrapped blocks is not the rows'
            EXPECT_EQ(Check(check), "ok\n");
        }
        // An SVG renderer draws it at the size it declares.
        const std::string png = dir.File("rendered.png");
        // This reads the figure.svg left by the loop above, so it must come after it and within
        // the same scratch directory.
        ASSERT_EQ(std::system(("rsvg-convert " + ShellQuote(dir.File("figure.svg")) + " -o " +
                               ShellQuote(png))
                                  .c_str()),
                  0);
        const std::string svg = ReadFile(dir.File("figure.svg"));
        const size_t w = svg.find("width=\""), h = svg.find("height=\"");
        ASSERT_NE(w, std::string::npos);
        // The offsets 7 and 8 are the lengths of width=" and height=", which leaves the number at
        // the start. stoi stops at the first character that is not a digit, so a unit or a
        // fraction after it is dropped.
        const std::string size = std::to_string(std::stoi(svg.substr(w + 7))) + "x" +
                                 std::to_string(std::stoi(svg.substr(h + 8)));
        EXPECT_EQ(CommandOutput("identify -format %wx%h " + ShellQuote(png)), size);
    }
}

// The colour of the pixel at (x, y) as ImageMagick names it ("srgb(128,160,240)").
std::string Pixel(const std::string& png, int x, int y)
{
    // The single quotes keep the shell from acting on the brackets and braces, and "info:" makes
    // convert print the formatted text instead of writing an image.
    return CommandOutput("convert " + ShellQuote(png) + " -format '%[pixel:p{" + std::to_string(x) +
                         "," + std::to_string(y) + "}]' info:");
}

// The SVG serves as the ruler: it gives the size and the cell's box at 96 units an inch, and the
// PNG is measured at the same places after scaling.
TEST(CliFigure, PngShowsTheSchemesColoursAtTheCellsAtItsResolution)
{
    struct PngCase {
        const char* what;
        const char* colouring;  // the settings' Colouring
        int dpi;
        const char* behindA;  // the pixel inside the cell of an A (row 1, column 2)
    };
    // The colour must be the same at each resolution, and the plain case shows that it comes from
    // the Colouring setting, since the same cell is then white.
    const PngCase cases[] = {
        {"96 dpi, coloured", "1", 96, "srgb(128,160,240)"},
        {"192 dpi, coloured", "1", 192, "srgb(128,160,240)"},
        {"300 dpi, coloured", "1", 300, "srgb(128,160,240)"},
        {"192 dpi, plain", "0", 192, "srgb(255,255,255)"},
    };
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDir dir("figure-png");
        const std::string settings = Settings(dir, "Colouring", c.colouring);
        const std::string svg = dir.File("f.svg"), png = dir.File("f.png");
        ASSERT_EQ(
            Cli(dir, {"--settings", settings, "picture", Opuntia(), svg, "--wrap", "30"}).code, 0);
        const CliRun r = Cli(dir, {"--settings", settings, "picture", Opuntia(), png, "--wrap",
                                   "30", "--dpi", std::to_string(c.dpi)});
        ASSERT_EQ(r.code, 0) << r.err;
        // The PNG is the SVG's grid scaled to the resolution, and says its resolution.
        const double scale = c.dpi / 96.0;
        // The blank in the middle is needed: neither format ends in one, so the PNG's height and
        // the SVG's width would otherwise run together into one number.
        std::istringstream sizes(CommandOutput("identify -format '%w %h' " + ShellQuote(png)) +
                                 " " +
                                 CommandOutput("identify -format '%w %h' " + ShellQuote(svg)));
        int pw = 0, ph = 0, sw = 0, sh = 0;
        sizes >> pw >> ph >> sw >> sh;
        // At 300 dpi the scale is 3.125, so the product is often not whole; one pixel of
        // difference allows for rounding.
        EXPECT_NEAR(pw, sw * scale, 1.0);
        EXPECT_NEAR(ph, sh * scale, 1.0);
        // PNG keeps its resolution as whole pixels per metre, so 96 dpi is stored as 3780 and may
        // be read back as about 96.01. The test therefore looks for the number within the text
        // instead of comparing it exactly.
        EXPECT_NE(CommandOutput("identify -units PixelsPerInch -format '%x' " + ShellQuote(png))
                      .find(std::to_string(c.dpi)),
                  std::string::npos);
        // Row 1 reads TATACA...: the A in column 2 sits on its scheme's background.
        std::istringstream box(Check({"cell", svg, "1", "2"}));
        // If the checker prints an error instead of four numbers, these stay 0 and the check of
        // right against left stops the test before a pixel is read.
        int left = 0, top = 0, right = 0, bottom = 0;
        box >> left >> top >> right >> bottom;
        ASSERT_GT(right, left);
        // The points lie one SVG unit inside two opposite corners, away from the letter in the
        // middle. With a left edge at 10 and 300 dpi, x is 11 * 3.125, cut to 34, while the cell
        // begins at 31.25.
        EXPECT_EQ(Pixel(png, int((left + 1) * scale), int((top + 1) * scale)), c.behindA);
        EXPECT_EQ(Pixel(png, int((right - 1) * scale), int((bottom - 1) * scale)), c.behindA);
    }
}

// Exit code 2 stands for options that are wrong in themselves, and 1 for a figure that this
// document cannot give, such as rows 5-9 of 7.
TEST(CliFigure, RefusesWhatItCannotDrawAndSaysWhy)
{
    // A null message marks the case whose text is not compared in full; only a part of it is
    // looked for.
    struct ErrorCase {
        std::vector<std::string> args;  // after picture IN
        int code;
        const char* message;
    };
    const ErrorCase cases[] = {
        {{"OUT.svg", "--rows", "5-9"},
         1,
         "quiravo-cli: OUT.svg: rows 5-9 are not within the document's 7 rows\n"},
        {{"OUT.pdf", "--columns", "150-200"},
         1,
         "quiravo-cli: OUT.pdf: columns 150-200 are not within the document's 156 columns\n"},
        {{"OUT.svg", "--rows", "3-2"},
         2,
         "quiravo-cli: --rows needs A-B, the first and last row counted from 1\n"},
        {{"OUT.svg", "--wrap", "0"},
         2,
         "quiravo-cli: --wrap needs a number of columns, 1 or more\n"},
        {{"OUT.svg", "--dpi", "300"}, 2, "quiravo-cli: --dpi belongs to PNG pictures\n"},
        {{"OUT.png", "--dpi", "5"}, 2, "quiravo-cli: --dpi needs a resolution from 10 to 2400\n"},
        {{"OUT.bmp", "--wrap", "10"},
         2,
         "quiravo-cli: --wrap belongs to SVG, PDF and PNG pictures\n"},
        {{"OUT.svg", "--font", "Mono,x"},
         2,
         "quiravo-cli: --font needs FAMILY or FAMILY,SIZE (a size in pixels from 4 to 400)\n"},
        {{"OUT.gif"},
         2,
         "quiravo-cli: picture writes OUT.bmp, OUT.wmf, OUT.svg, OUT.pdf or OUT.png\n"},
        {{"OUT.png", "--dpi", "2400", "--font", "DejaVu Sans Mono,100"}, 1, nullptr},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : ""));
        const ScratchDir dir("figure-errors");
        std::vector<std::string> args = {"--settings", Settings(dir), "picture", Opuntia()};
        // Only an argument that begins with OUT is moved into the scratch directory; options and
        // their values pass unchanged.
        for (const std::string& a : c.args)
            args.push_back(a.rfind("OUT", 0) == 0 ? dir.File(a) : a);
        CliRun r = Cli(dir, args);
        EXPECT_EQ(r.code, c.code);
        if (c.message) {
            // Usage errors end with the synopsis line; the message is the first line.
            const std::string first = r.err.substr(0, r.err.find('\n') + 1);
            std::string want = c.message;
            const size_t out = want.find("OUT.");
            // With code 1 the program names the path it was given, so the directory is inserted in
            // front of "OUT."; the length 0 means nothing is overwritten. In the usage errors OUT
            // is the synopsis word and stays as it is.
            if (out != std::string::npos && c.code == 1)
                want.replace(out, 0, dir.Path());
            EXPECT_EQ(first, want);
        } else {
            EXPECT_NE(r.err.find("pixels at 2400 dpi"), std::string::npos) << r.err;
        }
        // Nothing is left behind by a refused or failed figure.
        EXPECT_FALSE(std::ifstream(dir.File(c.args[0])).good());
    }
}

// 2,000 rows of 5,000 columns as one SVG: the figure is streamed, so the program's memory
// stays far below the file's size.
TEST(CliFigure, LargeSvgIsWrittenInBoundedMemory)
{
    const ScratchDir dir("figure-large");
    std::string fasta;
    std::string letters(5000, 'A');
    for (size_t i = 0; i < letters.size(); ++i)
        letters[i] = "ACDEFGHIKLMNPQRSTVWY-"[(i * 7 + i / 13) % 21];
    for (int r = 0; r < 2000; ++r)
        fasta += ">seq" + std::to_string(r) + "\n" + letters + "\n";
    WriteFile(dir.File("big.fa"), fasta);
    const std::string svg = dir.File("big.svg");
    // GNU time's %M is the peak resident memory in kilobytes. With -o it goes to a file of its own
    // and does not mix with the program's stderr.
    const CliRun r = Cli(dir, {"--settings", Settings(dir), "picture", dir.File("big.fa"), svg},
                         "/usr/bin/time -f %M -o " + ShellQuote(dir.File("rss")) + " ");
    ASSERT_EQ(r.code, 0) << r.err;
    const long rssKb = std::atol(ReadFile(dir.File("rss")).c_str());
    const long long svgBytes = static_cast<long long>(ReadFile(svg).size());
    // The lower limit of 200 MiB makes sure the figure is large enough for the memory limit below
    // to mean something.
    EXPECT_GT(svgBytes, 200LL << 20);
    EXPECT_LT(rssKb * 1024LL, 300LL << 20)
        << "peak " << rssKb << " kB for " << svgBytes << " bytes of SVG";
    // The closing tag and its newline are seven bytes; finding them at the end shows that the
    // streamed file was written to its end.
    const std::string tail = ReadFile(svg).substr(size_t(svgBytes) - 7);
    EXPECT_EQ(tail, "</svg>\n");
}

}  // namespace
