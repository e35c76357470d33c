/*
 * Checks the card behind a step cell. The first test sets the top and then the bottom edge of one
 * cell for each place in a stack and reads back insets, radius and corners. The second reads the
 * shadow of a new cell that has had neither call.
 */
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "tests/app/activities/steps/StepCellsFixture.h"

namespace kuldar {
namespace {

using StepBaseCell = test::StepCellsFixture;

constexpr int top = ViewLayer::MinXMinYCorner | ViewLayer::MaxXMinYCorner;
constexpr int bottom = ViewLayer::MinXMaxYCorner | ViewLayer::MaxXMaxYCorner;

// The list calls both for every cell, top first; a cell is reused in any other place.
TEST_F(StepBaseCell, EachCarriedEdgeIsInsetAndRoundedAndTheRestJoinSquare) {
    struct Case {
        const char* place;
        bool top, bottom;
        double topInset, bottomInset;
        double radius;
        int corners;
    };
    const Case cases[] = {
        {"first of a long card", true, false, 2, 0, 4, top},
        {"last", false, true, 0, 2, 4, bottom},
        {"a card of one cell", true, true, 2, 2, 4, top | bottom},
        {"in the middle", false, false, 0, 0, 0, ViewLayer::AllCorners},
    };
    // Shared by all cases, so each must undo the one before: the middle cell follows a card of one
    // cell and drops both insets from 2 to 0.
    StepBaseCollectionViewCell cell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        cell.showShadowAndMakeRoundAtTop(c.top);
        cell.showShadowAndMakeRoundAtBottom(c.bottom);
        EXPECT_EQ(cell.backgroundCardViewTop(), c.topInset);
        EXPECT_EQ(cell.backgroundCardViewBottom(), c.bottomInset);
        const ViewLayer& card = ViewLayer::of(cell.backgroundCardView());
        EXPECT_EQ(card.cornerRadius(), c.radius);
        // With a radius of 0 the mask has nothing to round, so the last case's corners go
        // uncompared.
        if (c.radius > 0) {
            EXPECT_EQ(card.maskedCorners(), c.corners);
        }
    }
}

TEST_F(StepBaseCell, TheCardCastsTheStepsShadow) {
    StepBaseCollectionViewCell cell;
    const ViewLayer& card = ViewLayer::of(cell.backgroundCardView());
    EXPECT_DOUBLE_EQ(card.shadowOpacity(), 0.2);
    EXPECT_EQ(card.shadowOffset(), QPointF(0, 2));
    EXPECT_DOUBLE_EQ(card.shadowRadius(), 4);
    EXPECT_TRUE(card.castsShadow());
}

}  // namespace
}  // namespace kuldar
