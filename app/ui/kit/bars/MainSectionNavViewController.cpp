/*
 * Builds the section bar's scene through SectionNavLayout and supplies the size rule for each
 * button, chosen by whether the device is a tablet.
 */
#include "app/ui/kit/bars/MainSectionNavViewController.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/bars/SectionNavLayout.h"

namespace kuldar {

MainSectionNavViewController::MainSectionNavViewController(QWidget* parent) : SectionNavViewController(parent) {
    SectionNavLayout::build(this, StackView::Distribution::Fill);
}

void MainSectionNavViewController::addButtonConstraints(NavButton* button, StackView* stackView, int numButtons) {
    using D = StackView::Dimension;
    if (Macros::isIpad()) {
        stackView->addSizeRule(button, {D::Height, D::Width, tabletHeightPerWidth, 0});
        return;
    }
    // The check avoids dividing by zero. With 4 buttons each takes 0.25 of the width.
    if (numButtons > 0) stackView->addSizeRule(button, {D::Width, D::Width, 1.0 / numButtons, 0});
}

}  // namespace kuldar
