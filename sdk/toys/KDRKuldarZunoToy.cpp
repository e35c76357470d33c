#include "sdk/toys/KDRKuldarZunoToy.h"

#include "sdk/sensors/KDRSensorScale.h"
#include "sdk/toys/KDRToyClass.h"

namespace {

// In the order of the values in a streaming packet: the standard word's groups, then the
// extended word's, each word from its highest bit down. The same three bits stand for quaternion
// x, y, z in the standard word and for the gyroscope in the extended one.
KDRSensorTable zunoSensorTable()
{
    const auto hundredfold = KDRSensorMultiplyBy(100.0);
    return {
        {"quaternion", 0, {{"x", 0x2000000}, {"y", 0x1000000}, {"z", 0x800000}, {"w", 0x400000}}},
        {"attitude", 0, {{"pitch", 0x40000}, {"roll", 0x20000}, {"yaw", 0x10000}}},
        {"accelerometer", 0, {{"x", 0x8000}, {"y", 0x4000}, {"z", 0x2000}}},
        {"accelOne", 0, {{"accelOne", 0x200}}},
        {"locator", 0, {{"x", 0x40, hundredfold}, {"y", 0x20, hundredfold}}},
        {"velocity", 0, {{"x", 0x10, hundredfold}, {"y", 0x8, hundredfold}}},
        {"speed", 0, {{"speed", 0x4}}},
        {"coreTime", 0, {{"coreTime", 0x2}}},
        {"gyroscope", 1, {{"x", 0x2000000}, {"y", 0x1000000}, {"z", 0x800000}}},
    };
}

}  // namespace

// The controls come after the commands: the sensor control subscribes to the toy's mask answers
// and streamed packets while it is made.
void KDRKuldarZunoToy::initInternal()
{
    createCommands();
    const auto self = shared_from_this();
    ledControl_ = KDRLedControlV2::initWithToy(self);
    driveControl_ = KDRDriveControlV2::initWithToy(self);
    sensorControl_ = KDRSensorControlV2::initWithToy(self, zunoSensorTable());
}

KDR_TOY_CLASS(KDRKuldarZunoToy)
