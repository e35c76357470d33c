/*
 * Builds an asset from a path by checking the name, then the file's status, then its MIME type,
 * and gives none at the first check that fails.
 */
#include "app/platform/PhotoAsset.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace kuldar {

std::optional<PhotoAsset> PhotoAsset::ofFile(const QString& path) {
    const QFileInfo info(path);
    if (info.fileName().startsWith(QLatin1Char('.'))) return std::nullopt;
    struct stat status {};
    // stat follows symbolic links, so a link to a picture counts as one, with the identity of its
    // target.
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const QString type = QMimeDatabase().mimeTypeForFile(info).name();
    PhotoAsset asset;
    if (type.startsWith(QLatin1String("image/"))) asset.mediaType_ = PhotoAssetMediaType::Image;
    else if (type.startsWith(QLatin1String("video/"))) asset.mediaType_ = PhotoAssetMediaType::Video;
    else return std::nullopt;
    asset.path_ = info.absoluteFilePath();
    asset.device_ = quint64(status.st_dev);
    asset.inode_ = quint64(status.st_ino);
    asset.size_ = qint64(status.st_size);
    // Nanoseconds let two writes within the same second differ.
    asset.modifiedNanoseconds_ = qint64(status.st_mtim.tv_sec) * 1000000000 + qint64(status.st_mtim.tv_nsec);
    return asset;
}

}  // namespace kuldar
