/*
 * Runs the PulseTaps strategy against a simulated robot with a DFU bootloader, mostly through a
 * complete Updater on virtual time. The firmware goes out in chunks of throttle x 20 bytes, and
 * between chunks the update waits for a receipt with the running total of bytes. The tests compare
 * step counts, notifications, log lines and the activated image. They also cover a wrong receipt,
 * a stop midway and requests that are refused before a strategy is built.
 */
#include "firmware/engine/Updater.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/strategies/PulsetapsStrategy.h"
#include "tests/firmware/support/DfuEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using kuldar::SimApplication;

// Builds the receipt that the robot should send. The total goes low byte first, so 400 (0x190)
// becomes 0x90, 0x01; the upper two bytes are fixed at zero, which holds for totals up to 65535.
Bytes receipt(uint32_t total)
{
    return {0x11, static_cast<uint8_t>(total & 0xFF), static_cast<uint8_t>(total >> 8), 0, 0};
}

class PulsetapsStrategyTest : public DfuEngineFixture {
protected:
    std::unique_ptr<PulsetapsStrategy> strategy(const Bytes& firmware, uint32_t throttle = 10)
    {
        return std::make_unique<PulsetapsStrategy>(robot->name(), firmware, initPacket(), throttle,
                                                   std::chrono::seconds(1), "");
    }

    // Runs the update of the robot on virtual time; the updater's events as text.
    Strings update(const Bytes& firmware, uint32_t throttle = 10)
    {
        auto made = strategy(firmware, throttle);
        // Read before the strategy is moved into the updater, since the pointer is empty
        // afterwards.
        const uint32_t total = made->stepCount();
        updater = std::make_unique<Updater>(std::move(made));
        UpdaterRecorder recorder(*updater, total);
        updater->start();
        // Has to outlast the whole update, waits and time-outs included, because the last event
        // recorded by then is taken as its end.
        pump(40s);
        const std::string end = recorder.events.back();
        const std::string first = recorder.events.front();
        updater.reset();
        return {first, end};
    }

    // Compares whole lines, unlike a search for part of a text, so longer lines that contain the
    // same words do not count.
    long count(const std::string& line) const
    {
        const auto infos = log.infos();
        return std::count(infos.begin(), infos.end(), line);
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kPulsetaps);
    std::unique_ptr<Updater> updater;
};

// Three opening log lines, the switch to the bootloader (4 + 1), the transfer (14 sub-steps,
// 4 + 4 + 2 for the chunks, the closing line, + 1), four closing steps and the last line.
TEST_F(PulsetapsStrategyTest, ThrottleTenAnd450BytesMake39StepsStartingAtNone)
{
    // 450 bytes make chunks of 200, 200 and 50. A chunk with a receipt takes 4 steps and the last
    // takes 2, so 4 + 4 + 2 = 10; a single chunk takes 2, hence 39 - 8 = 31 in the two cases
    // below.
    EXPECT_EQ(strategy(image(450))->stepCount(), 39U);
    EXPECT_EQ(strategy(image(200))->stepCount(), 31U);
    EXPECT_EQ(strategy(image(450), 0)->stepCount(), 31U);  // no throttle: one chunk, no receipt
    // Only the first event matters here, and it comes before the robot has to be reached.
    robot->faults().outOfRange = true;
    EXPECT_EQ(update(image(450)).front(), "progress 0/39");
}

