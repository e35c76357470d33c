#pragma once

#include "app/ui/screens/AppViewController.h"
#include "link/platform/MainQueue.h"

class QLabel;

namespace kuldar {

class SplashImageView;

// What the window shows while the start-up chain runs: the robot's face with its eye, giving way
// to the product logo and back every 3 s, over the disclaimer. The loop runs on main-queue time
// from the moment the splash appears until it goes.
class SplashViewController : public AppViewController {
    Q_OBJECT
public:
    // The time between two frames of the loop.
    static constexpr std::chrono::milliseconds frameInterval{40};

    static SplashViewController* create();

    SplashImageView* kuldarEyeImageView() const { return eye_; }
    SplashImageView* kuldarFaceImageView() const { return face_; }
    SplashImageView* kuldarQuevImageView() const { return logo_; }
    QLabel* disclaimerLabel() const { return disclaimer_; }

    bool prefersStatusBarHidden() const { return true; }
    bool isAnimating() const { return frameTask_ != 0; }

protected:
    SplashViewController();
    ~SplashViewController() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void scheduleFrame();
    void showFrame();
    void stopAnimating();
    void applyColors();

    SplashImageView* face_;
    SplashImageView* eye_;
    SplashImageView* logo_;
    QLabel* disclaimer_;
    MainQueue::TimePoint animationStart_{};
    MainQueue::TaskId frameTask_ = 0;
};

}  // namespace kuldar
