// Bitmap and metafile pictures: sizes and their limits, the bitmap headers byte by byte, the
// pixels read back by ImageMagick and QImage, the metafile header and libwmf's converter.
#include "alignment_doc.h"
#include "colour_tables.h"
#include "output_test_support.h"
#include "picture_file.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace qv {
namespace {

std::uint32_t U16(const std::string& b, size_t at)
{
    return std::uint8_t(b[at]) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}
std::uint32_t U32(const std::string& b, size_t at)
{
    return U16(b, at) | U16(b, at + 2) << 16;
}

PaintView GridView(int charWidth, int lineHeight, int nameWidth)
{
    PaintView v;
    v.nCharWidth = charWidth;
    v.nLineHeight = lineHeight;
    v.nNameWidth = nameWidth;
    v.clientWidth = 1 << 20;
    return v;
}

struct SizeCase {
    int columns, rows, charWidth, lineHeight, nameWidth;
    int width, metaHeight, bitmapHeight;
};

TEST(PictureSizes, GridSizesLimitedTo32766)
{
    const SizeCase cases[] = {
        {10, 2, 8, 16, 100, 10 * 8 + 100 + 14, 3 * 16, 3 * 16 + 2},
        {5000, 2, 8, 16, 100, 32766, 48, 50},       // too wide: cut at the right
        {10, 3000, 8, 16, 100, 194, 32766, 32766},  // too tall: cut at the bottom
        {4082, 2046, 8, 16, 100, 32766, 32752, 32754},
        {4081, 2047, 8, 16, 100, 32762, 32766, 32766},
        {32767, 1, 30000, 30000, 30000, 32766, 32766, 32766},  // 32-bit products
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        AlignmentDoc doc(
            std::vector<std::string>(size_t(c.rows), std::string(size_t(c.columns), 'A')),
            std::vector<std::string>(size_t(c.rows), "n"));
        const PictureSizes s =
            ComputePictureSizes(doc, GridView(c.charWidth, c.lineHeight, c.nameWidth));
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.metafileHeight, c.metaHeight);
        EXPECT_EQ(s.bitmapHeight, c.bitmapHeight);
    }
}

struct RowCase {
    int width, rowBytes;
};

TEST(BitmapHeaders, FieldsByteByByte)
{
    ResetColourTables();
    const RowCase rows[] = {{1, 4}, {4, 12}, {5, 16}, {6, 20}, {7, 24}, {8, 24}};
    for (const auto& r : rows)
        EXPECT_EQ(BitmapRowBytes(r.width), r.rowBytes) << r.width;

    const auto h = BitmapHeaders(5, 3);
    const std::string b(h.begin(), h.end());
    ASSERT_EQ(b.size(), 134u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(U32(b, 2), 134u + 16u * 3u);  // the padding is counted
    EXPECT_EQ(U32(b, 6), 0u);
    EXPECT_EQ(U32(b, 10), 134u);
    const std::pair<size_t, std::uint32_t> info32[] = {
        {14, 40}, {18, 5}, {22, 3}, {30, 0}, {34, 48}, {38, 3937}, {42, 3937}, {46, 20}, {50, 20}};
    for (auto [at, v] : info32)
        EXPECT_EQ(U32(b, at), v) << at;
    EXPECT_EQ(U16(b, 26), 1u);
    EXPECT_EQ(U16(b, 28), 24u);
    // Colour table: background colours 0-9, then foreground colours, as blue, green, red, 0.
    for (int i = 0; i < 10; ++i) {
        const size_t bg = 54 + size_t(i) * 4, fg = 94 + size_t(i) * 4;
        EXPECT_EQ(std::uint8_t(b[bg]), aBackColour[i].b);
        EXPECT_EQ(std::uint8_t(b[bg + 1]), aBackColour[i].g);
        EXPECT_EQ(std::uint8_t(b[bg + 2]), aBackColour[i].r);
        EXPECT_EQ(b[bg + 3], 0);
        EXPECT_EQ(std::uint8_t(b[fg + 2]), aForeColour[i].r);
    }
    EXPECT_EQ(std::uint8_t(b[54 + 9 * 4]), 255);      // background 9 is blue
    EXPECT_EQ(std::uint8_t(b[94 + 6 * 4 + 2]), 255);  // foreground 6 is red
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        ResetColourTables();
    }
    // Three rows, one marked, the letters coloured by a scheme, a selection that pictures
    // must not show.
    std::unique_ptr<AlignmentDoc> Sample(int columns = 13)
    {
        std::string a = "ACDEFGHIKLMNP";
        a.resize(size_t(columns), 'W');
        auto doc = std::make_unique<AlignmentDoc>(
            std::vector<std::string>{a, a, a.substr(0, size_t(columns) / 2)},
            std::vector<std::string>{"first", "second", "third"}, "s.msf");
        doc->SetColouring(1);
        for (int i = 0; i < 20; ++i)
            doc->SetLetterColour(i, 9);  // blue cells
        doc->SetMarked(1, true);
        doc->SetSelection(0, 0, 5, 0);
        return doc;
    }
    TempDir tmp;
};

