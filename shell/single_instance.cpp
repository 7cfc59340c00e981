// Single-instance lock and the hand-over of a second start's files to the running instance.
#include "single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace qv {

namespace {

const char* const SocketName = "quiravo.socket";

// Why nothing can be written in dir: the system's reason for a small probe file there.
QString WriteProblem(const QString& dir)
{
    const QByteArray probe =
        QDir(dir).filePath(QStringLiteral(".quiravo-probe-%1").arg(::getpid())).toLocal8Bit();
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool wrote = ::write(fd, "0\n", 2) == 2 && ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return wrote ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

// One line per file: its flag, a blank and its path with line breaks and '%' encoded; an empty
// line ends the list.
QByteArray Encode(const std::vector<CommandLineFile>& files)
{
    QByteArray data;
    for (const CommandLineFile& f : files)
        data += QByteArray::number(f.flag) + ' ' +
                QByteArray::fromStdString(f.path).toPercentEncoding("/ ") + '\n';
    return data + '\n';
}

std::vector<CommandLineFile> Decode(const QByteArray& data)
{
    std::vector<CommandLineFile> files;
    for (const QByteArray& line : data.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0)
            continue;
        bool ok = false;
        const int flag = line.left(blank).toInt(&ok);
        const QByteArray path = QByteArray::fromPercentEncoding(line.mid(blank + 1));
        if (ok && path.startsWith('/'))
            files.push_back({path.toStdString(), flag});
    }
    return files;
}

}  // namespace

QString SingleInstance::DefaultDirectory()
{
    // $XDG_RUNTIME_DIR as it is: Qt would move to a shared fallback when it is not usable,
    // and a lock there could be taken for another user's copy.
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (xdg.startsWith(QLatin1Char('/')))
        return xdg;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

SingleInstance::SingleInstance(const QString& directory)
{
    const QString dir = directory.isEmpty() ? DefaultDirectory() : directory;
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath(QStringLiteral("quiravo.lock"));
    socketPath_ = QDir(dir).filePath(QLatin1String(SocketName));
    lock_ = std::make_unique<QLockFile>(path_);
    // The lock is only stale when its process is gone; never by age.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();  // removes the socket file
}

bool SingleInstance::Acquire()
{
    problem_.clear();
    if (lock_->isLocked() || lock_->tryLock(0))
        return true;
    if (lock_->error() != QLockFile::LockFailedError) {
        const QString dir = QFileInfo(path_).absolutePath();
        problem_ = QFileInfo(dir).isDir() ? WriteProblem(dir)
                                          : QStringLiteral("the folder %1 cannot be made").arg(dir);
        if (problem_.isEmpty())
            problem_ = QStringLiteral("the lock file cannot be written");
    }
    return false;
}

bool SingleInstance::Listen(OpenFiles open)
{
    if (server_)
        return true;
    // Only the lock's holder gets here: a socket file left by a crashed run is stale.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this, open] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto got = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket, open, got] {
                // Read until the empty line that ends the list, answer, then open: opening may
                // ask the user, and the sender should not wait for that.
                *got += socket->readAll();
                if (!got->endsWith("\n\n"))
                    return;
                const std::vector<CommandLineFile> files = Decode(*got);
                got->clear();
                socket->write("ok\n");
                socket->flush();
                QTimer::singleShot(0, this, [open, files] { open(files); });
            });
        }
    });
    return true;
}

bool SingleInstance::HandOver(const QString& directory, const std::vector<CommandLineFile>& files,
                              int timeoutMs)
{
    const QString dir = directory.isEmpty() ? DefaultDirectory() : directory;
    QLocalSocket socket;
    // The running copy may still be starting (two files opened at once from a file manager
    // start two copies): it listens once its frame is built.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        socket.connectToServer(QDir(dir).filePath(QLatin1String(SocketName)));
        if (socket.waitForConnected(timeoutMs))
            break;
        if (waited.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(100);
    }
    socket.write(Encode(files));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(timeoutMs))
        answer += socket.readAll();
    return answer.startsWith("ok\n");
}

}  // namespace qv
