/*
 * Creates folders and files that only their owner can use, and takes group and other rights from
 * existing ones. New entries get their mode in the creating call itself, so they are never briefly
 * open to others; existing ones go through tighten.
 */
#include "app/platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kuldar {

namespace {

constexpr mode_t ownerOnlyFolder = 0700;
constexpr mode_t ownerOnlyFile = 0600;

constexpr mode_t othersRights = 077;

// Takes the group's and others' rights away; true when none are left.
bool tighten(const char* name) {
    struct stat info {};
    if (::lstat(name, &info) != 0) return false;
    if ((info.st_mode & othersRights) == 0) return true;
    // The mask keeps the owner's and the special bits, so 0755 becomes 0700. Links are refused
    // because chmod would change their target.
    return !S_ISLNK(info.st_mode) && ::chmod(name, info.st_mode & 07700) == 0;
}

int tightenEntry(const char* name, const struct stat*, int kind, FTW*) {
    if (kind != FTW_SL && kind != FTW_SLN) tighten(name);
    // Any other value would stop the walk at this entry.
    return 0;
}

bool makeOne(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), ownerOnlyFolder) == 0) return true;
    if (errno != EEXIST || !QFileInfo(folder).isDir()) return false;
    tighten(name.constData());
    return true;
}

}  // namespace

bool PrivateFiles::makeFolder(const QString& folder) {
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Only the folders that are missing are made here; those above that exist are not ours to
    // change, except the folder asked for.
    QStringList missing;
    QString current = absolute;
    // Climbs to the nearest existing folder, parents first in the list: if only /a exists, /a/b/c
    // gives /a/b, then /a/b/c. The root is its own path, which ends the loop.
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
    // O_EXCL makes the call fail with EEXIST on an existing file, which is then tightened below.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnlyFile);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EEXIST) return false;
    bool tightened = tighten(name.constData());
    // SQLite keeps these companions beside a database, and they hold its data too.
    for (const char* suffix : {"-wal", "-shm"}) {
        const QByteArray companion = name + suffix;
        // tighten stands first so that an earlier failure does not skip it.
        if (::access(companion.constData(), F_OK) == 0) tightened = tighten(companion.constData()) && tightened;
    }
    return tightened;
}

// FTW_PHYS keeps the walk from following links out of the tree.
void PrivateFiles::tightenTree(const QString& folder) {
    constexpr int openFolders = 16;
    ::nftw(QFile::encodeName(folder).constData(), tightenEntry, openFolders, FTW_PHYS);
}

}  // namespace kuldar
