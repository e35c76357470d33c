/*
 * Drives the HUD helper functions on the fixture's root screen and reads the outcome back through
 * ProgressHud's static state. That state is shared by whichever screen calls last, so the tests
 * also check which screen is registered for the HUD's notifications. A closing HUD keeps its
 * registration until its fade has run, which is why tests call fadeOut before they check that it
 * is gone. Two tests compare screenshot pixels at places worked out from HudLayout, and the last
 * one sends progress from another thread.
 */
#include "tests/app/ui/alerts/UiFixture.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include "app/platform/FutureEnding.h"
#include "app/ui/alerts/HudProgress.h"
#include "app/ui/kit/hud/HudLayout.h"

#include <thread>

using namespace kuldar;
using namespace kuldar::test;

namespace {

class HudOperationsTest : public UiFixture {
protected:
    // Lets a dismissed HUD fade out and tell of its disappearance.
    void fadeOut() {
        // The extra 0.01 steps past the end of the fade instead of landing exactly on it; settling
        // afterwards lets the disappearance reach its observer.
        advance(ProgressHud::fadeDuration + 0.01);
        settle();
    }
    void clickHud() {
        // The point is the middle of a 1024 by 768 window.
        clickAt(*window, QPoint(512, 384));
        settle();
    }
};

// An expired sign-in, and a load its owner cut off (a sign-out meanwhile), are no failure to tell:
// the waiting HUD only closes, with no error shown, a custom message or not.
TEST_F(HudOperationsTest, AnExpiredSignInOrACancelledLoadOnlyClosesTheHud) {
    const Error quiet[] = {Error(QStringLiteral("ServerManager"), 401, QStringLiteral("Your session has expired.")),
                           Error(QStringLiteral("ServerManager"), -999, QStringLiteral("cancelled")), Futures::cancellationError()};
    for (const Error& error : quiet) {
        SCOPED_TRACE(error.code());
        startActivityWithText(*root, "Saving...");
        // A custom message comes with each error, so an error not recognised as quiet would put
        // this text on show.
        showError(*root, error, QStringLiteral("Could not save."));
        EXPECT_NE(ProgressHud::display(), HudDisplay::Error);
        fadeOut();
        EXPECT_FALSE(ProgressHud::isVisible());
        EXPECT_FALSE(isRegisteredForHudNotifications(*root)) << "the observation ends with the HUD";
    }
}

TEST_F(HudOperationsTest, AnErrorShowsTheCustomMessageElseTheErrorsElseAGenericOne) {
    struct Row {
        std::optional<Error> error;
        std::optional<QString> custom;
        QString shown;
    };
    const Error described(QStringLiteral("ServerManager"), 0, QStringLiteral("The server is busy."));
    // Built without a description, so with no custom message either, the generic text is the last
    // resort.
    const Error silent(QStringLiteral("ServerManager"), 0);
    const std::vector<Row> rows{
        {described, QStringLiteral("Could not save your program."), "Could not save your program."},
        {described, std::nullopt, "The server is busy."},
        {silent, std::nullopt, "An unexpected error has occurred."},
        {std::nullopt, QStringLiteral("Pick a robot first."), "Pick a robot first."},
        {std::nullopt, std::nullopt, "An unexpected error has occurred."},
    };
    // Nothing closes the HUD between rows, so each call must also replace the text the row before
    // left on show.
    for (const Row& row : rows) {
        showError(*root, row.error, row.custom);
        EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
        EXPECT_EQ(ProgressHud::status(), row.shown);
    }
}

TEST_F(HudOperationsTest, UpdatingWithoutAHudStartsAnActivityAndThenReplacesItsText) {
    // The first update below starts an activity just because no HUD is up, so the test stops here
    // if one is.
    ASSERT_FALSE(ProgressHud::isVisible());
    updateActivityWithText(*root, "Connecting...");
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Indefinite);
    EXPECT_TRUE(isRegisteredForHudNotifications(*root));
    EXPECT_FALSE(hudTouchClosesHud());
    // A HUD is visible this time, so the text changes while the display stays indefinite.
    updateActivityWithText(*root, "Updating firmware...");
    EXPECT_EQ(ProgressHud::status(), "Updating firmware...");
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Indefinite);
}

