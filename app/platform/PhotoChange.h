#pragma once

#include "app/platform/PhotoAsset.h"
#include "app/platform/PhotoFetchResultChangeDetails.h"

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// One change of the photo library: what the library holds now.
class PhotoChange {
public:
    PhotoChange(QString folder, QList<PhotoAsset> assets) : folder_(std::move(folder)), assets_(std::move(assets)) {}

    // How `result` changed: its fetch done again now, told against it; none when the change did
    // not touch it.
    std::optional<PhotoFetchResultChangeDetails> changeDetailsForFetchResult(const PhotoFetchResult& result) const {
        return PhotoFetchResultChangeDetails::between(result, PhotoFetchResult(folder_, result.filter(), assets_));
    }

private:
    QString folder_;
    QList<PhotoAsset> assets_;
};

}  // namespace kuldar
