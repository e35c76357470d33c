#include "sdk/toys/KDRM4P7Toy.h"

#include "sdk/toys/KDRToyClass.h"

// The controls come after the commands: the sensor control subscribes to the toy's mask answers
// and streamed packets while it is made.
void KDRM4P7Toy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
    sensorControl_ = KDRSensorControlV2::initWithToy(self, KDRDomeHeadSensorTable());
}

KDR_TOY_CLASS(KDRM4P7Toy)
