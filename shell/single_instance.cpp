// Single-instance lock.
#include "single_instance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace qv {

SingleInstance::SingleInstance(const QString& directory)
{
    QString dir = directory;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    m_path = QDir(dir).filePath(QStringLiteral("quiravo.lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // The lock is only stale when its process is gone; never by age.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire()
{
    return m_lock->isLocked() || m_lock->tryLock(0);
}

}  // namespace qv