TEST_F(PictureFiles, BitmapReadBackByOtherReaders)
{
    const int columnCases[] = {13, 14, 15, 16};  // the four row paddings
    for (int columns : columnCases) {
        SCOPED_TRACE(columns);
        auto doc = Sample(columns);
        const PaintView view = DefaultPictureView(*doc);
        const PictureSizes s = ComputePictureSizes(*doc, view);
        const std::string path = tmp.Path("p" + std::to_string(columns) + ".bmp");
        ASSERT_EQ(SaveBitmapFile(*doc, view, path), kPictureOk);
        const std::string bytes = ReadAll(path);
        ASSERT_EQ(bytes.size(), 134u + size_t(BitmapRowBytes(s.width)) * size_t(s.bitmapHeight));
        EXPECT_EQ(U32(bytes, 2), bytes.size());
        EXPECT_EQ(int(U32(bytes, 18)), s.width);
        EXPECT_EQ(int(U32(bytes, 22)), s.bitmapHeight);

        const auto id = RunCommand("identify -format '%m %w %h' " + Quote(path) + " 2>&1");
        EXPECT_EQ(id.out, "BMP3 " + std::to_string(s.width) + " " + std::to_string(s.bitmapHeight));

        // The file holds exactly what the painter drew, bottom row last in the file's order.
        QImage expected;
        ASSERT_TRUE(RenderBitmapPicture(*doc, view, expected));
        QImage loaded(QString::fromStdString(path));
        ASSERT_FALSE(loaded.isNull());
        EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32));
    }
}

TEST_F(PictureFiles, BitmapShowsSchemeColoursTriangleAndNoSelection)
{
    auto doc = Sample();
    const PaintView view = DefaultPictureView(*doc);
    QImage img;
    ASSERT_TRUE(RenderBitmapPicture(*doc, view, img));
    const int lh = view.nLineHeight, cw = view.nCharWidth, x0 = view.nNameWidth + 5;
    // Row 0 lies in the selection, yet its cells are drawn in the scheme's blue.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(img.pixel(x0 + 1, lh * (row + 1) + 1), qRgb(0, 0, 255)) << row;
    // The mark triangle of row 1 at the left edge, none for row 0.
    const QRgb mark = img.pixel(1, lh * 2 + lh / 2);
    EXPECT_NE(mark, qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, lh + lh / 2), qRgb(255, 255, 255));
    // Cells beyond the short row's end stay white.
    EXPECT_EQ(img.pixel(x0 + 12 * cw + 1, lh * 3 + 1), qRgb(255, 255, 255));
    // The divider lines run to the bottom.
    EXPECT_EQ(img.pixel(view.nNameWidth, img.height() - 1), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(view.nNameWidth + 3, img.height() - 1), qRgb(0, 0, 0));
}

