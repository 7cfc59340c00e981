// Progress window on QProgressDialog: application-modal, so the document being aligned
// cannot be edited or closed while the aligner runs.
#include "align_progress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QThread>

namespace qvalign {

namespace {
// The cast gives null both without an application object and with one that is not a QApplication,
// where widgets cannot be created.
bool GuiRunning()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}
}  // namespace

AlignProgress::AlignProgress(const std::string& programName, int rowCount)
{
    if (!GuiRunning())
        return;
    // Minimum and maximum both 0 make the bar a busy indicator, since no progress figure comes
    // from the aligner.
    dialog_ = std::make_unique<QProgressDialog>(
        QString("Aligning %1 sequences with %2...")
            .arg(rowCount)
            .arg(QString::fromLocal8Bit(programName.c_str())),
        QStringLiteral("Cancel"), 0, 0, QApplication::activeWindow());
    dialog_->setObjectName(QStringLiteral("AlignProgress"));
    dialog_->setWindowTitle(QStringLiteral("Multiple Alignment"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->show();
    // Lets the window appear before the caller goes on to start the program.
    QCoreApplication::processEvents();
}

// Defaulted here because unique_ptr needs the complete QProgressDialog to delete it, and the
// header only declares the class.
AlignProgress::~AlignProgress() = default;

bool AlignProgress::CancelRequested() const
{
    return dialog_ && dialog_->wasCanceled();
}

void AlignProgress::Idle()
{
    // A press on Cancel is delivered here while the caller waits in its loop, so CancelRequested
    // depends on regular calls of Idle.
    if (dialog_)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(static_cast<unsigned long>(pauseMs_));
    pauseMs_ = pauseMs_ >= 20 ? 20 : pauseMs_ * 2;
}

void AlignProgress::Close()
{
    // Afterwards CancelRequested returns false and Idle only sleeps; a second call does nothing.
    // Closing before a message box keeps MessageOwner from choosing this window as the owner.
    if (dialog_) {
        dialog_->hide();
        dialog_.reset();
    }
}

QWidget* MessageOwner()
{
    return GuiRunning() ? QApplication::activeWindow() : nullptr;
}

}  // namespace qvalign
