// The canvas on a QPainter: text on the fixed cell grid, fills, lines and the XOR outline.
#include "qt_canvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <cmath>

namespace qv {

// Draws the canvas calls through a QPainter that the caller owns and that must outlive the canvas.
// SetFont fixes the cell size, letter spacing and ascent which later text calls rely on, and
// DrawGridText is the one place where text reaches the painter. Text positions are the top left of
// a cell, not the baseline. Fills, lines and the outline leave the painter's state as they found
// it, while the font, the text pen and the clip set by SetClip stay in force for later calls.
QFont MakeQFont(const FontDesc& desc) {
    QFont f(QString::fromStdString(desc.face));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(desc.height > 0 ? desc.height : kDefaultFontHeight);
    f.setBold(desc.bold);
    f.setItalic(desc.italic);
    f.setKerning(false);
    return f;
}

// Both sizes are at least 1, so a grid built on them never collapses. A font may report negative
// leading, which is ignored: height 15 with leading 2 gives 17, with leading -1 it gives 15.
CellMetrics MeasureFont(const FontDesc& desc) {
    QFontMetrics fm(MakeQFont(desc));
    CellMetrics m;
    m.charWidth = std::max(1, fm.averageCharWidth());
    m.lineHeight = std::max(1, fm.height() + std::max(0, fm.leading()));
    return m;
}

QtCanvas::QtCanvas(QPainter& painter) : p_(painter) {}

void QtCanvas::SetFont(const FontDesc& desc, int cellWidth, int cellHeight) {
    font_ = MakeQFont(desc);
    // Spread the glyphs so that every character advances by exactly one cell.
    const qreal advance = QFontMetricsF(font_).horizontalAdvance(QLatin1Char('M'));
    // The spacing makes up the difference between glyph and cell: an advance of 7.2 in a cell of 8
    // adds 0.8 after every character, so long rows do not drift off the grid.
    if (std::abs(advance - cellWidth) > 0.001)
        font_.setLetterSpacing(QFont::AbsoluteSpacing, cellWidth - advance);
    cellW_ = std::max(1, cellWidth);
    cellH_ = std::max(1, cellHeight);
    ascent_ = QFontMetrics(font_).ascent();
    p_.setFont(font_);
    fontSet_ = true;
}

void QtCanvas::DrawGridText(int x, int y, std::string_view text) {
    if (text.empty()) return;
    // Text drawn before any SetFont gets the default font, so that the ascent and spacing belong
    // to the font in use.
    if (!fontSet_) SetFont(FontDesc{}, cellW_, cellH_);
    p_.setPen(ToQColor(text_));
    // Latin-1 turns each byte into exactly one character, which keeps byte count and cell count
    // equal. drawText expects the baseline, hence the added ascent.
    p_.drawText(x, y + ascent_, QString::fromLatin1(text.data(), int(text.size())));
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
    if (text.empty()) return;
    if (opaque_)
        p_.fillRect(x, y, int(text.size()) * cellW_, cellH_, ToQColor(bk_));
    DrawGridText(x, y, text);
}

void QtCanvas::ExtTextOutOpaqueClipped(const CanvasRect& r, int x, int y,
                                       std::string_view text) {
    const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    p_.fillRect(rect, ToQColor(bk_));
    // The clip is narrowed within any clip already set, and restore brings the former one back;
    // letters crossing the rectangle's edge are cut there.
    p_.save();
    p_.setClipRect(rect, Qt::IntersectClip);
    DrawGridText(x, y, text);
    p_.restore();
}

void QtCanvas::FillRect(const CanvasRect& r, Rgb colour) {
    p_.fillRect(r.left, r.top, r.right - r.left, r.bottom - r.top, ToQColor(colour));
}

void QtCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb colour) {
    QPolygon poly;
    for (const auto& pt : points) poly << QPoint(pt.x, pt.y);
    p_.save();
    p_.setPen(Qt::NoPen);
    p_.setBrush(ToQColor(colour));
    p_.drawPolygon(poly, Qt::WindingFill);
    p_.restore();
}

void QtCanvas::Line(int x0, int y0, int x1, int y1, Rgb colour) {
    // The end point is not drawn; lines here are horizontal or vertical.
    if (x0 == x1 && y0 == y1) return;
    // The end moves one pixel back towards the start: 0 to 10 covers 0 to 9, and 10 to 0 covers 10
    // to 1.
    const int ex = x1 == x0 ? x1 : x1 + (x1 > x0 ? -1 : 1);
    const int ey = y1 == y0 ? y1 : y1 + (y1 > y0 ? -1 : 1);
    p_.save();
    // A pen of width 0 is cosmetic: it stays one pixel wide even when the painter is scaled.
    p_.setPen(QPen(ToQColor(colour), 0));
    p_.drawLine(x0, y0, ex, ey);
    p_.restore();
}

void QtCanvas::FocusRect(const CanvasRect& r) {
    if (r.IsEmpty()) return;
    p_.save();
    // The destination is inverted and the black is not used, so drawing the same rectangle twice
    // removes it. This needs each pixel to be touched only once: the sides leave out the corners,
    // and the size checks stop opposite edges from coinciding.
    p_.setCompositionMode(QPainter::RasterOp_NotDestination);
    const int w = r.right - r.left, h = r.bottom - r.top;
    p_.fillRect(r.left, r.top, w, 1, Qt::black);
    if (h > 1) p_.fillRect(r.left, r.bottom - 1, w, 1, Qt::black);
    if (h > 2) {
        p_.fillRect(r.left, r.top + 1, 1, h - 2, Qt::black);
        if (w > 1) p_.fillRect(r.right - 1, r.top + 1, 1, h - 2, Qt::black);
    }
    p_.restore();
}

void QtCanvas::SetClip(const CanvasRect* r) {
    if (!r) {
        p_.setClipping(false);
        return;
    }
    // This replaces the former clip instead of intersecting with it, and turns clipping on again
    // after a null call.
    p_.setClipRect(QRect(r->left, r->top, r->right - r->left, r->bottom - r->top));
}

} // namespace qv
