#pragma once

#include "app/platform/PhotoAsset.h"

#include <QList>
#include <QString>

namespace kuldar {

// Which assets a fetch keeps.
enum class PhotoFetchFilter { All, Images, Videos };

// The assets of one fetch of the photo library, in the library's own order (by file name), with
// what they were fetched from, so that a later change of the library can be told against them.
class PhotoFetchResult {
public:
    PhotoFetchResult() = default;
    PhotoFetchResult(QString folder, PhotoFetchFilter filter, const QList<PhotoAsset>& library);

    int count() const { return int(assets_.size()); }
    // Index within 0 and count() - 1.
    const PhotoAsset& objectAtIndex(int index) const { return assets_.at(index); }
    const QList<PhotoAsset>& assets() const { return assets_; }
    QString folder() const { return folder_; }
    PhotoFetchFilter filter() const { return filter_; }

private:
    QString folder_;
    PhotoFetchFilter filter_ = PhotoFetchFilter::All;
    QList<PhotoAsset> assets_;
};

}  // namespace kuldar
