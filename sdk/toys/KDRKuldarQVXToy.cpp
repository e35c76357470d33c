#include "sdk/toys/KDRKuldarQVXToy.h"

#include "sdk/toys/KDRToyClass.h"

// The controls come after the commands: the streaming control subscribes to the toy's streaming
// answers and streamed data while it is made.
void KDRKuldarQVXToy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
    animationControl_ = KDRAnimationControl::initWithToy(self);
    sensorControl_ = KDRStreamingControl::initWithToy(self);
}

KDR_TOY_CLASS(KDRKuldarQVXToy)
