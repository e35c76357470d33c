/*
 * Tests the value types below the streaming control: data sizes, attributes, services and slots.
 * An attribute turns a raw number into a reading, a service groups attributes under an index and a
 * data size, and a slot holds services and tracks which are enabled. From the enabled ones the
 * slot builds the bytes that configure a processor. The two helpers build small services, so the
 * slot tests can vary just index, name and size.
 */
#include "sdk/streaming/KDRStreamingDataSize.h"
#include "sdk/streaming/KDRStreamingService.h"
#include "sdk/streaming/KDRStreamingServiceAttribute.h"
#include "sdk/streaming/KDRStreamingServiceSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Gives a reference to the table's own entry, so comparing addresses is enough to tell sizes
// apart. An unknown name throws from at().
const KDRStreamingDataSize& sized(const std::string& name)
{
    return *KDRStreamingDataSize::getStreamingDataSizes().at(name);
}

std::shared_ptr<const KDRStreamingService> service(uint16_t index, const std::string& name,
                                                   const std::string& size = "32bit")
{
    return std::make_shared<const KDRStreamingService>(
        index, name, sized(size), std::vector<KDRStreamingServiceAttribute>{{0, "x", 0, 1}}, 0x12);
}

TEST(KDRStreamingDataSizeTest, OneTableReachesEachSizeByCodeAndByName)
{
    const auto& table = KDRStreamingDataSize::getStreamingDataSizes();
    EXPECT_EQ(&table, &KDRStreamingDataSize::getStreamingDataSizes());
    // Three sizes, each entered once by code and once by name, make six entries.
    EXPECT_EQ(table.size(), 6U);
    struct Row {
        uint32_t value;
        std::string name;
        uint8_t numberOfBytes;
    };
    for (const Row& row : {Row{0, "8bit", 1}, Row{1, "16bit", 2}, Row{2, "32bit", 4}}) {
        SCOPED_TRACE(row.name);
        const KDRStreamingDataSize* size = table.at(row.value);
        // Compares pointers: both keys lead to the same object, not to equal copies.
        EXPECT_EQ(size, table.at(row.name));
        EXPECT_EQ(size->value(), row.value);
        EXPECT_EQ(size->name(), row.name);
        EXPECT_EQ(size->numberOfBytes(), row.numberOfBytes);
    }
}

TEST(KDRStreamingServiceAttributeTest, ReadingMapsTheFullRawRangeOntoTheAttributesRange)
{
    struct Row {
        double minimum;
        double maximum;
        double raw;
        double rawMaximum;
        double reading;
    };
    // Raw 0 gives the minimum and the highest raw value the maximum, with a straight line between.
    // In the first row 200 of 255 over the range 0 to 255 gives 200 again.
    const Row rows[] = {
        {0, 255, 200, 255, 200},           {0, 1, 0, 255, 0},          {0, 1, 255, 255, 1},
        {-2000, 2000, 0, 65535, -2000},    {-2000, 2000, 65535, 65535, 2000},
        {-16, 16, 4294967295.0, 4294967295.0, 16},
    };
    for (const Row& row : rows) {
        const KDRStreamingServiceAttribute attribute(0, "x", row.minimum, row.maximum);
        EXPECT_DOUBLE_EQ(attribute.reading(row.raw, row.rawMaximum), row.reading)
            << row.raw << " of " << row.rawMaximum;
    }
    // The function is applied after the mapping: 65535 of 65535 gives 5, and times 100 that is
    // 500.
    const KDRStreamingServiceAttribute scaled(1, "x", -5, 5, [](double value) { return value * 100; });
    EXPECT_DOUBLE_EQ(scaled.reading(65535, 65535), 500);
}

TEST(KDRStreamingServiceTest, KeepsItsAttributesByIndex)
{
    // Given out of order and with index 2 twice. The map sorts them, and the later entry, yaw,
    // takes the place of other.
    const std::vector<KDRStreamingServiceAttribute> attributes{
        {2, "other", 0, 1}, {0, "pitch", -180, 180}, {1, "roll", -90, 90}, {2, "yaw", -180, 180}};
    const KDRStreamingService imu(1, "imu", sized("32bit"), attributes, 0x12);
    std::vector<std::string> names;
    for (const auto& [index, attribute] : imu.getAttributes()) {
        names.push_back(attribute.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"pitch", "roll", "yaw"}));
    EXPECT_EQ(&imu.dataSize(), &sized("32bit"));
    EXPECT_EQ(imu.processor(), 0x12);
}

