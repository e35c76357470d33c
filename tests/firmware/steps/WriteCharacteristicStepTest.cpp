/*
 * Covers the writing of a value to a characteristic, first as a pure plan and then against
 * simulated robots. The plan cuts the value into pieces of up to 20 bytes and marks which of them
 * ask for a response; the step sends them in order and pauses at each marked piece until its
 * response is heard. The robot's parser, the response listener and the log show from three sides
 * what was sent. A refused write is reported as not fatal and can be run again, while a lost link,
 * a time-out or missing input is fatal. The last test turns to a step that only lets time pass.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/WaitForTimeoutStep.h"
#include "firmware/steps/WriteCharacteristicStep.h"
#include "link/platform/SystemLog.h"
#include "link/protocol/ApiV21Processor.h"
#include "tests/firmware/support/BleEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using Plan = std::vector<WriteCharacteristicStep::WritePiece>;

// ---- The write plan ----

struct PlanCase {
    const char* title;
    std::size_t length;
    // Number of bytes that may go out before a response is asked for; -1 means the platform gives
    // no number, and the plan then behaves as with 60.
    int ackInterval;
    bool withoutResponse;
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> withResponse;  // 1-based piece numbers
};

// GoogleTest prints a parameter through this operator, so a failing case shows its title instead
// of raw bytes.
std::ostream& operator<<(std::ostream& out, const PlanCase& c) { return out << c.title; }

// A piece asks for a response when the bytes since the last request reach the budget, and so does
// the final piece. With 350, 17 pieces make 340 and the 18th makes 360, so piece 18 asks; in 400
// bytes the count starts again and piece 20 asks as the last. With 60 the limit is met exactly by
// piece 3. Sending without response overrides both rules.
const PlanCase kPlanCases[] = {
    {"45 bytes: 20, 20, 5, the last with response", 45, 350, false, {20, 20, 5}, {3}},
    {"400 bytes: pieces 18 and 20 with response", 400, 350, false, std::vector<std::size_t>(20, 20), {18, 20}},
    {"360 bytes: the budget runs out on the last piece", 360, 350, false, std::vector<std::size_t>(18, 20), {18}},
    {"without response: none asks", 45, 350, true, {20, 20, 5}, {}},
    {"the platform does not know its budget: 60", 100, -1, false, {20, 20, 20, 20, 20}, {3, 5}},
    {"one piece", 20, 350, false, {20}, {1}},
    {"no bytes: no plan", 0, 350, false, {}, {}},
};

class WritePlanTest : public testing::TestWithParam<PlanCase> {};

TEST_P(WritePlanTest, CutsTwentyBytePiecesAndAsksForResponsesOnTheBudget)
{
    const PlanCase& c = GetParam();
    Bytes bytes(c.length);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The values repeat after 256 bytes, but no two of the 20 full pieces of the 400-byte case
        // begin alike, so a lost or swapped piece shows up when they are joined.
        bytes[i] = static_cast<uint8_t>(i);
    }
    const Plan plan = WriteCharacteristicStep::buildWritePlan(bytes, c.ackInterval, c.withoutResponse);

    std::vector<std::size_t> sizes;
    std::vector<std::size_t> withResponse;
    Bytes joined;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        sizes.push_back(plan[i].bytes.size());
        if (plan[i].withResponse) {
            withResponse.push_back(i + 1);
        }
        joined.insert(joined.end(), plan[i].bytes.begin(), plan[i].bytes.end());
    }
    EXPECT_EQ(sizes, c.sizes);
    EXPECT_EQ(withResponse, c.withResponse);
    // The pieces joined again must give the input, which catches lost, repeated or reordered bytes
    // that the sizes alone would let through.
    EXPECT_EQ(joined, bytes);
}

INSTANTIATE_TEST_SUITE_P(Lengths, WritePlanTest, testing::ValuesIn(kPlanCases));

// ---- Writing to the simulated robots ----

class WriteCharacteristicStepTest : public BleEngineFixture {
protected:
    static constexpr int32_t kRover = 16;

    // Each step built here gets a time-out of 10 s, on which the time-out test bases its figures.
    std::unique_ptr<WriteCharacteristicStep> writeStep(const std::string& name, const Bytes& bytes,
                                                       bool skipConfirmation = false, bool withoutResponse = false,
                                                       const char* uuid = gatt::apiCharacteristic)
    {
        return std::make_unique<WriteCharacteristicStep>(central, name, uuid, bytes, skipConfirmation,
                                                         withoutResponse, 10s);
    }

    // Counts the write responses the peripheral hears, with their outcome.
    void countConfirmations(Peripheral& peripheral)
    {
        confirmations_ = peripheral.DidWriteCharacteristic.subscribe(
            [this](Peripheral&, const Peripheral::DidWriteCharacteristicEventArgs& args) {
                confirmations.push_back(args.success);
            });
        // Remembered for two reasons: the destructor has to remove the listener, and
        // unsubscribed() has to allow for it.
        counted_ = &peripheral;
    }

    // A derived destructor runs before that of its base, so the listener, which captures this
    // fixture, is gone before the rest is torn down.
    ~WriteCharacteristicStepTest() override
    {
        if (counted_ != nullptr) {
            counted_->DidWriteCharacteristic.unsubscribe(confirmations_);
        }
    }

    // True when the step has left no subscription behind. The test's own listener is discounted:
    // after countConfirmations one write listener is expected, otherwise none. The argument has to
    // be the peripheral that was passed to countConfirmations, if there was one.
    bool unsubscribed(const Peripheral& peripheral) const
    {
        return peripheral.DidWriteCharacteristic.size() == (counted_ != nullptr ? 1U : 0U) &&
               central->PeripheralDisconnected.empty();
    }

    // A ping framed for the rover, 45 bytes long: it only reaches the robot's parser whole.
    Bytes ping45() const
    {
        kuldar::ApiV21Processor codec;
        // Framing adds 7 bytes to these 38, which gives the 45 that are cut into 20, 20 and 5.
        Bytes data(38);
        for (std::size_t i = 0; i < data.size(); ++i) {
            data[i] = static_cast<uint8_t>(i + 1);
        }
        return codec.encode(0x0A, 0x10, 0x00, 0x42, data, 0xFF, 0xFF);
    }

    // Matches part of a line, so "writing: 5A" finds a piece whatever its length, and a line
    // counts once however often the text occurs in it.
    long writesLogged(const std::string& text) const
    {
        const auto infos = log.infos();
        return std::count_if(infos.begin(), infos.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    // One entry for each response in the order heard, true for a write that the robot accepted.
    std::vector<bool> confirmations;

private:
    Event<Peripheral, Peripheral::DidWriteCharacteristicEventArgs>::Token confirmations_;
    Peripheral* counted_ = nullptr;
};

TEST_F(WriteCharacteristicStepTest, FortyFiveBytesGoOutInThreePiecesAndTheLastIsConfirmed)
{
    const auto rover = addRobot(kRover);
    const auto peripheral = connected(*rover);
    countConfirmations(*peripheral);
    const Bytes packet = ping45();
    ASSERT_EQ(packet.size(), 45U);
    const auto step = writeStep(rover->name(), packet);
    EXPECT_EQ(step->name(), "WriteCharacteristicStep(" + rover->name() + ", " + gatt::apiCharacteristic + ")");
    StepOutcome outcome(*step);
    step->run();
    EXPECT_TRUE(outcome.reports.empty());  // waits for the third piece's response
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // Three pieces but one response, because 45 bytes stay below the budget and only the last
    // piece asks.
    EXPECT_EQ(confirmations, std::vector<bool>{true});
    ASSERT_EQ(rover->receivedCommands().size(), 1U);  // the pieces arrived whole and in order
    EXPECT_EQ(rover->receivedCommands()[0].sequence, 0x42);
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(WriteCharacteristicStepTest, FourHundredBytesWaitTwice)
{
    const auto robot = addRobot();
    const auto peripheral = connected(*robot);
    countConfirmations(*peripheral);
    const auto step = writeStep(robot->name(), Bytes(400, 0x5A));
    StepOutcome outcome(*step);
    step->run();
    // Long enough to get the transfer going, too short for both of its responses.
    pump(15ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The responses to pieces 18 and 20.
    EXPECT_EQ(confirmations, (std::vector<bool>{true, true}));
    // 400 bytes in pieces of 20 give 20 log lines, one for each piece.
    EXPECT_EQ(writesLogged("writing: 5A-5A"), 20);
}

TEST_F(WriteCharacteristicStepTest, WithoutResponseItSucceedsRightAfterTheLastWrite)
{
    const auto rover = addRobot(kRover);
    const auto peripheral = connected(*rover);
    countConfirmations(*peripheral);
    const auto step = writeStep(rover->name(), ping45(), false, true);
    StepOutcome outcome(*step);
    step->run();
    // Checked before time is pumped: with no response to wait for, run() itself reports the
    // success.
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    pump(1s);
    EXPECT_TRUE(confirmations.empty());
    // Success came before the robot had to receive anything, so this confirms that the pieces did
    // arrive and formed one whole packet.
    EXPECT_EQ(rover->receivedCommands().size(), 1U);
}

TEST_F(WriteCharacteristicStepTest, SkippingConfirmationStillAsksForIt)
{
    const auto rover = addRobot(kRover);
    const auto peripheral = connected(*rover);
    countConfirmations(*peripheral);
    // The two flags differ: this one keeps the request for a response on the last piece but does
    // not wait for it, whereas withoutResponse drops the request.
    const auto step = writeStep(rover->name(), ping45(), true, false);
    StepOutcome outcome(*step);
    step->run();
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    pump(1s);
    // The response arrives after the step has already succeeded, and only the test's listener
    // hears it.
    EXPECT_EQ(confirmations, std::vector<bool>{true});
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// A refused write is not a confirmation. The failure is not fatal, so that the group around the
// step can send the whole value again, which a new perform does.
TEST_F(WriteCharacteristicStepTest, ARefusedWriteFailsForARetryThatSendsEverythingAgain)
{
    const auto rover = addRobot(kRover);
    const auto peripheral = connected(*rover);
    // An immediate refusal and a failure that comes later take different ways through the
    // simulated robot, yet both have to end in the same report.
    for (const auto fault : {kuldar::SimWriteFault::RefuseAtOnce, kuldar::SimWriteFault::FailLater}) {
        rover->faults().writeFault = fault;
        const auto step = writeStep(rover->name(), ping45());
        StepOutcome outcome(*step);
        step->run();
        pump(1s);
        EXPECT_EQ(outcome.reports, Strings{"failed -403 not fatal"});
        EXPECT_TRUE(unsubscribed(*peripheral));

        rover->faults().writeFault = kuldar::SimWriteFault::None;
        // The same step object is run a second time, so it must start again at the first piece and
        // not where the failure stopped it.
        step->run();
        pump(1s);
        // The outcome still holds the failure of the first run, hence the look at the last report
        // only.
        EXPECT_EQ(outcome.last(), "succeeded");
    }
    // Only the whole packets of the second performs reached the parser.
    EXPECT_EQ(rover->receivedCommands().size(), 2U);
}

TEST_F(WriteCharacteristicStepTest, OnlyItsOwnRobotsLossEndsIt)
{
    const auto robot = addRobot();
    const auto other = addRobot();
    const auto peripheral = connected(*robot);
    connected(*other);
    // Slow responses keep the transfer open: at 100 ms, when the links are dropped in turn, the
    // first response at 200 ms is still to come.
    robot->timing().write = 200ms;
    const auto step = writeStep(robot->name(), Bytes(400, 0x5A));
    StepOutcome outcome(*step);
    step->run();
    other->dropLink();
    pump(100ms);
    // The step hears of the other robot's loss through the same central and has to tell the two
    // apart.
    EXPECT_TRUE(outcome.reports.empty());

    robot->dropLink();  // mid-transfer, waiting for the 18th piece's response
    pump(100ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -402 fatal"});
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// The time-out covers the transfer, not each piece: two responses of 6 s each run over 10 s.
TEST_F(WriteCharacteristicStepTest, OneTimeOutCoversTheWholeTransfer)
{
    const auto robot = addRobot();
    const auto peripheral = connected(*robot);
    robot->timing().write = 6s;
    const auto step = writeStep(robot->name(), Bytes(400, 0x5A));
    StepOutcome outcome(*step);
    step->run();
    // The first response comes at 6 s and the second would come at 12 s. At 9.9 s the step is
    // still waiting, and at 10.1 s its single time-out has ended it; a time-out restarted at each
    // response would have let it succeed.
    pump(9900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(unsubscribed(*peripheral));

    const long written = writesLogged("writing: 5A");  // nothing is sent after the time-out
    // Reaches beyond 12 s, when the second response was due, so the ended step is also tried
    // against a late response.
    pump(10s);
    EXPECT_EQ(writesLogged("writing: 5A"), written);
}

TEST_F(WriteCharacteristicStepTest, FailsWithoutBytesRobotOrCharacteristic)
{
    const auto robot = addRobot();
    // This case comes first because it needs a robot that is known but has no link; the ones after
    // it need the link.
    known(*robot);
    EXPECT_EQ(runFor(*writeStep(robot->name(), Bytes(5, 1))), "failed -402 fatal");  // not connected

    const auto peripheral = connected(*robot);
    // An empty value is refused with its own code although robot and characteristic are both
    // there. Its plan would have no pieces and thus no last one to finish on.
    EXPECT_EQ(runFor(*writeStep(robot->name(), {})), "failed -405 fatal");
    EXPECT_EQ(runFor(*writeStep("ZU-NOBODY", Bytes(5, 1))), "failed -402 fatal");
    // The robot is linked but lacks this characteristic, which gives -404 and not the -402 of a
    // missing robot.
    EXPECT_EQ(runFor(*writeStep(robot->name(), Bytes(5, 1), false, false, gatt::v1ApiCommand)), "failed -404 fatal");
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// Thousands of pieces without response are sent by a loop: every write starts at the same
// stack depth.
TEST_F(WriteCharacteristicStepTest, ALongRunWithoutResponseKeepsTheStackFlat)
{
    const auto robot = addRobot();
    connected(*robot);
    std::vector<uintptr_t> depths;
    // The writer runs inside each write, so the address of a local variable in it stands for the
    // stack depth at that moment.
    kuldar::SystemLog::setWriter([&depths](kuldar::SystemLog::Level, std::string_view line) {
        const int marker = 0;
        if (line.find("writing: 5A") != std::string_view::npos) {
            depths.push_back(reinterpret_cast<uintptr_t>(&marker));
        }
    });
    const auto step = writeStep(robot->name(), Bytes(40000, 0x5A), false, true);
    StepOutcome outcome(*step);
    step->run();
    // The writer refers to the local vector and is set for the whole process, so it is replaced
    // before the vector goes out of scope.
    kuldar::SystemLog::setWriter({});

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // 40000 bytes in pieces of 20.
    ASSERT_EQ(depths.size(), 2000U);
    const auto [lowest, highest] = std::minmax_element(depths.begin(), depths.end());
    // If each write were started from within the one before, the addresses would drift apart over
    // the 2000 pieces; equal extremes mean that none differs.
    EXPECT_EQ(*lowest, *highest);
}

TEST_F(WriteCharacteristicStepTest, ImageDataIsTheStrategysToSay)
{
    // Both steps write to the same characteristic, so only the last constructor argument can make
    // the difference, and it is false when left out.
    EXPECT_FALSE(WriteCharacteristicStep(central, "ZU-1", gatt::dfuPacket, {1}, false, false, 10s).handlesImageData());
    EXPECT_TRUE(WriteCharacteristicStep(central, "ZU-1", gatt::dfuPacket, {1}, false, false, 10s, true).handlesImageData());
}

// ---- WaitForTimeoutStep ----

TEST_F(WriteCharacteristicStepTest, WaitForTimeoutSucceedsWhenItsTimeIsUpAndNeverFails)
{
    WaitForTimeoutStep step(2s);
    EXPECT_EQ(step.name(), "WaitForTimeoutStep");
    StepOutcome outcome(step);
    step.run();
    // 1.9 s is short of the 2 s, and the next 200 ms lead past it to 2.1 s.
    pump(1900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The list must stay at one entry: a timer that kept running would add a second success.
    pump(10s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
}

}  // namespace
}  // namespace firmware_updater::test
