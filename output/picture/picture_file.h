// Pictures of a whole alignment as files: a 24-bit Windows bitmap with its 20-colour table and
// a placeable Windows metafile, drawn by the editor's painter. No widgets.
#pragma once

#include "paint_view.h"

#include <cstdint>
#include <string>
#include <vector>

class QImage;

namespace qv {

class AlignmentDoc;

// Largest picture side in pixels.
inline constexpr int kMaxPictureSide = 32766;

// Picture sides for the document in the view's font grid, each limited to kMaxPictureSide.
struct PictureSizes {
    int width = 0;           // nMaxLength x nCharWidth + nNameWidth + 14
    int metafileHeight = 0;  // (rows + 1) x nLineHeight
    int bitmapHeight = 0;    // (rows + 1) x nLineHeight + 2
};
PictureSizes ComputePictureSizes(const AlignmentDoc& doc, const PaintView& view);

// Bytes of one bitmap row of width pixels at 24 bits, padded to a multiple of 4.
int BitmapRowBytes(int width);
// The 14-byte file header, the 40-byte information header and the 80-byte colour table
// (the ten background colours, then the ten foreground colours) of a width x height picture.
std::vector<std::uint8_t> BitmapHeaders(int width, int height);
// The complete bitmap file of an image (rows stored bottom-up).
std::vector<std::uint8_t> BitmapFileBytes(const QImage& image);

// Draws the whole alignment and the divider into an image of width x bitmapHeight pixels on
// white. False (image left null) when the image cannot be allocated.
bool RenderBitmapPicture(const AlignmentDoc& doc, const PaintView& view, QImage& image);
// The complete placeable metafile of the whole alignment and the divider.
std::vector<std::uint8_t> RenderMetafilePicture(const AlignmentDoc& doc, const PaintView& view);

// Writes bytes to path through a temporary file in the same directory that replaces the
// target only when it was written completely; an older file survives a failed write.
bool WriteFileReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Outcome of saving a picture.
enum PictureResult { kPictureOk = 0, kPictureImageFailed = 1, kPictureFileFailed = 2 };
// The picture files themselves (kPictureImageFailed: the bitmap could not be built).
int SaveBitmapFile(const AlignmentDoc& doc, const PaintView& view, const std::string& path);
int SaveMetafileFile(const AlignmentDoc& doc, const PaintView& view, const std::string& path);

// The layout of a picture made without an editor window: the font (Courier at the default
// height unless given) measured, the name column fitted to the widest name.
PaintView DefaultPictureView(const AlignmentDoc& doc, const FontDesc& font = {});

// A picture file by the path's extension (.bmp or .wmf, either case) without any window, in
// font (Courier at the default height unless given); a QGuiApplication must exist. Returns 1
// on success, 0 for an unknown extension, -1 when the picture could not be built or written.
// The annotation rows chosen are drawn under the alignment.
int SaveAlignmentPicture(const AlignmentDoc& doc, const std::string& path,
                         const FontDesc& font = {}, const AnnotationChoice& annotations = {});

}  // namespace qv
