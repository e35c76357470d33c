/*
 * Turns a failed open of a store's file into one StoreErrorCode and a sentence naming the file.
 * classify() starts from SQLite's code; where that code leaves the cause open, it asks
 * fileSystemReason() about access rights or failsIntegrityCheck() about the content. describe() is
 * a separate step that only words a code already chosen. No state is kept between calls, but the
 * file system and the file are examined at the time of the call, so the answer reflects their
 * condition then, not at the moment of the failure.
 */
#include "app/platform/store/StoreOpenFailure.h"

#include "app/platform/store/SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <cerrno>
#include <unistd.h>

namespace kuldar {

namespace {

// SQLite's primary result codes (the low byte of an extended one).
enum SqliteCode {
    perm = 3,
    busy = 5,
    locked = 6,
    readOnly = 8,
    ioError = 10,
    corrupt = 11,
    full = 13,
    cantOpen = 14,
    notADatabase = 26,
};

}  // namespace

// For a failure SQLite only calls "cannot open", or a folder that cannot be made.
StoreErrorCode StoreOpenFailure::fileSystemReason(const QString& path) {
    // Climbs to the nearest entry that exists: for /data/app/store.db with no /data/app, the
    // question is put to /data. The root is its own parent, which ends the loop.
    QFileInfo existing(path);
    while (!existing.exists() && existing.absolutePath() != existing.absoluteFilePath()) existing.setFile(existing.absolutePath());
    const QByteArray target = QFile::encodeName(existing.absoluteFilePath());
    // errno is meaningful only after access() has failed, and another call could overwrite it, so
    // it is read directly below.
    if (::access(target.constData(), R_OK | W_OK) == 0) return StoreErrorCode::CannotOpen;
    if (errno == EROFS) return StoreErrorCode::ReadOnly;
    if (errno == EACCES || errno == EPERM) return StoreErrorCode::NoPermission;
    return StoreErrorCode::CannotOpen;
}

StoreErrorCode StoreOpenFailure::classify(const Error& error, const QString& path) {
    // Codes of another domain have their own numbering; a 5 there would not mean busy.
    if (error.domain() != SqliteConnection::errorDomain) return StoreErrorCode::CannotOpen;
    // The low byte gives the same case for primary and extended codes: 261 & 0xff is 5, so it
    // counts as busy.
    switch (error.code() & 0xff) {
    case busy:
    case locked:
        return StoreErrorCode::Busy;
    case full:
        return StoreErrorCode::DiskFull;
    case corrupt:
    case notADatabase:
        return StoreErrorCode::Corrupt;
    case perm:
        return StoreErrorCode::NoPermission;
    case readOnly: {
        const StoreErrorCode reason = fileSystemReason(path);
        // SQLite's own report of read-only stands unless the file system blames permissions; even
        // a CannotOpen from there, meaning access was granted, becomes ReadOnly.
        return reason == StoreErrorCode::NoPermission ? reason : StoreErrorCode::ReadOnly;
    }
    case cantOpen:
        return fileSystemReason(path);
    case ioError:
        return failsIntegrityCheck(path) ? StoreErrorCode::Corrupt : StoreErrorCode::CannotOpen;
    default:
        return StoreErrorCode::CannotOpen;
    }
}

bool StoreOpenFailure::failsIntegrityCheck(const QString& path) {
    if (!QFileInfo::exists(path)) return false;
    // Qt keeps connections in a registry by name, and adding a name again replaces the earlier
    // connection; a fresh UUID keeps this check apart from the others.
    const QString name = QStringLiteral("store-integrity-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool fails = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Full encoding keeps characters of the path from being read as URI syntax: a "?" in a
        // file name becomes %3F, so only the appended one starts the parameters.
        database.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro"));
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(QStringLiteral("PRAGMA quick_check"))) {
                // A sound file yields a single row "ok"; other text, or no row at all, counts as a
                // failure.
                fails = !query.next() || query.value(0).toString() != QLatin1String("ok");
            } else {
                // A check that could not run proves damage only with these two codes. A lock gives
                // 5 and leaves the answer false, as does code text that is not a number, which
                // toInt() turns into 0.
                const int code = query.lastError().nativeErrorCode().toInt() & 0xff;
                fails = code == corrupt || code == notADatabase;
            }
            query.finish();
            database.close();
        }
    }
    // The database handle and its query must be gone before the name is removed, which is why they
    // live in the inner block.
    QSqlDatabase::removeDatabase(name);
    return fails;
}

QString StoreOpenFailure::describe(StoreErrorCode code, const QString& path) {
    switch (code) {
    case StoreErrorCode::Busy:
        return QStringLiteral("%1 is in use by another program").arg(path);
    case StoreErrorCode::ReadOnly:
        return QStringLiteral("%1 is on a disk or in a folder that cannot be written").arg(path);
    case StoreErrorCode::DiskFull:
        return QStringLiteral("the disk of %1 is full").arg(path);
    case StoreErrorCode::NoPermission:
        return QStringLiteral("%1 or its folder may not be read or written by this user").arg(path);
    case StoreErrorCode::Corrupt:
        return QStringLiteral("%1 is damaged or not a database").arg(path);
    // classify() does not return this code; it comes from comparing schema versions.
    case StoreErrorCode::NewerSchema:
        return QStringLiteral("%1 was written by a newer version of the application").arg(path);
    default:
        return QStringLiteral("%1 cannot be opened").arg(path);
    }
}

}  // namespace kuldar
