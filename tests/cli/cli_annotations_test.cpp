// quiravo-cli and a Stockholm file's annotation rows: picture --annotations draws the chosen
// rows under the alignment (read back from the BMP's pixels), print draws them into each
// block (read back from the PDF's pixels), an unknown row is a usage error, and convert
// keeps the lines in Stockholm and says how many another format left out.
#include "host_fixture.h"
#include "shell_command.h"

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

namespace {

using namespace qvt;

const char* const kSeed = R"(# STOCKHOLM 1.0
#=GF ID   Test_dom
#=GS SEQ1/1-12 AC P00001.1
SEQ1/1-12        CWKHHHHLEEEM
#=GR SEQ1/1-12 PP 0259****9520
SEQ2/1-12        CPLHHHHIEEEM
SEQ3/1-12        CDAHHHHVEEEM
#=GC SS_cons     ...HHHH.EEE.
//
)";

struct CliRun {
    int code;
    std::string err;
};

CliRun Cli(const ScratchDir& dir, const std::vector<std::string>& args)
{
    std::string cmd = qvtest::ShellQuote(BinDir() + "quiravo-cli") + " --settings " +
                      qvtest::ShellQuote(dir.File("quiravo.ini"));
    for (const auto& a : args)
        cmd += " " + qvtest::ShellQuote(a);
    cmd += " 2>" + qvtest::ShellQuote(dir.File("stderr"));
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir.File("stderr"))};
}

// A 24-bit BMP's size and its set of colours.
struct Bitmap {
    int width = 0, height = 0;
    std::set<std::uint32_t> colours;
};

Bitmap ReadBitmap(const std::string& path)
{
    const std::string b = ReadFile(path);
    Bitmap bmp;
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return bmp;
    auto u32 = [&](size_t at) {
        return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
               std::uint32_t(std::uint8_t(b[at + 3])) << 24;
    };
    const std::uint32_t offset = u32(10);
    bmp.width = static_cast<int>(u32(18));
    bmp.height = static_cast<int>(u32(22));
    const size_t row = (static_cast<size_t>(bmp.width) * 3 + 3) / 4 * 4;
    for (int y = 0; y < bmp.height; ++y)
        for (int x = 0; x < bmp.width; ++x) {
            const size_t at = offset + static_cast<size_t>(y) * row + static_cast<size_t>(x) * 3;
            if (at + 2 < b.size())
                bmp.colours.insert(std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
                                   std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
                                   std::uint8_t(b[at]));
        }
    return bmp;
}

constexpr std::uint32_t kHelixRed = 0xdc2828, kFullBar = 0xffe500, kOccupancyGrey = 0x808080;

}  // namespace

