/*
 * Takes the library's whole asset list, drops what is not newer than the start time, sorts the
 * rest and wraps it in a new result for the same folder. Each date is read once and kept beside
 * its asset, so sorting asks the file system nothing.
 */
#include "app/activities/media/recorder/SessionAssets.h"

#include "app/platform/PhotoLibrary.h"

#include <QFileInfo>

#include <algorithm>

namespace kuldar {

QDateTime SessionAssets::creationDate(const PhotoAsset& asset) {
    const QFileInfo info(asset.localIdentifier());
    const QDateTime birth = info.birthTime();
    // With the fallback, changing an old file makes it count as newly made.
    return birth.isValid() ? birth : info.lastModified();
}

PhotoFetchResult SessionAssets::fetch(PhotoLibrary& library, const QDateTime& startTime) {
    QList<std::pair<QDateTime, PhotoAsset>> dated;
    const PhotoFetchResult all = library.fetchAssets(PhotoFetchFilter::All);
    for (const PhotoAsset& asset : all.assets()) {
        const QDateTime created = creationDate(asset);
        if (created > startTime) dated.append({created, asset});
    }
    // Newest first; files of the same moment keep the library's order.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<PhotoAsset> assets;
    for (const auto& entry : dated) assets.append(entry.second);
    return PhotoFetchResult(library.folder(), PhotoFetchFilter::All, assets);
}

}  // namespace kuldar
