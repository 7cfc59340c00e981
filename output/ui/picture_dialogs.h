// Save as picture commands of the editor window: the save dialog, the wait cursor and the
// failure messages around the bitmap and metafile files.
#pragma once

#include <QString>

class QWidget;

namespace qv {

class EditWindow;

// The save dialog with one file type ("Windows Bitmap, *.bmp" or "Windows Metafile, *.wmf"),
// its default extension added to a bare name, and the question before overwriting. Empty when
// cancelled.
QString ChoosePictureFile(QWidget* owner, bool metafile);

// Commands 1108 and 1109: 1 when the picture was saved or the user cancelled, 0 after a
// reported failure ("Error creating image" / "Error open file").
int SaveBitmapPicture(EditWindow& window);
int SaveMetafilePicture(EditWindow& window);

}  // namespace qv