TEST_F(PictureFiles, MetafileHeaderAndLibwmfReadsIt)
{
    auto doc = Sample();
    const PaintView view = DefaultPictureView(*doc);
    const PictureSizes s = ComputePictureSizes(*doc, view);
    const std::string path = tmp.Path("p.wmf");
    ASSERT_EQ(SaveMetafileFile(*doc, view, path), kPictureOk);
    const std::string b = ReadAll(path);
    ASSERT_GT(b.size(), 40u);
    EXPECT_EQ(U32(b, 0), 0x9AC6CDD7u);
    const std::pair<size_t, std::uint32_t> words[] = {{4, 0},
                                                      {6, 0},
                                                      {8, 0},
                                                      {10, std::uint32_t(s.width)},
                                                      {12, std::uint32_t(s.metafileHeight)},
                                                      {14, 72},
                                                      {16, 0},
                                                      {18, 0}};
    for (auto [at, v] : words)
        EXPECT_EQ(U16(b, at), v) << at;
    std::uint32_t sum = 0;
    for (size_t at = 0; at < 20; at += 2)
        sum ^= U16(b, at);
    EXPECT_EQ(U16(b, 20), sum);
    // The metafile's size field (words) covers the whole rest of the file.
    EXPECT_EQ(U32(b, 22 + 6) * 2, b.size() - 22);
    // The first record sets the anisotropic mapping mode.
    EXPECT_EQ(U16(b, 22 + 18 + 4), 0x0103u);
    EXPECT_EQ(U16(b, 22 + 18 + 6), 8u);

    const std::string svg = tmp.Path("p.svg");
    const auto r = RunCommand("wmf2svg -o " + Quote(svg) + " " + Quote(path) + " 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string text = ReadAll(svg);
    // wmf2svg places every character by itself; in order they spell the names and letters.
    std::string chars;
    for (size_t at = text.find("</text>"); at != std::string::npos;
         at = text.find("</text>", at + 1))
        chars += text[at - 1];
    EXPECT_NE(chars.find("second"), std::string::npos) << chars;
    EXPECT_NE(chars.find("ACDEFGHIKLMNP"), std::string::npos) << chars;
    // Colour 9 of the scheme: red letters on blue cells (libwmf names its colours).
    EXPECT_NE(text.find("fill:blue"), std::string::npos);
    EXPECT_NE(text.find("fill:red"), std::string::npos);
}

// The records of a metafile: function number and parameter words, in order.
struct WmfRecord {
    std::uint32_t function;
    std::vector<std::int16_t> params;
};
std::vector<WmfRecord> Records(const std::string& b)
{
    std::vector<WmfRecord> out;
    size_t at = 22 + 18;
    while (at + 6 <= b.size()) {
        const std::uint32_t size = U32(b, at);
        if (size < 3 || at + size_t(size) * 2 > b.size())
            break;
        WmfRecord r{U16(b, at + 4), {}};
        for (size_t p = at + 6; p < at + size_t(size) * 2; p += 2)
            r.params.push_back(std::int16_t(U16(b, p)));
        out.push_back(std::move(r));
        at += size_t(size) * 2;
    }
    return out;
}

TEST_F(PictureFiles, WideMetafileIsCutAtItsRightEdge)
{
    // 6000 columns are far wider than 32766 units: nothing may be drawn past the edge, where
    // 16-bit coordinates would wrap round and land inside the picture again.
    auto doc = Sample(6000);
    const FontDesc font{"DejaVu Sans Mono", 14};
    const PaintView view = DefaultPictureView(*doc, font);
    const PictureSizes s = ComputePictureSizes(*doc, view);
    ASSERT_EQ(s.width, 32766);
    const std::string path = tmp.Path("wide.wmf");
    ASSERT_EQ(SaveAlignmentPicture(*doc, path, font), 1);
    const std::vector<WmfRecord> recs = Records(ReadAll(path));
    ASSERT_GT(recs.size(), 4u);
    // Mapping mode, window extent, window origin, in that order.
    EXPECT_EQ(recs[0].function, 0x0103u);
    EXPECT_EQ(recs[1].function, 0x020Cu);
    EXPECT_EQ(recs[1].params, (std::vector<std::int16_t>{std::int16_t(s.metafileHeight), 32766}));
    EXPECT_EQ(recs[2].function, 0x020Bu);
    EXPECT_EQ(recs[2].params, (std::vector<std::int16_t>{0, 0}));
    const int cw = view.nCharWidth;
    int rightmost = 0, texts = 0;
    for (const WmfRecord& r : recs) {
        const auto& p = r.params;
        switch (r.function) {
        case 0x0A32: {  // ExtTextOut: y, x, count, options, [rectangle], text
            ASSERT_GE(p.size(), 4u);
            EXPECT_GE(p[1], 0);
            EXPECT_GE(p[0], 0);
            EXPECT_LT(p[1], s.width);
            rightmost = std::max(rightmost, p[1] + p[2] * cw);
            ++texts;
            break;
        }
        case 0x0521: {  // TextOut: count, text, y, x
            ASSERT_GE(p.size(), 3u);
            const std::int16_t x = p.back(), y = p[p.size() - 2];
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LT(x, s.width);
            rightmost = std::max(rightmost, x + p[0] * cw);
            ++texts;
            break;
        }
        case 0x041B:  // Rectangle: bottom, right, top, left
            ASSERT_EQ(p.size(), 4u);
            for (std::int16_t v : p)
                EXPECT_GE(v, 0);
            EXPECT_LE(p[1], s.width);
            EXPECT_LT(p[3], s.width);
            break;
        default: break;
        }
    }
    EXPECT_GT(texts, 3);
    // The text reaches the right edge, and no further than into its last cell.
    EXPECT_GE(rightmost, s.width);
    EXPECT_LT(rightmost, s.width + cw);
}

TEST_F(PictureFiles, FailedWritesLeaveOlderFilesAlone)
{
    auto doc = Sample();
    const PaintView view = DefaultPictureView(*doc);
    // The target is a directory: nothing can be written and nothing changes.
    std::filesystem::create_directory(tmp.Path("taken.bmp"));
    EXPECT_EQ(SaveBitmapFile(*doc, view, tmp.Path("taken.bmp")), kPictureFileFailed);
    EXPECT_EQ(SaveMetafileFile(*doc, view, tmp.Dir() + "/missing/p.wmf"), kPictureFileFailed);
    // A successful write replaces an older file, and no temporary file stays behind.
    WriteAll(tmp.Path("old.wmf"), "old contents");
    EXPECT_EQ(SaveMetafileFile(*doc, view, tmp.Path("old.wmf")), kPictureOk);
    EXPECT_EQ(U32(ReadAll(tmp.Path("old.wmf")), 0), 0x9AC6CDD7u);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(tmp.Dir())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2);  // taken.bmp and old.wmf
}

struct ExtensionCase {
    const char* name;
    int result;
    const char* magic;
};

TEST_F(PictureFiles, PictureByExtensionWithoutWindows)
{
    auto doc = Sample();
    const ExtensionCase cases[] = {
        {"a.bmp", 1, "BM"}, {"b.BMP", 1, "BM"}, {"c.wmf", 1, "\xD7\xCD"}, {"d.txt", 0, ""}};
    for (const auto& c : cases) {
        const std::string path = tmp.Path(c.name);
        EXPECT_EQ(SaveAlignmentPicture(*doc, path), c.result) << c.name;
        EXPECT_EQ(ReadAll(path).substr(0, 2), c.magic) << c.name;
    }
    EXPECT_EQ(SaveAlignmentPicture(*doc, tmp.Dir() + "/none/x.bmp"), -1);
}

}  // namespace
}  // namespace qv
