#include "app/platform/Animator.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// Held animations can be looked at midway: targets and steps stand where the eased course puts
// them, and the animation still ends only when finished.
TEST(AnimatorTest, HeldAnimationAdvancesMidwayWithoutEnding) {
    Animator::setMode(Animator::Mode::Held);
    QWidget widget;
    widget.setGeometry(0, 768, 100, 300);
    double stepped = -1;
    bool ended = false;
    Animator::animate({0.6, 0, AnimationCurve::Linear}, {{&widget, "geometry", QRect(0, 468, 100, 300)}},
                      [&] { ended = true; });
    Animator::animate({0.6, 0, AnimationCurve::EaseIn}, [&](double progress) { stepped = progress; });

    Animator::advanceHeld(0.5);
    EXPECT_EQ(widget.geometry(), QRect(0, 618, 100, 300));
    EXPECT_DOUBLE_EQ(stepped, 0.125) << "cubic ease-in at half way";
    EXPECT_FALSE(ended);
    EXPECT_EQ(Animator::heldCount(), 2);

    Animator::advanceHeld(0);
    EXPECT_EQ(widget.geometry(), QRect(0, 768, 100, 300)) << "from where it stood when it was started";
    Animator::finishHeld();
    EXPECT_EQ(widget.geometry(), QRect(0, 468, 100, 300));
    EXPECT_DOUBLE_EQ(stepped, 1.0);
    EXPECT_TRUE(ended);
    Animator::setMode(Animator::Mode::Immediate);
}

}  // namespace
