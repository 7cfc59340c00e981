// The canvas on a QPainter: text on the fixed cell grid, fills, lines and the XOR outline.
#include "qt_canvas.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace qv {

// Pre-rendered character cells of one font on one cell size: an opaque cell per character,
// text colour and background colour, and a transparent one per character and text colour.
// Copying a cell is much cheaper than shaping and drawing text, and gives the same pixels.
class QtCanvas::GlyphCells {
public:
    GlyphCells(const QFont& font, int w, int h, int ascent, qreal dpr)
        : font_(font), w_(w), h_(h), ascent_(ascent), dpr_(dpr)
    {}

    const QImage& Cell(unsigned char c, Rgb fore, const Rgb* back)
    {
        const std::uint64_t key = (std::uint64_t(c) << 49) |
                                  (std::uint64_t(back != nullptr) << 48) |
                                  (std::uint64_t(Pack(fore)) << 24) | (back ? Pack(*back) : 0u);
        auto it = cells_.find(key);
        if (it != cells_.end())
            return it->second;
        QImage img(int(std::ceil(w_ * dpr_)), int(std::ceil(h_ * dpr_)),
                   back ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr_);
        img.fill(back ? ToQColor(*back) : QColor(Qt::transparent));
        if (c != ' ' && c != 0) {
            QPainter gp(&img);
            gp.setFont(font_);
            gp.setPen(ToQColor(fore));
            gp.drawText(0, ascent_, QString(QChar(QLatin1Char(char(c)))));
        }
        if (cells_.size() > 20000)
            cells_.clear();  // bound the memory for odd colour sets
        return cells_.emplace(key, std::move(img)).first->second;
    }

private:
    static std::uint32_t Pack(Rgb c) { return (std::uint32_t(c.r) << 16) | (c.g << 8) | c.b; }
    QFont font_;
    int w_, h_, ascent_;
    qreal dpr_;
    std::unordered_map<std::uint64_t, QImage> cells_;
};

QFont MakeQFont(const FontDesc& desc)
{
    QFont f(QString::fromStdString(desc.face));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(desc.height > 0 ? desc.height : kDefaultFontHeight);
    f.setBold(desc.bold);
    f.setItalic(desc.italic);
    f.setKerning(false);
    return f;
}

CellMetrics MeasureFont(const FontDesc& desc)
{
    QFontMetrics fm(MakeQFont(desc));
    CellMetrics m;
    m.charWidth = std::max(1, fm.averageCharWidth());
    m.lineHeight = std::max(1, fm.height() + std::max(0, fm.leading()));
    // Some faces draw glyphs below their stated descent (DejaVu Sans Mono's underscore from
    // 14 points on); the row grows until every printable character fits whole in its cell,
    // so no row clips its own glyphs or paints over those of the row above.
    int inkBottom = 0;
    for (char c = '!'; c <= '~'; ++c)
        inkBottom = std::max(inkBottom, fm.boundingRect(QChar(QLatin1Char(c))).bottom());
    m.lineHeight = std::max(m.lineHeight, fm.ascent() + inkBottom + 1);
    return m;
}

QtCanvas::QtCanvas(QPainter& painter) : p_(painter)
{
    // Pixel devices without scaling may copy cells; printers and PDF keep real text.
    const QPaintDevice* dev = painter.device();
    const int type = dev ? dev->devType() : 0;
    blit_ = dev &&
            (type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap) &&
            painter.worldTransform().type() <= QTransform::TxTranslate;
}

void QtCanvas::SetFont(const FontDesc& desc, int cellWidth, int cellHeight)
{
    // Every row sets the view's font again; the same font on the same cells keeps all as is.
    if (fontSet_ && desc == desc_ && cellW_ == std::max(1, cellWidth) &&
        cellH_ == std::max(1, cellHeight))
        return;
    desc_ = desc;
    const QFont font = MakeQFont(desc);  // characters go cell by cell, never by their advance
    if (!(font == font_))
        raw_ = QRawFont();
    font_ = font;
    cellW_ = std::max(1, cellWidth);
    cellH_ = std::max(1, cellHeight);
    ascent_ = QFontMetrics(font_).ascent();
    p_.setFont(font_);
    fontSet_ = true;
    if (blit_) {
        static std::map<std::string, std::unique_ptr<GlyphCells>> caches;
        const qreal dpr = p_.device()->devicePixelRatioF();
        const std::string key = desc.face + "|" + std::to_string(desc.height) + "|" +
                                std::to_string(int(desc.bold)) + std::to_string(int(desc.italic)) +
                                "|" + std::to_string(cellW_) + "x" + std::to_string(cellH_) + "@" +
                                std::to_string(dpr);
        auto& slot = caches[key];
        if (!slot)
            slot = std::make_unique<GlyphCells>(font_, cellW_, cellH_, ascent_, dpr);
        cells_ = slot.get();
    }
}

