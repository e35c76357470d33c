#pragma once

#include "app/ui/kit/bars/SectionNavViewController.h"

namespace kuldar {

// The bar that picks a section. Its scene: on a tablet a column with the section buttons at the
// top and the bottom-right list at the foot, each button 0.9 of the column's width high; else a
// strip whose buttons share its width equally.
class MainSectionNavViewController : public SectionNavViewController {
    Q_OBJECT
public:
    static constexpr double tabletHeightPerWidth = 0.9;

    explicit MainSectionNavViewController(QWidget* parent = nullptr);

protected:
    void addButtonConstraints(NavButton* button, StackView* stackView, int numButtons) override;
};

}  // namespace kuldar
