#pragma once

#include "app/activities/steps/StepMediaViewer.h"

namespace kuldar {

class FullScreenMediaPresenter;

// The steps list's full-screen viewer: a step's video of the video site, a step's video file
// (in the application's own player), or a step's image, in the full-screen media presenter. install() hands the steps list the factory (at start-up).
class FullScreenStepMediaViewer : public StepMediaViewer {
public:
    explicit FullScreenStepMediaViewer(std::unique_ptr<FullScreenMediaPresenter> presenter);
    ~FullScreenStepMediaViewer() override;

    static void install();
    // None for content that is neither a step's video nor an image.
    static std::unique_ptr<StepMediaViewer> viewerFor(const std::shared_ptr<JsonObject>& content, ViewController* presenting,
                                                      QWidget* element);

    void show() override;
    void dismiss() override;
    YouTubeVideoPlayerViewController* youTubePlayerController() const override;
    FullScreenMediaPresenter* presenter() const { return presenter_.get(); }

private:
    std::unique_ptr<FullScreenMediaPresenter> presenter_;
};

}  // namespace kuldar
