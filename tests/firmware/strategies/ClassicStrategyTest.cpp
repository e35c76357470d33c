/*
 * Inspects the queue of steps that the classic strategy builds from an image, without running an
 * update. The image is cut into pages of 2048 bytes, and each becomes one command whose data
 * starts with the page number. takeQueue hands the steps over in order and returns their names,
 * while a callback picks out the commands and waits by their type. Page numbers start at 6 and
 * sequence numbers at 2, and the one-byte page number limits the length of an image.
 */
#include "firmware/steps/ClassicSendCommandStep.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "firmware/strategies/ClassicStrategy.h"
#include "firmware/strategies/V1Bootloader.h"
#include "tests/firmware/support/ClassicEngineFixture.h"
#include "tests/firmware/support/StepQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
constexpr std::size_t kPage = v1_bootloader::pageSize;

constexpr const char* kAddress = "5E:1A:00:00:01:00";

class ClassicStrategyTest : public ClassicEngineFixture {};

TEST_F(ClassicStrategyTest, PagesAreNumberedFrom6)
{
    // Two full pages and one byte, 2 x 2048 + 1 = 4097. The marker bytes sit at the first position
    // of the second and third page, so a cut in the wrong place would move them.
    Bytes image(4097, 0x5A);
    image[2048] = 0x11;
    image[4096] = 0x22;
    ClassicStrategy strategy(kAddress, image, "");
    std::vector<Bytes> payloads;
    std::vector<int> sequences;
    takeQueue(strategy, [&](const Step& step) {
        const auto* command = dynamic_cast<const ClassicSendCommandStep*>(&step);
        if (command == nullptr) return;
        EXPECT_EQ(command->deviceId(), 0x01);
        EXPECT_EQ(command->commandId(), 0x03);
        payloads.push_back(command->data());
        sequences.push_back(command->sequenceNumber());
    });
    ASSERT_EQ(payloads.size(), 3U);
    // One byte of page number and 2048 bytes of image.
    EXPECT_EQ(payloads[0].size(), 2049U);
    EXPECT_EQ(payloads[1].size(), 2049U);
    // The last page carries just the bytes that are left and is not filled up to the full size.
    EXPECT_EQ(payloads[2], (Bytes{8, 0x22}));
    EXPECT_EQ(payloads[0][0], 6);
    EXPECT_EQ(payloads[1][0], 7);
    EXPECT_EQ(payloads[1][1], 0x11);
    EXPECT_EQ(sequences, (std::vector<int>{2, 3, 4}));
}

// Log, the bootloader group, the page count, the page and its log, the disconnect and its log,
// the time the robot takes to restart, and the last log.
TEST_F(ClassicStrategyTest, AOnePageQueueIsExactlyTheSequence)
{
    ClassicStrategy strategy(kAddress, Bytes(100, 1), "");
    // The queue has nine entries; eight count as one each and the group as seven, 8 + 7 = 15.
    EXPECT_EQ(strategy.stepCount(), 15U);  // a group of six weighs seven
    std::vector<long> waits;
    int pageSequence = -1;
    const Strings names = takeQueue(strategy, [&](const Step& step) {
        if (const auto* wait = dynamic_cast<const WaitForTimeoutStep*>(&step)) waits.push_back(wait->timeout().count());
        if (const auto* command = dynamic_cast<const ClassicSendCommandStep*>(&step)) {
            pageSequence = command->sequenceNumber();
        }
    });
    EXPECT_EQ(names, (Strings{"LogStep(Classic strategy start)", "PerformMultiStep", "LogStep(1)", "SendCommandStep",
                              "LogStep(FWU page written)", "Classic Disconnect Step", "LogStep(FWU disconnected)",
                              "WaitForTimeoutStep", "LogStep(FWU Update Complete)"}));
    EXPECT_EQ(pageSequence, 2);
    EXPECT_EQ(waits, std::vector<long>{5});
}

// The robot is still sent into its bootloader and prepared, then let go.
TEST_F(ClassicStrategyTest, AnEmptyImageHasNoPageCommand)
{
    ClassicStrategy strategy(kAddress, {}, "");
    // The page count is logged as 0 and the page command with its log is missing; the rest of the
    // sequence stays as it is with one page.
    EXPECT_EQ(takeQueue(strategy), (Strings{"LogStep(Classic strategy start)", "PerformMultiStep", "LogStep(0)",
                                            "Classic Disconnect Step", "LogStep(FWU disconnected)",
                                            "WaitForTimeoutStep", "LogStep(FWU Update Complete)"}));
}

// 250 pages reach page 255; the sequence numbers then end at 251 and never wrap.
TEST_F(ClassicStrategyTest, TheLastPageNumberIs255)
{
    // Both numbers rise by one for each page: the 250th page has the number 6 + 249 = 255 and the
    // sequence number 2 + 249 = 251.
    ClassicStrategy strategy(kAddress, Bytes(250 * kPage), "");
    int lastPage = -1;
    int lastSequence = -1;
    takeQueue(strategy, [&](const Step& step) {
        if (const auto* command = dynamic_cast<const ClassicSendCommandStep*>(&step)) {
            lastPage = command->data().front();
            lastSequence = command->sequenceNumber();
        }
    });
    EXPECT_EQ(lastPage, 255);
    EXPECT_EQ(lastSequence, 251);
    // A single byte more needs a page 256, which does not fit into the one-byte number, so the
    // constructor throws before a queue exists.
    EXPECT_THROW(ClassicStrategy(kAddress, Bytes(250 * kPage + 1), ""), std::invalid_argument);
}

}  // namespace
}  // namespace firmware_updater::test
