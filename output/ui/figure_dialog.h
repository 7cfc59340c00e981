// The editor's figure commands: one small dialog for what the figure holds (rows, columns,
// columns per block, the PNG resolution), the save dialog of the figure's type, the file.
#pragma once

#include "figure_file.h"

class QWidget;

namespace qv {

class AlignmentDoc;
class EditWindow;

// Shows "Figure" over owner, its fields filled from options and the document (the selected
// rows offered when there is a selection). False when cancelled; options hold the choice.
bool AskFigureOptions(QWidget* owner, const AlignmentDoc& doc, FigureType type,
                      FigureFileOptions& options);

// Save as picture > SVG, PDF or PNG figure: 1 when saved or cancelled, 0 after a reported
// failure.
int SaveFigurePicture(EditWindow& window, FigureType type);

}  // namespace qv
