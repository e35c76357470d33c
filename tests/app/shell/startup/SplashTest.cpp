#include "app/shell/startup/SplashAnimation.h"
#include "app/shell/startup/SplashImageView.h"
#include "app/shell/startup/SplashViewController.h"

#include "tests/app/ui/kit/views/WindowFixture.h"
#include "tests/support/Screenshot.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QLabel>

using namespace kuldar;

// The keyframes over one 3 s cycle: a blink at the start, face and eye giving way to the logo
// from 0.33 s to 0.78 s, and back from 2.28 s to 2.73 s; the cycle then repeats.
TEST(SplashAnimation, FollowsItsKeyframesAndRepeats) {
    struct Case {
        double seconds;
        double eyeScaleY;
        double faceAlpha;
        double logoAlpha;
    };
    const Case cases[] = {
        {0.0, 1.0, 1.0, 0.0},     {0.0045, 0.55, 1.0, 0.0}, {0.009, 0.1, 1.0, 0.0},  {0.0135, 0.55, 1.0, 0.0},
        {0.018, 1.0, 1.0, 0.0},   {0.33, 1.0, 1.0, 0.0},    {0.555, 1.0, 0.5, 0.5},  {0.78, 1.0, 0.0, 1.0},
        {2.0, 1.0, 0.0, 1.0},     {2.505, 1.0, 0.5, 0.5},   {2.73, 1.0, 1.0, 0.0},   {3.009, 0.1, 1.0, 0.0},
        {4.5, 1.0, 0.0, 1.0},     {-1.0, 1.0, 1.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const SplashFrame frame = SplashAnimation::frameAt(c.seconds);
        EXPECT_NEAR(frame.eyeScaleY, c.eyeScaleY, 1e-6);
        EXPECT_NEAR(frame.faceAlpha, c.faceAlpha, 1e-6);
        EXPECT_NEAR(frame.eyeAlpha, c.faceAlpha, 1e-6);
        EXPECT_NEAR(frame.logoAlpha, c.logoAlpha, 1e-6);
    }
}

namespace {

class SplashViewControllerTest : public test::WindowFixture {};

}  // namespace

// The loop runs on main-queue time from the splash's appearance until it goes.
TEST_F(SplashViewControllerTest, AnimatesOnMainQueueTimeWhileShown) {
    SplashViewController* splash = SplashViewController::create();
    EXPECT_TRUE(splash->prefersStatusBarHidden());
    EXPECT_FALSE(splash->isAnimating());
    show(splash, {1024, 768});
    ASSERT_TRUE(splash->isAnimating());
    EXPECT_FALSE(splash->kuldarQuevImageView()->image().isNull());
    EXPECT_FALSE(splash->kuldarFaceImageView()->image().isNull());
    EXPECT_FALSE(splash->kuldarEyeImageView()->image().isNull());
    EXPECT_FALSE(splash->disclaimerLabel()->text().isEmpty());
    EXPECT_EQ(splash->kuldarQuevImageView()->alpha(), 0.0);

    advance(1.0);
    EXPECT_NEAR(splash->kuldarQuevImageView()->alpha(), 1.0, 1e-6);
    EXPECT_NEAR(splash->kuldarFaceImageView()->alpha(), 0.0, 1e-6);
    QImage logo = test::screenshot(*window, "startup-splash-logo");
    EXPECT_TRUE(test::colorNear(test::pixel(logo, {4, 4}), TrovColor::quevBlue()));
    advance(1.5);
    // Frames come every 40 ms: the last one shown is that of 2.48 s.
    EXPECT_NEAR(splash->kuldarQuevImageView()->alpha(), SplashAnimation::frameAt(2.48).logoAlpha, 1e-6);
    EXPECT_GT(splash->kuldarQuevImageView()->alpha(), 0.0);
    EXPECT_LT(splash->kuldarQuevImageView()->alpha(), 1.0);
    advance(0.5);
    EXPECT_NEAR(splash->kuldarFaceImageView()->alpha(), 1.0, 1e-6);

    window->hide();
    settle();
    EXPECT_FALSE(splash->isAnimating());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

// The logo is drawn only when it first shows, a third of a second in: then its white letters are
// on the screen, where face and eye are no longer drawn.
TEST_F(SplashViewControllerTest, TheLogoIsDrawnWhenItFirstShows) {
    SplashViewController* splash = SplashViewController::create();
    show(splash, {1024, 768});
    advance(1.0);
    const QImage shown = test::screenshot(*window, "startup-splash-logo-first-shown");
    SplashImageView* logo = splash->kuldarQuevImageView();
    const QRect logoArea(logo->mapTo(window.get(), QPoint()), logo->size());
    int whitePixels = 0;
    for (int y = logoArea.top(); y <= logoArea.bottom(); ++y)
        for (int x = logoArea.left(); x <= logoArea.right(); ++x)
            if (test::colorNear(test::pixel(shown, {x, y}), Qt::white, 24)) ++whitePixels;
    EXPECT_GT(whitePixels, 500);
    EXPECT_EQ(logoArea.size(), logo->image().size().toSize());
}
