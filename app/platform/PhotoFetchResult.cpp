/*
 * Copies the assets the filter lets through, keeping the library's order.
 */
#include "app/platform/PhotoFetchResult.h"

namespace kuldar {

PhotoFetchResult::PhotoFetchResult(QString folder, PhotoFetchFilter filter, const QList<PhotoAsset>& library)
    : folder_(std::move(folder)), filter_(filter) {
    for (const PhotoAsset& asset : library) {
        const bool image = asset.mediaType() == PhotoAssetMediaType::Image;
        // For Videos the inner comparison is false, so it matches exactly the assets that are not
        // images.
        if (filter == PhotoFetchFilter::All || (filter == PhotoFetchFilter::Images) == image) assets_.append(asset);
    }
}

}  // namespace kuldar