// From the main application: into the bootloader, the transfer in chunks of 200 bytes with a
// receipt after each but the last, validation, activation, and the robot restarts into the
// new image.
TEST_F(PulsetapsStrategyTest, UpdatesTheAccessoryFromItsMainApplication)
{
    const Bytes firmware = image(450);
    EXPECT_EQ(update(firmware).back(), "succeeded");

    // Four responses to commands with the two receipts among them. There is no receipt for 450,
    // since nothing follows the last chunk.
    EXPECT_EQ(robot->dfuBootloader().notified(),
              (std::vector<Bytes>{{0x10, 0x01, 0x01}, {0x10, 0x02, 0x01}, receipt(200), receipt(400),
                                  {0x10, 0x03, 0x01}, {0x10, 0x04, 0x01}}));
    // Three chunks have two gaps between them, and each gap is one wait.
    EXPECT_EQ(count("FWU WaitForCharacteristicUpdateStep"), 2);
    EXPECT_TRUE(loggedInfo("FWU Wrote image chunk: 3 of 3"));
    EXPECT_TRUE(loggedInfo("FWU Updating PulseTaps " + robot->name() + " with Throttle: 10; and Delay: 1"));
    EXPECT_TRUE(loggedInfo("FWU PulsetapsStrategy Completed!"));
    // The closing command is the last write to the control point and has no response in the list
    // above.
    EXPECT_EQ(writtenTo(gatt::dfuControlPoint).back(), Bytes{0x05});
    EXPECT_EQ(robot->dfuBootloader().activatedImage(), firmware);
    pump(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
}

struct ChunkCase {
    const char* title;
    std::size_t size;
    // Pieces of 20 bytes in a chunk; 0 puts the whole image into one chunk.
    uint32_t throttle;
    // Waits expected, one fewer than there are chunks.
    long receipts;
    const char* lastChunk;
};

std::ostream& operator<<(std::ostream& out, const ChunkCase& c) { return out << c.title; }

class PulsetapsChunkTest : public PulsetapsStrategyTest, public testing::WithParamInterface<ChunkCase> {};

// The robot in its bootloader (a transfer broken off before): the update starts there.
TEST_P(PulsetapsChunkTest, ReceiptsAreAwaitedBetweenChunksOnly)
{
    const auto& c = GetParam();
    robot->setApplication(SimApplication::CorruptMain);
    EXPECT_EQ(update(image(c.size), c.throttle).back(), "succeeded");
    EXPECT_EQ(count("FWU WaitForCharacteristicUpdateStep"), c.receipts);
    EXPECT_TRUE(loggedInfo(c.lastChunk));
    // The image is generated a second time for the comparison, which works because the same size
    // gives the same bytes.
    EXPECT_EQ(robot->dfuBootloader().activatedImage(), image(c.size));
}

// 400 bytes at throttle 10 are two chunks of 200 and need one receipt. 45 bytes at throttle 1 are
// chunks of 20, 20 and 5 and need two. An image that fills its last chunk exactly must not lead to
// an empty chunk after it, which the first two cases check.
INSTANTIATE_TEST_SUITE_P(Sizes, PulsetapsChunkTest,
                         testing::Values(ChunkCase{"OneWholeChunk", 200, 10, 0, "FWU Wrote image chunk: 1 of 1"},
                                         ChunkCase{"TwoWholeChunks", 400, 10, 1, "FWU Wrote image chunk: 2 of 2"},
                                         ChunkCase{"PieceByPiece", 45, 1, 2, "FWU Wrote image chunk: 3 of 3"},
                                         ChunkCase{"NoThrottle", 450, 0, 0, "FWU Wrote image chunk: 1 of 1"}),
                         [](const auto& info) { return std::string(info.param.title); });

// A wrong receipt total is no receipt: the wait ends the update.
TEST_F(PulsetapsStrategyTest, AWrongReceiptFailsTheUpdate)
{
    // Spoils one receipt only. That is enough, because the update never gets past the wait for it.
    robot->faults().wrongReceiptTotals = 1;
    EXPECT_EQ(update(image(450)).back(), "failed -401");
    EXPECT_EQ(robot->dfuBootloader().activatedImages(), 0U);
    // A failed update still has to release the robot.
    EXPECT_FALSE(robot->isLinked());
}

TEST_F(PulsetapsStrategyTest, StoppedMidwayItLetsTheRobotGo)
{
    auto made = strategy(image(450));
    updater = std::make_unique<Updater>(std::move(made));
    updater->start();
    // Far enough for the link to be up, which the assertion makes sure of; without a link the
    // check after the stop would prove nothing.
    pump(100ms);
    ASSERT_TRUE(robot->isLinked());
    updater->stop();
    pump(100ms);
    EXPECT_FALSE(robot->isLinked());
    updater.reset();
}

TEST_F(PulsetapsStrategyTest, RefusesWhatItCannotBind)
{
    StrategyRequest request;
    request.identity = robot->name();
    // The firmware comes first and the init packet second; a single byte is not accepted as an
    // init packet.
    request.images = {image(450), Bytes{0x01}};
    EXPECT_THROW(PulsetapsStrategy::build(request), std::invalid_argument);
    // Each fault is put right before the next is brought in, so that every exception has one
    // cause.
    request.images[1] = initPacket();
    request.throttle = -1;
    EXPECT_THROW(PulsetapsStrategy::build(request), std::invalid_argument);
    request.throttle = 9;
    request.delay = -1;
    EXPECT_THROW(PulsetapsStrategy::build(request), std::invalid_argument);
    request.delay = 1;
    // 9 x 20 = 180, so 450 bytes become 180, 180 and 90: again three chunks, and the same 39 steps
    // as with throttle 10.
    EXPECT_EQ(PulsetapsStrategy::build(request)->stepCount(), 39U);  // chunks of 180 bytes
}

}  // namespace
}  // namespace firmware_updater::test
