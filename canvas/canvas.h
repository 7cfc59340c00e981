// The drawing surface the painter works on: fonts, colours, opaque and transparent text,
// filled rectangles and polygons, lines and the focus rectangle, in device units (pixels).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct CanvasRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const CanvasRect& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

struct CanvasPoint {
    int x = 0, y = 0;
};

// A text at its place on the grid, for drawing many texts of one colour together.
struct CanvasText {
    int x = 0, y = 0;
    std::string_view text;
};

// Rows of letter cells on a regular grid: row r's cells start at (left, top + r * pitch), each
// cellWidth x cellHeight, row r holding lengths[r] cells (0: nothing drawn on that row) whose
// colours are colours[r * columns ...].
struct CellGrid {
    int left = 0, top = 0, cellWidth = 1, cellHeight = 1, pitch = 1, columns = 0, rows = 0;
    std::vector<Rgb> colours;
    std::vector<int> lengths;
};

// A font as the settings describe it: face, character height in pixels (0: the default
// height), bold and italic.
struct FontDesc {
    std::string face = "Courier";
    int height = 0;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// The character height used for a font whose height is 0.
constexpr int kDefaultFontHeight = 16;

// Text is always laid out on a fixed grid: character i of a text starts at x + i * cell
// width, whatever the glyph's own width, so every backend shows the same columns.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Selects the font and the grid cell (width and height of one character cell).
    virtual void SetFont(const FontDesc& font, int cellWidth, int cellHeight) = 0;
    virtual void SetTextColor(Rgb c) = 0;
    virtual void SetBkColor(Rgb c) = 0;
    // Opaque: text cells are filled with the background colour first.
    virtual void SetBkOpaque(bool opaque) = 0;
    virtual Rgb TextColor() const = 0;
    virtual Rgb BkColor() const = 0;
    virtual bool BkOpaque() const = 0;

    // Text with its top-left corner at (x, y).
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Text with an opaque background over rect and clipped to it.
    virtual void ExtTextOutOpaqueClipped(const CanvasRect& rect, int x, int y,
                                         std::string_view text) = 0;
    virtual void FillRect(const CanvasRect& rect, Rgb colour) = 0;
    // Several rectangles of one colour; a backend may fill them in one call (a PDF then
    // holds one fill of many rectangles instead of one fill each).
    virtual void FillRects(std::span<const CanvasRect> rects, Rgb colour)
    {
        for (const CanvasRect& r : rects)
            FillRect(r, colour);
    }
    // A row of cells, cell i at (x + i * cellWidth, y) filled with colours[i]. By default each
    // run of one colour becomes a rectangle and the rectangles of a colour go in one call.
    virtual void FillCellRow(int x, int y, int cellWidth, int cellHeight,
                             std::span<const Rgb> colours);
    // Every row of a grid of cells; a backend may draw the whole grid at once.
    virtual void FillCellGrid(const CellGrid& grid);
    // Texts without background, all in one colour; a backend may draw them as one run of
    // glyphs. The canvas's text colour and background mode are left as they were.
    virtual void TextsInColour(std::span<const CanvasText> texts, Rgb colour);
    // Rows of columns cells of one size from (x, y), each filled with its own colour (row by
    // row in colours); a backend may draw them as one scaled image (an editor zoomed out to
    // colour only).
    virtual void FillCells(int x, int y, int cellWidth, int cellHeight, int columns,
                           std::span<const Rgb> colours)
    {
        if (columns <= 0)
            return;
        for (std::size_t row = 0; row * std::size_t(columns) < colours.size(); ++row) {
            const Rgb* c = colours.data() + row * std::size_t(columns);
            const int top = y + int(row) * cellHeight;
            int i = 0;
            while (i < columns) {
                int j = i + 1;
                while (j < columns && c[j] == c[i])
                    ++j;
                FillRect({x + i * cellWidth, top, x + j * cellWidth, top + cellHeight}, c[i]);
                i = j;
            }
        }
    }
    // A polygon filled with the winding rule, without outline.
    virtual void FillPolygon(std::span<const CanvasPoint> points, Rgb colour) = 0;
    // A one-pixel solid line from (x0, y0) up to (x1, y1), the end point excluded.
    virtual void Line(int x0, int y0, int x1, int y1, Rgb colour) = 0;
    // An outline drawn by inversion: drawing it twice restores the picture.
    virtual void FocusRect(const CanvasRect& rect) = 0;
    // Limits drawing to rect (null: no limit).
    virtual void SetClip(const CanvasRect* rect) = 0;
};

}  // namespace qv