bool QtCanvas::Blit(int x, int y, std::string_view text, bool opaque)
{
    if (!blit_ || !cells_)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const QImage& cell =
            cells_->Cell(static_cast<unsigned char>(text[i]), text_, opaque ? &bk_ : nullptr);
        p_.drawImage(QPoint(x + int(i) * cellW_, y), cell);
    }
    return true;
}

void QtCanvas::DrawGridText(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    if (!fontSet_)
        SetFont(FontDesc{}, cellW_, cellH_);
    p_.setPen(ToQColor(text_));
    // Each character is placed at its own cell: on a printer or in a PDF the glyph advance of
    // the scaled font is not exactly the cell width, and a whole string would drift off the
    // grid that the letters, placed one by one, keep. One glyph run per text keeps it fast.
    if (!raw_.isValid())
        raw_ = QRawFont::fromFont(font_);
    const QList<quint32> glyphs =
        raw_.glyphIndexesForString(QString::fromLatin1(text.data(), int(text.size())));
    QList<QPointF> at;
    at.reserve(glyphs.size());
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        at.push_back(QPointF(double(i) * cellW_, 0));
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    p_.drawGlyphRun(QPointF(x, y + ascent_), run);
}

void QtCanvas::TextOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    if (!fontSet_)
        SetFont(FontDesc{}, cellW_, cellH_);
    if (Blit(x, y, text, opaque_))
        return;
    if (opaque_)
        p_.fillRect(x, y, int(text.size()) * cellW_, cellH_, ToQColor(bk_));
    DrawGridText(x, y, text);
}

void QtCanvas::ExtTextOutOpaqueClipped(const CanvasRect& r, int x, int y, std::string_view text)
{
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (!fontSet_)
        SetFont(FontDesc{}, cellW_, cellH_);
    // One whole cell: the opaque cell image is exactly that rectangle.
    if (text.size() == 1 && rect == QRect(x, y, cellW_, cellH_) && Blit(x, y, text, true))
        return;
    p_.fillRect(rect, ToQColor(bk_));
    p_.save();
    p_.setClipRect(rect, Qt::IntersectClip);
    DrawGridText(x, y, text);
    p_.restore();
}

void QtCanvas::FillRect(const CanvasRect& r, Rgb colour)
{
    p_.fillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ToQColor(colour));
}

void QtCanvas::FillCells(int x, int y, int cellWidth, int cellHeight, int columns,
                         std::span<const Rgb> colours)
{
    if (columns <= 0 || colours.size() < std::size_t(columns))
        return;
    // One pixel per cell in an image, stretched without smoothing: each cell stays a sharp
    // rectangle, and a screenful of cells is one draw instead of thousands of fills.
    const int rows = int(colours.size() / std::size_t(columns));
    QImage cells(columns, rows, QImage::Format_RGB32);
    for (int r = 0; r < rows; ++r) {
        auto* px = reinterpret_cast<QRgb*>(cells.scanLine(r));
        const Rgb* c = colours.data() + std::size_t(r) * std::size_t(columns);
        for (int i = 0; i < columns; ++i)
            px[i] = qRgb(c[i].r, c[i].g, c[i].b);
    }
    if (cellWidth == 1 && cellHeight == 1)
        p_.drawImage(QPoint(x, y), cells);
    else
        p_.drawImage(QRect(x, y, columns * cellWidth, rows * cellHeight), cells);
}

