/*
 * Builds the table that maps each streamed sensor value to its mask word, its bit and, where the
 * raw number needs one, its scale. The scales are made by small helpers from the constants at the
 * top.
 */
#include "sdk/toys/KDRVersion1SensorTable.h"

#include "sdk/sensors/KDRSensorScale.h"

namespace {

// Says which of the two mask words a group's bits belong to; a bit is only meaningful together
// with this number.
constexpr uint8_t kStandardMask = 0;
constexpr uint8_t kExtendedMask = 1;

// The robot streams accelerations in 1/4096 g, turn rates and velocities in tenths, and
// quaternion components in ten-thousandths.
constexpr double kAccelerometerFactor = 0.000244140625;
// A raw turn rate of 125 becomes 12.5.
constexpr double kTenthFactor = 0.1;
// Used as a divisor, unlike the two factors above: a raw 10000 becomes 1.0 and 7071 becomes
// 0.7071.
constexpr double kQuaternionDivisor = 10000.0;

}  // namespace

KDRSensorTable KDRVersion1SensorTable()
{
    // A raw 4096 gives 1.0 g and 2048 gives 0.5 g. The helper is called once for each axis, so
    // every value gets a scale of its own.
    const auto accelerometer = [] { return KDRSensorMultiplyBy(kAccelerometerFactor); };
    const auto tenth = [] { return KDRSensorMultiplyBy(kTenthFactor); };
    const auto quaternion = [] { return KDRSensorDivideBy(kQuaternionDivisor); };
    // Rows run from the highest bit down within each word, standard word first; keep new rows in
    // that order. The extended rows fill bits 31 to 22 without a gap. Values with no third entry,
    // such as attitude, locator and speed, are given no scale.
    return {
        {"attitude", kStandardMask, {{"pitch", 0x00040000}, {"roll", 0x00020000}, {"yaw", 0x00010000}}},
        {"accelerometer",
         kStandardMask,
         {{"x", 0x00008000, accelerometer()}, {"y", 0x00004000, accelerometer()}, {"z", 0x00002000, accelerometer()}}},
        {"gyroscope",
         kStandardMask,
         {{"x", 0x00001000, tenth()}, {"y", 0x00000800, tenth()}, {"z", 0x00000400, tenth()}}},
        {"backEmf", kStandardMask, {{"left", 0x00000040}, {"right", 0x00000020}}},
        {"quaternion",
         kExtendedMask,
         {{"x", 0x80000000, quaternion()},
          {"y", 0x40000000, quaternion()},
          {"z", 0x20000000, quaternion()},
          {"w", 0x10000000, quaternion()}}},
        {"locator", kExtendedMask, {{"x", 0x08000000}, {"y", 0x04000000}}},
        {"accelOne", kExtendedMask, {{"accelOne", 0x02000000}}},
        {"velocity", kExtendedMask, {{"x", 0x01000000, tenth()}, {"y", 0x00800000, tenth()}}},
        {"speed", kExtendedMask, {{"speed", 0x00400000}}},
    };
}
