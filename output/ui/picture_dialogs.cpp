// The save dialog and messages of the picture commands.
#include "picture_dialogs.h"

#include "edit_window.h"
#include "frame_services.h"
#include "message_ids.h"
#include "picture_file.h"
#include "string_table.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace qv {

// Saves an editor window's view as a bitmap or metafile. SaveBitmapPicture and SaveMetafilePicture
// share one course: ChoosePictureFile yields a path, the file is written under a WaitCursor, and
// any result but kPictureOk is reported. They differ in the writer they call and in how they show
// the failure.
QString ChoosePictureFile(QWidget* owner, bool metafile)
{
    QFileDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("pictureSaveDialog"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setDirectory(QDir::currentPath());
    dlg.setNameFilter(metafile ? QStringLiteral("Windows Metafile, *.wmf (*.wmf)")
                               : QStringLiteral("Windows Bitmap, *.bmp (*.bmp)"));
    dlg.setDefaultSuffix(metafile ? QStringLiteral("wmf") : QStringLiteral("bmp"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dlg.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

namespace {

// Ties the wait cursor to a scope, so the arrow returns however the scope is left. The frame is
// looked up anew at both ends, and without one nothing happens.
class WaitCursor {
public:
    WaitCursor()
    {
        if (FrameServices* f = Frame())
            f->SetWaitCursor();
    }
    ~WaitCursor()
    {
        if (FrameServices* f = Frame())
            f->SetArrowCursor();
    }
};

}  // namespace

int SaveBitmapPicture(EditWindow& window)
{
    const QString path = ChoosePictureFile(&window, false);
    if (path.isEmpty())
        return 1;
    // Declared outside the block, as the result must outlive the cursor guard. The block ends
    // before the result is tested, so a message box appears with the arrow cursor.
    int rc;
    {
        WaitCursor wait;
        rc = SaveBitmapFile(window.Doc(), window.View(), path.toStdString());
    }
    if (rc == kPictureOk)
        return 1;
    // Without a frame the same text is shown in a plain Qt message box.
    if (FrameServices* f = Frame())
        f->ShowWarning(&window, MsgImageFailed, MsgImageFailed, DlgOk);
    else
        QMessageBox::warning(&window, QString::fromLatin1(TextOf(MsgWarningCaption)),
                             QString::fromLatin1(TextOf(MsgImageFailed)));
    return 0;
}

int SaveMetafilePicture(EditWindow& window)
{
    const QString path = ChoosePictureFile(&window, true);
    if (path.isEmpty())
        return 1;
    int rc;
    {
        WaitCursor wait;
        rc = SaveMetafileFile(window.Doc(), window.View(), path.toStdString());
    }
    if (rc == kPictureOk)
        return 1;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("WMF Export Module"),
                    QStringLiteral("Error open file"), QMessageBox::Ok, &window);
    box.exec();
    return 0;
}

}  // namespace qv
