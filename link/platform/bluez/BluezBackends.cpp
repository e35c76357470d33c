/*
 * Installs both Bluetooth backends as a pair and forwards sleep and wake notes to the LE platform.
 * The destructor uninstalls before the members are destroyed, so neither platform is left with a
 * pointer to a dead backend.
 */
#include "link/platform/bluez/BluezBackends.h"

#include "link/platform/BthPlatform.h"

namespace kuldar {

BluezBackends::BluezBackends()
    : sleepWatcher_([] { BthPlatform::instance().receiveSleepNote(); },
                    [] { BthPlatform::instance().receiveWakeNote(); }) {}

BluezBackends::~BluezBackends() { uninstall(); }

void BluezBackends::install() {
    Bthp_installBackend(&ble_);
    Btp_installBackend(&classic_);
    installed_ = true;
}

void BluezBackends::uninstall() {
    // Without this test, a pair that was never installed would remove somebody else's backends.
    if (!installed_) return;
    Bthp_installBackend(nullptr);
    Btp_installBackend(nullptr);
    installed_ = false;
}

}  // namespace kuldar
