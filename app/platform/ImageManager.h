#pragma once

#include "app/platform/HttpClient.h"

#include <QCache>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkDiskCache;

namespace kuldar {

class Error;
class ImageManagerDelegate;

// Pictures the application shows from the network (thumbnails, program and activity images),
// kept by address: in memory while there is room, and on disk in a QNetworkDiskCache in the
// "images" folder of the user's cache folder for a week. A picture is downloaded once; asking
// again while it is on its way joins that download. Each downloaded picture is read upright (its
// orientation applied) and passes through the delegate before it is kept.
//
// Only web addresses (http, https) are loaded. Main thread; pictures are decoded on a worker.
class ImageManager : public QObject {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("ImageManager");
    enum Code {
        UnsupportedAddress = 1,  // not an http or https address
        NotAnImage = 2,          // the bytes are no picture Qt can read
    };
    static constexpr std::chrono::hours diskAge{24 * 7};
    static constexpr qint64 diskCacheBytes = 200LL * 1024 * 1024;
    static constexpr int memoryCacheBytes = 64 * 1024 * 1024;

    // The application's manager, over defaultCacheFolder(); lives as long as the process.
    static ImageManager& sharedManager();
    // "images" in the application's cache folder.
    static QString defaultCacheFolder();

    explicit ImageManager(const QString& cacheFolder, QObject* parent = nullptr);
    ~ImageManager() override;

    // Not owned; whoever sets it takes it away before it goes.
    ImageManagerDelegate* delegate() const { return delegate_; }
    void setDelegate(ImageManagerDelegate* delegate) { delegate_ = delegate; }

    // The picture at the address: from memory, else from disk, else downloaded (and then kept in
    // both). Fails with this class's errors, or the HTTP client's.
    QFuture<QImage> loadImageWithURL(const QUrl& url);
    std::optional<QImage> imageFromMemoryCacheForURL(const QUrl& url) const;
    // Whether the disk holds a picture for the address that has not aged out.
    bool diskImageExistsWithURL(const QUrl& url) const;
    // The bytes kept on disk for the address, as they came (all frames of an animated picture);
    // none when nothing is kept.
    std::optional<QByteArray> imageDataForURL(const QUrl& url) const { return diskBytes(url); }
    void clearMemory() { memory_.clear(); }

private:
    static QString keyOf(const QUrl& url) { return url.toString(QUrl::FullyEncoded); }
    std::optional<QByteArray> diskBytes(const QUrl& url) const;
    void storeOnDisk(const QUrl& url, const QByteArray& bytes);
    QFuture<QByteArray> download(const QUrl& url);
    // Decodes on a worker, then (on this thread) keeps downloaded bytes on disk, hands the picture
    // to the delegate and keeps it in memory.
    QFuture<QImage> decoded(const QUrl& url, const QByteArray& bytes, bool downloaded);
    QImage kept(const QUrl& url, const QImage& image);
    // Hands the outcome to everyone who asked for the address (a future has one continuation, so
    // each asker has a promise of its own).
    void settle(const QString& key, const QImage& image, const Error* error);

    HttpClient http_;
    QNetworkDiskCache* disk_;
    QCache<QString, QImage> memory_;
    QHash<QString, QList<std::shared_ptr<QPromise<QImage>>>> waiting_;
    ImageManagerDelegate* delegate_ = nullptr;
};

}  // namespace kuldar
