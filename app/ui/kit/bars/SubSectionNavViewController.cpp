/*
 * Builds the sub-section bar's stacks in the constructor and sizes each button when the base class
 * adds it. Selecting in code also sets the displayed flag.
 */
#include "app/ui/kit/bars/SubSectionNavViewController.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/bars/SectionNavLayout.h"

namespace kuldar {

SubSectionNavViewController::SubSectionNavViewController(QWidget* parent) : SectionNavViewController(parent) {
    SectionNavLayout::build(this, StackView::Distribution::FillEqually);
}

void SubSectionNavViewController::selectButton(const NavButtonInfo& info) {
    const QPointer<SubSectionNavViewController> self(this);
    SectionNavViewController::selectButton(info);
    // The pressed button's action may have closed the bar.
    if (self) isDisplayed_ = true;
}

void SubSectionNavViewController::addButtonConstraints(NavButton* button, StackView* stackView, int) {
    using D = StackView::Dimension;
    if (Macros::isIpad()) {
        // Without a stack dimension the base is 0, so the height is the constant whatever the
        // multiplier.
        stackView->addSizeRule(button, {D::Height, std::nullopt, 0, tabletButtonHeight});
        stackView->addSizeRule(button, {D::Width, D::Width, 1, 0});
        return;
    }
    // No width rule here, because FillEqually shares the width only among views without one.
    stackView->addSizeRule(button, {D::Height, D::Height, 1, 0});
}

}  // namespace kuldar
