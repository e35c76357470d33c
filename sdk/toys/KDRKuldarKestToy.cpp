#include "sdk/toys/KDRKuldarKestToy.h"

#include "sdk/toys/KDRToyClass.h"
#include "sdk/toys/KDRVersion2SensorTable.h"

KDRSensorTable KDRKuldarKestToy::sensorTable()
{
    auto table = KDRVersion2SensorTable();
    table.emplace_back("ambientLight", 1, std::vector<KDRSensor>{{"ambientLight", 0x00040000}});
    return table;
}

// The controls come after the commands: the sensor control subscribes to the toy's mask answers
// and streamed packets while it is made.
void KDRKuldarKestToy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
    animationControl_ = KDRAnimationControl::initWithToy(self);
    sensorControl_ = KDRSensorControlV2::initWithToy(self, sensorTable());
}

KDR_TOY_CLASS(KDRKuldarKestToy)
