// A canvas that records its drawing as a placeable Windows metafile (standard 16-bit records).
#pragma once

#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Checksum of a placeable header: XOR of its first ten 16-bit words (key, handle, bounds,
// units per inch, reserved).
std::uint16_t PlaceableChecksum(int left, int top, int right, int bottom, int unitsPerInch);

class WmfRecorder final : public Canvas {
public:
    // A picture of width x height logical units (one unit per pixel of the screen layout),
    // unitsPerInch of them to the inch in the placeable header.
    WmfRecorder(int width, int height, int unitsPerInch = 96);

    void SetFont(const FontDesc& font, int cellWidth, int cellHeight) override;
    void SetTextColor(Rgb c) override { text_ = c; }
    void SetBkColor(Rgb c) override { bk_ = c; }
    void SetBkOpaque(bool opaque) override { opaque_ = opaque; }
    Rgb TextColor() const override { return text_; }
    Rgb BkColor() const override { return bk_; }
    bool BkOpaque() const override { return opaque_; }

    void TextOut(int x, int y, std::string_view text) override;
    void ExtTextOutOpaqueClipped(const CanvasRect& rect, int x, int y,
                                 std::string_view text) override;
    void FillRect(const CanvasRect& rect, Rgb colour) override;
    void FillPolygon(std::span<const CanvasPoint> points, Rgb colour) override;
    void Line(int x0, int y0, int x1, int y1, Rgb colour) override;
    // Inversion has no metafile record; the feedback outline is a screen-only thing.
    void FocusRect(const CanvasRect&) override {}
    void SetClip(const CanvasRect* rect) override;

    // The complete file: placeable header, metafile header, the records and the end record.
    // Objects still selected are deleted first. Further drawing is ignored afterwards.
    std::vector<std::uint8_t> Finish();
    // Finish and write to a file; false when the file cannot be written.
    bool WriteFile(const std::string& path);

private:
    using Words = std::vector<std::uint16_t>;
    void Record(std::uint16_t function, const Words& params);
    int CreateObject(std::uint16_t function, const Words& params);
    void DeleteObject(int& slot);
    void SelectBrush(Rgb colour);
    void SelectNullPen();
    void SelectSolidPen(Rgb colour);
    void SyncTextState();
    void EmitText(int x, int y, std::string_view text, std::uint16_t options,
                  const CanvasRect* rect);
    // Cuts text at the picture's right edge; false when nothing of it lies inside.
    bool CutToPicture(int x, int y, std::string_view& text) const;
    // A point moved onto the picture's area.
    CanvasPoint Inside(CanvasPoint p) const;
    static void PushColour(Words& w, Rgb c);
    static void PushText(Words& w, std::string_view text);

    int width_, height_, inch_;
    std::vector<std::uint16_t> body_;  // records, as 16-bit words
    std::uint32_t maxRecord_ = 0;
    std::vector<bool> slots_;
    int maxObjects_ = 0;
    bool finished_ = false;

    FontDesc font_;
    int cellW_ = 8, cellH_ = 16;
    bool fontPending_ = true;
    int fontSlot_ = -1, brushSlot_ = -1, penSlot_ = -1;
    Rgb brushColour_{};
    bool penNull_ = false;
    Rgb penColour_{};

    Rgb text_{0, 0, 0}, bk_{255, 255, 255};
    bool opaque_ = true;
    // What the recorded state currently is (so only changes are written).
    bool haveText_ = false, haveMode_ = false;
    Rgb recText_{};
    bool clipped_ = false;
};

}  // namespace qv
