#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

class ObjectStore;

// Where the user's content store lies and how it is opened: "trov.sqlite" in the "store" folder
// of the application's data folder. A store that an earlier version kept under the store layer's
// default name in the Documents folder is moved in first, but only while the new place is free
// and only when that file is one of our stores (on a desktop an unrelated file may carry the
// name); otherwise both stay untouched.
//
// Only a damaged store, or one whose data this version's migration cannot take, is moved aside
// under a time-stamped name (kept, never deleted) and a new one started (ContentStoreOpening). A
// busy, read-only, full, forbidden or newer-version store is left as it is: the start-up tells
// the user, and a late open answers none.
class ContentStoreFile {
public:
    static inline const QString storeName = QStringLiteral("trov");
    static inline const QString storeFolder = QStringLiteral("store");

    ContentStoreFile(QString dataFolder, QString documentsFolder);

    // The folder of the object store's default files: the application's data folder.
    static QString defaultDataFolder();
    static QString defaultDocumentsFolder();

    QString path() const;
    QString oldPath() const;

    // The store the start-up opened, or one try at it; none, with a log line, when the store
    // cannot be used as it is and was not damaged (then it is left untouched).
    std::unique_ptr<ObjectStore> open() const;

    // The name a store that could not be used is moved to: the path with ".aside-" and the UTC
    // time ("trov.sqlite.aside-20240501T102030Z"), numbered when that is taken.
    static QString asidePath(const QString& path, const QDateTime& now);
    // Tests fix the clock of the aside names.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

private:
    QString dataFolder_;
    QString documentsFolder_;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTimeUtc(); };
};

}  // namespace kuldar
