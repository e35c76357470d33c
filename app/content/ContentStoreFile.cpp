#include "app/content/ContentStoreFile.h"

#include "app/content/ContentSchema.h"
#include "app/platform/Error.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace kuldar {

ContentStoreFile::ContentStoreFile(QString dataFolder, QString documentsFolder)
    : dataFolder_(std::move(dataFolder)), documentsFolder_(std::move(documentsFolder)) {}

QString ContentStoreFile::defaultDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString ContentStoreFile::defaultDocumentsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString ContentStoreFile::path() const {
    return QDir(dataFolder_).filePath(storeFolder + QLatin1Char('/') + storeName + QLatin1Char('.') + StoreFiles::extension);
}

QString ContentStoreFile::oldPath() const { return QDir(documentsFolder_).filePath(StoreFiles::defaultFileName()); }

std::unique_ptr<ObjectStore> ContentStoreFile::open() const {
    // The data folder may not exist yet on a first start; the store folder's own failure (it
    // exists already) is of no interest.
    QDir().mkpath(dataFolder_);
    QDir(dataFolder_).mkdir(storeFolder);
    moveOldStoreIn();
    try {
        return ObjectStore::open(ContentSchema::configuration(path()));
    } catch (const Error& error) {
        return moveAsideAndStartAnew(error.message());
    }
}

void ContentStoreFile::moveOldStoreIn() const {
    const QString old = oldPath();
    if (!QFile::exists(old) || QFile::exists(path())) return;
    if (!StoreFiles::isObjectStore(old, ContentSchema::storedClassNames())) return;
    StoreFiles::moveStore(old, path());
}

std::unique_ptr<ObjectStore> ContentStoreFile::moveAsideAndStartAnew(const QString& why) const {
    const QString aside = asidePath(path(), now_());
    if (!StoreFiles::moveStore(path(), aside)) {
        qWarning("The program store cannot be opened and cannot be moved aside: %s", qUtf8Printable(why));
        return nullptr;
    }
    qWarning("The program store could not be used and was moved to %s; a new one was started. %s", qUtf8Printable(aside),
             qUtf8Printable(why));
    try {
        return ObjectStore::open(ContentSchema::configuration(path()));
    } catch (const Error& error) {
        qWarning("A new program store cannot be started either: %s", qUtf8Printable(error.message()));
        return nullptr;
    }
}

QString ContentStoreFile::asidePath(const QString& path, const QDateTime& now) {
    const QString base = path + QStringLiteral(".aside-") + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString candidate = base;
    for (int number = 2; QFile::exists(candidate); ++number) candidate = base + QLatin1Char('-') + QString::number(number);
    return candidate;
}

}  // namespace kuldar
