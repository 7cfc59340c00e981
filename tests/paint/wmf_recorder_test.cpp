// The metafile recorder: header checksum, and a recorded alignment read back by libwmf's
// wmf2svg and by ImageMagick, whose pixels match the picture painted with QPainter.
#include "alignment_doc.h"
#include "colour_tables.h"
#include "painter.h"
#include "qt_canvas.h"
#include "wmf_recorder.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Tests a metafile at three depths: the checksum alone, the bytes of a small recording, and a
// whole alignment played back by outside tools. The byte test records a font, a text and a
// rectangle, then steps through the finished buffer from record to record. The fixture measures a
// font into the view, and its test takes the picture size from that view, paints one document into
// both a recorder and a QImage, and compares pixels. The view's metrics have to be set first,
// because the size and the probed coordinates depend on them.
struct ChecksumCase {
    int right, bottom, inch;
    std::uint16_t expected;
};

TEST(WmfRecorder, PlaceableChecksumIsTheXorOfTheFirstTenWords)
{
    const ChecksumCase cases[] = {
        {100, 50, 72, 0x570F},
        {100, 50, 1440, 0x52E7},
        {0, 0, 0, 0x5711},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceableChecksum(0, 0, c.right, c.bottom, c.inch), c.expected)
            << c.right << "x" << c.bottom << "@" << c.inch;
}

std::uint16_t Word(const std::vector<std::uint8_t>& b, size_t at)
{
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}

TEST(WmfRecorder, HeaderAndRecordSizesAreConsistent)
{
    WmfRecorder rec(100, 50, 72);
    rec.SetFont(FontDesc{"Courier", 12, false, false}, 7, 14);
    rec.TextOut(1, 1, "ACD");
    rec.FillRect({0, 0, 10, 10}, Rgb{255, 0, 0});
    const auto bytes = rec.Finish();
    ASSERT_GE(bytes.size(), 40u);
    EXPECT_EQ(Word(bytes, 0), 0xCDD7);
    EXPECT_EQ(Word(bytes, 2), 0x9AC6);
    EXPECT_EQ(Word(bytes, 20), 0x570F);
    // The size in the metafile header counts every word after the placeable header.
    const std::uint32_t words = Word(bytes, 22 + 6) | (std::uint32_t(Word(bytes, 22 + 8)) << 16);
    EXPECT_EQ(size_t(words) * 2, bytes.size() - 22);
    // Walk the records: each size is right and the last is the end record.
    size_t at = 22 + 18;
    std::uint16_t last = 0xFFFF;
    while (at < bytes.size()) {
        const std::uint32_t size = Word(bytes, at) | (std::uint32_t(Word(bytes, at + 2)) << 16);
        ASSERT_GE(size, 3u);
        last = Word(bytes, at + 4);
        at += size_t(size) * 2;
    }
    EXPECT_EQ(at, bytes.size());
    EXPECT_EQ(last, 0x0000);
}

class WmfInterop : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "paint_tests";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            new QGuiApplication(argc, argv);
    }
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("qv_wmf_" + std::to_string(getpid()));
        fs::create_directories(dir);
        ResetColourTables();
        view.font = FontDesc{"DejaVu Sans Mono", 14, false, false};
        const CellMetrics m = MeasureFont(view.font);
        view.nCharWidth = m.charWidth;
        view.nLineHeight = m.lineHeight;
        view.nNameWidth = 50;
    }
    void TearDown() override
    {
        if (!getenv("QV_KEEP_WMF"))
            fs::remove_all(dir);
    }
    static int Run(const std::string& cmd)
    {
        return std::system((cmd + " >/dev/null 2>&1").c_str());
    }

    fs::path dir;
    PaintView view;
};

