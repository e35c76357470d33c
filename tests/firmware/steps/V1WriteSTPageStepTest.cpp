/*
 * Tests the step that writes one page to a robot over its version 1 command characteristic. The
 * step takes one buffer, cuts the resulting packet into pieces and asks for a write confirmation
 * each time ackInterval() bytes have gone out. For a page of nothing but 0xFF it first asks
 * whether the robot's page is blank, and sends the data only if it is not. piecesAtConfirmations()
 * records how far the writing had come at each confirmation, and commandsTaken() shows what
 * reached the robot.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/V1WriteSTPageStep.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t kPage = 8;
constexpr uint8_t kWritePage = 0x03, kIsPageBlank = 0x05;

// Counts up from 1 and wraps after 255, so offset 254 holds 255 and offset 255 holds 0. The bytes
// are not all 0xFF, so the page does not count as blank.
Bytes pageBytes(std::size_t size = 2048)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

// The page number, then the page's bytes.
Bytes buffer(uint8_t page, const Bytes& bytes)
{
    // The braces make a vector whose single element is page; parentheses would make one of that
    // many zero bytes.
    Bytes all{page};
    all.insert(all.end(), bytes.begin(), bytes.end());
    return all;
}

class V1WriteSTPageStepTest : public PageEngineFixture {
protected:
    std::unique_ptr<V1WriteSTPageStep> pageStep(const Bytes& pageBuffer)
    {
        return std::make_unique<V1WriteSTPageStep>(central, processor, robot->name(), pageBuffer);
    }

    // How many pieces had gone to the command characteristic at each write confirmation.
    std::vector<std::size_t> piecesAtConfirmations(Peripheral& peripheral, Step& step, std::chrono::milliseconds time)
    {
        std::vector<std::size_t> counts;
        const auto token = peripheral.DidWriteCharacteristic.subscribe(
            [&](Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs&) {
                // The piece that asked for the confirmation is already counted, so one at the
                // seventh piece gives 7. Writes made by the set-up are taken off.
                counts.push_back(writtenTo(gatt::v1ApiCommand).size() - before_);
            });
        // Has to be read before the step runs, since the handler subtracts it.
        before_ = writtenTo(gatt::v1ApiCommand).size();
        runFor(step, time);
        // The handler refers to the local counts, so it must be gone before this method returns.
        peripheral.DidWriteCharacteristic.unsubscribe(token);
        return counts;
    }

    std::vector<uint8_t> commandsTaken() const
    {
        // The order of arrival is kept, so back() is the latest command to this device.
        std::vector<uint8_t> ids;
        for (const auto& command : robot->receivedCommands())
            if (command.deviceId == 0x01) ids.push_back(command.commandId);
        return ids;
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kTx4);

private:
    std::size_t before_ = 0;
};

// 2056 bytes of packet in 103 pieces: every seventh asks for a confirmation (140 bytes).
TEST_F(V1WriteSTPageStepTest, WritesThePageWithAConfirmationEvery140Bytes)
{
    const auto peripheral = reflashingV1(*robot);
    const auto step = pageStep(buffer(kPage, pageBytes()));
    EXPECT_EQ(step->name(), "V1WriteSTPageStep");
    EXPECT_TRUE(step->handlesImageData());
    StepOutcome outcome(*step);
    const auto confirmations = piecesAtConfirmations(*peripheral, *step, 2s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_EQ(robot->v1Bootloader().pages().at(kPage), pageBytes());
    // 103 pieces hold 14 full groups of seven, which is 98 pieces; the last five go without a
    // confirmation.
    ASSERT_EQ(confirmations.size(), 14u);
    for (std::size_t i = 0; i < confirmations.size(); ++i) EXPECT_EQ(confirmations[i], 7 * (i + 1)) << i;
    EXPECT_EQ(commandsTaken().back(), kWritePage);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// After a failure the same step asks for a confirmation every 60 bytes.
TEST_F(V1WriteSTPageStepTest, AfterAFailureTheBudgetIs60Bytes)
{
    const auto peripheral = reflashingV1(*robot);
    // The refusal is used up by the first run, so the second run of the same step is accepted.
    robot->faults().refusePage = {kPage, 1};
    const auto step = pageStep(buffer(kPage, pageBytes(300)));
    EXPECT_EQ(runFor(*step, 1s), "failed -400 fatal");
    EXPECT_EQ(step->ackInterval(), 60u);
    EXPECT_TRUE(listensToNothing(*peripheral));

    StepOutcome outcome(*step);
    const auto confirmations = piecesAtConfirmations(*peripheral, *step, 1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // 300 data bytes and 8 more make a packet of 308, or 16 pieces of up to 20 bytes. A budget of
    // 60 bytes is three pieces, so the last confirmation comes at piece 15 and the sixteenth has
    // none.
    EXPECT_EQ(confirmations, (std::vector<std::size_t>{3, 6, 9, 12, 15}));
    EXPECT_EQ(robot->v1Bootloader().pages().at(kPage), pageBytes(300));
}

// A blank page is not sent when the robot's page is blank already.
TEST_F(V1WriteSTPageStepTest, ABlankPageSendsOnlyTheBlankQuery)
{
    const auto peripheral = reflashingV1(*robot);
    EXPECT_EQ(runFor(*pageStep(buffer(kPage, Bytes(2048, 0xFF))), 1s), "succeeded");
    EXPECT_EQ(commandsTaken().back(), kIsPageBlank);
    EXPECT_EQ(robot->receivedCommands().back().data, Bytes{kPage});
    EXPECT_EQ(robot->v1Bootloader().pages().count(kPage), 0u);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

TEST_F(V1WriteSTPageStepTest, ABlankPageIsSentWhenTheRobotsPageIsNotBlank)
{
    robot->v1Bootloader().setPage(kPage, pageBytes());
    const auto peripheral = reflashingV1(*robot);
    EXPECT_EQ(runFor(*pageStep(buffer(kPage, Bytes(2048, 0xFF))), 2s), "succeeded");
    const auto taken = commandsTaken();
    // Sizes are unsigned: with fewer than two commands, size() - 2 would wrap to a huge index.
    ASSERT_GE(taken.size(), 2u);
    EXPECT_EQ(taken[taken.size() - 2], kIsPageBlank);
    EXPECT_EQ(taken.back(), kWritePage);
    EXPECT_EQ(robot->v1Bootloader().pages().at(kPage), Bytes(2048, 0xFF));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// A blank answer without its byte ends the step; nothing is read past it.
TEST_F(V1WriteSTPageStepTest, AShortBlankAnswerFails405)
{
    const auto peripheral = reflashingV1(*robot);
    // The robot's real answer is dropped, so the query is still pending when the short one
    // arrives.
    robot->faults().dropAnswers = 1;
    const auto step = pageStep(buffer(kPage, Bytes(16, 0xFF)));
    StepOutcome outcome(*step);
    step->run();
    pump(100ms);
    // A version 1 answer to the pending query (sequence 0), without data.
    notify(*peripheral, gatt::v1ApiResponse, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0xFE});
    pump(100ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -405 fatal"});
    EXPECT_TRUE(listensToNothing(*peripheral));
}

TEST_F(V1WriteSTPageStepTest, AStepWithoutItsRobotOrCharacteristicsWritesNothing)
{
    // Nothing has linked the robot yet, hence -402; this check has to come before reflashingV1()
    // below.
    EXPECT_EQ(runFor(*pageStep(buffer(kPage, pageBytes(10)))), "failed -402 fatal");
    const auto zuno = addRobot(kZuno);
    connected(*zuno);
    const auto other = std::make_unique<V1WriteSTPageStep>(central, processor, zuno->name(), buffer(kPage, pageBytes(10)));
    EXPECT_EQ(runFor(*other), "failed -404 fatal");
    reflashingV1(*robot);
    // An empty buffer lacks even the page number, and the step fails with -405 before it writes.
    EXPECT_EQ(runFor(*pageStep({})), "failed -405 fatal");
    EXPECT_EQ(writtenTo(gatt::v1ApiCommand).size(), 2u);  // the two commands of the set-up
}

}  // namespace
}  // namespace firmware_updater::test
