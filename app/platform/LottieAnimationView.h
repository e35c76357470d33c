#pragma once

#include "app/platform/AnimationView.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"

#include <QImage>

#include <memory>

namespace rlottie {
class Animation;
}

namespace kuldar {

// The animation player over rlottie: it reads a Lottie (JSON) file, advances its frames on the
// main queue's clock (tests run it on virtual time) and renders each frame it shows offscreen
// into a picture, fitted into the view with its proportions kept. A missing, unreadable or
// malformed file leaves a view that shows nothing (one warning says why).
class LottieAnimationView : public AnimationView {
    Q_OBJECT
public:
    explicit LottieAnimationView(const QString& filePath, QWidget* parent = nullptr);
    ~LottieAnimationView() override;

    bool hasAnimation() const override { return animation_ != nullptr; }
    void stop() override;
    bool isAnimationPlaying() const override { return playing_; }
    double currentProgress() const override;

    // Frames and their rate as the file gives them; 0 without animation.
    int frameCount() const { return frameCount_; }
    double frameRate() const { return frameRate_; }
    // One single play, in seconds.
    double duration() const;
    int currentFrame() const { return frame_; }
    // The frame drawn into a transparent picture of `size` (pixels), centred, proportions kept.
    QImage renderFrame(int frame, QSize size) const;

protected:
    void startPlay(Completion completion) override;
    void pausePlay() override;
    void resumePlay() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load(const QString& filePath);
    MainQueue::Duration playedTime() const;
    void scheduleTick();
    void tick();
    void endPlay(bool finished);

    std::unique_ptr<rlottie::Animation> animation_;
    int frameCount_ = 0;
    double frameRate_ = 0;
    QSize naturalSize_;

    bool playing_ = false;
    bool paused_ = false;
    int frame_ = 0;
    // Time played before the last resumption, and when that was.
    MainQueue::Duration playedBefore_{};
    MainQueue::TimePoint resumedAt_{};
    Completion completion_;
    MainQueueTimer timer_;

    mutable QImage picture_;
    mutable int pictureFrame_ = -1;
};

}  // namespace kuldar
