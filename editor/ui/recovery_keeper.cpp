// The editor's recovery copies: timing on the interface thread, writing on the writer thread.
#include "recovery_keeper.h"

#include "alignment_doc.h"
#include "frame_services.h"
#include "numbers.h"
#include "recovery_copy.h"
#include "recovery_folder.h"
#include "recovery_writer.h"
#include "settings.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>
#include <cstdio>
#include <set>

namespace qv {
namespace {

// The keepers now alive: each enters itself when built and leaves when destroyed, so
// WriteAllAndRetain meets no dead one. No lock guards the set.
std::set<RecoveryKeeper*>& Keepers()
{
    static std::set<RecoveryKeeper*> keepers;
    return keepers;
}
// Once set it stays set, and destructors then leave their copies on disk.
bool g_retain = false;

// A copy that cannot be written is said once, on standard error and in message 7326 with the
// file and the reason (on the interface thread; this may run on the writer's); the editor goes
// on, the document itself is untouched.
void ReportFailure(const std::string& path, const std::string& reason)
{
    static std::atomic<bool> said{false};
    // exchange returns the old value in one step, so of two threads failing together only one
    // reports.
    if (said.exchange(true))
        return;
    std::fprintf(stderr, "quiravo: recovery copy %s not kept: %s\n", path.c_str(), reason.c_str());
    if (QCoreApplication* app = QCoreApplication::instance()) {
        const QStringList args{QString::fromStdString(path), QString::fromStdString(reason)};
        // The texts are captured by value, because path and reason may be gone when the queued
        // call runs.
        QMetaObject::invokeMethod(
            app,
            [args] {
                if (Frame())
                    Frame()->ShowWarning(nullptr, 7326, 7326, 23, args);
            },
            Qt::QueuedConnection);
    }
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(const AlignmentDoc& doc, bool on, QObject* parent)
    : QObject(parent), doc_(doc), on_(on)
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::OnTimer);
    Keepers().insert(this);
    // A static's initializer runs once, so only the first keeper installs the report.
    static const bool reporting = [] {
        RecoveryWriter::Instance().SetFailureReport(ReportFailure);
        return true;
    }();
    (void)reporting;
}

RecoveryKeeper::~RecoveryKeeper()
{
    Keepers().erase(this);
    if (!g_retain && !path_.empty())
        RecoveryWriter::Instance().Remove(path_);
}

bool RecoveryKeeper::EnabledBy(const std::string& settingsPath)
{
    const TextString v = ReadSetting("EditWindow", "RecoveryCopies", settingsPath.c_str());
    return !v.IsEmpty() && TextToNumber(v.c_str(), nullptr) != 0;
}

void RecoveryKeeper::Changed(bool modified)
{
    if (!on_)
        return;
    if (!modified) {
        if (modified_) {
            modified_ = false;
            timer_.stop();
            // The file is about to go, so the last picture is forgotten too. Otherwise the same
            // change made again would look already written and be skipped. path_ is kept for the
            // next copy.
            last_.reset();
            if (!path_.empty())
                RecoveryWriter::Instance().Remove(path_);
        }
        return;
    }
    modified_ = true;
    // Each change restarts the clock but not a running timer. With changes at 0 and 2000 ms the
    // timer fires at 3000, finds 1000 ms of quiet, waits 2000 more and writes at 5000.
    sinceChange_.start();
    if (!timer_.isActive())
        timer_.start(kDelayMs);
}

void RecoveryKeeper::Adopt(const std::string& path)
{
    path_ = path;
    if (!on_) {
        // Nothing keeps copies in this run: the recovered document is on screen, the old
        // copy has served.
        RecoveryWriter::Instance().Remove(path_);
        path_.clear();
        return;
    }
    // WriteNow does nothing for an unmodified document, and with path_ already set it writes to
    // the adopted file.
    modified_ = true;
    WriteNow();
}

void RecoveryKeeper::OnTimer()
{
    const qint64 quiet = sinceChange_.isValid() ? sinceChange_.elapsed() : kDelayMs;
    if (quiet < kDelayMs) {
        timer_.start(int(kDelayMs - quiet));
        return;
    }
    WriteNow();
}

void RecoveryKeeper::WriteNow()
{
    if (!on_ || !modified_)
        return;
    // The picture is taken here, so the writer's thread need not read the live document.
    auto snap = std::make_shared<RecoverySnapshot>(TakeRecoverySnapshot(doc_));
    if (last_ && last_->SameAs(*snap))
        return;
    if (path_.empty()) {
        const std::string dir = RecoveryDirectory();
        std::string error;
        if (dir.empty() || !MakeRecoveryDirectory(dir, error)) {
            // Returning before last_ is set lets a later call try again.
            ReportFailure(dir.empty() ? std::string("(no state folder)") : dir,
                          dir.empty() ? "neither XDG_STATE_HOME nor HOME is set" : error);
            return;
        }
        path_ = NewRecoveryCopyPath(dir);
    }
    // Kept before the move, which leaves snap empty.
    last_ = snap;
    RecoveryWriter::Instance().Write(path_, std::move(snap));
}

void RecoveryKeeper::WriteAllAndRetain()
{
    g_retain = true;
    for (RecoveryKeeper* k : Keepers()) {
        k->timer_.stop();
        k->WriteNow();
    }
    // Waits only after every keeper has queued its copy.
    RecoveryWriter::Instance().Drain();
}

}  // namespace qv
