// Typing a chosen path into a file dialog for the tests that answer dialogs from a timer.
#include "file_dialog_name.h"

#include <QFileInfo>
#include <QLineEdit>

namespace qvt {

bool TypeFileName(QFileDialog& dialog, const QString& path)
{
    const QFileInfo info(path);
    dialog.setDirectory(info.absolutePath());
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(info.fileName());
    else
        dialog.selectFile(path);
    return dialog.selectedFiles().value(0) == info.absoluteFilePath();
}

}  // namespace qvt
