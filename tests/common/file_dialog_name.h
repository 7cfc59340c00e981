// Puts a path into an open QFileDialog the way a user would type it into the name field.
#pragma once

#include <QFileDialog>
#include <QString>

namespace qvt {

// Shows path's folder and types its file name into the dialog's name field, so accepting the
// dialog chooses path. QFileDialog::selectFile leaves the field alone while it has the
// keyboard, and accepting without a name opens the folder instead of choosing a file.
// Returns whether the dialog now chooses path.
bool TypeFileName(QFileDialog& dialog, const QString& path);

}  // namespace qvt
