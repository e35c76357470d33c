#pragma once

#include "app/ui/screens/AppViewController.h"

namespace kuldar {

// The root of the overlay window a full-window screen is shown in (presentInInternalWindow): an
// empty, see-through screen over which the screen itself is presented.
class PresentSensorViewController : public AppViewController {
    Q_OBJECT
public:
    explicit PresentSensorViewController(QWidget* parent = nullptr);
};

}  // namespace kuldar
