#include "platform/desktop/InstanceChannel.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include "platform/XdgDirs.h"

namespace quarda::platform::desktop {
namespace {

constexpr int kAnswerMs = 3000;
constexpr char kComeForward[] = "come forward\n";
constexpr char kComing[] = "coming\n";

// <runtime folder>/pelora-quarda-<16 hex digits of the settings folder's hash>
QString socketPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) return {};
    const std::filesystem::path settings = xdg::configHome() / "pelora-quarda";
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(settings.lexically_normal().string()),
                                                     QCryptographicHash::Sha256);
    return QDir(folder).filePath("pelora-quarda-" + QString::fromLatin1(hash.toHex().left(16)));
}

// Held while a start decides whether it is the first: two at once must not both listen.
class ClaimLock {
public:
    explicit ClaimLock(const QString& path)
            : fd_(::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~ClaimLock()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

private:
    int fd_;
};

}  // namespace

InstanceChannel::InstanceChannel()
{
    const QString path = socketPath();
    if (path.isEmpty()) return;  // no runtime folder: every start is its own
    const ClaimLock lock(path + ".lock");
    QLocalSocket running;
    running.connectToServer(path);
    if (running.waitForConnected(kAnswerMs)) {
        running.write(kComeForward);
        running.waitForBytesWritten(kAnswerMs);
        // An instance that hangs still is one: this start ends either way, as a second window
        // of the program would share its settings.
        running.waitForReadyRead(kAnswerMs);
        handedOver_ = true;
        return;
    }
    // Nothing answers: what is there is left from an instance that ended without removing it.
    QLocalServer::removeServer(path);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path)) {
        server_.reset();
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, &InstanceChannel::answer);
}

InstanceChannel::~InstanceChannel() = default;

void InstanceChannel::answer()
{
    while (QLocalSocket* caller = server_->nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        connect(caller, &QLocalSocket::readyRead, this, [this, caller] {
            if (!caller->canReadLine()) return;
            const bool asked = caller->readLine() == kComeForward;
            caller->write(kComing);
            caller->disconnectFromServer();
            if (asked && comeForward_) comeForward_();
        });
    }
}

}  // namespace quarda::platform::desktop
