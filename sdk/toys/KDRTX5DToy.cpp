#include "sdk/toys/KDRTX5DToy.h"

#include "sdk/toys/KDRToyClass.h"
#include "sdk/toys/KDRVersion2SensorTable.h"

// The droid has no ambient light sensor, so its table is the version-2 one as it stands.
KDRSensorTable KDRTX5DToy::sensorTable()
{
    return KDRVersion2SensorTable();
}

// The controls come after the commands: the sensor control subscribes to the toy's mask answers
// and streamed packets while it is made.
void KDRTX5DToy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
    sensorControl_ = KDRSensorControlV2::initWithToy(self, sensorTable());
}

KDR_TOY_CLASS(KDRTX5DToy)
