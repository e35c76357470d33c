/*
 * Checks the left edge of a lone image in a wide button against a table of alignments, layout
 * directions and insets. Each row gets a fresh button, so no setting carries over.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

namespace kuldar {
namespace {

using Alignment = Button::ContentHorizontalAlignment;
using ButtonAlignment = test::ViewsFixture;

// A 20-point image alone in a 200-point button, by alignment, direction and image insets.
TEST_F(ButtonAlignment, ImageAndTitleSitWhereTheAlignmentSays) {
    struct Row {
        Alignment alignment;
        Qt::LayoutDirection direction;
        EdgeInsets insets;
        double left;
    };
    // Insets run top, left, bottom, right. Centred, a left inset of 10 gives 10 + (200 - 10 - 20)
    // / 2 = 95; right-aligned, a right inset of 15 gives 200 - 15 - 20 = 165. Left ignores the
    // direction, while Leading and Trailing swap sides with it.
    const Row rows[] = {
        {Alignment::Center, Qt::LeftToRight, {}, 90},
        {Alignment::Center, Qt::LeftToRight, {0, 10, 0, 0}, 95},
        {Alignment::Left, Qt::RightToLeft, {0, 15, 0, 0}, 15},
        {Alignment::Right, Qt::LeftToRight, {0, 0, 0, 15}, 165},
        {Alignment::Trailing, Qt::LeftToRight, {0, 15, 0, 0}, 180},
        {Alignment::Trailing, Qt::RightToLeft, {0, 0, 0, 15}, 0},
        {Alignment::Leading, Qt::RightToLeft, {}, 180},
    };
    for (const Row& row : rows) {
        Button button;
        button.resize(200, 40);
        button.setLayoutDirection(row.direction);
        button.setImage(ImageColor::imageWithColor(Qt::red, QSizeF(20, 20)));
        button.setContentHorizontalAlignment(row.alignment);
        button.setImageEdgeInsets(row.insets);
        EXPECT_NEAR(button.imageRect().left(), row.left, 0.01) << int(row.alignment) << " " << int(row.direction);
    }
}

}  // namespace
}  // namespace kuldar
