// RecoveryKeeper: keeps the recovery copy of one editor window's document while it has unsaved
// changes, written by the recovery writer's thread a few seconds after the last change.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

namespace qv {

class AlignmentDoc;
struct RecoverySnapshot;

class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // How long after the last change the copy is written.
    static constexpr int kDelayMs = 3000;

    // Keeps copies only when on (the settings' [EditWindow] RecoveryCopies).
    RecoveryKeeper(const AlignmentDoc& doc, bool on, QObject* parent = nullptr);
    // Removes the copy: the window closes with its changes saved or given up. A program ended
    // by a signal keeps them (RetainCopiesAtExit).
    ~RecoveryKeeper() override;

    // Whether the settings file turns recovery copies on (missing key: off).
    static bool EnabledBy(const std::string& settingsPath);

    // After each change the window shows: cheap, it only notes the time and arms the timer.
    // Not modified (saved, or undone to the saved state) removes the copy.
    void Changed(bool modified);
    // Takes over the copy a recovered document came from: it is written again at once under
    // this process, so no other start offers it meanwhile.
    void Adopt(const std::string& path);
    // Takes the document's picture now and queues its copy (when modified and changed since).
    void WriteNow();
    const std::string& CopyPath() const { return path_; }

    // For the end by a signal: every modified document's copy is queued and written, and the
    // copies stay when the windows are destroyed afterwards.
    static void WriteAllAndRetain();

private:
    void OnTimer();

    const AlignmentDoc& doc_;
    bool on_;
    bool modified_ = false;
    std::string path_;
    std::shared_ptr<const RecoverySnapshot> last_;
    QTimer timer_;
    QElapsedTimer sinceChange_;
};

}  // namespace qv
