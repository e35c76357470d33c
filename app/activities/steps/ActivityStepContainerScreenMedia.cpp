// The steps screen's videos and images at full size: one viewer at a time, and the video it
// plays followed as the list reuses its cells.
#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/activities/steps/StepMediaViewer.h"
#include "app/content/records/StepModel.h"
#include "app/content/records/StepVideoModel.h"

namespace kuldar {

void ActivityStepContainerScreen::stepMediaCellDidTapContent(const std::shared_ptr<JsonObject>& content, QWidget* from) {
    pauseCurrentSynthesizer();
    dismissVideoMediaPresenter();
    if (!content) return;
    mediaPresenter_ = StepMediaViewer::make(content, this, from);
    const std::shared_ptr<StepVideoModel> video = std::dynamic_pointer_cast<StepVideoModel>(content);
    if (mediaPresenter_ && video) currentVideo_ = video;
    if (mediaPresenter_) mediaPresenter_->show();
}

void ActivityStepContainerScreen::stepMediaCellDidPrepareToReuse(const std::shared_ptr<StepVideoModel>& video) {
    if (video && video == currentVideo_) currentVideo_.reset();
}

// The video's item is as tall as its preview is in proportion: a new proportion lays the list out
// again. Every other load changes no size, and laying out again for it would show the cells again,
// which load their pictures again, without end.
void ActivityStepContainerScreen::stepMediaCellDidLoadVideo(const std::shared_ptr<StepVideoModel>& video) {
    if (!video || !video->previewImage()) return;
    QSize& laidOut = videoPreviewSizes_[video.get()];
    if (laidOut == video->previewImage()->size()) return;
    laidOut = video->previewImage()->size();
    invalidateLayout();
}

void ActivityStepContainerScreen::dismissVideoMediaPresenter() {
    if (mediaPresenter_) mediaPresenter_->dismiss();
    mediaPresenter_.reset();
    currentVideo_.reset();
}

YouTubeVideoPlayerViewController* ActivityStepContainerScreen::videoPlayer() const {
    return mediaPresenter_ ? mediaPresenter_->youTubePlayerController() : nullptr;
}

void ActivityStepContainerScreen::closeMediaViewerShowingStep(const StepModel& step) {
    if (!currentVideo_) return;
    for (const std::shared_ptr<StepVideoModel>& video : step.videos())
        if (video && (video == currentVideo_ || (video->youtubeId() == currentVideo_->youtubeId() && video->preview() == currentVideo_->preview())))
            return dismissVideoMediaPresenter();
}

}  // namespace kuldar
