// Records canvas drawing as 16-bit Windows metafile records behind a placeable header.
#include "wmf_recorder.h"

#include <algorithm>
#include <fstream>

namespace qv {
namespace {

// Record function numbers of the 16-bit metafile format.
enum : std::uint16_t {
    kEof = 0x0000,
    kSaveDC = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kSetTextAlign = 0x012E,
    kRestoreDC = 0x0127,
    kSelectObject = 0x012D,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kRectangle = 0x041B,
    kIntersectClipRect = 0x0416,
    kTextOut = 0x0521,
    kExtTextOut = 0x0A32,
};
constexpr std::uint16_t kMmAnisotropic = 8, kTransparent = 1, kWinding = 2;
constexpr std::uint16_t kEtoClipped = 4;
constexpr std::uint16_t kPsSolid = 0, kPsNull = 5, kBsSolid = 0;
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;

// Narrows to a 16-bit word in two's complement, so -1 becomes 0xFFFF. A value outside the signed
// 16-bit range wraps: 40000 is read back as -25536, which is why the drawing methods cut or clamp
// most coordinates first.
std::uint16_t W(int v)
{
    return static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
}

// Writes the low byte first whatever the byte order of the host. Put32 builds on it with the low
// word first, so the key 0x9AC6CDD7 comes out as D7 CD C6 9A.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    Put16(out, std::uint16_t(v & 0xFFFF));
    Put16(out, std::uint16_t(v >> 16));
}

}  // namespace

// The words stand in the order in which Finish writes the header, and a change there must be
// matched here. The two halves of the key give 0x5711; for bounds 0, 0, 100, 50 at 96 units the
// result is 0x5727.
std::uint16_t PlaceableChecksum(int left, int top, int right, int bottom, int unitsPerInch)
{
    const std::uint16_t words[10] = {std::uint16_t(kPlaceableKey & 0xFFFF),
                                     std::uint16_t(kPlaceableKey >> 16),
                                     0,
                                     W(left),
                                     W(top),
                                     W(right),
                                     W(bottom),
                                     W(unitsPerInch),
                                     0,
                                     0};
    std::uint16_t sum = 0;
    for (auto w : words)
        sum ^= w;
    return sum;
}

// Sizes below 1 are raised to 1, so the window extent is not zero. These four records come before
// any drawing because they set the coordinate system and text alignment that the later records
// rely on.
WmfRecorder::WmfRecorder(int width, int height, int unitsPerInch)
    : width_(std::max(1, width)), height_(std::max(1, height)), inch_(std::max(1, unitsPerInch))
{
    Record(kSetMapMode, {kMmAnisotropic});
    // Parameters of most records run in reverse of the usual call order, here height before width.
    Record(kSetWindowExt, {W(height_), W(width_)});
    Record(kSetWindowOrg, {0, 0});
    Record(kSetTextAlign, {0});  // TA_TOP | TA_LEFT | TA_NOUPDATECP
}

// Appends one record: its size in words as two words, low first, then the function number and the
// parameters. The size counts its own header, so a record with two parameters has size 5. The
// largest size is kept because the metafile header must state it.
void WmfRecorder::Record(std::uint16_t function, const Words& params)
{
    if (finished_)
        return;
    const std::uint32_t size = 3 + std::uint32_t(params.size());
    body_.push_back(std::uint16_t(size & 0xFFFF));
    body_.push_back(std::uint16_t(size >> 16));
    body_.push_back(function);
    body_.insert(body_.end(), params.begin(), params.end());
    maxRecord_ = std::max(maxRecord_, size);
}

// slots_ mirrors the player's object table, since later records name an object by slot number
// alone. With objects in slots 0, 1 and 2, replacing the one in 2 creates the new one in 3 and
// then frees 2, which the next new object takes. Every creation and deletion must therefore go
// through this pair of methods.
int WmfRecorder::CreateObject(std::uint16_t function, const Words& params)
{
    // The player puts a new object into the lowest free slot of its table.
    auto it = std::find(slots_.begin(), slots_.end(), false);
    int slot;
    if (it == slots_.end()) {
        slot = int(slots_.size());
        slots_.push_back(true);
    } else {
        slot = int(it - slots_.begin());
        *it = true;
    }
    // slots_ grows but does not shrink, so its size is the peak number of slots in use, which
    // tells the player how large a table to allocate.
    maxObjects_ = std::max(maxObjects_, int(slots_.size()));
    Record(function, params);
    Record(kSelectObject, {W(slot)});
    return slot;
}

