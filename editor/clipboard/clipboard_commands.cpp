// Copy and Paste through QClipboard, and the pictures of the visible window part.
#include "clipboard_commands.h"

#include "block_text.h"
#include "edit_window.h"
#include "frame_services.h"
#include "qt_canvas.h"
#include "row_lines.h"
#include "svg_canvas.h"
#include "wmf_recorder.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <sstream>

namespace qv {
namespace {

// Copying draws the editor's visible part three times through the same PaintWindow, onto an image,
// a metafile recorder and an SVG writer, and offers the results together in one QMimeData.
// ClipboardPictureSize sets the size for all three and PictureView gives each its own copy of the
// window's view. With a selection the block goes along as plain text and FASTA. Text crosses
// between the document's bytes and Qt's strings as Latin-1, one byte to a character.
constexpr int kMaxPicture = 32766;

// The window's view laid out for a picture of its client area.
PaintView PictureView(const EditWindow& window)
{
    // This is a copy, so clearing the consensus and changing the client size and paint rectangle
    // leave the window's own view as it was.
    PaintView view = window.View();
    view.clientWidth = window.viewport()->width();
    view.clientHeight = window.viewport()->height();
    view.rcPaint = {0, 0, view.clientWidth, view.clientHeight};
    view.consensus = nullptr;
    return view;
}

}  // namespace

PictureSize ClipboardPictureSize(const EditWindow& window)
{
    const AlignmentDoc& doc = window.Doc();
    const PaintView& v = window.View();
    PictureSize s;
    // With 100 columns of 8 pixels and names 90 wide this is 800 + 90 + 14 = 904; in a window 700
    // wide the picture is then cut to 700.
    const long width = long(doc.nMaxLength()) * v.nCharWidth + v.nNameWidth + 14;
    const long height = RowTop(doc, v, 0, doc.nSeqCount());
    s.width = int(std::min({width, long(kMaxPicture), long(window.viewport()->width())}));
    s.height = int(std::min({height, long(kMaxPicture), long(window.viewport()->height())}));
    return s;
}

QImage VisibleImage(const EditWindow& window)
{
    const PictureSize size = ClipboardPictureSize(window);
    if (size.width <= 0 || size.height <= 0)
        return {};
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QtCanvas canvas(p);
    PaintView view = PictureView(window);
    PaintWindow(window.Doc(), view, canvas, PaintMode::Visible);
    // Painting must end before the image is returned, because the painter is destroyed only after
    // the return value has been made.
    p.end();
    return image;
}

QByteArray VisibleMetafile(const EditWindow& window)
{
    const PictureSize size = ClipboardPictureSize(window);
    if (size.width <= 0 || size.height <= 0)
        return {};
    WmfRecorder wmf(size.width, size.height);
    PaintView view = PictureView(window);
    PaintWindow(window.Doc(), view, wmf, PaintMode::Visible);
    const std::vector<std::uint8_t> bytes = wmf.Finish();
    // This constructor copies the bytes, so the result does not depend on the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

QByteArray VisibleSvg(const EditWindow& window)
{
    const PictureSize size = ClipboardPictureSize(window);
    if (size.width <= 0 || size.height <= 0)
        return {};
    std::ostringstream out;
    SvgCanvas svg(out, size.width, size.height,
                  [](const FontDesc& f) { return QFontMetrics(MakeQFont(f)).ascent(); });
    PaintView view = PictureView(window);
    PaintWindow(window.Doc(), view, svg, PaintMode::Visible);
    // Finish comes before the stream is read, so that whatever it still writes is part of the
    // text.
    svg.Finish();
    const std::string text = out.str();
    return QByteArray(text.data(), qsizetype(text.size()));
}

int CopyToClipboard(EditWindow& window)
{
    AlignmentDoc& doc = window.Doc();
    auto* mime = new QMimeData;
    FrameServices* frame = Frame();
    if (frame)
        frame->SetWaitCursor();
    // A picture of no size comes back null or empty, and its format is then left out rather than
    // offered without content.
    const QImage image = VisibleImage(window);
    if (!image.isNull())
        mime->setImageData(image);
    const QByteArray wmf = VisibleMetafile(window);
    if (!wmf.isEmpty())
        mime->setData(QString::fromLatin1(kWmfMimeType), wmf);
    // Drawing programs and office suites take the same picture as SVG.
    const QByteArray svg = VisibleSvg(window);
    if (!svg.isEmpty())
        mime->setData(QString::fromLatin1(kSvgMimeType), svg);
    if (frame)
        frame->SetArrowCursor();
    if (doc.nSelStartPos() != -1) {
        const std::string text = BlockText(doc);
        mime->setText(QString::fromLatin1(text.data(), qsizetype(text.size())));
        // The same block as FASTA, names included, for programs that take that format.
        const std::string fasta = BlockFasta(doc);
        if (!fasta.empty())
            mime->setData(QString::fromLatin1(kFastaMimeType),
                          QByteArray(fasta.data(), qsizetype(fasta.size())));
    }
    // The clipboard takes ownership of mime, so it must not be deleted or used after this call.
    QGuiApplication::clipboard()->setMimeData(mime);
    return 1;
}

int CopyFastaToClipboard(EditWindow& window)
{
    const std::string text = BlockFasta(window.Doc());
    // Returning before anything is put on the clipboard keeps its earlier content when there is no
    // block to copy.
    if (text.empty())
        return 0;
    auto* mime = new QMimeData;
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    mime->setText(QString::fromLatin1(bytes));
    mime->setData(QString::fromLatin1(kFastaMimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(mime);
    return 1;
}

bool ClipboardHasText()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime && mime->hasText();
}

int PasteFromClipboard(EditWindow& window)
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return 0;
    // Characters outside Latin-1 do not survive this step and may arrive as question marks. The
    // array must outlive the Paste call, which gets only a view of it.
    const QByteArray text = mime->text().toLatin1();
    const int done = window.Doc().Paste(std::string_view(text.constData(), size_t(text.size())));
    if (done)
        window.UpdateCaret();
    return done;
}

}  // namespace qv
