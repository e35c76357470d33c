#pragma once

#include <QString>
#include <QUrl>

#include <memory>

namespace kuldar {

// Media chosen on the device for a program or an answer: its local identifier (here the path of
// the file, the desktop having no photo library), its address, its preview's address and its kind.
class PHAssetInfo {
public:
    enum MediaType : int { Unknown = 0, Image = 1, Video = 2 };

    PHAssetInfo() = default;
    // The preview's address is the media's.
    PHAssetInfo(QUrl url, QString assetId, int mediaType);

    // The media of a local identifier: the file at that path, an image or a video by its content;
    // none when there is no such file or it is neither.
    static std::shared_ptr<PHAssetInfo> assetInfoFromIdentifier(const QString& localIdentifier);

    const QString& localAssetId() const { return localAssetId_; }
    const QUrl& mediaUrl() const { return mediaUrl_; }
    const QUrl& mediaPreviewUrl() const { return mediaPreviewUrl_; }
    int mediaType() const { return mediaType_; }
    bool isVideo() const { return mediaType_ == Video; }

private:
    QString localAssetId_;
    QUrl mediaUrl_;
    QUrl mediaPreviewUrl_;
    int mediaType_ = Unknown;
};

}  // namespace kuldar
