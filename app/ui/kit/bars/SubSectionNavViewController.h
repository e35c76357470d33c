#pragma once

#include "app/ui/kit/bars/SectionNavViewController.h"

namespace kuldar {

// The bar that picks a page inside the open section. Its scene: on a tablet a column of
// 80-point rows as wide as the column; else a strip of buttons as high as the strip, sharing its
// width. It remembers having been shown a selection once, which the container reads.
class SubSectionNavViewController : public SectionNavViewController {
    Q_OBJECT
public:
    static constexpr double tabletButtonHeight = 80;

    explicit SubSectionNavViewController(QWidget* parent = nullptr);

    bool isDisplayed() const { return isDisplayed_; }
    void setIsDisplayed(bool displayed) { isDisplayed_ = displayed; }

    // Counts as displayed from here on, whether or not a button matched.
    void selectButton(const NavButtonInfo& info) override;

protected:
    void addButtonConstraints(NavButton* button, StackView* stackView, int numButtons) override;

private:
    bool isDisplayed_ = false;
};

}  // namespace kuldar
