#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kuldar {

enum class PhotoAssetMediaType { Image, Video };

// One photo or video of the photo library. The desktop's library is a folder of files (see
// PhotoLibrary): an asset is one image or video file in it, and its local identifier is the
// file's absolute path, which is what pickers report and what ImageColor loads pictures from.
// A file keeps its identity (the file system's device and inode) when renamed, so a rename is a
// change of the same asset, not a new one. A file system hands a removed file's inode to the
// next new file, so an inode under another name counts as the same asset only while its size
// and time stamp are those of the file before (a rename changes neither).
class PhotoAsset {
public:
    // The asset of an image or video file; none for a file of another kind, a folder, a hidden
    // file or a file that cannot be looked at.
    static std::optional<PhotoAsset> ofFile(const QString& path);

    QString localIdentifier() const { return path_; }
    PhotoAssetMediaType mediaType() const { return mediaType_; }

    // The same file, whatever its name now.
    bool isSameAsset(const PhotoAsset& other) const {
        return device_ == other.device_ && inode_ == other.inode_ &&
               (path_ == other.path_ || (size_ == other.size_ && modifiedNanoseconds_ == other.modifiedNanoseconds_));
    }
    // The same file with the same name and contents as far as its size and time stamp tell.
    friend bool operator==(const PhotoAsset&, const PhotoAsset&) = default;

    quint64 device() const { return device_; }
    quint64 inode() const { return inode_; }

private:
    QString path_;
    PhotoAssetMediaType mediaType_ = PhotoAssetMediaType::Image;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    qint64 size_ = 0;
    qint64 modifiedNanoseconds_ = 0;
};

}  // namespace kuldar