// A negative slot means that no object exists, and the call then does nothing. The caller's
// variable is reset to -1, which makes the next Select call create a fresh object; callers
// replacing an object pass a copy of the old slot so that the new one stays.
void WmfRecorder::DeleteObject(int& slot)
{
    if (slot < 0)
        return;
    Record(kDeleteObject, {W(slot)});
    slots_[slot] = false;
    slot = -1;
}

void WmfRecorder::PushColour(Words& w, Rgb c)
{
    // Red goes into the low byte and green into the high byte, with blue in a word of its own:
    // 0x12, 0x34, 0x56 give 0x3412 and 0x0056.
    w.push_back(std::uint16_t(c.r | (c.g << 8)));
    w.push_back(std::uint16_t(c.b));
}

// Packs two characters to a word, the first in the low byte, and pads an odd length with a zero
// byte: "ABC" becomes 0x4241, 0x0043.
void WmfRecorder::PushText(Words& w, std::string_view text)
{
    for (size_t i = 0; i < text.size(); i += 2) {
        const std::uint8_t lo = std::uint8_t(text[i]);
        const std::uint8_t hi = i + 1 < text.size() ? std::uint8_t(text[i + 1]) : 0;
        w.push_back(std::uint16_t(lo | (hi << 8)));
    }
}

// Nothing is recorded here; the font is written by SyncTextState when text next needs it, so
// changes with no text between them cost no records. The cell size takes effect at once and is
// kept at 1 or more because CutToPicture divides by it.
void WmfRecorder::SetFont(const FontDesc& font, int cellWidth, int cellHeight)
{
    if (!(font == font_) || fontSlot_ < 0)
        fontPending_ = true;
    font_ = font;
    cellW_ = std::max(1, cellWidth);
    cellH_ = std::max(1, cellHeight);
}

void WmfRecorder::SyncTextState()
{
    if (fontPending_) {
        const int old = fontSlot_;
        Words w;
        // A negative height asks for the height of the characters themselves instead of that of
        // the whole cell.
        w.push_back(W(-(font_.height > 0 ? font_.height : kDefaultFontHeight)));  // height
        w.push_back(0);                                                           // width
        w.push_back(0);                                                           // escapement
        w.push_back(0);                                                           // orientation
        w.push_back(W(font_.bold ? 700 : 400));                                   // weight
        w.push_back(std::uint16_t(font_.italic ? 1 : 0));  // italic, underline
        w.push_back(0);                                    // strike-out, ANSI charset
        w.push_back(0);                                    // default out and clip precision
        w.push_back(std::uint16_t(0 | (0x31 << 8)));       // default quality; fixed, modern
        // The face field is 32 bytes including its terminating zero, so at most 31 characters of
        // the name are kept and the rest is filled with zeros.
        std::string face = font_.face.substr(0, 31);
        face.resize(32, '\0');
        PushText(w, face);
        fontSlot_ = CreateObject(kCreateFontIndirect, w);
        int oldSlot = old;
        DeleteObject(oldSlot);
        fontPending_ = false;
    }
    if (!haveText_ || !(recText_ == text_)) {
        Words w;
        PushColour(w, text_);
        Record(kSetTextColor, w);
        recText_ = text_;
        haveText_ = true;
    }
    // Text backgrounds are recorded as rectangles of their own (players differ in how they
    // paint the opaque box of a text record), so the text itself is always transparent.
    if (!haveMode_) {
        Record(kSetBkMode, {kTransparent});
        haveMode_ = true;
    }
}

void WmfRecorder::EmitText(int x, int y, std::string_view text, std::uint16_t options,
                           const CanvasRect* rect)
{
    // The count is in characters, not words, which lets the player recognise a padding byte. The
    // rectangle is present just when the options call for it: three characters take 4 + 2 + 3 = 9
    // parameters without it and 13 with it.
    Words w{W(y), W(x), W(int(text.size())), options};
    if (rect) {
        w.push_back(W(rect->left));
        w.push_back(W(rect->top));
        w.push_back(W(rect->right));
        w.push_back(W(rect->bottom));
    }
    PushText(w, text);
    // Character advances keep the text on the cell grid in every player.
    for (size_t i = 0; i < text.size(); ++i)
        w.push_back(W(cellW_));
    Record(kExtTextOut, w);
}