TEST(CliAnnotations, PictureDrawsTheChosenRows)
{
    const ScratchDir dir("cliannotations");
    WriteFile(dir.File("quiravo.ini"), ShippedSettings());
    WriteFile(dir.File("seed.sto"), kSeed);
    ASSERT_EQ(Cli(dir, {"picture", dir.File("seed.sto"), dir.File("plain.bmp")}).code, 0);
    const Bitmap plain = ReadBitmap(dir.File("plain.bmp"));
    ASSERT_GT(plain.height, 0);
    const struct {
        const char* rows;
        int count;  // rows drawn under the alignment
        std::set<std::uint32_t> shown, absent;
    } cases[] = {
        {"conservation", 1, {kFullBar}, {kHelixRed, kOccupancyGrey}},
        {"file", 1, {kHelixRed}, {kFullBar}},
        {"Occupancy,conservation,file", 3, {kHelixRed, kFullBar, kOccupancyGrey}, {}},
        {"conservation,quality,consensus,occupancy,file", 5, {kHelixRed, kFullBar}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const CliRun r = Cli(
            dir, {"picture", dir.File("seed.sto"), dir.File("rows.bmp"), "--annotations", c.rows});
        ASSERT_EQ(r.code, 0) << r.err;
        const Bitmap bmp = ReadBitmap(dir.File("rows.bmp"));
        EXPECT_EQ(bmp.width, plain.width);
        // Each row is one line of the alignment's height: (3 rows + ruler) lines plus 2.
        EXPECT_EQ(bmp.height - plain.height, c.count * (plain.height - 2) / 4);
        for (std::uint32_t colour : c.shown)
            EXPECT_TRUE(bmp.colours.count(colour)) << std::hex << colour;
        for (std::uint32_t colour : c.absent)
            EXPECT_FALSE(bmp.colours.count(colour)) << std::hex << colour;
        EXPECT_FALSE(plain.colours.count(kHelixRed) || plain.colours.count(kFullBar));
    }
    const CliRun bad = Cli(dir, {"picture", dir.File("seed.sto"), dir.File("bad.bmp"),
                                 "--annotations", "conservation,entropy"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.err.find("--annotations: no row named \"entropy\""), std::string::npos)
        << bad.err;
    const CliRun elsewhere =
        Cli(dir, {"convert", dir.File("seed.sto"), dir.File("x.fa"), "--annotations", "file"});
    EXPECT_EQ(elsewhere.code, 2);
}

// The pixels of each colour on a PDF's first page as poppler renders it (a binary PPM).
std::map<std::uint32_t, int> PdfColours(const ScratchDir& dir, const std::string& pdf)
{
    const std::string stem = dir.File("page");
    qvtest::CommandOutput("pdftoppm -r 150 -f 1 -l 1 -singlefile " + qvtest::ShellQuote(pdf) + " " +
                          qvtest::ShellQuote(stem));
    const std::string b = ReadFile(stem + ".ppm");
    std::map<std::uint32_t, int> colours;
    // "P6\n<width> <height>\n255\n" then three bytes a pixel.
    size_t at = 0;
    int fields = 0;
    while (at < b.size() && fields < 4) {
        while (at < b.size() && std::isspace(static_cast<unsigned char>(b[at])))
            ++at;
        while (at < b.size() && !std::isspace(static_cast<unsigned char>(b[at])))
            ++at;
        ++fields;
    }
    for (++at; at + 2 < b.size(); at += 3)
        ++colours[std::uint32_t(std::uint8_t(b[at])) << 16 |
                  std::uint32_t(std::uint8_t(b[at + 1])) << 8 | std::uint8_t(b[at + 2])];
    return colours;
}

TEST(CliAnnotations, PrintDrawsTheRowsUnderEachBlock)
{
    const ScratchDir dir("cliannotationsprint");
    WriteFile(dir.File("quiravo.ini"), ShippedSettings());
    WriteFile(dir.File("seed.sto"), kSeed);
    const struct {
        const char* rows;
        std::vector<std::uint32_t> drawn;  // colours the rows' cells bring to the page
    } cases[] = {
        {"conservation", {kFullBar}},
        {"occupancy", {kOccupancyGrey}},
        {"file", {kHelixRed}},
        {"conservation,occupancy,file", {kFullBar, kOccupancyGrey, kHelixRed}},
    };
    const CliRun plain = Cli(dir, {"print", dir.File("seed.sto"), dir.File("plain.pdf")});
    ASSERT_EQ(plain.code, 0) << plain.err;
    std::map<std::uint32_t, int> none = PdfColours(dir, dir.File("plain.pdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        const CliRun r = Cli(
            dir, {"print", dir.File("seed.sto"), dir.File("rows.pdf"), "--annotations", c.rows});
        ASSERT_EQ(r.code, 0) << r.err;
        // The rows are drawn as on screen: the full conservation bar of the all-C column in
        // yellow, the occupancy bars in grey, the helix of SS_cons in red.
        // Text edges bring a few pixels of any grey; one bar or helix cell hundreds.
        std::map<std::uint32_t, int> colours = PdfColours(dir, dir.File("rows.pdf"));
        for (std::uint32_t want : {kFullBar, kOccupancyGrey, kHelixRed}) {
            const bool expected = std::find(c.drawn.begin(), c.drawn.end(), want) != c.drawn.end();
            const int added = colours[want] - none[want];
            if (expected)
                EXPECT_GT(added, 300) << std::hex << want;
            else
                EXPECT_LT(added, 30) << std::hex << want;
        }
        // Their names stand in the name column; the cells are shapes, not characters.
        const std::string text = qvtest::CommandOutput(
            "pdftotext -layout " + qvtest::ShellQuote(dir.File("rows.pdf")) + " -");
        if (std::string(c.rows).find("occupancy") != std::string::npos) {
            EXPECT_NE(text.find("Occupancy"), std::string::npos) << text;
            EXPECT_EQ(text.find("999999999999"), std::string::npos) << text;
        }
        if (std::string(c.rows).find("file") != std::string::npos) {
            EXPECT_NE(text.find("SS_cons"), std::string::npos) << text;
            EXPECT_EQ(text.find("...HHHH.EEE."), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("PP_cons"), std::string::npos);
    }
}

TEST(CliAnnotations, ConvertKeepsTheLinesOrSaysWhatItLeftOut)
{
    const ScratchDir dir("cliannotationsconvert");
    WriteFile(dir.File("quiravo.ini"), ShippedSettings());
    WriteFile(dir.File("seed.sto"), kSeed);
    const CliRun sto = Cli(dir, {"convert", dir.File("seed.sto"), dir.File("out.sto")});
    ASSERT_EQ(sto.code, 0);
    EXPECT_EQ(sto.err, "");
    EXPECT_EQ(ReadFile(dir.File("out.sto")), "# STOCKHOLM 1.0\n"
                                             "#=GF ID Test_dom\n"
                                             "#=GS SEQ1/1-12 AC P00001.1\n"
                                             "SEQ1/1-12         CWKHHHHLEEEM\n"
                                             "#=GR SEQ1/1-12 PP 0259****9520\n"
                                             "SEQ2/1-12         CPLHHHHIEEEM\n"
                                             "SEQ3/1-12         CDAHHHHVEEEM\n"
                                             "#=GC SS_cons      ...HHHH.EEE.\n"
                                             "//\n");
    const CliRun fasta = Cli(dir, {"convert", dir.File("seed.sto"), dir.File("out.fa")});
    ASSERT_EQ(fasta.code, 0);
    EXPECT_NE(fasta.err.find("written with changes: annotation lines left out: 4 (first \"#=GF "
                             "ID\")"),
              std::string::npos)
        << fasta.err;
}
