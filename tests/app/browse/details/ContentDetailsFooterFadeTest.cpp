/*
 * Runs a table of scroll positions through ContentDetailsFooterFade::stateFor and compares the
 * resulting opacity and bottom constant.
 */
#include "app/browse/details/ContentDetailsFooterFade.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using State = ContentDetailsFooterFade::State;

struct FadeCase {
    const char* name;
    double distance;
    double contentHeight;
    double bottomOffset;
    State state;
};

// f = 3; with b = 0 the fade runs from 13 down to 3 points left, then the footer rides up.
TEST(ContentDetailsFooterFade, OpaqueThenFadingThenCarriedUp) {
    // The rows fit alpha = (distance + b - 3) / 10, held between 0 and 1, and bottomConstant = b +
    // max(0, 3 - distance - b). With b = 10, a distance of -8 leaves 2: alpha 0, constant 10 + 1 =
    // 11. A content height of 0 is the exception and stays opaque.
    const FadeCase cases[] = {
        {"far from the end", 200, 900, 0, {1, 0}},
        {"fade starts", 13, 900, 0, {1, 0}},
        {"halfway", 8, 900, 0, {0.5, 0}},
        {"at the edge", 3, 900, 0, {0, 0}},
        {"past the edge", 2, 900, 0, {0, 1}},
        {"at the very end", 0, 900, 0, {0, 3}},
        {"overscrolled", -4, 900, 0, {0, 7}},
        {"bottom inset: halfway", -2, 900, 10, {0.5, 10}},
        {"bottom inset: past the edge", -8, 900, 10, {0, 11}},
        {"empty list", -50, 0, 0, {1, 0}},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const State state = ContentDetailsFooterFade::stateFor(c.distance, c.contentHeight, 3, c.bottomOffset);
        EXPECT_DOUBLE_EQ(state.alpha, c.state.alpha);
        EXPECT_DOUBLE_EQ(state.bottomConstant, c.state.bottomConstant);
    }
}

}  // namespace
}  // namespace kuldar
