// Media chosen on the device, turned into upload data. Files are read and pictures encoded on
// worker threads; every answer is handed back on the main queue.
#include "app/content/operations/ContentOperation.h"

#include "app/content/records/PHAssetInfo.h"
#include "app/platform/BoundedFile.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/ui/kit/inputs/AssetTrovNative.h"
#include "app/ui/kit/views/ImageColor.h"
#include "link/platform/MainQueue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>
#include <QUuid>

#include <functional>

namespace kuldar {

namespace {

using MediaData = ContentOperation::MediaData;

constexpr int jpegQuality = 85;

using Promise = std::shared_ptr<QPromise<MediaData>>;

Promise newPromise() {
    auto promise = std::make_shared<QPromise<MediaData>>();
    promise->start();
    return promise;
}

void fulfil(const Promise& promise, const MediaData& data) {
    promise->addResult(data);
    promise->finish();
}

// Runs `work` on a worker thread and fulfils the promise with its answer on the main queue.
QFuture<MediaData> onWorker(std::function<MediaData()> work) {
    const Promise promise = newPromise();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
        MediaData data = work();
        // The application may have ended meanwhile: then nobody waits for the data.
        if (!MainQueue::isInstalled()) return;
        MainQueue::shared().post([promise, data = std::move(data)] { fulfil(promise, data); });
    });
    return promise->future();
}

// A file larger than the media limit is refused before it is read (and logged), like one that
// cannot be read: the program goes without it.
MediaData contentOf(const QString& path) {
    try {
        return BoundedFile::read(path, BoundedFile::mediaFileLimit, QStringLiteral("media file"));
    } catch (const Error& error) {
        if (error.code() == BoundedFile::TooLarge) qWarning("%s", qUtf8Printable(error.message()));
        return std::nullopt;
    }
}

// JPEG has no transparency: transparent parts are laid on white rather than turning black.
MediaData jpegOf(const QImage& picture) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(flat)) return std::nullopt;
    return bytes;
}

// The export's output: a new name of its own in the temporary folder, read and removed once
// written; the recording itself when the export cannot be made.
QFuture<MediaData> exportedVideo(const QString& recording) {
    const Promise promise = newPromise();
    const QString output = QDir(QDir::tempPath()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    AssetTrovNative::exportWithPreset(QUrl::fromLocalFile(recording), QUrl::fromLocalFile(output), [promise, recording, output](bool exported) {
        onWorker([recording, output, exported] {
            if (!exported) return contentOf(recording);
            MediaData data = contentOf(output);
            QFile::remove(output);
            return data ? data : contentOf(recording);
        }).then([promise](const MediaData& data) { fulfil(promise, data); });
    });
    return promise->future();
}

}  // namespace

std::shared_ptr<PHAssetInfo> ContentOperation::assetFromLocalMediaId(const std::optional<QString>& localIdentifier) {
    if (!localIdentifier) return nullptr;
    return PHAssetInfo::assetInfoFromIdentifier(*localIdentifier);
}

QFuture<MediaData> ContentOperation::imageDataFromLocalMediaId(const std::optional<QString>& localIdentifier) {
    const std::shared_ptr<PHAssetInfo> asset = assetFromLocalMediaId(localIdentifier);
    if (!asset) return Futures::ready(MediaData());
    const Promise promise = newPromise();
    ImageColor::imageFromLocalAssetId(asset->localAssetId(), [promise](const Image& image) {
        const QImage upright = ImageColor::imageWithOrientationUp(image).pixels();
        onWorker([upright] { return upright.isNull() ? MediaData() : jpegOf(upright); }).then([promise](const MediaData& data) {
            fulfil(promise, data);
        });
    });
    return promise->future();
}

QFuture<MediaData> ContentOperation::videoDataFromLocalMediaId(const std::optional<QString>& localIdentifier) {
    const std::shared_ptr<PHAssetInfo> asset = assetFromLocalMediaId(localIdentifier);
    if (!asset || !asset->isVideo()) return Futures::ready(MediaData());
    const QString recording = asset->mediaUrl().toLocalFile();
    if (QFileInfo(recording).suffix().toLower() == QStringLiteral("mp4")) return onWorker([recording] { return contentOf(recording); });
    return exportedVideo(recording);
}

QFuture<MediaData> ContentOperation::dataFromLocalAssetWithURL(const QUrl& fileUrl) {
    if (!fileUrl.isLocalFile()) return Futures::ready(MediaData());
    return onWorker([path = fileUrl.toLocalFile()] { return contentOf(path); });
}

QFuture<MediaData> ContentOperation::imageDataFromLocalAsset(const PHAssetInfo& asset) {
    if (!asset.mediaUrl().isEmpty()) return dataFromLocalAssetWithURL(asset.mediaUrl());
    return imageDataFromLocalMediaId(asset.localAssetId());
}

QFuture<MediaData> ContentOperation::videoDataFromLocalAsset(const PHAssetInfo& asset) {
    if (!asset.mediaUrl().isEmpty()) return dataFromLocalAssetWithURL(asset.mediaUrl());
    return videoDataFromLocalMediaId(asset.localAssetId());
}

QFuture<MediaData> ContentOperation::mediaDataFromLocalAsset(const PHAssetInfo& asset) {
    switch (asset.mediaType()) {
    case PHAssetInfo::Image: return imageDataFromLocalAsset(asset);
    case PHAssetInfo::Video: return videoDataFromLocalAsset(asset);
    default: return Futures::ready(MediaData());
    }
}

}  // namespace kuldar