TEST_F(WmfInterop, RecordedAlignmentOpensInWmf2svgAndImageMagickWithTheSameColours)
{
    AlignmentDoc doc(std::vector<std::string>{"ACDEFGHIKL", "ACDWWGHIK-", "AC"},
                     std::vector<std::string>{"one", "two", "six"});
    doc.SetColouring(1);
    doc.SetShowConsensus(1);
    doc.SetMarked(1, true);
    for (int i = 0; i < 20; ++i)
        doc.SetLetterColour(i, i % 10);
    const PictureSize size = WholePictureSize(doc, view);

    WmfRecorder rec(size.width, size.height, 96);
    PaintWindow(doc, view, rec, PaintMode::WholeMetafile);
    DrawDivider(view, rec, size.height);
    const fs::path wmf = dir / "small.wmf";
    ASSERT_TRUE(rec.WriteFile(wmf.string()));

    // libwmf reads it and writes the names and letters as text.
    const fs::path svg = dir / "small.svg";
    if (Run("command -v wmf2svg") != 0)
        GTEST_SKIP() << "wmf2svg missing";
    ASSERT_EQ(Run("wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "'"), 0);
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    EXPECT_NE(s.find("<svg"), std::string::npos);
    // wmf2svg places every character by itself; in order they spell the names and letters.
    std::string chars;
    for (size_t at = s.find("</text>"); at != std::string::npos; at = s.find("</text>", at + 1))
        chars += s[at - 1];
    EXPECT_NE(chars.find("one"), std::string::npos) << chars;
    EXPECT_NE(chars.find("six"), std::string::npos) << chars;
    EXPECT_NE(chars.find("ACDEFGHIKL"), std::string::npos);

    // ImageMagick draws it (at 96 dots per inch one unit is one pixel); the cell colours
    // match the picture painted on screen.
    const fs::path png = dir / "small.png";
    if (Run("command -v convert") != 0)
        GTEST_SKIP() << "ImageMagick missing";
    ASSERT_EQ(Run("convert -density 96 '" + wmf.string() + "' '" + png.string() + "'"), 0);
    QImage played(QString::fromStdString(png.string()));
    ASSERT_FALSE(played.isNull());
    ASSERT_EQ(played.width(), size.width);
    ASSERT_EQ(played.height(), size.height);

    QImage screen(size.width, size.height, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        QtCanvas canvas(p);
        PaintWindow(doc, view, canvas, PaintMode::WholeBitmap);
        DrawDivider(view, canvas, size.height);
    }
    struct Probe {
        int pos, row;
    };
    const Probe probes[] = {{0, 0}, {3, 1}, {9, 0}, {1, 2}, {5, 2}, {9, 1}};
    for (const auto& pr : probes) {
        const int x = view.LetterX() + pr.pos * view.nCharWidth + 2;
        const int y = (pr.row + 1) * view.nLineHeight + 2;
        const QColor a = played.pixelColor(x, y), b = screen.pixelColor(x, y);
        EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                      std::abs(a.blue() - b.blue()),
                  12)
            << "cell " << pr.pos << "," << pr.row << " played " << a.name().toStdString()
            << " painted " << b.name().toStdString();
    }
    // Mark triangle and divider.
    const int mid = 2 * view.nLineHeight + view.nLineHeight / 2;
    EXPECT_EQ(played.pixelColor(2, mid), screen.pixelColor(2, mid));
    int darkest = 255;
    for (int x = view.nNameWidth - 1; x <= view.nNameWidth + 1; ++x)
        darkest = std::min(darkest, qGray(played.pixel(x, size.height / 2)));
    EXPECT_LT(darkest, 100);
}

// The tops of the text records that start at the names' column, in the order recorded.
std::vector<int> NameTextTops(const std::vector<std::uint8_t>& bytes)
{
    std::vector<int> tops;
    for (size_t at = 22 + 18; at + 6 <= bytes.size();) {
        const std::uint32_t size = Word(bytes, at) | (std::uint32_t(Word(bytes, at + 2)) << 16);
        if (size < 3)
            break;
        const std::uint16_t function = Word(bytes, at + 4);
        const size_t p = at + 6;
        if (function == 0x0A32 && std::int16_t(Word(bytes, p + 2)) == kNameX)  // ExtTextOut
            tops.push_back(std::int16_t(Word(bytes, p)));
        if (function == 0x0521) {  // TextOut: count, text (even length), y, x
            const size_t text = (Word(bytes, p) + 1u) & ~1u;
            if (std::int16_t(Word(bytes, p + 2 + text + 2)) == kNameX)
                tops.push_back(std::int16_t(Word(bytes, p + 2 + text)));
        }
        at += size_t(size) * 2;
    }
    return tops;
}

TEST_F(WmfInterop, UnderscoresOfNamesSurviveOnEveryRowAtLargeFonts)
{
    // 14, 16 and 20 points at 96 dots per inch.
    for (int px : {19, 21, 27}) {
        SCOPED_TRACE(std::to_string(px) + " px");
        view.font = FontDesc{"DejaVu Sans Mono", px, false, false};
        const CellMetrics m = MeasureFont(view.font);
        view.nCharWidth = m.charWidth;
        view.nLineHeight = m.lineHeight;
        view.nNameWidth = 12 * m.charWidth + 10;
        AlignmentDoc doc(std::vector<std::string>{"MKVLAAG", "MKILAAG", "MRVLAAG"},
                         std::vector<std::string>{"CATH_HUMAN", "CATK_MOUSE", "CATL_RAT"});
        const PictureSize size = WholePictureSize(doc, view);
        WmfRecorder rec(size.width, size.height, 96);
        PaintWindow(doc, view, rec, PaintMode::WholeMetafile);
        const fs::path wmf = dir / ("names" + std::to_string(px) + ".wmf");
        const fs::path png = dir / ("names" + std::to_string(px) + ".png");
        ASSERT_TRUE(rec.WriteFile(wmf.string()));
        // In the file: each name row starts below the lowest ink of the row above (the
        // underscore at the font's baseline), so its background never covers that ink.
        std::ifstream in(wmf, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        const std::vector<int> tops = NameTextTops(bytes);
        ASSERT_EQ(tops.size(), 3u);
        const QFontMetrics fm(MakeQFont(view.font));
        const int ink = fm.ascent() + fm.boundingRect(QChar('_')).bottom();
        for (size_t i = 1; i < tops.size(); ++i)
            EXPECT_GT(tops[i], tops[i - 1] + ink) << "row " << i;
        // And in a player: ImageMagick draws ink in the underscore's cell on every row.
        if (Run("command -v convert") != 0)
            GTEST_SKIP() << "ImageMagick missing";
        ASSERT_EQ(Run("convert -density 96 '" + wmf.string() + "' '" + png.string() + "'"), 0);
        const QImage played(QString::fromStdString(png.string()));
        ASSERT_FALSE(played.isNull());
        // The underscore is the fifth character of every name: its cell holds ink on each row.
        for (int row = 0; row < 3; ++row) {
            const int top = (row + 1) * view.nLineHeight, x = kNameX + 4 * view.nCharWidth;
            int ink = 0;
            for (int y = top; y < top + view.nLineHeight; ++y)
                for (int c = x; c < x + view.nCharWidth; ++c)
                    ink += qGray(played.pixel(c, y)) < 128;
            EXPECT_GT(ink, 0) << "row " << row;
        }
    }
}

}  // namespace
}  // namespace qv
