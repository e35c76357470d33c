/*
 * Tests three steps that talk to a robot through an API codec: two send a command, over a
 * low-energy characteristic or a classic stream, and one waits for a message. They use device id,
 * command id and sequence number to tell their answer from others. The fixture owns the codec and
 * shares it with the step, so commands the test writes itself raise parse events that the step
 * also hears and has to sort out. Notifications must be on before a low-energy step runs, or no
 * answer arrives. Once a step ends, peripheral, manager and codec should have no subscribers left.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/ClassicSendCommandStep.h"
#include "firmware/steps/SendCommandStep.h"
#include "firmware/steps/WaitForApiResponseStep.h"
#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV21Processor.h"
#include "tests/firmware/support/ClassicEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

constexpr uint8_t kApiDevice = 0x10;
constexpr uint8_t kPing = 0x00;
// The robots answer this id with an error, which is how the tests provoke one.
constexpr uint8_t kUnknownCommand = 0x7E;
constexpr uint8_t kAnyNode = 0xFF;
constexpr uint8_t kPrimary = 0x11;

// The robot rover of the newer family: version 2.1 packets, no unlock, answers notified on the
// API characteristic once notifications are on.
class CommandStepsTest : public ClassicEngineFixture {
protected:
    static constexpr int32_t kRover = 16;  // "LR-"

    // Call this before running a step that needs an answer: answers arrive as notifications, so
    // without setNotify a command would be written and its answer lost. The pump lets the request
    // finish first.
    std::shared_ptr<Peripheral> ready(const kuldar::SimRobot& robot)
    {
        auto peripheral = connected(robot);
        peripheral->setNotify(*peripheral->findCharacteristic(gatt::apiCharacteristic), true);
        pump(100ms);
        return peripheral;
    }

    std::unique_ptr<SendCommandStep> sendCommand(const std::string& name, uint8_t commandId, uint8_t sequence,
                                                 Bytes data = {}, const char* uuid = gatt::apiCharacteristic)
    {
        return std::make_unique<SendCommandStep>(central, name, uuid, processor, kApiDevice, commandId, sequence,
                                                 std::move(data), kAnyNode, kAnyNode);
    }

    std::unique_ptr<WaitForApiResponseStep> waitForApi(const std::string& name, uint8_t deviceId, uint8_t commandId,
                                                       uint8_t sequence, Bytes expected = {},
                                                       const char* uuid = gatt::apiCharacteristic)
    {
        // The 3-second time-out is what WaitForApiResponseSitsOutAnErrorAnswer measures against.
        return std::make_unique<WaitForApiResponseStep>(central, name, uuid, deviceId, commandId, sequence, processor,
                                                        std::move(expected), 3s);
    }

    // A command written by the test itself, past the steps.
    void writeCommand(Peripheral& peripheral, uint8_t commandId, uint8_t sequence, const Bytes& data = {})
    {
        Characteristic* api = peripheral.findCharacteristic(gatt::apiCharacteristic);
        // Encoded with the same codec and sent over the same characteristic as a step's own
        // command, so the robot's answer comes to a step that is still waiting.
        api->setValue(processor->encode(0x0A, kApiDevice, commandId, sequence, data, kAnyNode, kAnyNode));
        peripheral.writeCharacteristic(*api, true);
    }

    // The codec counts as well as the peripheral: it lives as long as the fixture, so a handler
    // left on it would outlast the step.
    bool unsubscribed(const Peripheral& peripheral) const
    {
        return peripheral.DidUpdateCharacteristic.empty() && central->PeripheralDisconnected.empty() &&
               processor->DataParsed.empty() && processor->APICommandFailed.empty();
    }

    std::shared_ptr<kuldar::ApiProcessor> processor = std::make_shared<kuldar::ApiV21Processor>();
    std::shared_ptr<kuldar::SimRobot> rover = addRobot(kRover);
};

// ---- SendCommandStep ----

TEST_F(CommandStepsTest, SendCommandPingsTheRoverAndTakesItsAnswer)
{
    const auto peripheral = ready(*rover);
    const auto step = sendCommand(rover->name(), kPing, 0x21, {0x01, 0x02});
    EXPECT_EQ(step->name(), "FWU | SendCommandStep | DID: 10 | CID: 00");
    // Attached before run, because a step can end inside it, as it does when the characteristic is
    // missing.
    StepOutcome outcome(*step);
    step->run();
    EXPECT_TRUE(loggedInfo("FWU | SendCommandStep | Perform | Send API Command"));
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    ASSERT_EQ(rover->receivedCommands().size(), 1U);
    EXPECT_EQ(rover->receivedCommands()[0].sequence, 0x21);
    EXPECT_EQ(rover->receivedCommands()[0].data, (Bytes{0x01, 0x02}));
    EXPECT_TRUE(loggedInfo("FWU | SendCommandStep | Success"));
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// Answers of other commands, right or wrong, are not this step's: it times out.
TEST_F(CommandStepsTest, SendCommandIgnoresAnswersToOtherCommands)
{
    const auto peripheral = ready(*rover);
    // Just the first answer is dropped, so those to the two commands written below get through to
    // the step.
    rover->faults().dropAnswers = 1;  // the step's own answer gets lost
    const auto step = sendCommand(rover->name(), kPing, 5);
    StepOutcome outcome(*step);
    step->run();
    pump(100ms);
    writeCommand(*peripheral, kPing, 6);          // same ids, another sequence number
    writeCommand(*peripheral, kUnknownCommand, 7);  // an error answer of another command
    pump(1s);
    EXPECT_TRUE(outcome.reports.empty());
    // Shows that the foreign error was parsed and passed over, not lost.
    EXPECT_TRUE(loggedInfo("FWU | SendCommandStep | API Processor | API Error"));

    // With the 1.1 seconds already pumped this makes 5.1, past the step's time-out, which is what
    // ends it.
    pump(4s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(loggedInfo("FWU | SendCommandStep | Timeout"));
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(CommandStepsTest, SendCommandFailsOnAnErrorAnswerWithItsOwnIds)
{
    const auto peripheral = ready(*rover);
    EXPECT_EQ(runFor(*sendCommand(rover->name(), kUnknownCommand, 9), 1s), "failed -400 fatal");
    // 2 is the robot's error code and goes to the log; the step reports its own -400.
    EXPECT_TRUE(loggedError("FWU | SendCommandStep | API Processor | API Error: 2."));
    EXPECT_TRUE(loggedError("FWU | SendCommandStep | Failure: -400."));
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(CommandStepsTest, SendCommandWithoutTheApiCharacteristicFailsBeforeWriting)
{
    const auto first = addRobot(kFirstGeneration);  // its API lives elsewhere
    connected(*first);
    // Connecting may have logged writes of its own, which would spoil the check for "writing"
    // below.
    log.clear();
    const auto step = sendCommand(first->name(), kPing, 1);
    StepOutcome outcome(*step);
    step->run();

    // No pump comes before this: the failure is reported from within run.
    EXPECT_EQ(outcome.reports, Strings{"failed -404 fatal"});
    EXPECT_FALSE(log.containsInfo("writing"));
    EXPECT_TRUE(central->PeripheralDisconnected.empty());
}

TEST_F(CommandStepsTest, SendCommandFailsWhenTheRobotIsGoneOrNotConnected)
{
    EXPECT_EQ(runFor(*sendCommand("LR-NOBODY", kPing, 1)), "failed -402 fatal");

    // Lost while waiting for the answer.
    const auto peripheral = ready(*rover);
    // Keeps the answer from arriving before the link is dropped.
    rover->faults().dropAnswers = 1;
    const auto lost = sendCommand(rover->name(), kPing, 2);
    StepOutcome lostOutcome(*lost);
    lost->run();
    rover->dropLink();
    pump(1s);
    // -402 stands for a robot that is not found and for one lost during the wait; a step begun
    // with the link already down gives -403, as the last case here shows.
    EXPECT_EQ(lostOutcome.reports, Strings{"failed -402 fatal"});
    EXPECT_TRUE(loggedInfo("FWU | SendCommandStep | Disconnect"));
    EXPECT_TRUE(unsubscribed(*peripheral));

    // Its characteristics are still known, but the link is down.
    EXPECT_EQ(runFor(*sendCommand(rover->name(), kPing, 3)), "failed -403 fatal");
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// ---- WaitForApiResponseStep ----

TEST_F(CommandStepsTest, WaitForApiResponseTakesAMessageTheRobotSendsByItself)
{
    const auto peripheral = ready(*rover);
    const auto step = waitForApi(rover->name(), 0x13, 0x10, 0x00);  // a version 2 message has sequence 0
    EXPECT_EQ(step->name(), "FWU | WaitForApiResponseStep | DID: 13 | CID: 10");
    StepOutcome outcome(*step);
    step->run();
    EXPECT_TRUE(loggedInfo("Start waiting for API: (DID = 0x13, CID = 0x10, SEQ = 0x00, DATA = 0x<>)"));
    rover->sendAsync(0x13, 0x11, {0x09});  // other ids: passed over
    pump(100ms);
    EXPECT_TRUE(outcome.reports.empty());

    rover->sendAsync(0x13, 0x10, {0x01, 0x02});  // any data will do
    pump(100ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(CommandStepsTest, WaitForApiResponseComparesTheExpectedData)
{
    const auto peripheral = ready(*rover);
    const auto matching = waitForApi(rover->name(), kApiDevice, kPing, 4, {0xAA, 0xBB});
    StepOutcome matchingOutcome(*matching);
    matching->run();
    EXPECT_TRUE(loggedInfo("Start waiting for API: (DID = 0x10, CID = 0x00, SEQ = 0x04, DATA = 0x<AA-BB>)"));
    writeCommand(*peripheral, kPing, 4, {0xAA, 0xBB});  // the ping's answer echoes its data
    pump(100ms);
    EXPECT_EQ(matchingOutcome.reports, Strings{"succeeded"});

    const auto other = waitForApi(rover->name(), kApiDevice, kPing, 5, {0xAA, 0xBB});
    StepOutcome otherOutcome(*other);
    other->run();
    writeCommand(*peripheral, kPing, 5, {0xAA});
    pump(100ms);
    // Ids and sequence number match but AA is not AA-BB: the step fails at once with -405, where a
    // message with other ids would have been passed over.
    EXPECT_EQ(otherOutcome.reports, Strings{"failed -405 fatal"});
    EXPECT_TRUE(loggedInfo("Received data, but it wasn't what we were expecting. Got: AA expected: AA-BB"));
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// The robot's error answer is not what the step waits for: it goes on until its time-out.
TEST_F(CommandStepsTest, WaitForApiResponseSitsOutAnErrorAnswer)
{
    const auto peripheral = ready(*rover);
    const auto step = waitForApi(rover->name(), kApiDevice, kUnknownCommand, 6);
    StepOutcome outcome(*step);
    step->run();
    step->run();  // performed again: still one subscription each
    // A second run must not add handlers, or an answer would be handled twice and one handler
    // might stay behind at the end.
    EXPECT_EQ(processor->DataParsed.size(), 1U);
    EXPECT_EQ(peripheral->DidUpdateCharacteristic.size(), 1U);
    writeCommand(*peripheral, kUnknownCommand, 6);
    // SendCommandStep would have failed with -400 on this answer. Here 2.9 seconds pass without a
    // report and 3.1 bring the time-out, so the error did not shorten the wait.
    pump(2900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(loggedInfo("FWU | WaitForApiResponseStep | Timeout"));
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(CommandStepsTest, WaitForApiResponseNeedsTheRobotAndItsCharacteristic)
{
    EXPECT_EQ(runFor(*waitForApi("LR-NOBODY", kApiDevice, kPing, 1)), "failed -402 fatal");
    const auto peripheral = ready(*rover);
    // A missing characteristic is -403 in this step but -404 in SendCommandStep, where -403 means
    // the link is down; a code has to be read together with the step it came from.
    EXPECT_EQ(runFor(*waitForApi(rover->name(), kApiDevice, kPing, 1, {}, gatt::dfuControlPoint)), "failed -403 fatal");
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// ---- ClassicSendCommandStep ----

class ClassicSendCommandStepTest : public ClassicEngineFixture {
protected:
    // The step gets the codec as a plain pointer, so the codec has to outlive it. Steps are local
    // to a test body and the fixture's member lasts longer.
    std::unique_ptr<ClassicSendCommandStep> sendCommand(const std::string& address, uint8_t deviceId,
                                                        uint8_t commandId, uint8_t sequence)
    {
        return std::make_unique<ClassicSendCommandStep>(manager.get(), address, &processor, deviceId, commandId,
                                                        sequence, Bytes{});
    }

    // The classic counterpart: data comes in through the peripheral's ReceivedData, with no
    // characteristic to look at.
    bool unsubscribed(const ClassicPeripheral& peripheral) const
    {
        return peripheral.ReceivedData.empty() && manager->PeripheralDisconnected.empty() &&
               processor.DataParsed.empty() && processor.APICommandFailed.empty();
    }

    static constexpr uint8_t kCore = 0x00;
    static constexpr uint8_t kCorePing = 0x01;

    kuldar::ApiV1Processor processor;
    std::shared_ptr<kuldar::SimRobot> robot = addClassicRobot();
};

TEST_F(ClassicSendCommandStepTest, PingsTheClassicRobotAndTakesItsAnswer)
{
    const auto peripheral = connectedClassic(*robot);
    const auto step = sendCommand(robot->identifier(), kCore, kCorePing, 0x30);
    // The name is SendCommandStep, without the class's prefix or the ids that the low-energy step
    // adds.
    EXPECT_EQ(step->name(), "SendCommandStep");
    StepOutcome outcome(*step);
    step->run();
    pump(1s);

    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    ASSERT_EQ(robot->receivedCommands().size(), 1U);
    EXPECT_EQ(robot->receivedCommands()[0].commandId, kCorePing);
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(ClassicSendCommandStepTest, AnErrorAnswerOfItsOwnCommandFailsIt)
{
    const auto peripheral = connectedClassic(*robot);
    EXPECT_EQ(runFor(*sendCommand(robot->identifier(), kCore, kUnknownCommand, 0x31), 1s), "failed -400 fatal");
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// The codec is the strategy's: a failure of a command the step did not send is not its own.
TEST_F(ClassicSendCommandStepTest, AnotherCommandsErrorAnswerIsNotItsOwn)
{
    const auto peripheral = connectedClassic(*robot);
    // The step's own answer is lost, so it is still waiting when the other command's error comes
    // in.
    robot->faults().dropAnswers = 1;
    const auto step = sendCommand(robot->identifier(), kCore, kCorePing, 0x32);
    StepOutcome outcome(*step);
    step->run();
    pump(100ms);
    // Another command id and sequence number through the same codec: the failure event reaches the
    // step too, which has to compare ids before it fails.
    peripheral->write(processor.encode(0x0A, kCore, kUnknownCommand, 0x33, {}, kAnyNode, kAnyNode));
    pump(1s);
    EXPECT_TRUE(outcome.reports.empty());

    // Brings the total to 15.1 seconds, just past the 15-second time-out.
    pump(14s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(unsubscribed(*peripheral));
}

TEST_F(ClassicSendCommandStepTest, FailsWhenTheRobotIsUnknownNotConnectedOrLost)
{
    EXPECT_EQ(runFor(*sendCommand("5E:1A:00:00:FF:00", kCore, kCorePing, 1)), "failed -402 fatal");
    // Known to the manager but not connected, so the lookup succeeds and the step fails over the
    // link.
    const auto peripheral = found(*robot);
    EXPECT_EQ(runFor(*sendCommand(robot->identifier(), kCore, kCorePing, 2)), "failed -403 fatal");

    // The session breaks under the write: the step hears of the loss.
    connectedClassic(*robot);
    robot->faults().writeFault = kuldar::SimWriteFault::FailLater;
    EXPECT_EQ(runFor(*sendCommand(robot->identifier(), kCore, kCorePing, 3), 1s), "failed -402 fatal");
    EXPECT_TRUE(unsubscribed(*peripheral));
}

// A stream that takes no bytes leaves them waiting in the platform: no answer, a time-out.
TEST_F(ClassicSendCommandStepTest, AStreamThatRefusesTheBytesEndsInATimeOut)
{
    const auto peripheral = connectedClassic(*robot);
    robot->faults().writeFault = kuldar::SimWriteFault::RefuseAtOnce;
    const auto step = sendCommand(robot->identifier(), kCore, kCorePing, 4);
    StepOutcome outcome(*step);
    step->run();
    // 14.9 and then 15.1 seconds bracket the 15-second time-out, so the refused write does not end
    // the step early.
    pump(14900ms);
    EXPECT_TRUE(outcome.reports.empty());
    pump(200ms);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_TRUE(unsubscribed(*peripheral));
}

}  // namespace
}  // namespace firmware_updater::test
