#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace kuldar {

// The object store's files as files: their naming, telling a store of ours from another file of
// the same name, and moving a store with the write-ahead log and shared-memory files SQLite keeps
// beside it (a log left behind would be replayed into whatever file later takes the name).
class StoreFiles {
public:
    static inline const QString extension = QStringLiteral("sqlite");
    static inline const QStringList companionSuffixes = {QStringLiteral("-wal"), QStringLiteral("-shm")};

    // The file a store has when nobody names it: "default.sqlite".
    static QString defaultFileName() { return QStringLiteral("default.") + extension; }

    // Whether the file is an object store: an SQLite file in write-ahead-log mode with a schema
    // version of at least 1 and a table for each of `classNames`. The file is only read (its
    // header, then its table list on a read-only connection); nothing beside it is written.
    static bool isObjectStore(const QString& path, const QStringList& classNames);
    // Moves the store and its companions; false when they could not all be moved (then none was).
    static bool moveStore(const QString& from, const QString& to);

    // The name a damaged store is kept under beside its place: the path with ".aside-" and the
    // UTC time ("trov.sqlite.aside-20240501T102030Z"), numbered when that is taken.
    static QString asidePath(const QString& path, const QDateTime& now);
    // Moves a damaged store (with its companions) to its aside name and answers that name, or
    // none when it could not be moved (then it is where it was). Kept, never deleted.
    static std::optional<QString> moveAside(const QString& path, const QDateTime& now);
};

}  // namespace kuldar