void QtCanvas::FillRects(std::span<const CanvasRect> rects, Rgb colour)
{
    QList<QRect> all;
    all.reserve(qsizetype(rects.size()));
    for (const CanvasRect& r : rects)
        if (!r.IsEmpty())
            all.push_back(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    if (all.isEmpty())
        return;
    // Without a pen and antialiasing, drawRects covers exactly the cells fillRect would.
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(ToQColor(colour));
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.drawRects(all.constData(), int(all.size()));
    p_.restore();
}

void QtCanvas::FillCellGrid(const CellGrid& grid)
{
    // The screen and images fill their cells directly.
    if (blit_ || grid.rows <= 0 || grid.columns <= 0) {
        Canvas::FillCellGrid(grid);
        return;
    }
    // On a printer or in a PDF the grid becomes one image of a pixel per cell, scaled up onto
    // the cells without smoothing and clipped to the cells of each row: a page of coloured
    // cells is one small image instead of a rectangle per run of one colour.
    QImage img(grid.columns, grid.rows, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainterPath cells;
    for (int r = 0; r < grid.rows; ++r) {
        const int n =
            std::min(r < int(grid.lengths.size()) ? grid.lengths[size_t(r)] : 0, grid.columns);
        if (n <= 0)
            continue;
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(r));
        const Rgb* colours = grid.colours.data() + size_t(r) * size_t(grid.columns);
        for (int i = 0; i < n; ++i)
            line[i] = qRgb(colours[i].r, colours[i].g, colours[i].b);
        cells.addRect(grid.left, grid.top + r * grid.pitch, n * grid.cellWidth, grid.cellHeight);
    }
    if (cells.isEmpty())
        return;
    p_.save();
    p_.setClipPath(cells, Qt::IntersectClip);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p_.setRenderHint(QPainter::LosslessImageRendering, true);
    p_.drawImage(QRectF(grid.left, grid.top, double(grid.columns) * grid.cellWidth,
                        double(grid.rows) * grid.pitch),
                 img);
    p_.restore();
}

void QtCanvas::TextsInColour(std::span<const CanvasText> texts, Rgb colour)
{
    if (blit_ || texts.empty()) {
        Canvas::TextsInColour(texts, colour);
        return;
    }
    if (!fontSet_)
        SetFont(FontDesc{}, cellW_, cellH_);
    if (!raw_.isValid())
        raw_ = QRawFont::fromFont(font_);
    // One glyph run for all the texts, each glyph at its own cell, placed from the first
    // text's origin.
    const int x0 = texts.front().x, y0 = texts.front().y;
    QList<quint32> glyphs;
    QList<QPointF> at;
    for (const CanvasText& t : texts) {
        const QList<quint32> g =
            raw_.glyphIndexesForString(QString::fromLatin1(t.text.data(), int(t.text.size())));
        for (qsizetype i = 0; i < g.size(); ++i) {
            glyphs.push_back(g[i]);
            at.push_back(QPointF(double(t.x - x0) + double(i) * cellW_, double(t.y - y0)));
        }
    }
    if (glyphs.isEmpty())
        return;
    QGlyphRun run;
    run.setRawFont(raw_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    p_.setPen(ToQColor(colour));
    p_.drawGlyphRun(QPointF(x0, y0 + ascent_), run);
    p_.setPen(ToQColor(text_));
}

void QtCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb colour)
{
    QPolygon poly;
    for (const auto& pt : points)
        poly << QPoint(pt.x, pt.y);
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(ToQColor(colour));
    p_.drawPolygon(poly, Qt::WindingFill);
    p_.restore();
}

void QtCanvas::Line(int x0, int y0, int x1, int y1, Rgb colour)
{
    // The end point is not drawn; lines here are horizontal or vertical.
    if (x0 == x1 && y0 == y1)
        return;
    const int ex = x1 == x0 ? x1 : x1 + (x1 > x0 ? -1 : 1);
    const int ey = y1 == y0 ? y1 : y1 + (y1 > y0 ? -1 : 1);
    p_.save();
    p_.setPen(QPen(ToQColor(colour), 0));
    p_.drawLine(x0, y0, ex, ey);
    p_.restore();
}

void QtCanvas::FocusRect(const CanvasRect& r)
{
    if (r.IsEmpty())
        return;
    p_.save();
    p_.setCompositionMode(QPainter::RasterOp_NotDestination);
    const int w = r.right - r.left, h = r.bottom - r.top;
    p_.fillRect(r.left, r.top, w, 1, Qt::black);
    if (h > 1)
        p_.fillRect(r.left, r.bottom - 1, w, 1, Qt::black);
    if (h > 2) {
        p_.fillRect(r.left, r.top + 1, 1, h - 2, Qt::black);
        if (w > 1)
            p_.fillRect(r.right - 1, r.top + 1, 1, h - 2, Qt::black);
    }
    p_.restore();
}

void QtCanvas::SetClip(const CanvasRect* r)
{
    if (!r) {
        p_.setClipping(false);
        return;
    }
    p_.setClipRect(QRect(r->left, r->top, r->right - r->left, r->bottom - r->top));
}

}  // namespace qv
