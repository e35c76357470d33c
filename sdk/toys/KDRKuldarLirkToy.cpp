/*
 * Creates the toy's commands, then its LED and drive controls, handing each control a shared
 * pointer to the toy.
 */
#include "sdk/toys/KDRKuldarLirkToy.h"

#include "sdk/toys/KDRToyClass.h"

void KDRKuldarLirkToy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
}

KDR_TOY_CLASS(KDRKuldarLirkToy)