bool WmfRecorder::CutToPicture(int x, int y, std::string_view& text) const
{
    if (x >= width_ || y >= height_)
        return false;
    // Rounds up so that a cell cut by the edge still counts: with width 100, x 90 and cells of 8
    // the room is (10 + 7) / 8 = 2, for the cells at 90 and 98.
    const int room = (width_ - x + cellW_ - 1) / cellW_;  // cells that begin inside
    if (int(text.size()) > room)
        text = text.substr(0, size_t(room));
    return !text.empty();
}

// Each axis is clamped on its own and the far edges are included: in a picture 200 wide, (250, -5)
// becomes (200, 0).
CanvasPoint WmfRecorder::Inside(CanvasPoint p) const
{
    return {std::clamp(p.x, 0, width_), std::clamp(p.y, 0, height_)};
}

void WmfRecorder::TextOut(int x, int y, std::string_view text)
{
    if (text.empty() || finished_)
        return;
    // Nothing is recorded beyond the picture's edges: 16-bit coordinates past 32767 would
    // wrap and draw the far columns back inside the picture.
    if (!CutToPicture(x, y, text))
        return;
    // Opaque text fills exactly its grid cells.
    if (opaque_)
        FillRect({x, y, x + int(text.size()) * cellW_, y + cellH_}, bk_);
    SyncTextState();
    // A single character needs no advances, so it takes the shorter record, in which the text
    // stands before y and x.
    if (text.size() == 1) {
        Words w{W(1)};
        PushText(w, text);
        w.push_back(W(y));
        w.push_back(W(x));
        Record(kTextOut, w);
    } else {
        EmitText(x, y, text, 0, nullptr);
    }
}

void WmfRecorder::ExtTextOutOpaqueClipped(const CanvasRect& rect, int x, int y,
                                          std::string_view text)
{
    if (finished_ || rect.left >= width_ || rect.top >= height_)
        return;
    if (!CutToPicture(x, y, text))
        return;
    // The same cut rectangle serves as background and as clip. The background is painted whatever
    // opaque_ says, and before the text, which it would otherwise cover.
    const CanvasRect cut{rect.left, rect.top, std::min(rect.right, width_),
                         std::min(rect.bottom, height_)};
    FillRect(cut, bk_);
    SyncTextState();
    EmitText(x, y, text, kEtoClipped, &cut);
}

// The new brush is created and selected before the old one is deleted, so the player is not told
// to delete the brush it is using. Both pen methods keep the same order.
void WmfRecorder::SelectBrush(Rgb colour)
{
    if (brushSlot_ >= 0 && brushColour_ == colour)
        return;
    int old = brushSlot_;
    Words w{kBsSolid};
    PushColour(w, colour);
    w.push_back(0);  // hatch
    brushSlot_ = CreateObject(kCreateBrushIndirect, w);
    brushColour_ = colour;
    DeleteObject(old);
}

// Null and solid pens share one slot, so a fill after a line replaces the line's pen, and the next
// line has to create its own again.
void WmfRecorder::SelectNullPen()
{
    if (penSlot_ >= 0 && penNull_)
        return;
    int old = penSlot_;
    penSlot_ = CreateObject(kCreatePenIndirect, {kPsNull, 0, 0, 0, 0});
    penNull_ = true;
    DeleteObject(old);
}

void WmfRecorder::SelectSolidPen(Rgb colour)
{
    if (penSlot_ >= 0 && !penNull_ && penColour_ == colour)
        return;
    int old = penSlot_;
    Words w{kPsSolid, 1, 0};
    PushColour(w, colour);
    penSlot_ = CreateObject(kCreatePenIndirect, w);
    penNull_ = false;
    penColour_ = colour;
    DeleteObject(old);
}

