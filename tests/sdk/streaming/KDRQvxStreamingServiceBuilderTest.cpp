/*
 * Checks the tables of streaming services built for the QVX toy type: which token holds which
 * service on processors 0x11 and 0x12, and how raw values map to readings. The general builder
 * chooses by toy type and processor and gives no value where there is no table; the QVX builder is
 * also called directly. namesByToken turns a list of slots into a plain map, so one comparison
 * covers the whole layout of a processor.
 */
#include "sdk/streaming/KDRQvxStreamingServiceBuilder.h"
#include "sdk/streaming/KDRStreamingServiceBuilder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kdr::test {
namespace {

using Names = std::vector<std::string>;

// Service names per token, in index order.
std::map<uint8_t, Names> namesByToken(const KDRStreamingServiceSlots& slots, uint8_t processor)
{
    std::map<uint8_t, Names> byToken;
    for (const auto& slot : slots) {
        EXPECT_EQ(slot->processor(), processor);
        // The services come keyed by name, so a second map keyed by index puts them in index
        // order. Two services with the same index would leave just the first here, and the
        // comparison in the test would fail.
        std::map<uint16_t, std::string> byIndex;
        for (const auto& [name, service] : slot->getSupportedStreamingServicesByName()) {
            EXPECT_EQ(service->processor(), processor);
            byIndex.emplace(service->index(), name);
        }
        // The lookup creates the entry, so a slot without services still appears as a token with
        // an empty list.
        Names& names = byToken[slot->token()];
        for (const auto& [index, name] : byIndex) {
            names.push_back(name);
        }
    }
    return byToken;
}

TEST(KDRQvxStreamingServiceBuilderTest, TheRoverHasFourSlotsOnEachProcessor)
{
    const auto nordic = KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(KDRToyTypeQVX, 0x11);
    const auto st = KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(KDRToyTypeQVX, 0x12);
    ASSERT_TRUE(nordic && st);
    EXPECT_EQ(namesByToken(*nordic, 0x11),
              (std::map<uint8_t, Names>{{1, {"colorDetection"}}, {2, {"ambientLight"}}, {3, {}}, {4, {}}}));
    EXPECT_EQ(namesByToken(*st, 0x12), (std::map<uint8_t, Names>{
                                            {1, {"quaternion", "imu", "accelerometer", "gyroscope"}},
                                            {2, {"locator", "velocity", "speed"}},
                                            {3, {"coreTimeLower", "coreTimeUpper"}},
                                            {4, {}},
                                        }));
    // Slots lie in token order: position 0 holds token 1 and position 3 holds token 4.
    EXPECT_EQ(nordic->at(0)->token(), 1);
    EXPECT_EQ(nordic->at(3)->token(), 4);
}

TEST(KDRQvxStreamingServiceBuilderTest, OnlyTheRoversProcessorsHaveATable)
{
    EXPECT_EQ(KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(KDRToyTypeQVX, 0x13), std::nullopt);
    // Processor 0x12 has a table for the QVX type, so here it is the toy type that leads to no
    // result.
    EXPECT_EQ(KDRStreamingServiceBuilder::buildStreamingServiceSlotsForToyType(KDRToyTypeLirk, 0x12), std::nullopt);
    EXPECT_EQ(KDRQvxStreamingServiceBuilder::buildStreamingServiceSlotsForProcessor(0xFF), std::nullopt);
}

TEST(KDRQvxStreamingServiceBuilderTest, EachCallBuildsItsOwnSlots)
{
    const auto first = KDRQvxStreamingServiceBuilder::buildStStreamingServiceSlots();
    const auto second = KDRQvxStreamingServiceBuilder::buildStStreamingServiceSlots();
    first.at(0)->enableStreamingService("imu");
    EXPECT_FALSE(second.at(0)->hasEnabledStreamingServices());
    // Compares pointers: the service objects themselves are separate, not just the enabled state.
    EXPECT_NE(first.at(0)->getSupportedStreamingServicesByName().at("imu"),
              second.at(0)->getSupportedStreamingServicesByName().at("imu"));
}

// The ranges and scales that decide what a reading means.
TEST(KDRQvxStreamingServiceBuilderTest, AttributesCarryTheRoversRanges)
{
    const auto nordic = KDRQvxStreamingServiceBuilder::buildNordicStreamingServiceSlots();
    const auto st = KDRQvxStreamingServiceBuilder::buildStStreamingServiceSlots();
    // Refers to a service held by the slots, so nordic has to stay alive while it is used.
    const auto& color = *nordic.at(0)->getSupportedStreamingServicesByName().at("colorDetection");
    EXPECT_EQ(color.index(), 3);
    EXPECT_EQ(color.dataSize().name(), "8bit");
    EXPECT_EQ(color.getAttributes().at(4).name, "confidence");
    EXPECT_DOUBLE_EQ(color.getAttributes().at(4).reading(255, 255), 1.0);
    const auto& imu = *st.at(0)->getSupportedStreamingServicesByName().at("imu");
    EXPECT_DOUBLE_EQ(imu.getAttributes().at(1).minimumValue, -90.0);
    const auto& locator = *st.at(1)->getSupportedStreamingServicesByName().at("locator");
    // The highest 32-bit value maps to the top of the range.
    EXPECT_DOUBLE_EQ(locator.getAttributes().at(0).reading(4294967295.0, 4294967295.0), 1600000.0);
    const auto& speed = *st.at(1)->getSupportedStreamingServicesByName().at("speed");
    // Raw 0 reads as 0, so the speed range starts at zero instead of reaching below it.
    EXPECT_DOUBLE_EQ(speed.getAttributes().at(0).reading(0, 4294967295.0), 0.0);
    EXPECT_EQ(st.at(2)->getSupportedStreamingServicesByName().at("coreTimeUpper")->index(), 9);
}

}  // namespace
}  // namespace kdr::test
