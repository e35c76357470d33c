/*
 * Spells out the version-2 streaming table as literal rows, each with its group, its mask word and
 * the bit of every value; locator and velocity share one scale.
 */
#include "sdk/toys/KDRVersion2SensorTable.h"

#include "sdk/sensors/KDRSensorScale.h"

KDRSensorTable KDRVersion2SensorTable()
{
    const auto scaled = KDRSensorMultiplyBy(KDRVersion2LocatorScale);
    // Gyroscope x and quaternion x both use bit 0x02000000; only the word number, 1 against 0,
    // tells them apart.
    return {
        {"quaternion", 0, {{"x", 0x02000000}, {"y", 0x01000000}, {"z", 0x00800000}, {"w", 0x00400000}}},
        {"attitude", 0, {{"pitch", 0x00040000}, {"roll", 0x00020000}, {"yaw", 0x00010000}}},
        {"accelerometer", 0, {{"x", 0x00008000}, {"y", 0x00004000}, {"z", 0x00002000}}},
        {"accelOne", 0, {{"accelOne", 0x00000200}}},
        {"locator", 0, {{"x", 0x00000040, scaled}, {"y", 0x00000020, scaled}}},
        {"velocity", 0, {{"x", 0x00000010, scaled}, {"y", 0x00000008, scaled}}},
        {"speed", 0, {{"speed", 0x00000004}}},
        {"coreTime", 0, {{"coreTime", 0x00000002}}},
        {"gyroscope", 1, {{"x", 0x02000000}, {"y", 0x01000000}, {"z", 0x00800000}}},
    };
}
