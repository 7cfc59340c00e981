// Keeps a second copy of the program from running: a lock file in the user's runtime directory,
// and a private local socket beside it through which a second start hands its files over.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "startup_options.h"

class QLockFile;
class QLocalServer;

namespace qv {

class SingleInstance : public QObject {
public:
    // directory: where the lock and the socket live (empty: the user's runtime directory).
    explicit SingleInstance(const QString& directory = QString());
    ~SingleInstance() override;

    // True when this process holds the lock (a lock left by a crashed run is taken over).
    // False when a live instance holds it, or when the lock could not be made (LockProblem()).
    bool Acquire();
    // Why the lock could not be made (a read-only or full folder); empty when it was taken or
    // a live instance holds it.
    QString LockProblem() const { return problem_; }
    QString LockPath() const { return path_; }
    QString SocketPath() const { return socketPath_; }

    // The holder of the lock listens for the files of later starts; open is called for them
    // from the event loop, after the sender has been answered. False when no socket could be made.
    using OpenFiles = std::function<void(const std::vector<CommandLineFile>&)>;
    bool Listen(OpenFiles open);

    // A second start: hands files (full paths) to the instance that listens in directory and
    // waits for its answer. False when nobody answered within timeoutMs.
    static bool HandOver(const QString& directory, const std::vector<CommandLineFile>& files,
                         int timeoutMs);

    // The runtime directory the lock lives in by default.
    static QString DefaultDirectory();

private:
    QString path_;
    QString socketPath_;
    QString problem_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

}  // namespace qv
