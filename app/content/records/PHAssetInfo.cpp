/*
 * Describes a media file on disk by its path, its file URL and its kind, which the MIME database
 * decides.
 */
#include "app/content/records/PHAssetInfo.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace kuldar {

// Members are initialised in the order the class declares them, so mediaUrl_ must stay ahead of
// mediaPreviewUrl_: it copies url before the move takes it.
PHAssetInfo::PHAssetInfo(QUrl url, QString assetId, int mediaType)
    : localAssetId_(std::move(assetId)), mediaUrl_(url), mediaPreviewUrl_(std::move(url)), mediaType_(mediaType) {}

std::shared_ptr<PHAssetInfo> PHAssetInfo::assetInfoFromIdentifier(const QString& localIdentifier) {
    const QFileInfo file(localIdentifier);
    if (localIdentifier.isEmpty() || !file.isFile()) return nullptr;
    const QString mime = QMimeDatabase().mimeTypeForFile(file).name();
    int type = Unknown;
    if (mime.startsWith(QLatin1String("image/"))) type = Image;
    if (mime.startsWith(QLatin1String("video/"))) type = Video;
    if (type == Unknown) return nullptr;
    return std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(file.absoluteFilePath()), localIdentifier, type);
}

}  // namespace kuldar