TEST_F(HudOperationsTest, AClickClosesSuccessAndErrorButNotActivityOrProgress) {
    startActivityWithText(*root, "Copying Program...");
    clickHud();
    EXPECT_TRUE(ProgressHud::isVisible());
    // Progress takes over from the activity that is still up; the click below must leave it open
    // as well.
    showProgress(*root, 0.42, "Uploading...");
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Progress);
    clickHud();
    EXPECT_TRUE(ProgressHud::isVisible());

    showSuccess(*root, "Saved");
    EXPECT_TRUE(hudTouchClosesHud());
    clickHud();
    // The click only begins the closing. Visibility and registration are checked once the fade is
    // over.
    fadeOut();
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_FALSE(isRegisteredForHudNotifications(*root));

    showError(*root, std::nullopt, QStringLiteral("Could not save."));
    clickHud();
    fadeOut();
    EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(HudOperationsTest, TheNextHudCallOfAnyScreenTakesTheObservationOver) {
    // A success on one screen, then an activity from another: a click on the activity must not
    // close it on the first screen's behalf.
    ViewController other;
    showSuccess(*root, "Saved");
    startActivityWithText(other, "Loading...");
    EXPECT_FALSE(isRegisteredForHudNotifications(*root));
    EXPECT_TRUE(isRegisteredForHudNotifications(other));
    clickHud();
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Indefinite);
    // The other screen took the observation over at its startActivityWithText, so this call on the
    // first screen must change nothing.
    deregisterForHudNotifications(*root);
    EXPECT_TRUE(isRegisteredForHudNotifications(other)) << "a screen drops only its own observation";
    stopActivity(other);
    fadeOut();
    EXPECT_FALSE(isRegisteredForHudNotifications(other));
}

TEST_F(HudOperationsTest, ActivityInADarkScreenMakesLaterMessagesDark) {
    // The style is read from the window when the activity starts, so the override has to come
    // before that call.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    startActivityWithText(*root, "Loading...");
    EXPECT_EQ(ProgressHud::defaultStyle(), HudStyle::Dark);
    stopActivity(*root);
    fadeOut();
    // The window is light again before the success appears, so a dark success can only come from
    // the style kept since the activity.
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    showSuccess(*root, "Saved");
    EXPECT_EQ(ProgressHud::defaultStyle(), HudStyle::Dark) << "only the next activity sets the style again";
    const QImage shot = screenshot(*window, "hud-success-dark");
    // The layout is computed again from the same window size, text and font as the HUD on show;
    // with a different text the box, and so the sampled pixel, would move.
    const HudLayout layout = HudLayout::compute(window->size(), "Saved", ProgressHud::appearance().font);
    EXPECT_FALSE(colorNear(pixel(shot, layout.box.topLeft() + QPoint(12, 6)), Qt::white, 60)) << "a dark box";

    startActivityWithText(*root, "Loading...");
    EXPECT_EQ(ProgressHud::defaultStyle(), HudStyle::Light);
}

TEST_F(HudOperationsTest, ScreenshotOfTheActivityHud) {
    startActivityWithText(*root, "Copying Program...");
    const QImage shot = screenshot(*window, "hud-activity");
    const HudLayout layout = HudLayout::compute(window->size(), "Copying Program...", ProgressHud::appearance().font);
    EXPECT_TRUE(colorNear(pixel(shot, layout.box.topLeft() + QPoint(12, 6)), Qt::white, 12)) << "a light box";
    // A point near the window's corner lies outside the HUD's box, so it shows the window darkened
    // by the mask.
    EXPECT_TRUE(colorNear(pixel(shot, QPoint(5, 5)), QColor(120, 120, 120), 20)) << "the window under the mask";
}

TEST_F(HudOperationsTest, ProgressReportedAfterTheWorkEndedNeverBringsTheHudBack) {
    const HudProgress progress(*root, QStringLiteral("Saving..."));
    const auto report = progress.callback();
    // Joining makes sure the report was made before settle runs, and keeps the captured reference
    // valid for the thread's whole life.
    std::thread([&] { report(0.5); }).join();  // the HTTP client's thread
    settle();
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Progress);
    EXPECT_EQ(ProgressHud::status(), "Saving...");

    report(0.9);  // queued before the end, delivered after it
    progress.end();
    stopActivity(*root);
    // The second late case: this report is made after the end, while the 0.9 was made before it.
    // Neither may reopen the HUD.
    report(1.0);
    settle();
    fadeOut();
    EXPECT_FALSE(ProgressHud::isVisible());
}

}  // namespace
