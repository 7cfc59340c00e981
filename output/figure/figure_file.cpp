// Figure files: SVG streamed through the SVG canvas, PDF through Qt's PDF writer (text stays
// text, placed cell by cell), PNG rendered at its resolution; each written to a QSaveFile.
#include "figure_file.h"

#include "alignment_doc.h"
#include "batching_canvas.h"
#include "painter.h"
#include "picture_file.h"
#include "qt_canvas.h"
#include "svg_canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <cctype>
#include <cmath>
#include <ostream>
#include <streambuf>

namespace qv {

namespace {

// An output stream onto a QIODevice, so the SVG canvas streams into the save file.
class DeviceStreamBuf final : public std::streambuf {
public:
    // The 64 KiB buffer starts empty. The device is only borrowed, and nothing flushes on
    // destruction, so the user must flush the stream before reading Good.
    explicit DeviceStreamBuf(QIODevice& device) : device_(device)
    {
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    bool Good() const { return good_; }
    // Hands the gathered bytes to the device. A short write counts as a failure, and the -1 puts
    // the stream on top into its bad state. The buffer is emptied even then, so its pointers
    // remain valid.
    int sync() override
    {
        const qint64 n = pptr() - pbase();
        if (n > 0 && device_.write(pbase(), n) != n)
            good_ = false;
        setp(buffer_, buffer_ + sizeof buffer_);
        return good_ ? 0 : -1;
    }
    // Called when the buffer is full: it is written out first, then the character that did not fit
    // becomes the first of the next load. With eof as argument it only flushes, and not_eof keeps
    // that success from looking like an error.
    int_type overflow(int_type c) override
    {
        if (sync() != 0)
            return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

private:
    QIODevice& device_;
    char buffer_[1 << 16];
    // Once false it stays false, so one failed write marks the whole file as failed even if later
    // writes succeed.
    bool good_ = true;
};

bool WriteSvg(const AlignmentDoc& doc, const PaintView& view, const FigureLayout& layout,
              QSaveFile& file)
{
    DeviceStreamBuf buf(file);
    std::ostream out(&buf);
    SvgCanvas canvas(out, layout.width, layout.height,
                     [](const FontDesc& f) { return QFontMetrics(MakeQFont(f)).ascent(); });
    DrawFigure(doc, view, layout, canvas);
    canvas.Finish();
    // The last part of the SVG, up to 64 KiB, is still in the buffer here. It has to reach the
    // file before the result is judged, or a failure in it would go unnoticed.
    out.flush();
    return buf.Good() && out.good();
}

bool WritePdf(const AlignmentDoc& doc, const PaintView& view, const FigureLayout& layout,
              QSaveFile& file)
{
    // One device unit is one pixel at 96 per inch, as on the screen; the page is the figure.
    QPdfWriter writer(&file);
    writer.setResolution(96);
    // Pixels become points at 72 to 96: a figure 960 wide makes a page 720 points wide. ExactMatch
    // keeps Qt from substituting a standard paper size that is nearly the same.
    writer.setPageSize(QPageSize(QSizeF(layout.width * 72.0 / 96.0, layout.height * 72.0 / 96.0),
                                 QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Quiravo"));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The page's cells go to the PDF engine by colour, a few calls per colour instead of two
    // per cell; the letters stay text on their cells.
    QtCanvas target(painter);
    BatchingCanvas canvas(target);
    DrawFigure(doc, view, layout, canvas);
    // Held-back drawing must go out while the painter is still active; end then completes the PDF
    // and reports whether that worked.
    canvas.Flush();
    return painter.end();
}

bool WritePng(const AlignmentDoc& doc, const PaintView& view, const FigureLayout& layout, int dpi,
              QSaveFile& file, std::string& error)
{
    const double scale = dpi / 96.0;
    // Rounding up keeps a partly covered last pixel: at 300 dpi the scale is 3.125, so 1001 units
    // become 3129 pixels.
    const int w = int(std::ceil(layout.width * scale)), h = int(std::ceil(layout.height * scale));
    // The product is taken in double because two int sides can overflow when multiplied. The limit
    // on each side also catches a very long, thin picture whose pixel count would pass.
    if (double(w) * double(h) > double(kMaxFigurePixels) || w > 1'000'000 || h > 1'000'000) {
        error = "the picture would be " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels at " + std::to_string(dpi) +
                " dpi, more than a PNG is made of here; choose fewer rows or columns, a "
                "narrower wrap or a lower resolution";
        return false;
    }
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) {
        error = "not enough memory for the picture";
        return false;
    }
    image.fill(Qt::white);
    // PNG stores its resolution per metre: 300 dpi becomes 11811, 96 dpi becomes 3780.
    const int perMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    {
        // The block ends the painter before the image is saved. Scaling the painter lets
        // DrawFigure work in layout units at any resolution.
        QPainter painter(&image);
        painter.scale(scale, scale);
        QtCanvas canvas(painter);
        DrawFigure(doc, view, layout, canvas);
    }
    return image.save(&file, "PNG");
}

}  // namespace

FigureType FigureTypeOf(const std::string& path)
{
    // A path shorter than four characters has no extension here; the length check also keeps the
    // subtraction from wrapping below zero.
    std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    // The cast matters because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg"   ? FigureType::Svg
           : ext == ".pdf" ? FigureType::Pdf
           : ext == ".png" ? FigureType::Png
                           : FigureType::None;
}

// Type, resolution and ranges are checked before the file is opened, so a refused request leaves
// an existing file alone. The resolution is checked for SVG and PDF as well, although only PNG
// uses it.
bool SaveFigure(const AlignmentDoc& doc, const std::string& path, const FigureFileOptions& options,
                std::string& error)
{
    const FigureType type = FigureTypeOf(path);
    if (type == FigureType::None) {
        error = "a figure is an .svg, .pdf or .png file";
        return false;
    }
    if (options.dpi < 10 || options.dpi > 2400) {
        error = "the resolution must be between 10 and 2400 dpi";
        return false;
    }
    PaintView view = DefaultPictureView(doc, options.font);
    // A figure shows every name whole: the name column fits the longest, one cell to spare.
    view.nNameWidth = kNameX + (WidestName(doc) + 1) * view.nCharWidth;
    view.annotations = options.annotations;
    const FigureLayout layout = LayOutFigure(doc, view, options.figure);
    if (!layout.error.empty()) {
        error = layout.error;
        return false;
    }
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString().toStdString();
        return false;
    }
    bool written = false;
    switch (type) {
    case FigureType::Svg: written = WriteSvg(doc, view, layout, file); break;
    case FigureType::Pdf: written = WritePdf(doc, view, layout, file); break;
    case FigureType::Png: written = WritePng(doc, view, layout, options.dpi, file, error); break;
    case FigureType::None: break;
    }
    if (!written) {
        // WritePng gives its own reason for a refused size or lack of memory; otherwise the file's
        // error is used, with a general text as the last resort.
        if (error.empty())
            error = file.errorString().isEmpty() ? std::string("the file could not be written")
                                                 : file.errorString().toStdString();
        file.cancelWriting();
        return false;
    }
    // Only now does the new file take the place of the old one, and this step can fail even after
    // every write succeeded.
    if (!file.commit()) {
        error = file.errorString().toStdString();
        return false;
    }
    return true;
}

}  // namespace qv
