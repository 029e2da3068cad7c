#include "single_instance.h"

#include "framework/logger.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

namespace {

const QByteArray raiseMessage = "raise\n";

// Socket names are short and may not hold the directory itself: a digest of it. The directory
// is made first, since only an existing one has a canonical path (a first start on a fresh home
// would otherwise name its socket after the empty path, and so would every other first start).
QString serverNameFor(const QString& directory) {
    QDir().mkpath(directory);
    return QStringLiteral("mirelo-") +
           QString::fromLatin1(QCryptographicHash::hash(QDir(directory).canonicalPath().toUtf8(),
                                                        QCryptographicHash::Sha256)
                                   .toHex()
                                   .left(24));
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDirectory, QObject* parent)
    : QObject(parent)
    , m_directory(dataDirectory)
    , m_lock(QDir(dataDirectory).filePath(QStringLiteral("mirelo.instance.lock")))
    , m_serverName(serverNameFor(dataDirectory)) {
    // A running program keeps its lock however long it runs; only a dead owner makes it stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    m_server.close();
}

bool SingleInstance::acquire() {
    if (!m_lock.tryLock(0)) {
        qint64 pid = 0;
        QString host, application;
        m_lock.getLockInfo(&pid, &host, &application);
        L::w(QStringLiteral("数据目录 %1 正由另一个进程 (pid %2) 使用").arg(m_directory).arg(pid));
        return false;
    }
    listen();
    return true;
}

void SingleInstance::listen() {
    // We hold the lock: a socket file left over belongs to a program that is gone.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_serverName)) {
        L::w(QStringLiteral("无法监听后续启动: ") + m_server.errorString());
        return;
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(raiseMessage.trimmed())) {
                    L::i(QStringLiteral("另一次启动交出了控制, 前置窗口"));
                    emit raiseRequested();
                }
            });
        }
    });
}

bool SingleInstance::handOver() {
    // The first program may hold the lock a moment before it listens.
    for (int attempt = 0; attempt < 30; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(500)) {
            socket.write(raiseMessage);
            const bool written = socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            if (written)
                return true;
        }
        QThread::msleep(100);
    }
    L::w(QStringLiteral("无法联系正在运行的程序"));
    return false;
}
