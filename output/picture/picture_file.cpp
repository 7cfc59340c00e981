// Builds bitmap and metafile pictures of a whole alignment and writes them safely.
#include "picture_file.h"

#include "alignment_doc.h"
#include "annotation_painter.h"
#include "colour_tables.h"
#include "painter.h"
#include "qt_canvas.h"
#include "row_lines.h"
#include "wmf_recorder.h"

#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <new>

namespace qv {
namespace {

// Turns a whole alignment into the bytes of a bitmap or metafile and puts them on disk. Both kinds
// start from ComputePictureSizes and run the same painter, one over a QImage and one over a
// recorder; the finished bytes then go through WriteFileReplacing. The bitmap file is put together
// by hand, so its headers, colour table and row padding must agree with one another.
// SaveAlignmentPicture picks the kind by extension and builds a view for use without a window.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}
// The low half goes first, giving little-endian order: 134 is stored as the bytes 134, 0, 0, 0.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
// Colour table entries are stored as blue, green, red and a zero byte, four bytes each.
void PutColour(std::vector<std::uint8_t>& out, Rgb c)
{
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
}

// Clamping happens in long long, before narrowing to int: 5000 columns of 8 pixels make 40000,
// which becomes 32766 instead of a bad size.
int Limit(long long v)
{
    return int(std::clamp<long long>(v, 0, kMaxPictureSide));
}

}  // namespace

PictureSizes ComputePictureSizes(const AlignmentDoc& doc, const PaintView& view)
{
    PictureSizes s;
    // The ruler and every row with its lines.
    const long long rows = RowTop(doc, view, 0, doc.nSeqCount());
    const long long annotations = AnnotationAreaHeight(doc, view);
    // The cast makes the multiplication run in long long, so a long alignment cannot overflow
    // before Limit sees it.
    s.width = Limit((long long)doc.nMaxLength() * view.nCharWidth + view.nNameWidth + 14);
    s.metafileHeight = Limit(rows + annotations);
    s.bitmapHeight = Limit(rows + 2 + annotations);
    return s;
}

int BitmapRowBytes(int width)
{
    // Rounds up to the next multiple of 4: 5 pixels are 15 bytes and take 16, while 4 pixels are
    // 12 bytes and stay 12.
    return (width * 3 + 3) / 4 * 4;
}

std::vector<std::uint8_t> BitmapHeaders(int width, int height)
{
    std::vector<std::uint8_t> out;
    out.reserve(134);
    // Even the largest picture fits in 32 bits: 98300 bytes a row times 32766 rows is about 3.2
    // thousand million.
    const std::uint32_t image = std::uint32_t(BitmapRowBytes(width)) * std::uint32_t(height);
    out.push_back('B');
    out.push_back('M');
    Put32(out, 134 + image);  // file size
    Put16(out, 0);
    Put16(out, 0);
    // 134 is 14 + 40 + 20 x 4. It also appears in the file size and the reserve, so a change in
    // the number of table colours affects all three and both counts of 20.
    Put32(out, 134);  // offset of the pixels
    Put32(out, 40);
    Put32(out, std::uint32_t(width));
    Put32(out, std::uint32_t(height));
    Put16(out, 1);   // planes
    Put16(out, 24);  // bits per pixel
    Put32(out, 0);   // no compression
    Put32(out, image);
    Put32(out, 3937);  // pixels per metre (100 per inch)
    Put32(out, 3937);
    Put32(out, 20);  // colours used
    Put32(out, 20);  // colours important
    for (const Rgb& c : aBackColour)
        PutColour(out, c);
    for (const Rgb& c : aForeColour)
        PutColour(out, c);
    return out;
}

std::vector<std::uint8_t> BitmapFileBytes(const QImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<std::uint8_t> out = BitmapHeaders(w, h);
    const int rowBytes = BitmapRowBytes(w);
    out.reserve(out.size() + size_t(rowBytes) * size_t(h));
    // The loop below reads each line as QRgb values, which holds only for a 32-bit format, so
    // other images are converted first.
    const QImage rgb = image.format() == QImage::Format_RGB32
                           ? image
                           : image.convertToFormat(QImage::Format_RGB32);
    // A positive height in the header means that the bottom row comes first in the file.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.push_back(std::uint8_t(qBlue(line[x])));
            out.push_back(std::uint8_t(qGreen(line[x])));
            out.push_back(std::uint8_t(qRed(line[x])));
        }
        // Fills the row up to the size the header promised: one zero byte at a width of 5. Without
        // it every following row would be shifted.
        for (int pad = w * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

bool RenderBitmapPicture(const AlignmentDoc& doc, const PaintView& view, QImage& image)
{
    const PictureSizes s = ComputePictureSizes(doc, view);
    // Clearing the result first means that each failure path leaves a null image, never an older
    // picture.
    image = QImage();
    try {
        // A side of 0 would make a null image, which would look like a lack of memory, so each
        // side is at least 1.
        QImage img(std::max(1, s.width), std::max(1, s.bitmapHeight), QImage::Format_RGB32);
        if (img.isNull())
            return false;
        // A new QImage holds undefined pixels, so the background must be filled before painting.
        img.fill(Qt::white);
        {
            // The painter has to end before the image is moved out, hence the inner block.
            QPainter p(&img);
            QtCanvas canvas(p);
            PaintView v = view;
            PaintWindow(doc, v, canvas, PaintMode::WholeBitmap);
            if (doc.HasRows())
                DrawDivider(v, canvas, s.bitmapHeight);
        }
        image = std::move(img);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::vector<std::uint8_t> RenderMetafilePicture(const AlignmentDoc& doc, const PaintView& view)
{
    const PictureSizes s = ComputePictureSizes(doc, view);
    WmfRecorder rec(s.width, s.metafileHeight, 72);
    PaintView v = view;
    PaintWindow(doc, v, rec, PaintMode::WholeMetafile);
    if (doc.HasRows())
        DrawDivider(v, rec, s.metafileHeight);
    return rec.Finish();
}

bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    QSaveFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A short write counts as failure too; cancelling then drops the temporary file and leaves the
    // target as it was.
    if (f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
        qint64(bytes.size())) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

int SaveBitmapFile(const AlignmentDoc& doc, const PaintView& view, const std::string& path)
{
    QImage img;
    if (!RenderBitmapPicture(doc, view, img))
        return kPictureImageFailed;
    // BitmapFileBytes builds a second full copy of the picture in memory, so it can run out after
    // the image itself succeeded. That is reported as an image failure, not a file failure.
    try {
        return WriteFileReplacing(path, BitmapFileBytes(img)) ? kPictureOk : kPictureFileFailed;
    } catch (const std::bad_alloc&) {
        return kPictureImageFailed;
    }
}

int SaveMetafileFile(const AlignmentDoc& doc, const PaintView& view, const std::string& path)
{
    return WriteFileReplacing(path, RenderMetafilePicture(doc, view)) ? kPictureOk
                                                                      : kPictureFileFailed;
}

PaintView DefaultPictureView(const AlignmentDoc& doc, const FontDesc& font)
{
    PaintView v;
    v.font = font;
    const CellMetrics m = MeasureFont(font);
    v.nCharWidth = m.charWidth;
    v.nLineHeight = m.lineHeight;
    v.clientWidth = 1 << 30;  // no window limits the name column
    v.nNameWidth = 100;
    // FittedNameWidth receives the view itself, so the cell size and the client width are filled
    // in first.
    v.nNameWidth = FittedNameWidth(doc, v);
    return v;
}

int SaveAlignmentPicture(const AlignmentDoc& doc, const std::string& path, const FontDesc& font,
                         const AnnotationChoice& annotations)
{
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    PaintView view = DefaultPictureView(doc, font);
    view.annotations = annotations;
    // Both failure codes become -1 here, so the caller cannot tell a lack of memory from a failed
    // write.
    if (ext == ".bmp")
        return SaveBitmapFile(doc, view, path) == kPictureOk ? 1 : -1;
    if (ext == ".wmf")
        return SaveMetafileFile(doc, view, path) == kPictureOk ? 1 : -1;
    // Any other extension ends here before a file is opened, so nothing is written.
    return 0;
}

}  // namespace qv
