#include "app/robot/screens/RobotOptionsNavigationController.h"

#include "app/robot/screens/RobotOptionsTableViewController.h"

namespace kuldar {

namespace {

// The bar, the three cards and the room around them; the droids' volume card adds one more.
constexpr int cardHeight = 440;
constexpr int volumeRowHeight = 100;

}  // namespace

RobotOptionsNavigationController::RobotOptionsNavigationController(RobotOptionsTableViewController* sheet,
                                                                   QWidget* parent)
    : NavigationController(sheet, parent) {
    const bool volume = sheet && sheet->isM4Robot();
    setPreferredContentSize(QSize(cardWidth, cardHeight + (volume ? volumeRowHeight : 0)));
    setModalPresentationStyle(PresentationStyle::Custom);
    setTransitioningDelegate(&transitioning_);
}

RobotOptionsTableViewController* RobotOptionsNavigationController::sheet() const {
    return viewControllers().isEmpty() ? nullptr : qobject_cast<RobotOptionsTableViewController*>(viewControllers().first());
}

}  // namespace kuldar