void WmfRecorder::FillRect(const CanvasRect& r, Rgb colour)
{
    if (r.IsEmpty() || finished_ || r.left >= width_ || r.top >= height_)
        return;
    SelectNullPen();
    SelectBrush(colour);
    // Without an outline the player fills one unit less to the right and bottom. Nothing
    // reaches past the picture: some players scale the drawing to what the records cover.
    const int right = std::min(r.right + 1, width_), bottom = std::min(r.bottom + 1, height_);
    // A rectangle from 0 to 8 is recorded with right edge 9; one that ends at the picture's width
    // keeps that edge.
    Record(kRectangle, {W(bottom), W(right), W(r.top), W(r.left)});
}

void WmfRecorder::FillPolygon(std::span<const CanvasPoint> points, Rgb colour)
{
    if (points.size() < 3 || finished_)
        return;
    // The polygon is dropped just when every point lies at or below the bottom edge; otherwise its
    // points are clamped one by one.
    const bool below = std::all_of(points.begin(), points.end(),
                                   [&](const CanvasPoint& p) { return p.y >= height_; });
    if (below)
        return;
    SelectNullPen();
    SelectBrush(colour);
    Record(kSetPolyFillMode, {kWinding});
    Words w{W(int(points.size()))};
    // Polygon points are written x before y, unlike the coordinates of the other records here.
    for (const auto& p : points) {
        const CanvasPoint q = Inside(p);
        w.push_back(W(q.x));
        w.push_back(W(q.y));
    }
    Record(kPolygon, w);
}

void WmfRecorder::Line(int x0, int y0, int x1, int y1, Rgb colour)
{
    if (finished_)
        return;
    const CanvasPoint a = Inside({x0, y0}), b = Inside({x1, y1});
    SelectSolidPen(colour);
    Record(kMoveTo, {W(a.y), W(a.x)});
    Record(kLineTo, {W(b.y), W(b.x)});
}

// Clips do not nest: an earlier one is undone by restoring the saved context before a new one is
// set, and a null rectangle merely removes it. The save has to precede the clip record, or the
// restore would not bring the unclipped state back.
void WmfRecorder::SetClip(const CanvasRect* r)
{
    if (clipped_) {
        Record(kRestoreDC, {W(-1)});
        clipped_ = false;
        // The restored context has its old objects and colours again: drop ours and write
        // them anew when next needed.
        DeleteObject(fontSlot_);
        DeleteObject(brushSlot_);
        DeleteObject(penSlot_);
        fontPending_ = true;
        haveText_ = haveMode_ = false;
    }
    if (r) {
        Record(kSaveDC, {});
        Record(kIntersectClipRect, {W(r->bottom), W(r->right), W(r->top), W(r->left)});
        clipped_ = true;
    }
}

// The closing records are written on the first call alone, and finished_ is set after the end
// record because Record ignores everything from then on. Later calls build the same bytes again.
std::vector<std::uint8_t> WmfRecorder::Finish()
{
    if (!finished_) {
        if (clipped_)
            SetClip(nullptr);
        DeleteObject(fontSlot_);
        DeleteObject(brushSlot_);
        DeleteObject(penSlot_);
        Record(kEof, {});
        finished_ = true;
    }
    std::vector<std::uint8_t> out;
    out.reserve(22 + 18 + body_.size() * 2);
    // Placeable header.
    Put32(out, kPlaceableKey);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, W(width_));
    Put16(out, W(height_));
    Put16(out, W(inch_));
    Put32(out, 0);
    Put16(out, PlaceableChecksum(0, 0, width_, height_, inch_));
    // Metafile header: in memory, 9 words, version 3.0.
    Put16(out, 1);
    Put16(out, 9);
    Put16(out, 0x0300);
    // The size is in words and leaves out the 22-byte placeable header. With nothing drawn, the
    // body has 4 + 5 + 5 + 4 + 3 = 21 words, so this is 30 and the file has 82 bytes.
    Put32(out, std::uint32_t(9 + body_.size()));
    Put16(out, std::uint16_t(maxObjects_));
    Put32(out, maxRecord_);
    Put16(out, 0);
    for (auto w : body_)
        Put16(out, w);
    return out;
}

bool WmfRecorder::WriteFile(const std::string& path)
{
    // The recording is closed even if the file then cannot be opened; calling again with another
    // path writes the same picture.
    const auto bytes = Finish();
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing here makes an error that buffering would hold back, such as a full disk, show in
    // the result.
    return bool(f.flush());
}

}  // namespace qv
