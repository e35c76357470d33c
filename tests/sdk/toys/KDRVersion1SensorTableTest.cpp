/*
 * Pins the version 1 sensor table: the order of groups and bits, the mask words that groups ask
 * for, and the scaling of raw values. The order matters because streamed values carry no names and
 * are matched to sensors by position. Two helpers walk the table, one collecting mask bits for
 * group names and one finding a single sensor.
 */
#include "sdk/toys/KDRVersion1SensorTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kdr::test {
namespace {

// The mask words (standard, extended) that enabling these groups asks the robot for.
std::pair<uint32_t, uint32_t> masksOf(const KDRSensorTable& table, const std::vector<std::string>& names)
{
    // A group whose mask is 0 belongs to the standard word, any other to the extended one. Names
    // not in the table add nothing and raise no error.
    std::pair<uint32_t, uint32_t> masks{0, 0};
    for (const auto& group : table) {
        if (std::find(names.begin(), names.end(), group.groupName) == names.end()) {
            continue;
        }
        for (const auto& sensor : group.sensors) {
            (group.mask == 0 ? masks.first : masks.second) |= sensor.bit;
        }
    }
    return masks;
}

// The result refers into the table, so the table must outlive it. An unknown name throws, which
// fails the test with the full sensor name instead of returning a dummy.
const KDRSensor& sensorOf(const KDRSensorTable& table, const std::string& groupName, const std::string& name)
{
    for (const auto& group : table) {
        for (const auto& sensor : group.sensors) {
            if (group.groupName == groupName && sensor.name == name) {
                return sensor;
            }
        }
    }
    throw std::invalid_argument(groupName + "." + name);
}

TEST(KDRVersion1SensorTable, GroupsStandInTheOrderTheRobotStreamsThem)
{
    const auto table = KDRVersion1SensorTable();
    std::vector<std::string> names;
    for (const auto& group : table) {
        names.push_back(group.groupName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"attitude", "accelerometer", "gyroscope", "backEmf", "quaternion",
                                               "locator", "accelOne", "velocity", "speed"}));

    // The standard word first, then the extended one, each from its highest bit down, one bit each.
    uint8_t word = 0;
    // Larger than any 32-bit sensor bit, so the first sensor of a word passes the comparison even
    // when it is the top bit, as in 0xF0000000.
    uint64_t previous = UINT64_MAX;
    for (const auto& group : table) {
        ASSERT_GE(group.mask, word) << group.groupName;
        // The extended word starts again at its highest bit, so the descending order is checked
        // within each word and not across the two.
        if (group.mask != word) {
            word = group.mask;
            previous = UINT64_MAX;
        }
        for (const auto& sensor : group.sensors) {
            EXPECT_EQ(std::popcount(sensor.bit), 1) << group.groupName << "." << sensor.name;
            EXPECT_LT(sensor.bit, previous) << group.groupName << "." << sensor.name;
            previous = sensor.bit;
        }
    }
    // Ending on 1 proves that the loop did reach groups of the extended word.
    EXPECT_EQ(word, 1);
}

TEST(KDRVersion1SensorTable, GroupsAskForTheirBitsOfTheirWord)
{
    const auto table = KDRVersion1SensorTable();
    // In the first row attitude gives three standard bits and quaternion four extended ones. The
    // last row, with all groups, is the union of the rows above it.
    const struct {
        std::vector<std::string> groups;
        uint32_t standard;
        uint32_t extended;
    } rows[] = {
        {{"attitude", "quaternion"}, 0x00070000, 0xF0000000},
        {{"gyroscope"}, 0x00001C00, 0},
        {{"accelerometer", "backEmf"}, 0x0000E060, 0},
        {{"locator", "accelOne", "velocity", "speed"}, 0, 0x0FC00000},
        {{"attitude", "accelerometer", "gyroscope", "backEmf", "quaternion", "locator", "accelOne", "velocity",
          "speed"},
         0x0007FC60,
         0xFFC00000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.groups));
        EXPECT_EQ(masksOf(table, row.groups), std::make_pair(row.standard, row.extended));
    }
}

TEST(KDRVersion1SensorTable, ScaleBlocksTurnRawValuesIntoUnits)
{
    const auto table = KDRVersion1SensorTable();
    const struct {
        std::string group;
        std::string sensor;
        double raw;
        double delivered;
    } rows[] = {
        {"accelerometer", "x", 4096, 1.0},
        {"accelerometer", "z", -2048, -0.5},
        {"gyroscope", "y", 10, 1.0},
        {"gyroscope", "z", 123, 12.3},
        {"velocity", "x", 10, 1.0},
        {"velocity", "y", -25, -2.5},
        {"quaternion", "x", 10000, 1.0},
        {"quaternion", "w", -5000, -0.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.group + "." + row.sensor);
        const auto& sensor = sensorOf(table, row.group, row.sensor);
        // An empty block must not be called, so its absence ends the test.
        ASSERT_TRUE(sensor.modifierBlock);
        EXPECT_DOUBLE_EQ(sensor.modifierBlock(row.raw), row.delivered);
    }

    // Every sensor of these groups is delivered as received.
    for (const auto& group : table) {
        for (const auto& sensor : group.sensors) {
            const bool raw = group.groupName == "attitude" || group.groupName == "backEmf" ||
                             group.groupName == "locator" || group.groupName == "accelOne" ||
                             group.groupName == "speed";
            // Checked both ways: raw groups must have no block, and every sensor of the other
            // groups must have one, including those not sampled above.
            EXPECT_EQ(static_cast<bool>(sensor.modifierBlock), !raw) << group.groupName << "." << sensor.name;
        }
    }
}

}  // namespace
}  // namespace kdr::test
