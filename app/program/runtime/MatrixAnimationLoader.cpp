/*
 * Keeps a local copy of the animation library in step with the hosted one. loadMatrixAnimations
 * compares the hosted version with the stored one, then either starts a download or reads the
 * cached file. A finished download goes through downloaded, which stores the version and reads the
 * file into memory by the same path. The stored version and the cached file must agree, because
 * the version alone decides whether a download is needed.
 */
#include "app/program/runtime/MatrixAnimationLoader.h"

#include "app/content/cms/CMSContentLoader.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"
#include "firmware/app/CMSContentVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPromise>
#include <QStandardPaths>

#include <memory>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(animationsLog, "kuldar.program.animations")

// Settles the promise as the future does.
void settleWith(QFuture<void> future, QObject* context, const std::shared_ptr<QPromise<void>>& promise)
{
    // A failure skips the first handler and lands in the second, so just one of them settles the
    // promise. The promise is held by shared pointer because QPromise can be moved but not copied,
    // and both handlers need it.
    future.then(context, [promise] { promise->finish(); }).onFailed(context, [promise](const Error& error) {
        promise->setException(std::make_exception_ptr(error));
        promise->finish();
    });
}

void fail(const std::shared_ptr<QPromise<void>>& promise, const Error& error)
{
    promise->setException(std::make_exception_ptr(error));
    promise->finish();
}

}  // namespace

MatrixAnimationLoader& MatrixAnimationLoader::sharedInstance()
{
    // Never deleted, so the reference stays good until the process ends and no destructor runs
    // during exit.
    static MatrixAnimationLoader* const loader =
        new MatrixAnimationLoader(CMSContentLoader::sharedInstance(), UserDefaults::standard(), defaultCacheFilePath());
    return *loader;
}

QString MatrixAnimationLoader::defaultCacheFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(cacheFileName);
}

MatrixAnimationLoader::MatrixAnimationLoader(CMSContentLoader& contentPacks, UserDefaults& defaults, QString cachedFilePath,
                                             QObject* parent)
    : QObject(parent), contentPacks_(contentPacks), defaults_(defaults), cachedFilePath_(std::move(cachedFilePath))
{
}

QFuture<void> MatrixAnimationLoader::loadMatrixAnimations()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    contentPacks_.getHostedVersionForProduct(productKey, contentPack)
        .then(this,
              [this, promise](const std::optional<QString>& hosted) {
                  const QString stored = defaults_.string(versionKey, QStringLiteral("0"));
                  using firmware::CMSContentVersion;
                  // When no hosted version is given, the cache counts as current and is read.
                  const bool older = hosted && CMSContentVersion::initWithString(stored.toStdString())
                                                       .compare(CMSContentVersion::initWithString(hosted->toStdString())) < 0;
                  qCInfo(animationsLog, "LED-matrix animations: hosted %s, cached %s",
                         qPrintable(hosted.value_or(QStringLiteral("none"))), qPrintable(stored));
                  if (older) {
                      // On this path the old cached file is not read: matrixAnimations keeps what
                      // it held until the download arrives.
                      settleWith(downloadMatrixAnimationsLibraryWithVersion(*hosted), this, promise);
                  } else {
                      // The returned future is ignored, so loading succeeds even if the file is
                      // missing or unreadable.
                      parseLocalMatrixAnimationsLibrary();
                      promise->finish();
                  }
              })
        .onFailed(this, [promise](const Error& error) {
            // This handles a failed version request; a failure in the download step reaches the
            // promise through settleWith.
            qCInfo(animationsLog, "LED-matrix animations: the hosted version is unknown (%s)", qPrintable(error.message()));
            fail(promise, error);
        });
    return promise->future();
}

QFuture<std::optional<QString>> MatrixAnimationLoader::parseLocalMatrixAnimationsLibrary()
{
    QFile file(cachedFilePath_);
    if (!file.exists()) {
        // Suppose 1.2.0 is both stored and hosted but the file is gone: the versions would match
        // at each launch and nothing would be fetched. With the key removed, the stored version
        // reads as "0".
        defaults_.remove(versionKey);
    } else if (file.open(QIODevice::ReadOnly)) {
        matrixAnimations_ = QString::fromUtf8(file.readAll());
    } else {
        qCWarning(animationsLog, "The LED-matrix animations %s cannot be read: %s", qPrintable(cachedFilePath_),
                  qPrintable(file.errorString()));
    }
    // This is whatever is held now, possibly text from an earlier read when this one found no file
    // or could not open it.
    return Futures::ready(matrixAnimations_);
}

QFuture<void> MatrixAnimationLoader::downloadMatrixAnimationsLibraryWithVersion(const QString& version)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    contentPacks_.getFileURLForProduct(productKey, contentPack, version)
        .then(this,
              [this, promise, version](const CMSContentLoader::FileAddresses& addresses) {
                  const QUrl main = addresses.value(QStringLiteral("main"));
                  if (main.isEmpty()) {
                      return fail(promise, Error(errorDomain, NoLibraryFile,
                                                 localized(QStringLiteral("The animation library has no file to download."))));
                  }
                  // The cache folder may not exist yet, and the download writes its file there.
                  QDir().mkpath(QFileInfo(cachedFilePath_).absolutePath());
                  contentPacks_.downloadFile(main, cachedFilePath_)
                      .then(this, [this, version](const QString&) { downloaded(version); })
                      .onFailed(this, [](const Error& error) {
                          qCInfo(animationsLog, "The LED-matrix animations did not download (%s)", qPrintable(error.message()));
                      });
                  // Finished outside the download's own chain, so a later download failure is
                  // logged and does not reach the caller.
                  promise->finish();
              })
        .onFailed(this, [promise](const Error& error) { fail(promise, error); });
    return promise->future();
}

void MatrixAnimationLoader::downloaded(const QString& version)
{
    // Stored only once the file has arrived; any earlier, a failed download would leave the new
    // version beside the old file. It must also precede the read, which removes the key again if
    // the file is missing.
    defaults_.setString(versionKey, version);
    parseLocalMatrixAnimationsLibrary();
}

}  // namespace kuldar
