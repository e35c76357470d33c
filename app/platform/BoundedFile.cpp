/*
 * Reads whole files up to a size limit and throws an Error otherwise. read() checks the size
 * before opening the file and again on the bytes it got.
 */
#include "app/platform/BoundedFile.h"

#include "app/platform/Error.h"
#include "app/platform/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kuldar {

namespace {

[[noreturn]] void refuseTooLarge(const QString& path, qint64 limit, const QString& what) {
    throw Error(BoundedFile::errorDomain, BoundedFile::TooLarge,
                localized(QStringLiteral("The %1 %2 is larger than %3 MB."))
                    .arg(what, QDir::toNativeSeparators(path), BoundedFile::megabytes(limit)));
}

}  // namespace

// Whole megabytes, rounded down: a limit of 1.5 MB is shown as 1.
QString BoundedFile::megabytes(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

void BoundedFile::checkSize(const QString& path, qint64 limit, const QString& what) {
    // A file of exactly the limit passes. A missing file has size 0 and passes too, so read()
    // reports it as CannotRead when opening fails.
    if (QFileInfo(path).size() > limit) refuseTooLarge(path, limit, what);
}

QByteArray BoundedFile::read(const QString& path, qint64 limit, const QString& what) {
    checkSize(path, limit, what);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(errorDomain, CannotRead,
                    localized(QStringLiteral("The %1 %2 could not be read.")).arg(what, QDir::toNativeSeparators(path)), file.errorString());
    // A file that grew after its size was asked is still read only up to the limit, and refused.
    QByteArray bytes = file.read(limit + 1);
    // The one extra byte asked for reveals the excess: with a limit of 10, getting 11 bytes means
    // too large.
    if (bytes.size() > limit) refuseTooLarge(path, limit, what);
    return bytes;
}

}  // namespace kuldar
