/*
 * Decides which picture stands for a program and whether it carries the video badge. Media chosen
 * locally comes before the service's, and what has neither keeps the default source. Nothing is
 * loaded here; the result only names the source and its address.
 */
#include "app/programs/form/EditProgramMediaPreview.h"

#include "app/content/records/ContentModel.h"
#include "app/foundation/util/TrovUrl.h"

namespace kuldar {

namespace {

std::shared_ptr<PHAssetInfo> localAssetOf(const ContentModel& content) {
    std::shared_ptr<PHAssetInfo> asset = content.getLocalAsset();
    // Treating an empty record as none lets forContent go on to the service's media.
    if (asset && asset->localAssetId().isEmpty() && asset->mediaUrl().isEmpty()) return nullptr;
    return asset;
}

EditProgramMediaPreview localPreview(const PHAssetInfo& asset) {
    EditProgramMediaPreview preview;
    preview.showsVideoBadge = asset.isVideo();
    // The identifier wins over the address, and the badge then follows the asset's own isVideo.
    // With only an address, the file type decides both: a movie file gets the badge, anything else
    // does not.
    if (!asset.localAssetId().isEmpty()) {
        preview.source = EditProgramMediaPreview::Source::LocalIdentifier;
        preview.localIdentifier = asset.localAssetId();
    } else if (TrovUrl::isMovieFile(asset.mediaUrl())) {
        preview.source = EditProgramMediaPreview::Source::VideoFile;
        preview.showsVideoBadge = true;
    } else {
        preview.source = asset.mediaUrl().isLocalFile() ? EditProgramMediaPreview::Source::LocalImageUrl
                                                        : EditProgramMediaPreview::Source::RemoteImage;
        preview.showsVideoBadge = false;
    }
    preview.url = asset.mediaUrl();
    return preview;
}

}  // namespace

bool EditProgramMediaPreview::hasLocalMedia(const ContentModel& content) { return localAssetOf(content) != nullptr; }

bool EditProgramMediaPreview::hasMedia(const ContentModel& content) {
    return hasLocalMedia(content) || !content.media().value_or(QString()).isEmpty();
}

EditProgramMediaPreview EditProgramMediaPreview::forContent(const ContentModel& content) {
    if (const std::shared_ptr<PHAssetInfo> asset = localAssetOf(content)) return localPreview(*asset);
    EditProgramMediaPreview preview;
    const std::optional<QString> fullSize = content.fullSizeMediaUrl();
    if (!fullSize || fullSize->isEmpty()) return preview;
    preview.source = Source::RemoteImage;
    preview.showsVideoBadge = content.isVideo();
    // A video's full-size address leads to the video itself, so its thumbnail is taken as the
    // picture.
    preview.url = QUrl(content.isVideo() ? content.thumbnailUrl().value_or(QString()) : *fullSize);
    return preview;
}

}  // namespace kuldar
