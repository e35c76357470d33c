/*
 * Works out the paths of the lock, the address file and the socket from the data folder, and
 * writes and reads the address file. One flag, set on the copy that inRuntimeFolder() returns,
 * moves the lock and address to the runtime folder. The socket's path does not depend on it, so
 * both variants name the same socket.
 */
#include "app/shell/startup/InstancePlaces.h"

#include "app/platform/PrivateFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <sys/un.h>

namespace kuldar {

namespace {

// Room for a path in a local socket's address, its terminating NUL left out.
constexpr qsizetype socketPathRoom = sizeof(sockaddr_un::sun_path) - 1;
// A recorded address is a path: anything longer is no address of ours.
constexpr qint64 addressRoom = 4096;

}  // namespace

// The digest in runtimeFile() is taken from this text, so "/a/b/" and "/a/./b" must both become
// "/a/b"; symbolic links are not resolved.
InstancePlaces::InstancePlaces(QString dataFolder, QString runtimeFolder)
    : dataFolder_(QDir::cleanPath(QDir(dataFolder).absolutePath())), runtimeFolder_(std::move(runtimeFolder)) {}

QString InstancePlaces::defaultRuntimeFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

std::optional<InstancePlaces> InstancePlaces::inRuntimeFolder() const {
    if (runtimeFolder_.isEmpty()) return std::nullopt;
    InstancePlaces places(*this);
    places.keptInRuntimeFolder_ = true;
    return places;
}

QString InstancePlaces::runtimeFile(const QString& suffix) const {
    // Sixteen hex digits keep the socket's file name at 35 characters however long the data
    // folder's path is, which helps it stay under the limit in socketPath().
    const QByteArray digest = QCryptographicHash::hash(dataFolder_.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(runtimeFolder_).filePath(QStringLiteral("kuldar-quev-%1.%2").arg(QString::fromLatin1(digest), suffix));
}

QString InstancePlaces::lockPath() const {
    if (keptInRuntimeFolder_) return runtimeFile(QStringLiteral("lock"));
    return QDir(dataFolder_).filePath(QStringLiteral("instance.lock"));
}

QString InstancePlaces::addressPath() const {
    if (keptInRuntimeFolder_) return runtimeFile(QStringLiteral("address"));
    return QDir(dataFolder_).filePath(QStringLiteral("instance.address"));
}

QString InstancePlaces::socketPath() const {
    const QString path = runtimeFolder_.isEmpty() ? QDir(dataFolder_).filePath(QStringLiteral("instance.socket"))
                                                  : runtimeFile(QStringLiteral("socket"));
    // Counted in encoded bytes, as the system counts: an accented letter may take two.
    return QFile::encodeName(path).size() <= socketPathRoom ? path : QString();
}

bool InstancePlaces::recordAddress(const QString& socketPath) const {
    if (!PrivateFiles::makeFolder(QFileInfo(addressPath()).path()) || !PrivateFiles::makeFile(addressPath())) return false;
    // QSaveFile puts the new text in place only at commit(), so a reader finds the old address or
    // the whole new one; a failed write makes commit() return false.
    QSaveFile file(addressPath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(socketPath.toUtf8());
    return file.commit();
}

std::optional<QString> InstancePlaces::recordedAddress() const {
    QFile file(addressPath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > addressRoom) return std::nullopt;
    const QString address = QString::fromUtf8(file.readAll());
    // This also turns away an empty file.
    if (!QDir::isAbsolutePath(address)) return std::nullopt;
    return address;
}

}  // namespace kuldar
