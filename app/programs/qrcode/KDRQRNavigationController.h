#pragma once

#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

// The stack the main navigation presents the QR reader in: a side drawer. The reader itself never
// turns with the device.
class KDRQRNavigationController : public DrawerNavigationController {
    Q_OBJECT
public:
    static constexpr double drawerWidth = 600;

    explicit KDRQRNavigationController(ViewController* root = nullptr);
};

}  // namespace kuldar
