/*
 * Loads pictures by address, trying decoded pictures in memory, then raw bytes on disk, then the
 * network. The first request for an address starts the work, and later ones wait in waiting_ until
 * settle answers them together. Bytes are decoded on a pool thread; back on the manager's thread
 * the delegate transforms the picture and memory keeps the result. The disk holds the bytes as
 * downloaded, so a picture read back from there is transformed again.
 */
#include "app/platform/ImageManager.h"

#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/FutureFlatten.h"
#include "app/platform/ImageManagerDelegate.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QNetworkCacheMetaData>
#include <QNetworkDiskCache>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>

#include <memory>

namespace kuldar {

namespace {

constexpr std::chrono::seconds downloadTimeout{15};

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// Reads the picture with its orientation applied, so every picture comes upright.
QImage readUpright(const QByteArray& bytes) {
    QBuffer buffer;
    // The data has to be set before opening: QBuffer ignores setData on an open buffer.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// QCache drops an object at once when its cost exceeds the cache's limit, so the cost is capped
// there. A picture of 100,000,000 bytes counts as 67,108,864: it is kept, and pushes out
// everything else.
int costOf(const QImage& image) { return int(std::min<qsizetype>(image.sizeInBytes(), ImageManager::memoryCacheBytes)); }

}  // namespace

ImageManager& ImageManager::sharedManager() {
    static ImageManager* const manager = new ImageManager(defaultCacheFolder());  // lives as long as the process
    return *manager;
}

QString ImageManager::defaultCacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/images");
}

ImageManager::ImageManager(const QString& cacheFolder, QObject* parent)
    : QObject(parent), http_(this), disk_(new QNetworkDiskCache(this)), memory_(memoryCacheBytes) {
    QDir().mkpath(cacheFolder);
    disk_->setCacheDirectory(cacheFolder);
    disk_->setMaximumCacheSize(diskCacheBytes);
}

ImageManager::~ImageManager() = default;

QFuture<QImage> ImageManager::loadImageWithURL(const QUrl& url) {
    if (!isWebAddress(url))
        return QtFuture::makeExceptionalFuture<QImage>(std::make_exception_ptr(
            Error(errorDomain, UnsupportedAddress, QStringLiteral("Only web addresses are loaded as pictures."))));
    if (std::optional<QImage> image = imageFromMemoryCacheForURL(url)) return QtFuture::makeReadyFuture(*image);

    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    QFuture<QImage> future = promise->future();
    const QString key = keyOf(url);
    // Read before the next line, whose operator[] creates the entry; afterwards every request
    // would look under way.
    const bool underWay = waiting_.contains(key);
    waiting_[key].append(promise);
    if (underWay) return future;

    const std::optional<QByteArray> stored = diskBytes(url);
    // Bytes from disk are passed with downloaded false, so they are not written again and their
    // week still counts from the download. The download branch yields a future inside a future,
    // which flatten joins into one.
    QFuture<QImage> loading =
        stored ? decoded(url, *stored, false)
               : Futures::flatten(Futures::then(download(url), this, [this, url](const QByteArray& bytes) { return decoded(url, bytes, true); }));
    // A load is cancelled only with the manager, whose waiting promises then cancel as they go.
    Futures::handle(
        loading, this, [this, key](const QImage& image) { settle(key, image, nullptr); },
        [this, key](const Error& error) { settle(key, QImage(), &error); });
    return future;
}

std::optional<QImage> ImageManager::imageFromMemoryCacheForURL(const QUrl& url) const {
    if (const QImage* image = memory_.object(keyOf(url))) return *image;
    return std::nullopt;
}

bool ImageManager::diskImageExistsWithURL(const QUrl& url) const {
    const QNetworkCacheMetaData metaData = disk_->metaData(url);
    return metaData.isValid() && metaData.expirationDate() > QDateTime::currentDateTimeUtc();
}

std::optional<QByteArray> ImageManager::diskBytes(const QUrl& url) const {
    if (!diskImageExistsWithURL(url)) return std::nullopt;
    const std::unique_ptr<QIODevice> device(disk_->data(url));
    if (!device) return std::nullopt;
    return device->readAll();
}

// Kept by address whatever the answer's cache headers say: these pictures do not change under
// their addresses.
void ImageManager::storeOnDisk(const QUrl& url, const QByteArray& bytes) {
    QNetworkCacheMetaData metaData;
    metaData.setUrl(url);
    metaData.setSaveToDisk(true);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    metaData.setLastModified(now);
    metaData.setExpirationDate(now.addSecs(std::chrono::duration_cast<std::chrono::seconds>(diskAge).count()));
    QIODevice* device = disk_->prepare(metaData);
    if (!device) return;
    // The entry stays unfinished until insert; after a short write, remove drops it, so no
    // truncated picture is kept.
    if (device->write(bytes) == bytes.size())
        disk_->insert(device);
    else
        disk_->remove(url);
}

// The 15 seconds count from the last bytes moved, so a slow but steady download goes on. An error
// status fails the request by default, so the body of such an answer does not reach the decoder.
QFuture<QByteArray> ImageManager::download(const QUrl& url) {
    HttpRequest request;
    request.url = url;
    request.timeout = downloadTimeout;
    request.timeoutWhenIdle = true;
    return http_.send(request).then([](const HttpResponse& response) { return response.body; });
}

QFuture<QImage> ImageManager::decoded(const QUrl& url, const QByteArray& bytes, bool downloaded) {
    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    QFuture<QImage> image = promise->future();
    // The worker captures the promise and the bytes but not the manager, which may be gone before
    // decoding ends.
    QThreadPool::globalInstance()->start([promise, bytes] {
        const QImage read = readUpright(bytes);
        if (read.isNull())
            promise->setException(std::make_exception_ptr(
                Error(errorDomain, NotAnImage, QStringLiteral("The downloaded file is not a picture."))));
        else
            promise->addResult(read);
        promise->finish();
    });
    // The worker may finish after the manager has gone: then nothing more runs.
    return Futures::then(image, this, [this, url, bytes, downloaded](const QImage& read) {
        // Reached only after a successful decode, so downloaded bytes that are no picture are not
        // stored.
        if (downloaded) storeOnDisk(url, bytes);
        return kept(url, read);
    });
}

QImage ImageManager::kept(const QUrl& url, const QImage& image) {
    const QImage transformed = delegate_ ? delegate_->transformDownloadedImage(*this, image, url) : image;
    memory_.insert(keyOf(url), new QImage(transformed), costOf(transformed));
    return transformed;
}

void ImageManager::settle(const QString& key, const QImage& image, const Error* error) {
    // The list is taken out before the promises finish: finishing may run an asker's continuation,
    // and a new request for the same address made there must start afresh instead of joining a
    // list already being answered.
    const QList<std::shared_ptr<QPromise<QImage>>> promises = waiting_.take(key);
    for (const std::shared_ptr<QPromise<QImage>>& promise : promises) {
        if (error)
            promise->setException(std::make_exception_ptr(*error));
        else
            promise->addResult(image);
        promise->finish();
    }
}

}  // namespace kuldar
