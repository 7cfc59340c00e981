// The editor command handlers of printing, pictures and the source view.
#include "output_hooks.h"

#include "command_ids.h"
#include "edit_window.h"
#include "editor_commands.h"
#include "figure_dialog.h"
#include "picture_dialogs.h"
#include "print_dialogs.h"
#include "source_view.h"

namespace qv {

// Connects the output commands to the functions that carry them out. Each handler is a lambda
// without captures that receives the editor window the command is for and returns that function's
// int answer, so nothing is kept here between calls.
void InstallOutputHooks()
{
    // The source view opens by file name, not from the document in memory; its answer is turned
    // into the 1 or 0 of a handler.
    EditorCommands::SetHandler(cmd::ViewSource, [](EditWindow& w) {
        return OpenSourceView(QString::fromStdString(w.Doc().sFileName())) ? 1 : 0;
    });
    EditorCommands::SetHandler(cmd::Print, [](EditWindow& w) { return PrintAlignment(w); });
    EditorCommands::SetHandler(cmd::SaveBitmap, [](EditWindow& w) { return SaveBitmapPicture(w); });
    EditorCommands::SetHandler(cmd::SaveMetafile,
                               [](EditWindow& w) { return SaveMetafilePicture(w); });
    EditorCommands::SetHandler(cmd::SaveSvgFigure,
                               [](EditWindow& w) { return SaveFigurePicture(w, FigureType::Svg); });
    EditorCommands::SetHandler(cmd::SavePdfFigure,
                               [](EditWindow& w) { return SaveFigurePicture(w, FigureType::Pdf); });
    EditorCommands::SetHandler(cmd::SavePngFigure,
                               [](EditWindow& w) { return SaveFigurePicture(w, FigureType::Png); });
}

}  // namespace qv
