/*
 * Builds a bar's two stacks, places them in a box layout on the bar and hands them over through
 * its setters, so that the bar has stacks to fill when it loads its buttons.
 */
#include "app/ui/kit/bars/SectionNavLayout.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/bars/SectionNavViewController.h"

#include <QBoxLayout>

namespace kuldar {

void SectionNavLayout::build(SectionNavViewController* bar, StackView::Distribution stripDistribution) {
    const bool column = Macros::isIpad();
    const StackView::Axis axis = column ? StackView::Axis::Vertical : StackView::Axis::Horizontal;
    auto* topLeft = new StackView(axis);
    auto* bottomRight = new StackView(axis);
    auto* layout = new QBoxLayout(column ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, bar);
    layout->setSpacing(0);
    if (column) layout->setContentsMargins(0, tabletColumnMargin, 0, tabletColumnMargin);
    else layout->setContentsMargins(0, 0, 0, 0);
    // In a column both stacks keep the default distribution, Fill.
    if (!column) {
        topLeft->setDistribution(stripDistribution);
        bottomRight->setDistribution(stripDistribution);
    }
    // Stretch 1 against 0: the first stack takes the spare length, which pushes the second to the
    // end.
    layout->addWidget(topLeft, 1);
    layout->addWidget(bottomRight, 0);
    bar->setTopLeftStackView(topLeft);
    bar->setBottomRightStackView(bottomRight);
}

}  // namespace kuldar