TEST(KDRStreamingServiceSlotTest, SupportsAtMostSixServicesAndTheFirstOfEachName)
{
    KDRStreamingServiceSlot slot(1, 0x12);
    const auto first = service(0, "a");
    slot.addStreamingService(first);
    // Ignored because the name is taken, although the index differs; the first service stays.
    slot.addStreamingService(service(9, "a"));
    // With a already in the slot, s1 to s5 fill the six places and s6 is turned away.
    for (uint16_t index = 1; index < 7; ++index) {
        slot.addStreamingService(service(index, "s" + std::to_string(index)));
    }
    // A reference to the slot's own map, so the removal further down shows through it.
    const auto& supported = slot.getSupportedStreamingServicesByName();
    EXPECT_EQ(supported.size(), 6U);
    EXPECT_EQ(supported.at("a"), first);
    EXPECT_EQ(supported.count("s6"), 0U);

    slot.enableStreamingService("a");
    slot.removeStreamingService(first);
    EXPECT_EQ(supported.count("a"), 0U);
    EXPECT_TRUE(slot.hasEnabledStreamingServices()) << "removing a service leaves it enabled";
}

TEST(KDRStreamingServiceSlotTest, EnablesSupportedNamesOnlyOnePerIndex)
{
    KDRStreamingServiceSlot slot(1, 0x12);
    slot.enableStreamingService("a");
    EXPECT_FALSE(slot.hasEnabledStreamingServices());
    EXPECT_EQ(slot.getStreamingServicesConfiguration(), std::nullopt);

    slot.addStreamingService(service(4, "a"));
    slot.addStreamingService(service(4, "b"));
    slot.enableStreamingService("unknown");
    EXPECT_FALSE(slot.hasEnabledStreamingServices());
    slot.enableStreamingService("a");
    slot.enableStreamingService("b");
    // Both services have index 4, and the enabled ones are kept by index, so enabling b replaces
    // a.
    ASSERT_EQ(slot.getEnabledStreamingServicesById().size(), 1U);
    EXPECT_EQ(slot.getEnabledStreamingServicesById().at(4)->name(), "b");

    slot.disableStreamingService("unknown");
    EXPECT_TRUE(slot.hasEnabledStreamingServices());
    slot.disableStreamingService("b");
    EXPECT_FALSE(slot.hasEnabledStreamingServices());
}

TEST(KDRStreamingServiceSlotTest, ConfigurationListsEnabledServicesByAscendingIndex)
{
    for (const bool eightBitFirst : {true, false}) {
        KDRStreamingServiceSlot slot(2, 0x11);
        slot.addStreamingService(service(3, "eight", "8bit"));
        slot.addStreamingService(service(10, "thirtyTwo", "32bit"));
        slot.addStreamingService(service(0x0102, "sixteen", "16bit"));
        slot.enableStreamingService(eightBitFirst ? "eight" : "thirtyTwo");
        slot.enableStreamingService(eightBitFirst ? "thirtyTwo" : "eight");
        // Three bytes per service: index high byte, index low byte, size code. Index 3 with code 0
        // comes before index 10 with code 2, whichever was enabled first.
        EXPECT_EQ(slot.getStreamingServicesConfiguration(), (Bytes{0x00, 0x03, 0x00, 0x00, 0x0A, 0x02}));
        slot.enableStreamingService("sixteen");
        EXPECT_EQ(slot.getStreamingServicesConfiguration(),
                  (Bytes{0x00, 0x03, 0x00, 0x00, 0x0A, 0x02, 0x01, 0x02, 0x01}));
        slot.disableAllStreamingServices();
        // With nothing enabled there is no value at all, rather than an empty list of bytes.
        EXPECT_EQ(slot.getStreamingServicesConfiguration(), std::nullopt);
    }
}

}  // namespace
}  // namespace kdr::test
