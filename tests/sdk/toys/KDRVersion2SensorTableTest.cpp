/*
 * Checks a sensor table's group order, mask bits and value scaling. One test compares names and
 * combined masks, then walks the sensors in table order. The other calls the modifiers directly
 * with sample values.
 */
#include "sdk/toys/KDRVersion2SensorTable.h"

#include "tests/sdk/toys/ToySensorReadings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {
namespace {

using namespace toys;

std::vector<std::string> groupNames(const KDRSensorTable& table)
{
    std::vector<std::string> names;
    for (const auto& group : table) {
        names.push_back(group.groupName);
    }
    return names;
}

TEST(KDRVersion2SensorTableTest, GroupsStandInTheOrderOfAStreamingPacket)
{
    const auto table = KDRVersion2SensorTable();
    EXPECT_EQ(groupNames(table), (std::vector<std::string>{"quaternion", "attitude", "accelerometer", "accelOne",
                                                           "locator", "velocity", "speed", "coreTime", "gyroscope"}));
    EXPECT_EQ(allGroupsMasks(table), (std::pair<uint32_t, uint32_t>{0x03C7E27E, 0x03800000}));
    // The robot sends the values of each mask word by descending bit, standard word first.
    uint64_t previous = UINT64_MAX;
    for (const auto& group : table) {
        for (const auto& sensor : group.sensors) {
            // Bit 32 lifts standard-word sensors above the extended ones: standard bit 0x2 becomes
            // 0x100000002, still greater than extended 0x03800000.
            const uint64_t order = (group.mask == 0 ? uint64_t{1} << 32 : 0) | sensor.bit;
            // Strictly less, so a bit repeated within a word fails here, though the OR-ed masks
            // above would hide it.
            EXPECT_LT(order, previous) << group.groupName << ' ' << sensor.name;
            previous = order;
        }
    }
}

TEST(KDRVersion2SensorTableTest, OnlyLocatorAndVelocityAreScaledAtSinglePrecision)
{
    for (const auto& group : KDRVersion2SensorTable()) {
        const bool scaled = group.groupName == "locator" || group.groupName == "velocity";
        for (const auto& sensor : group.sensors) {
            SCOPED_TRACE(group.groupName + " " + sensor.name);
            // Fatal on a mismatch, so an unset modifier is never called below.
            ASSERT_EQ(static_cast<bool>(sensor.modifierBlock), scaled);
            if (scaled) {
                EXPECT_EQ(sensor.modifierBlock(1.5), 150.0);
                EXPECT_EQ(sensor.modifierBlock(-0.5), -50.0);
                EXPECT_EQ(sensor.modifierBlock(0.25), 25.0);
                // Only this input tells the precisions apart: 0.1F gives about 10.00000015, not
                // 10.0, while the values above are exact in both.
                EXPECT_EQ(sensor.modifierBlock(0.1), static_cast<double>(0.1F) * 100.0);
            }
        }
    }
}

}  // namespace
}  // namespace kdr::test
