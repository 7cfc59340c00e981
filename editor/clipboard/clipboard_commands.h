// Copy and Paste of an editor window through the system clipboard: the selected block as
// text with CR LF line ends, a picture of the visible part as an image and as Windows
// metafile bytes ("image/x-wmf"), and pasting text row by row at the cursor.
#pragma once

#include "painter.h"

#include <QByteArray>
#include <QImage>

class QMimeData;

namespace qv {

class EditWindow;

// The MIME type under which the metafile picture is offered.
inline constexpr const char* kWmfMimeType = "image/x-wmf";
inline constexpr const char* kSvgMimeType = "image/svg+xml";
// The MIME type under which the selected block is also offered as FASTA.
inline constexpr const char* kFastaMimeType = "text/x-fasta";

// The size of the copied picture: the alignment with its ruler and names, but never more than
// 32766 pixels and never larger than the window's client area.
PictureSize ClipboardPictureSize(const EditWindow& window);

// The visible part of the window drawn as on screen (without the selection highlight).
QImage VisibleImage(const EditWindow& window);
QByteArray VisibleMetafile(const EditWindow& window);
// The same as SVG (names and letters as text on the cell grid).
QByteArray VisibleSvg(const EditWindow& window);

// Puts the pictures (and, with a selection, the text and the block as FASTA) on the
// clipboard; 1 when done.
int CopyToClipboard(EditWindow& window);
// Puts the selected block on the clipboard as FASTA text (BlockFasta), also offered as
// kFastaMimeType; 0 without a selection.
int CopyFastaToClipboard(EditWindow& window);
// Inserts the clipboard's text at the cursor (the document's Paste with its checks and one
// undo snapshot); 0 when the clipboard holds no text or the paste was refused.
int PasteFromClipboard(EditWindow& window);

// Whether the clipboard offers text (Paste is enabled exactly then).
bool ClipboardHasText();

}  // namespace qv
