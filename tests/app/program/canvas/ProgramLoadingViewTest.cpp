// The loading face's round: the face is drawn in over 1.9 s of the 2 s round, and both fade
// just before the round ends.
#include "app/program/canvas/ProgramLoadingView.h"
#include "tests/support/Screenshot.h"

#include <QVariantAnimation>

#include <gtest/gtest.h>

namespace kuldar::test {
namespace {

TEST(ProgramLoadingView, TheRoundDrawsTheFaceThenFadesIt) {
    EXPECT_DOUBLE_EQ(ProgramLoadingView::faceStrokeEnd(0), 0);
    EXPECT_DOUBLE_EQ(ProgramLoadingView::faceStrokeEnd(0.95), 1) << "the face is whole at 1.9 s";
    EXPECT_GT(ProgramLoadingView::faceStrokeEnd(0.25), 0.25) << "ease-out: fast first";
    EXPECT_DOUBLE_EQ(ProgramLoadingView::eyesStrokeEnd(1), 1);
    EXPECT_DOUBLE_EQ(ProgramLoadingView::opacity(0), 1);
    EXPECT_DOUBLE_EQ(ProgramLoadingView::opacity(0.92), 1);
    EXPECT_NEAR(ProgramLoadingView::opacity(0.935), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(ProgramLoadingView::opacity(0.95), 0);
}

TEST(ProgramLoadingView, ItIsPaintedInTheMiddleAndStopsClean) {
    ProgramLoadingView view;
    view.resize(300, 300);
    view.startLoadingAnimation();
    EXPECT_TRUE(view.isAnimating());
    // The round runs on the wall clock, whose next tick would replace the progress set here: held
    // where it is for the picture.
    auto* round = view.findChild<QVariantAnimation*>();
    ASSERT_TRUE(round);
    round->pause();
    view.setProgress(0.5);
    const QImage half = screenshot(view, "program-loading-face");
    const QColor blue = half.pixelColor(half.width() / 2 - 12, half.height() / 2 - 10);
    EXPECT_GT(blue.blue(), 150) << "the eyes are blue from the top halfway";
    EXPECT_LT(blue.red(), 60);
    view.stopLoadingAnimation();
    EXPECT_FALSE(view.isAnimating());
    EXPECT_EQ(view.progress(), 0);
}

}  // namespace
}  // namespace kuldar::test
