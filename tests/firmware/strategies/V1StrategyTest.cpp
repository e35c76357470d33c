/*
 * Checks how a v1 image is cut into numbered pages and how those pages become a queue of steps.
 * The paging tests call numberedPages with an explicit first number, then build a V1Strategy,
 * which takes that number from the robot's name and throws from its constructor when the pages
 * don't fit. The last test compares the queued steps by name and in order, along with the step
 * total.
 */
#include "firmware/strategies/V1Bootloader.h"
#include "firmware/strategies/V1Strategy.h"
#include "tests/firmware/support/BleEngineFixture.h"
#include "tests/firmware/support/StepQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using v1_bootloader::numberedPages;
constexpr std::size_t kPage = v1_bootloader::pageSize;

class V1StrategyTest : public BleEngineFixture {};

TEST_F(V1StrategyTest, PagesOf2048BytesGoBehindTheirOneBytePageNumber)
{
    Bytes image(5000);
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
    const std::vector<Bytes> pages = numberedPages(image, 8);
    ASSERT_EQ(pages.size(), 3U);
    // 5000 = 2048 + 2048 + 904, each with one byte more for its number; the short last page is not
    // padded.
    const std::size_t sizes[] = {2049, 2049, 905};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].size(), sizes[i]);
        EXPECT_EQ(pages[i][0], 8 + i);
        EXPECT_TRUE(std::equal(pages[i].begin() + 1, pages[i].end(), image.begin() + i * kPage));
    }
    EXPECT_TRUE(numberedPages({}, 8).empty());
}

// The last page number is 255 at most: past it the numbers would wrap into the bootloader.
TEST_F(V1StrategyTest, NoPageNumberPasses255)
{
    // Numbering from 8, page 248 gets 8 + 247 = 255; a single byte more needs a page 256.
    EXPECT_EQ(numberedPages(Bytes(248 * kPage), 8).back()[0], 255);
    EXPECT_THROW(numberedPages(Bytes(248 * kPage + 1), 8), std::invalid_argument);
    EXPECT_EQ(numberedPages(Bytes(1), 255).back()[0], 255);
    EXPECT_THROW(numberedPages(Bytes(kPage + 1), 255), std::invalid_argument);
    // The name decides the limit: from 8, 249 pages would reach 256, while from 6, 250 pages end
    // at 255.
    EXPECT_THROW(V1Strategy("TX-0001", Bytes(249 * kPage), ""), std::invalid_argument);
    EXPECT_NO_THROW(V1Strategy("Kuldar-0001", Bytes(250 * kPage), ""));
}

TEST_F(V1StrategyTest, OnlyANameBeginningExactlyWithKuldarNumbersFrom6)
{
    // The hyphen and the case both count, and the prefix alone is enough; any other name here,
    // even an empty one, gets 8.
    const std::pair<const char*, int> cases[] = {{"Kuldar-0001", 6}, {"Kuldar-", 6},     {"TX-0001", 8},
                                                  {"TX-Kuldar-1", 8}, {"kuldar-0001", 8}, {"KULDAR-0001", 8},
                                                  {"Kuldar 0001", 8}, {"", 8}};
    for (const auto& [name, first] : cases) {
        EXPECT_EQ(V1Strategy::firstPageNumber(name), first) << name;
    }
}

// Start log, preparation, page count, a group per page, disconnect and its log; a preparation
// of 14 sub-steps and pages of 9, each group weighing one more.
TEST_F(V1StrategyTest, TheQueueHoldsAGroupPerPageBetweenPreparationAndDisconnect)
{
    V1Strategy empty("TX-0001", {}, "");
    // 14 + 1 for the preparation and 5 single steps; the zero-size log stands where the page
    // groups would be.
    EXPECT_EQ(empty.stepCount(), 20U);
    EXPECT_EQ(takeQueue(empty), (Strings{"LogStep(FWU v1 strategy start)", "PerformMultiStep", "LogStep(0)",
                                         "LogStep(FWU image page size is zero)", "Disconnect Step",
                                         "LogStep(FWU disconnected)"}));

    V1Strategy three("TX-0001", Bytes(5000), "");
    // 4 single steps, 15 for the preparation and 3 pages of 10.
    EXPECT_EQ(three.stepCount(), 49U);
    EXPECT_EQ(takeQueue(three),
              (Strings{"LogStep(FWU v1 strategy start)", "PerformMultiStep", "LogStep(3)", "PerformMultiStep",
                       "PerformMultiStep", "PerformMultiStep", "Disconnect Step", "LogStep(FWU disconnected)"}));
    for (const std::size_t pages : {1U, 7U, 40U}) {
        V1Strategy strategy("7H-0001", Bytes(pages * kPage), "");
        EXPECT_EQ(takeQueue(strategy).size(), pages + 5) << pages;
    }
}

}  // namespace
}  // namespace firmware_updater::test
