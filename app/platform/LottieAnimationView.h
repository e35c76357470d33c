#pragma once

#include "app/platform/AnimationView.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"

#include <QImage>

#include <memory>
#include <vector>

namespace rlottie {
class Animation;
}

namespace kuldar {

// The animation player over rlottie: it reads a Lottie (JSON) file, advances its frames on the
// main queue's clock (tests run it on virtual time) and renders each frame it shows offscreen
// into a picture, fitted into the view with its proportions kept. A missing, unreadable or
// malformed file leaves a view that shows nothing (one warning says why).
//
// Frames are advanced only while they are seen: a frame asked for that Qt never painted (the view
// hidden, covered by its parents' bounds, its window minimised) stops the ticks until Qt paints
// the view again, which then shows the frame of that moment. The play's clock goes on meanwhile,
// so its progress and the end of a single play come when they would have. A frame that draws the
// picture already shown asks for no repaint; once a loop has shown which frames look as the one
// before them, the ticks pass over those runs of still frames.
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
    int currentFrame() const;
    // The frame drawn into a transparent picture of `size` (pixels), centred, proportions kept.
    QImage renderFrame(int frame, QSize size) const;

protected:
    void startPlay(Completion completion) override;
    void pausePlay() override;
    void resumePlay() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void load(const QString& filePath);
    MainQueue::Duration playedTime() const;
    double playedFrames() const;
    int frameAtPlayedTime() const;
    void scheduleTick();
    // The frame after `frame`: the first again in a loop; frameCount() at a single play's end.
    int frameAfter(int frame) const;
    // `to` was drawn after `from` and looked the same or not: noted as its look beside the frame
    // before it, when every frame in between is known to look as its predecessor.
    void learnLook(int from, int to, bool same);
    void scheduleEndUnseen();
    void tick();
    void showFrame(int frame);
    bool drawsAsShown(int frame);
    void endPlay(bool finished);

    std::unique_ptr<rlottie::Animation> animation_;
    int frameCount_ = 0;
    double frameRate_ = 0;
    QSize naturalSize_;

    bool playing_ = false;
    bool paused_ = false;
    // The frame shown, or to be shown at the next paint.
    int frame_ = 0;
    // A frame was asked for and Qt has not painted it yet.
    bool awaitingPaint_ = false;
    // Ticks stand still until the view is painted again.
    bool waitingToBeSeen_ = false;
    // Time played before the last resumption, and when that was.
    MainQueue::Duration playedBefore_{};
    MainQueue::TimePoint resumedAt_{};
    Completion completion_;
    MainQueueTimer timer_;

    mutable QImage picture_;
    mutable int pictureFrame_ = -1;
    // Where the frame just taken differs from the picture before it; empty when not known.
    QRect changed_;

    // Each frame's look beside the frame before it, at the picture size looksSize_.
    enum class Look : unsigned char { Unknown, AsBefore, Changed };
    std::vector<Look> looks_;
    QSize looksSize_;
};

}  // namespace kuldar
