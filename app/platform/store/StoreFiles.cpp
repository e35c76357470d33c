/*
 * Recognises object stores on disk and moves them together with their companion files. Recognition
 * goes from cheap to costly: the raw header bytes are checked first, and SQLite opens the file
 * only if they fit. Moving aside picks a free name and then relies on the ordinary move, which
 * puts back what it had moved when a companion fails.
 */
#include "app/platform/store/StoreFiles.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <QtEndian>

namespace kuldar {

namespace {

constexpr int headerSize = 100;

// The header's magic, its write-ahead-log mode (format versions 2 and 2) and its user version.
bool hasStoreHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(headerSize);
    // The literal's written-out \0 belongs to the magic, which is 16 bytes long. A file shorter
    // than the whole header is refused here, so the fixed offsets below stay within the array.
    if (header.size() < headerSize || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return false;
    if (header.at(18) != 2 || header.at(19) != 2) return false;
    // SQLite stores the user version big-endian at offset 60: bytes 00 00 00 03 read as 3 on any
    // machine. A version of 0, which SQLite gives a new file, does not pass.
    return qFromBigEndian<qint32>(header.constData() + 60) >= 1;
}

bool hasTables(const QString& path, const QStringList& classNames) {
    // Qt keeps connections by name for the whole process; a fresh UUID keeps this check from
    // replacing another one.
    const QString name = QStringLiteral("store-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool found = false;
    {
        // The inner block makes the database handle and the query go out of scope before
        // removeDatabase(), which Qt requires.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // Immutable: SQLite reads the file alone and makes no log or shared-memory file beside it.
        database.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?immutable=1"));
        // Without the URI option SQLite would take the whole "file:" text, with its immutable
        // parameter, as a plain file name.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (database.open()) {
            QSqlQuery query(database);
            // Holds until a class proves to lack its table, so an empty list passes once the file
            // opens.
            found = true;
            for (const QString& className : classNames) {
                query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"));
                query.addBindValue(className);
                if (!query.exec() || !query.next() || query.value(0).toInt() != 1) {
                    found = false;
                    break;
                }
            }
            query.finish();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return found;
}

}  // namespace

bool StoreFiles::isObjectStore(const QString& path, const QStringList& classNames) {
    return hasStoreHeader(path) && hasTables(path, classNames);
}

bool StoreFiles::moveStore(const QString& from, const QString& to) {
    // A companion without its store at the new name is stale: it must not meet the moved store.
    for (const QString& suffix : companionSuffixes)
        if (!QFile::exists(to) && QFile::exists(to + suffix)) QFile::remove(to + suffix);
    // QFile::rename does not overwrite: if `to` exists, the move ends here with nothing moved.
    if (!QFile::rename(from, to)) return false;
    QStringList moved;
    for (const QString& suffix : companionSuffixes) {
        if (!QFile::exists(from + suffix)) continue;
        if (QFile::rename(from + suffix, to + suffix)) {
            moved.append(suffix);
            continue;
        }
        // The log may hold commits the store lacks: all go back together.
        for (const QString& back : std::as_const(moved)) QFile::rename(to + back, from + back);
        QFile::rename(to, from);
        return false;
    }
    return true;
}

QString StoreFiles::asidePath(const QString& path, const QDateTime& now) {
    const QString base = path + QStringLiteral(".aside-") + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString candidate = base;
    // The plain name counts as the first, so a second store set aside within the same second gets
    // "-2", the next "-3".
    for (int number = 2; QFile::exists(candidate); ++number) candidate = base + QLatin1Char('-') + QString::number(number);
    return candidate;
}

std::optional<QString> StoreFiles::moveAside(const QString& path, const QDateTime& now) {
    const QString aside = asidePath(path, now);
    if (!moveStore(path, aside)) return std::nullopt;
    return aside;
}

}  // namespace kuldar
