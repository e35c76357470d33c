/*
 * Gives the steps list a viewer for one step's media. viewerFor() picks the presenter factory from
 * the runtime type of the content and wraps the result; nothing opens until the caller runs
 * show(). The remaining calls pass straight to the owned presenter.
 */
#include "app/activities/media/FullScreenStepMediaViewer.h"

#include "app/activities/media/FullScreenMediaPresenter.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/StepVideoModel.h"

namespace kuldar {

FullScreenStepMediaViewer::FullScreenStepMediaViewer(std::unique_ptr<FullScreenMediaPresenter> presenter)
    : presenter_(std::move(presenter)) {}

// Defined here, where the presenter's type is complete, as unique_ptr requires.
FullScreenStepMediaViewer::~FullScreenStepMediaViewer() = default;

void FullScreenStepMediaViewer::install() { StepMediaViewer::registerFactory(&FullScreenStepMediaViewer::viewerFor); }

// Videos are tested before images. A video with an address and no id goes by its address; one with
// an id goes to the site player even if it has an address too. A video with neither also takes the
// site route, where the presenter's show() falls back to the tapped picture. Null content matches
// no cast and gives null.
std::unique_ptr<StepMediaViewer> FullScreenStepMediaViewer::viewerFor(const std::shared_ptr<JsonObject>& content, ViewController* presenting,
                                                                      QWidget* element) {
    std::unique_ptr<FullScreenMediaPresenter> presenter;
    // A video the service keeps as a file plays in the application's own player.
    if (auto video = std::dynamic_pointer_cast<StepVideoModel>(content); video && video->youtubeId().value_or(QString()).isEmpty() && video->url())
        presenter = FullScreenMediaPresenter::initWithVideoUrl(*video->url(), presenting, element);
    else if (video)
        presenter = FullScreenMediaPresenter::initWithYoutubeContent(video, presenting, element);
    else if (auto image = std::dynamic_pointer_cast<ImageContainerModel>(content))
        presenter = FullScreenMediaPresenter::initWithImages(image, presenting, element);
    if (!presenter) return nullptr;
    return std::make_unique<FullScreenStepMediaViewer>(std::move(presenter));
}

void FullScreenStepMediaViewer::show() { presenter_->show(); }

// Drops the player as well as stopping it, so youTubePlayerController() returns null afterwards.
void FullScreenStepMediaViewer::dismiss() { presenter_->dismiss(true); }

// Null until show() has opened an inline site player.
YouTubeVideoPlayerViewController* FullScreenStepMediaViewer::youTubePlayerController() const {
    return presenter_->youTubePlayerController();
}

}  // namespace kuldar
