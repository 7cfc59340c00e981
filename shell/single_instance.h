// Keeps a second copy of the program from running: a lock file in the user's runtime directory.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace qv {

class SingleInstance {
public:
    // directory: where the lock lives (empty: the user's runtime directory).
    explicit SingleInstance(const QString& directory = QString());
    ~SingleInstance();

    // True when this process holds the lock (a lock left by a crashed run is taken over).
    bool Acquire();
    QString LockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

}  // namespace qv
