#include "app/content/ContentStoreFile.h"

#include "app/content/ContentStoreOpening.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreFiles.h"
#include "app/platform/store/StoreOpenFailure.h"

#include <QDir>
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

// One try of ContentStoreOpening: only a damaged store (or one the migration cannot take) is kept
// aside and started anew; any other failure leaves the file as it is and answers none.
std::unique_ptr<ObjectStore> ContentStoreFile::open() const {
    if (std::unique_ptr<ObjectStore> held = ContentStoreOpening::takeHeld(path())) return held;
    ContentStoreOpening::Result result = ContentStoreOpening::tryOpen(*this, now_());
    if (!result.store)
        qWarning("The program store cannot be opened and is left as it is; nothing is kept in this session: %s (%s)",
                 qUtf8Printable(StoreOpenFailure::describe(*result.outcome.failure, path())), qUtf8Printable(result.outcome.detail));
    return std::move(result.store);
}

QString ContentStoreFile::asidePath(const QString& path, const QDateTime& now) { return StoreFiles::asidePath(path, now); }

}  // namespace kuldar
