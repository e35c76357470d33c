#include "tests/firmware/support/RoverEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

class CheckApplicationTypeStepTest : public RoverEngineFixture {
protected:
    ~CheckApplicationTypeStepTest() override
    {
        if (outcome) outcome->release(*step);
    }

    // A check of the bootloader waiting for an answer the robot never sends.
    void startUnanswered()
    {
        rover->faults().dropAnswers = -1;
        peripheral = connected(*rover);
        step = checkStep(*rover, 0, 12);
        outcome = std::make_unique<StepOutcome>(*step);
        step->run();
        pump(500ms);
    }

    std::shared_ptr<Peripheral> peripheral;
    std::unique_ptr<CheckApplicationTypeStep> step;
    std::unique_ptr<StepOutcome> outcome;
};

TEST_F(CheckApplicationTypeStepTest, SucceedsOnTheExpectedApplication)
{
    const auto peripheral = connected(*rover);
    const auto step = checkStep(*rover, 1, 12);
    EXPECT_EQ(step->name(), "FWU | CheckApplicationTypeStep | CHECK IF IN BOOTLOADER | DID: 1D | CID: 15");
    EXPECT_EQ(step->timeout(), 30s);
    log.clear();
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    // A short packet is one piece, which asks for a response, after the step listens for answers.
    EXPECT_EQ(writeTrace(), (Strings{"last", "ack", "w9", "update"}));
    const auto& query = rover->receivedCommands().back();
    EXPECT_EQ(query.commandId, kApplication);
    EXPECT_EQ(query.sequence, 12);
    EXPECT_TRUE(loggedInfo("FWU | CheckApplicationTypeStep | CHECK IF IN BOOTLOADER | API Processor | Data Parsed | "
                           "Valid Application"));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// After a fatal failure the same step asks for a response every 60 bytes.
TEST_F(CheckApplicationTypeStepTest, AnotherApplicationFailsFatallyAndSlowsTheNextTry)
{
    const auto peripheral = connected(*rover);
    const auto step = checkStep(*rover, 0, 12);
    EXPECT_EQ(step->ackInterval(), 350u);
    EXPECT_EQ(runFor(*step, 1s), "failed -405 fatal");
    EXPECT_TRUE(loggedError("FWU | CheckApplicationTypeStep | Failure: -405."));
    EXPECT_EQ(step->ackInterval(), 60u);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

TEST_F(CheckApplicationTypeStepTest, AnswerWithoutDataFailsFatally)
{
    rover->responder().add(kFirmwareDevice, kApplication,
                           [](const kuldar::SimCommand&) { return kuldar::SimAnswer{}; });
    const auto peripheral = connected(*rover);
    EXPECT_EQ(runFor(*checkStep(*rover, 0, 12), 1s), "failed -405 fatal");
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// With a 45-byte packet the first two pieces go without response, the third asks for one. The
// check's own packet is short; the command behind an application query has the same writer.
TEST_F(CheckApplicationTypeStepTest, LongerPacketWritesTwoPiecesWithoutResponse)
{
    const Bytes payload = payloadForPacketOf(45, kFirmwareDevice, 0x1A, 13);
    const auto peripheral = connected(*rover);
    log.clear();
    EXPECT_EQ(runFor(*ifInApplication(*rover, 1, kFirmwareDevice, 0x1A, 12, payload), 1s), "succeeded");
    Strings trace = writeTrace();
    std::erase(trace, "update");
    // The query in one piece, then the command.
    EXPECT_EQ(trace, (Strings{"last", "ack", "w9", "w20", "w20", "last", "ack", "w5"}));
    const auto infos = log.infos();
    EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                            [](const std::string& line) { return line.ends_with(" | Write Next | No Response"); }),
              2);
    EXPECT_EQ(rover->receivedCommands().back().data, payload);
}

// An answer with the step's ids and another sequence number is not its answer.
TEST_F(CheckApplicationTypeStepTest, AnswerWithAnotherSequenceNumberEndsByTimeOut)
{
    startUnanswered();
    notifyApi(*peripheral, response(kFirmwareDevice, kApplication, 13, {0}));
    pump(29s);
    EXPECT_TRUE(outcome->reports.empty());
    pump(1s);
    EXPECT_EQ(outcome->reports, Strings{"failed -401 not fatal"});
    EXPECT_TRUE(loggedInfo("FWU | CheckApplicationTypeStep | CHECK IF IN BOOTLOADER | Timeout"));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// Robot errors for other commands are only logged; one for the step's ids fails it, not fatally,
// and leaves nothing subscribed.
TEST_F(CheckApplicationTypeStepTest, OnlyItsOwnRobotErrorEndsIt)
{
    startUnanswered();
    notifyApi(*peripheral, response(kFirmwareDevice, 0x16, 12, {}, 6));
    EXPECT_TRUE(loggedInfo("FWU | CheckApplicationTypeStep | CHECK IF IN BOOTLOADER | API Processor | API Error | "
                           "DID: 1D | CID: 16"));
    EXPECT_TRUE(outcome->reports.empty());
    notifyApi(*peripheral, response(kFirmwareDevice, kApplication, 12, {}, 6));
    EXPECT_EQ(outcome->reports, Strings{"failed -400 not fatal"});
    EXPECT_TRUE(loggedError("FWU | CheckApplicationTypeStep | API Processor | API Error: 6."));
    EXPECT_TRUE(listensToNothing(*peripheral));
}

}  // namespace
}  // namespace firmware_updater::test
