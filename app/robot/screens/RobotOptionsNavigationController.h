#pragma once

#include "app/ui/screens/NavigationController.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

namespace kuldar {

class RobotOptionsTableViewController;

// The robot options sheet's stack: it pops out of the middle of the screen that presents it as a
// card over a dimmed window, with the sheet's bar at its top.
class RobotOptionsNavigationController : public NavigationController {
    Q_OBJECT
public:
    static constexpr int cardWidth = 560;

    explicit RobotOptionsNavigationController(RobotOptionsTableViewController* sheet, QWidget* parent = nullptr);

    RobotOptionsTableViewController* sheet() const;

private:
    ModalTransitioningDelegate transitioning_;
};

}  // namespace kuldar
