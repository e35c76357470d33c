/*
 * Passes the root and the fixed drawer width to the base.
 */
#include "app/programs/qrcode/KDRQRNavigationController.h"

namespace kuldar {

KDRQRNavigationController::KDRQRNavigationController(ViewController* root) : DrawerNavigationController(root, drawerWidth) {}

}  // namespace kuldar
