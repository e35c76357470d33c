/*
 * Arranges plain widgets in a row and in a column, runs the layout pass by hand and compares the
 * geometry, read in arranged order, with frames worked out from the size rules.
 */
#include "tests/app/ui/kit/bars/BarsFixture.h"

#include "app/ui/kit/bars/LayoutPass.h"
#include "app/ui/kit/bars/StackView.h"

namespace kuldar {
namespace {

using test::BarsFixture;
using D = StackView::Dimension;

QList<QRect> frames(const StackView& stack) {
    QList<QRect> result;
    for (const QWidget* view : stack.arrangedSubviews()) result.append(view->geometry());
    return result;
}

using StackViewTest = BarsFixture;

TEST_F(StackViewTest, RowsShareWhatTheirRuledViewsLeave) {
    StackView row(StackView::Axis::Horizontal);
    row.setDistribution(StackView::Distribution::FillEqually);
    row.resize(300, 40);
    auto* ruled = new QWidget;
    row.addArrangedSubview(ruled);
    row.addArrangedSubview(new QWidget);
    row.addArrangedSubview(new QWidget);
    // Half of the row's 300 is 150, and the two views without rules split the other 150 into 75
    // each. The height rule names no source dimension, so its constant 30 stands in place of the
    // 40 the others fill.
    row.addSizeRule(ruled, {D::Width, D::Width, 0.5, 0});
    row.addSizeRule(ruled, {D::Height, std::nullopt, 0, 30});
    LayoutPass::layoutIfNeeded(&row);
    EXPECT_EQ(frames(row), QList<QRect>({{0, 0, 150, 30}, {150, 0, 75, 40}, {225, 0, 75, 40}}));

    row.setSpacing(10);
    // Once out of the arrangement the view takes no room: 300 less the spacing of 10 leaves 290,
    // so 145 each, and the second view starts at 155.
    row.removeArrangedSubview(ruled);
    EXPECT_EQ(ruled->parentWidget(), &row) << "a removed view stays the stack's child";
    EXPECT_TRUE(row.sizeRulesOf(ruled).isEmpty());
    LayoutPass::layoutIfNeeded(&row);
    EXPECT_EQ(frames(row), QList<QRect>({{0, 0, 145, 40}, {155, 0, 145, 40}}));
}

TEST_F(StackViewTest, AColumnOfViewsTiedToItsWidthAsksForTheirHeight) {
    StackView column(StackView::Axis::Vertical);
    column.resize(100, 500);
    for (int index = 0; index < 3; ++index) {
        auto* view = new QWidget;
        column.addArrangedSubview(view);
        // Each height is 0.9 of the column's width: 100 gives 3 * 90 = 270, and 200 gives 3 * 180
        // = 540. In the column of 500 the views still keep 90 each and the rest stays empty.
        column.addSizeRule(view, {D::Height, D::Width, 0.9, 0});
    }
    EXPECT_TRUE(column.hasHeightForWidth());
    EXPECT_EQ(column.heightForWidth(100), 270);
    EXPECT_EQ(column.heightForWidth(200), 540);
    LayoutPass::layoutIfNeeded(&column);
    EXPECT_EQ(frames(column), QList<QRect>({{0, 0, 100, 90}, {0, 90, 100, 90}, {0, 180, 100, 90}}));
}

}  // namespace
}  // namespace kuldar
