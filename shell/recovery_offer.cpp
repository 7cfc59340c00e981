// Recovery copies in the shell: the offer at start and the end by a termination signal.
#include "recovery_offer.h"

#include "edit_window.h"
#include "edit_window_factory.h"
#include "frame_window.h"
#include "message_boxes.h"
#include "recovery_copy.h"
#include "recovery_folder.h"
#include "recovery_keeper.h"
#include "recovery_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSocketNotifier>
#include <QVBoxLayout>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qv {
namespace {

// Offers leftover recovery copies to the user and writes fresh ones when a termination signal
// arrives. OfferRecoveryCopies goes through the copies found, asks about each with a
// RecoveryOfferDialog and opens the chosen ones in edit windows. For signals, the handler only
// puts the signal number into this pipe; a socket notifier reads it in the event loop, where the
// copies are written and the program is told to exit. The descriptors stay -1 until
// WriteRecoveryCopiesOnTermination has created the pipe.
int g_signalPipe[2] = {-1, -1};

void OnTerminationSignal(int signal)
{
    // The handler can interrupt code that is about to look at errno, so write() must not leave its
    // own value there.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Nothing else is safe in a signal handler; the event loop does the work.
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// Uses only the copy's header, so the document need not be read before the user decides. A copy
// without a file name gets text 7325 as its name.
QString CopyText(const FoundCopy& copy)
{
    const QString name = copy.header.fileName.empty()
                             ? NumberedText(7325)
                             : QString::fromStdString(copy.header.fileName);
    const QString when = QLocale().toString(QDateTime::fromSecsSinceEpoch(copy.header.writtenAt),
                                            QLocale::ShortFormat);
    return NumberedText(7321, {name, QString::number(copy.header.rowCount), when});
}

}  // namespace

RecoveryOfferDialog::RecoveryOfferDialog(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecoveryOfferDialog"));
    setWindowTitle(NumberedText(7320));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("MessageText"));
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(this);
    // The first letters are the buttons' access keys (Alt+R, Alt+D).
    QPushButton* recover =
        buttons->addButton(QStringLiteral("&") + NumberedText(7322), QDialogButtonBox::AcceptRole);
    QPushButton* discard = buttons->addButton(QStringLiteral("&") + NumberedText(7323),
                                              QDialogButtonBox::DestructiveRole);
    recover->setObjectName(QStringLiteral("Recover"));
    discard->setObjectName(QStringLiteral("Discard"));
    recover->setDefault(true);
    // Each button is connected by itself because a button of DestructiveRole triggers neither
    // accepted() nor rejected() of the box.
    connect(recover, &QPushButton::clicked, this, [this] { done(Recovered); });
    connect(discard, &QPushButton::clicked, this, [this] { done(Discarded); });
    layout->addWidget(buttons);
}

// Returns the number of windows opened. One copy that fails or is declined does not stop the
// offers for the rest.
int OfferRecoveryCopies(FrameWindow& frame)
{
    if (!RecoveryKeeper::EnabledBy(frame.SettingsPath().toStdString()))
        return 0;
    const std::string dir = RecoveryDirectory();
    if (dir.empty())
        return 0;
    int opened = 0;
    for (const FoundCopy& copy : OrphanedRecoveryCopies(dir)) {
        // An unreadable copy is only reported; it is not removed here.
        if (!copy.error.empty()) {
            ShowWarning(&frame, 7324, 7324, 23,
                        {QString::fromStdString(copy.path), QString::fromStdString(copy.error)});
            continue;
        }
        RecoveryOfferDialog dialog(CopyText(copy), &frame);
        const int answer = dialog.exec();
        if (answer == RecoveryOfferDialog::Discarded) {
            RecoveryWriter::Instance().Remove(copy.path);
            continue;
        }
        // Closing the dialog without choosing leaves the copy in place; only Discard removes it.
        if (answer != RecoveryOfferDialog::Recovered)
            continue;
        std::string error;
        // The document is read only now, so this can fail even though the header was readable.
        std::unique_ptr<AlignmentDoc> doc = ReadRecoveryCopy(copy.path, error);
        if (!doc) {
            ShowWarning(&frame, 7324, 7324, 23,
                        {QString::fromStdString(copy.path), QString::fromStdString(error)});
            continue;
        }
        frame.DestroySplash();
        QMdiSubWindow* sub = CreateEditWindow(std::move(doc));
        EditWindow* window = EditWindowOf(sub);
        if (!window)
            continue;
        // The window's keeper takes over the existing copy's path; a window may have no keeper.
        if (window->Recovery())
            window->Recovery()->Adopt(copy.path);
        window->RefreshStatusLine();
        ++opened;
    }
    return opened;
}

// Needs the application object, which becomes the notifier's parent. The handlers are installed
// last, so that a signal never meets a pipe that is not yet open.
void WriteRecoveryCopiesOnTermination()
{
    // A second call changes nothing.
    if (g_signalPipe[0] >= 0)
        return;
    // Non-blocking, so neither the handler nor the reader can hang on the pipe; close-on-exec
    // keeps it out of programs started from here. On failure the signals keep their previous
    // action.
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("quiravo: no recovery copies on SIGTERM");
        return;
    }
    auto* notifier =
        new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        unsigned char signal = 0;
        if (::read(g_signalPipe[0], &signal, 1) != 1)
            return;
        // Switched off first, so a further signal does not start the writing again.
        notifier->setEnabled(false);
        RecoveryKeeper::WriteAllAndRetain();
        // The usual shell convention for an end by signal: SIGTERM (15) gives 143, SIGHUP (1)
        // gives 129.
        QCoreApplication::exit(128 + signal);
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the handler are resumed where the system supports it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGHUP})
        sigaction(s, &action, nullptr);
}

}  // namespace qv
