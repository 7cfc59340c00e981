// The editor's ten status-bar parts: cursor position and residue number, row, the switches
// that are on, and the selection.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QFontMetrics;

namespace qv {

class AlignmentDoc;
class FrameServices;

// The templates whose widths size parts 0 to 8.
extern const char* const kStatusTemplates[9];

// The ten texts for the document as it is (the cursor row is expected to be valid).
QStringList StatusLineTexts(const AlignmentDoc& doc);

// Right edges of the ten parts: each template's width plus room for the part's frame and
// indent added to the previous edge; the last part runs to the bar's end (-1).
std::vector<int> StatusPartEdges(const QFontMetrics& metrics);

// Cuts rows to capacity, keeps the cursor row valid and writes the ten parts through the
// frame (without a frame only the steps on the document run). A call made while an update is
// running returns at once. A window's zoom text (empty at the font's size) ends the last part.
void UpdateStatusLine(const AlignmentDoc& doc, FrameServices* frame,
                      const QString& zoomText = QString());
// Shows note in the part after the status line's nine, where the notes of commands stand.
void ShowStatusNote(FrameServices* frame, const QString& note);

}  // namespace qv
