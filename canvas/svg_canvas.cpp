// SVG output of the canvas: integer device units, one <text> per run of non-blank characters
// with an x position for each character, fonts as groups so that runs carry only colours.
#include "svg_canvas.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

std::string Hex(Rgb c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// A character as XML text: markup characters escaped, bytes from 0x80 taken as Latin-1 (the
// document's names and letters are single bytes), control characters, which XML 1.0 does not
// allow, as U+FFFD.
void PutEscaped(std::ostream& out, unsigned char c)
{
    switch (c) {
    case '&': out << "&amp;"; return;
    case '<': out << "&lt;"; return;
    case '>': out << "&gt;"; return;
    case '"': out << "&quot;"; return;
    default: break;
    }
    if (c < 0x20)
        out << "&#xfffd;";
    else if (c >= 0x80)
        out << "&#x" << std::hex << int(c) << std::dec << ';';
    else
        out << char(c);
}

}  // namespace

SvgCanvas::SvgCanvas(std::ostream& out, int width, int height, AscentOf ascentOf)
    : out_(out), ascentOf_(std::move(ascentOf))
{
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
         << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << ' ' << height << "\">\n"
         << "<rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height
         << "\" fill=\"#ffffff\"/>\n";
}

void SvgCanvas::Finish()
{
    if (finished_)
        return;
    CloseFontGroup();
    SetClip(nullptr);
    out_ << "</svg>\n";
    finished_ = true;
}

std::string SvgCanvas::FontFamily(const std::string& face)
{
    std::string family;
    for (char c : face)
        if (c != '\'' && c != '"' && c != '<' && c != '>' && c != '&')
            family += c;
    return family.empty() ? "monospace" : "'" + family + "', monospace";
}

void SvgCanvas::SetFont(const FontDesc& font, int cellWidth, int cellHeight)
{
    const bool same = font == font_ && cellWidth == cellW_ && cellHeight == cellH_;
    cellW_ = std::max(1, cellWidth);
    cellH_ = std::max(1, cellHeight);
    if (same && fontGroupOpen_)
        return;
    font_ = font;
    ascent_ = ascentOf_ ? ascentOf_(font) : cellH_ * 3 / 4;
    CloseFontGroup();
}

void SvgCanvas::OpenFontGroup()
{
    if (fontGroupOpen_)
        return;
    out_ << "<g font-family=\"" << FontFamily(font_.face) << "\" font-size=\""
         << (font_.height > 0 ? font_.height : kDefaultFontHeight) << "px\"";
    if (font_.bold)
        out_ << " font-weight=\"bold\"";
    if (font_.italic)
        out_ << " font-style=\"italic\"";
    out_ << ">\n";
    fontGroupOpen_ = true;
}

void SvgCanvas::CloseFontGroup()
{
    if (!fontGroupOpen_)
        return;
    out_ << "</g>\n";
    fontGroupOpen_ = false;
}

void SvgCanvas::Text(int x, int y, std::string_view text)
{
    // Blanks are left out: each run of other characters is one element, every character at
    // its own cell, so renderers and editors keep the grid whatever the font's advance.
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ')
            ++j;
        if (j == i)
            break;
        OpenFontGroup();
        out_ << "<text x=\"";
        for (size_t k = i; k < j; ++k)
            out_ << (k == i ? "" : " ") << x + int(k) * cellW_;
        out_ << "\" y=\"" << y + ascent_ << '"';
        if (!(text_ == Rgb{0, 0, 0}))
            out_ << " fill=\"" << Hex(text_) << '"';
        out_ << '>';
        for (size_t k = i; k < j; ++k)
            PutEscaped(out_, static_cast<unsigned char>(text[k]));
        out_ << "</text>\n";
        i = j;
    }
}

void SvgCanvas::TextOut(int x, int y, std::string_view text)
{
    if (text.empty())
        return;
    // A white opaque background on the white page needs no rectangle.
    if (opaque_ && !(bk_ == Rgb{255, 255, 255}))
        FillRect({x, y, x + int(text.size()) * cellW_, y + cellH_}, bk_);
    Text(x, y, text);
}

void SvgCanvas::ExtTextOutOpaqueClipped(const CanvasRect& rect, int x, int y, std::string_view text)
{
    FillRect(rect, bk_);
    // One cell's character at its own cell needs no clip: the grid keeps it there.
    Text(x, y, text);
}

void SvgCanvas::FillRect(const CanvasRect& r, Rgb colour)
{
    if (r.IsEmpty())
        return;
    out_ << "<rect x=\"" << r.left << "\" y=\"" << r.top << "\" width=\"" << r.right - r.left
         << "\" height=\"" << r.bottom - r.top << "\" fill=\"" << Hex(colour) << "\"/>\n";
}

void SvgCanvas::FillPolygon(std::span<const CanvasPoint> points, Rgb colour)
{
    if (points.empty())
        return;
    out_ << "<polygon points=\"";
    for (size_t i = 0; i < points.size(); ++i)
        out_ << (i ? " " : "") << points[i].x << ',' << points[i].y;
    out_ << "\" fill=\"" << Hex(colour) << "\" fill-rule=\"nonzero\"/>\n";
}

void SvgCanvas::Line(int x0, int y0, int x1, int y1, Rgb colour)
{
    if (x0 == x1 && y0 == y1)
        return;
    // A one-pixel line covers the pixels from the start up to the end, which is left out: a
    // rectangle of those pixels draws exactly that.
    if (x0 == x1)
        FillRect({x0, std::min(y0, y1), x0 + 1, std::max(y0, y1)}, colour);
    else if (y0 == y1)
        FillRect({std::min(x0, x1), y0, std::max(x0, x1), y0 + 1}, colour);
    else
        out_ << "<line x1=\"" << x0 << "\" y1=\"" << y0 << "\" x2=\"" << x1 << "\" y2=\"" << y1
             << "\" stroke=\"" << Hex(colour) << "\" stroke-width=\"1\"/>\n";
}

void SvgCanvas::SetClip(const CanvasRect* r)
{
    CloseFontGroup();
    if (clipOpen_) {
        out_ << "</g>\n";
        clipOpen_ = false;
    }
    if (!r)
        return;
    const int id = ++clipCount_;
    out_ << "<clipPath id=\"clip" << id << "\"><rect x=\"" << r->left << "\" y=\"" << r->top
         << "\" width=\"" << r->right - r->left << "\" height=\"" << r->bottom - r->top
         << "\"/></clipPath>\n<g clip-path=\"url(#clip" << id << ")\">\n";
    clipOpen_ = true;
}

}  // namespace qv
