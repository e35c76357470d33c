#include "app/activities/media/FullScreenContentMediaPresenter.h"

#include "app/content/records/ContentModel.h"
#include "app/content/records/DisplayPhoto.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/platform/ViewController.h"
#include "app/foundation/util/TrovUrl.h"

namespace kuldar {

FullScreenContentMediaPresenter::FullScreenContentMediaPresenter(std::shared_ptr<ContentModel> content, ViewController* presenting,
                                                                 QWidget* element)
    : FullScreenMediaPresenter(presenting, element), content_(std::move(content)) {}

std::unique_ptr<FullScreenMediaPresenter> FullScreenContentMediaPresenter::initWithContent(const std::shared_ptr<ContentModel>& content,
                                                                                           ViewController* presenting, QWidget* element) {
    if (content && !content->getLocalAsset()) {
        if (content->youtubeId()) return initWithYoutubeContent(content, presenting, element);
        if (content->isVideo()) return initWithVideoUrl(content->fullSizeMediaUrl().value_or(QString()), presenting, element);
    }
    return std::unique_ptr<FullScreenMediaPresenter>(new FullScreenContentMediaPresenter(content, presenting, element));
}

void FullScreenContentMediaPresenter::show() {
    if (!content_ || !presenting_) return;
    if (content_->getLocalAsset())
        presentLocalMedia();
    else
        presentImage();
}

// A picture when it has no address and is not said to be a video, or its address is no movie;
// else its video plays in a window of its own.
void FullScreenContentMediaPresenter::presentLocalMedia() {
    const std::shared_ptr<PHAssetInfo> asset = content_->getLocalAsset();
    const bool hasUrl = !asset->mediaUrl().isEmpty();
    const bool isImage = (!hasUrl && asset->mediaType() != PHAssetInfo::Video) || (hasUrl && !TrovUrl::isMovieFile(asset->mediaUrl()));
    if (isImage) {
        presentImage();
        return;
    }
    if (!asset->localAssetId().isEmpty()) {
        // A library item plays from its file as the library has it now; one that is gone plays nothing.
        const std::shared_ptr<PHAssetInfo> current = PHAssetInfo::assetInfoFromIdentifier(asset->localAssetId());
        if (current && current->isVideo()) playInWindow(current->mediaUrl());
        return;
    }
    playInWindow(asset->mediaUrl());
}

void FullScreenContentMediaPresenter::presentImage() {
    const std::optional<QImage> image = elementImage(element_);
    if (!image) return;
    DisplayPhoto photo;
    photo.setImage(*image);
    presentViewer(photo, false);
}

void FullScreenContentMediaPresenter::photosViewControllerDidDismiss(PhotoGalleryViewController& viewer) {
    FullScreenMediaPresenter::photosViewControllerDidDismiss(viewer);
    element_ = nullptr;
}

}  // namespace kuldar
