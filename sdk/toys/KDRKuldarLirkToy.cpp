#include "sdk/toys/KDRKuldarLirkToy.h"

void KDRKuldarLirkToy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
}
