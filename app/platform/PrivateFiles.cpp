#include "app/platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kuldar {

namespace {

constexpr mode_t ownerOnlyFolder = 0700;
constexpr mode_t ownerOnlyFile = 0600;

bool makeOne(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), ownerOnlyFolder) == 0) return true;
    if (errno != EEXIST) return false;
    return QFileInfo(folder).isDir() && ::chmod(name.constData(), ownerOnlyFolder) == 0;
}

}  // namespace

bool PrivateFiles::makeFolder(const QString& folder) {
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Only the folders that are missing are made here; those above that exist are not ours to
    // change, except the folder asked for.
    QStringList missing;
    QString current = absolute;
    while (!QFileInfo::exists(current) && current != QFileInfo(current).path()) {
        missing.prepend(current);
        current = QFileInfo(current).path();
    }
    if (missing.isEmpty()) return makeOne(absolute);
    for (const QString& each : std::as_const(missing))
        if (!makeOne(each)) return false;
    return true;
}

bool PrivateFiles::makeFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnlyFile);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) return false;
    bool tightened = ::chmod(name.constData(), ownerOnlyFile) == 0;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray companion = name + suffix;
        if (::access(companion.constData(), F_OK) == 0) tightened = ::chmod(companion.constData(), ownerOnlyFile) == 0 && tightened;
    }
    return tightened;
}

}  // namespace kuldar
