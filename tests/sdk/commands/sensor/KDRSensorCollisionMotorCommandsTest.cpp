// The sensor device's detector and motor commands: their byte examples, sent through a toy to a
// simulated robot and answered through the toy layer.
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Checks the detector and motor commands of the sensor device against exact bytes in both
// directions. The sent rows call a method and state the payload, plus the target processor where
// one is given. The heard rows feed in response bytes and state the decoded values, the dropped
// rows hold responses too short to decode, and the acknowledged rows expect a reply without
// values, whatever bytes come with it. All of them are collected in one table, which a loop then
// plays through a single rig, so rows share the robot and run in the order written.
TEST(KDRSensorCollisionMotorCommands, ByteExamples)
{
    // Collision detection sends a leading 0x01 that is not among the caller's arguments, followed
    // by the four thresholds and the dead time as single bytes: 90 becomes 0x5A and 130 becomes
    // 0x82. The sensitivity command uses two-byte fields, but its sensitivity is first cut to
    // eight bits, so 257 goes out as 0x00 0x01, just like 1. Its dead time keeps both bytes,
    // 0x1234 as 0x12 0x34. Motor index 258 is cut to 0x02. Float thresholds are four bytes, high
    // byte first: -2.5 is 0xC0200000.
    const std::vector<KDRCommandExample> examples{
        sent<KDRSensorEnableGyroMaxNotify>("gyro max on", [](auto& c) { c.enableGyroMaxNotifyWithIsEnabled(true); },
                                           {0x01}),
        sent<KDRSensorGyroMaxNotify>("the gyro max message's own id", [](auto& c) { c.gyroMaxNotify(); }, {}),
        sent<KDRSensorConfigureCollisionDetection>(
            "collision detection",
            [](auto& c) { c.configureCollisionDetectionWithXThreshold(90, 130, 90, 130, 1); },
            {0x01, 0x5A, 0x82, 0x5A, 0x82, 0x01}),
        sent<KDRSensorConfigureCollisionDetection>(
            "collision detection on the second processor",
            [](auto& c) { c.configureCollisionDetectionWithXThreshold(0, 255, 1, 2, 3, 18); },
            {0x01, 0x00, 0xFF, 0x01, 0x02, 0x03}, 18),
        sent<KDRSensorCollisionDetectedNotify>("the collision message's own id",
                                               [](auto& c) { c.collisionDetectedNotifyWithTarget(18); }, {}, 18),
        sent<KDRSensorResetLocatorXAndY>("reset locator", [](auto& c) { c.resetLocatorXAndY(); }, {}),
        sent<KDRSensorEnableCollisionDetectedNotify>(
            "collision messages off", [](auto& c) { c.enableCollisionDetectedNotifyWithIsEnabled(false); }, {0x00}),
        sent<KDRSensorSetLocatorFlags>("locator flags", [](auto& c) { c.setLocatorFlagsWithFlags(0xA5); }, {0xA5}),
        sent<KDRSensorSetAccelerometerActivityThreshold>(
            "accelerometer threshold", [](auto& c) { c.setAccelerometerActivityThresholdWithThreshold(1.0F); },
            {0x3F, 0x80, 0x00, 0x00}),
        sent<KDRSensorEnableAccelerometerActivityNotify>(
            "accelerometer activity on", [](auto& c) { c.enableAccelerometerActivityNotifyWithIsEnabled(true); },
            {0x01}),
        sent<KDRSensorAccelerometerActivityNotify>("the accelerometer activity message's own id",
                                                   [](auto& c) { c.accelerometerActivityNotify(); }, {}),
        sent<KDRSensorSetGyroActivityThreshold>("gyro threshold",
                                                [](auto& c) { c.setGyroActivityThresholdWithThreshold(-2.5F); },
                                                {0xC0, 0x20, 0x00, 0x00}),
        sent<KDRSensorEnableGyroActivityNotify>("gyro activity on",
                                                [](auto& c) { c.enableGyroActivityNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRSensorGyroActivityNotify>("the gyro activity message's own id",
                                          [](auto& c) { c.gyroActivityNotify(); }, {}),
        sent<KDRSensorMagnetometerCalibrateToNorth>("calibrate to north",
                                                    [](auto& c) { c.magnetometerCalibrateToNorthWithTarget(18); }, {},
                                                    18),
        sent<KDRSensorMagnetometerNorthYawNotify>("the north yaw message's own id",
                                                  [](auto& c) { c.magnetometerNorthYawNotify(); }, {}),
        sent<KDRSensorMotorCurrentNotify>("the motor current message's own id",
                                          [](auto& c) { c.motorCurrentNotify(); }, {}),
        sent<KDRSensorEnableMotorCurrentNotify>("motor current on",
                                                [](auto& c) { c.enableMotorCurrentNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRSensorGetMotorTemperature>("motor temperature", [](auto& c) { c.getMotorTemperatureWithMotorIndex(1); },
                                           {0x01}),
        sent<KDRSensorGetMotorTemperature>("motor index 258",
                                           [](auto& c) { c.getMotorTemperatureWithMotorIndex(258); }, {0x02}),
        sent<KDRSensorConfigureSensitivityBasedCollisionDetection>(
            "sensitivity 1", [](auto& c) { c.configureSensitivityBasedCollisionDetectionWithSensitivity(1, 1); },
            {0x00, 0x01, 0x00, 0x01}),
        sent<KDRSensorConfigureSensitivityBasedCollisionDetection>(
            "sensitivity 257", [](auto& c) { c.configureSensitivityBasedCollisionDetectionWithSensitivity(257, 1); },
            {0x00, 0x01, 0x00, 0x01}),
        sent<KDRSensorConfigureSensitivityBasedCollisionDetection>(
            "long dead time",
            [](auto& c) { c.configureSensitivityBasedCollisionDetectionWithSensitivity(2, 0x1234, 18); },
            {0x00, 0x02, 0x12, 0x34}, 18),
        sent<KDRSensorEnableSensitivityBasedCollisionDetectionNotify>(
            "sensitivity-based collision messages on",
            [](auto& c) { c.enableSensitivityBasedCollisionDetectionNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRSensorSensitivityBasedCollisionDetectedNotify>(
            "the sensitivity-based collision message's own id",
            [](auto& c) { c.sensitivityBasedCollisionDetectedNotify(); }, {}),
        sent<KDRSensorGetMotorThermalProtectionStatus>("thermal status",
                                                       [](auto& c) { c.getMotorThermalProtectionStatus(); }, {}),
        sent<KDRSensorEnableMotorThermalProtectionStatusNotify>(
            "thermal messages off", [](auto& c) { c.enableMotorThermalProtectionStatusNotifyWithIsEnabled(false); },
            {0x00}),
        sent<KDRSensorMotorThermalProtectionStatusNotify>("the thermal message's own id",
                                                          [](auto& c) { c.motorThermalProtectionStatusNotify(); }, {}),

        // A deceleration of 1 g at offset 2 reads -1.0, not 15.0.
        heard<KDRSensorCollisionDetectedNotify>(
            {0x10, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0xF4},
            {1.0F, -1.0F, 0.0F, 2, 3, 4, 0, 500}),
        heard<KDRSensorCollisionDetectedNotify>(
            {0x80, 0x00, 0x7F, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x64, 0xFF, 0x9C, 0x32, 0xFF, 0xFF, 0xFF, 0xFF},
            {-8.0F, 32767 / 4096.0F, -1 / 4096.0F, 1, 100, -100, 50, 0xFFFFFFFF}),
        dropped<KDRSensorCollisionDetectedNotify>(
            {0x10, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01}),
        dropped<KDRSensorCollisionDetectedNotify>({0x10, 0x00, 0xF0}),
        dropped<KDRSensorCollisionDetectedNotify>({}),
        heard<KDRSensorSensitivityBasedCollisionDetectedNotify>({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08},
                                                                {0x0102030405060708}),
        dropped<KDRSensorSensitivityBasedCollisionDetectedNotify>({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07}),
        dropped<KDRSensorSensitivityBasedCollisionDetectedNotify>({}),
        heard<KDRSensorGyroMaxNotify>({0x81}, {0x81}),
        dropped<KDRSensorGyroMaxNotify>({}),
        heard<KDRSensorMagnetometerNorthYawNotify>({0x01, 0x0E}, {270}),
        dropped<KDRSensorMagnetometerNorthYawNotify>({0x01}),
        dropped<KDRSensorMagnetometerNorthYawNotify>({}),
        heard<KDRSensorMotorCurrentNotify>(
            {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00},
            {1.0F, -2.0F, 256}),
        dropped<KDRSensorMotorCurrentNotify>(
            {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}),
        dropped<KDRSensorMotorCurrentNotify>({}),
        heard<KDRSensorGetMotorTemperature>({0x42, 0x20, 0x00, 0x00, 0x42, 0xC8, 0x00, 0x00}, {40.0F, 100.0F}),
        dropped<KDRSensorGetMotorTemperature>({0x42, 0x20, 0x00, 0x00, 0x42, 0xC8, 0x00}),
        dropped<KDRSensorGetMotorTemperature>({}),
        heard<KDRSensorGetMotorThermalProtectionStatus>({0x42, 0x20, 0x00, 0x00, 0x01, 0x42, 0xC8, 0x00, 0x00, 0x02},
                                                        {40.0F, 1, 100.0F, 2}),
        dropped<KDRSensorGetMotorThermalProtectionStatus>({0x42, 0x20, 0x00, 0x00, 0x01, 0x42, 0xC8, 0x00, 0x00}),
        dropped<KDRSensorGetMotorThermalProtectionStatus>({}),
        heard<KDRSensorMotorThermalProtectionStatusNotify>(
            {0x42, 0x20, 0x00, 0x00, 0x01, 0x42, 0xC8, 0x00, 0x00, 0x02}, {40.0F, 1, 100.0F, 2}),
        heard<KDRSensorMotorThermalProtectionStatusNotify>(
            {0xC1, 0x20, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA}, {-10.0F, 255, 0.0F, 0}),
        dropped<KDRSensorMotorThermalProtectionStatusNotify>({}),
        acknowledged<KDRSensorAccelerometerActivityNotify>({}),
        acknowledged<KDRSensorAccelerometerActivityNotify>({0x01, 0x02}),
        acknowledged<KDRSensorGyroActivityNotify>({}),
        acknowledged<KDRSensorEnableGyroMaxNotify>({}),
        acknowledged<KDRSensorConfigureCollisionDetection>({0x01}),
        acknowledged<KDRSensorResetLocatorXAndY>({}),
        acknowledged<KDRSensorEnableCollisionDetectedNotify>({}),
        acknowledged<KDRSensorSetLocatorFlags>({}),
        acknowledged<KDRSensorSetAccelerometerActivityThreshold>({}),
        acknowledged<KDRSensorEnableAccelerometerActivityNotify>({}),
        acknowledged<KDRSensorSetGyroActivityThreshold>({}),
        acknowledged<KDRSensorEnableGyroActivityNotify>({}),
        acknowledged<KDRSensorMagnetometerCalibrateToNorth>({0x01, 0x0E}),
        acknowledged<KDRSensorEnableMotorCurrentNotify>({}),
        acknowledged<KDRSensorConfigureSensitivityBasedCollisionDetection>({}),
        acknowledged<KDRSensorEnableSensitivityBasedCollisionDetectionNotify>({}),
        acknowledged<KDRSensorEnableMotorThermalProtectionStatusNotify>({}),
    };
    // The collision rows fix a sixteen-byte layout: three signed 16-bit accelerations in units of
    // 1/4096, an axis byte, two signed 16-bit values, a speed byte and an unsigned 32-bit time.
    // 0xF000 is -4096 and so reads -1.0, 0x8000 gives -8.0, and 0xFF9C is -100, while a time of
    // 0xFFFFFFFF stays positive. Fifteen bytes are dropped. The rig made here is shared by all
    // rows, so whatever an earlier row leaves behind on the robot or toy is still there for the
    // later ones.
    KDRCommandRig rig;
    // Thermal status takes ten bytes, a float and a status byte for each of two motors: 0x42200000
    // is 40.0 and 0x42C80000 is 100.0. Nine bytes are dropped, whereas an eleventh is ignored, as
    // the row ending in 0xAA shows. Motor current takes two floats and a 64-bit time, sixteen
    // bytes together, and the north yaw is a 16-bit number, so 0x010E reads 270. When a field is
    // added to a response, its heard row and the row that is one byte short need to change
    // together.
    for (const auto& example : examples) {
        // The rig is handed to each row instead of being owned by it, so rows are mere
        // descriptions until this call. Nothing here stops at a failed row: a fatal GoogleTest
        // assertion inside a called function returns from that function alone, and the loop
        // carries on with the next one.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
