/*
 * Drives two steps that each send one API command over a fake link, on a queue whose time the test
 * moves by hand. The first step writes after a pause, takes over the link's incoming bytes and
 * reports to the engine once a fitting response or a refusal arrives. The second writes inside
 * perform and is done when it returns. The expected frames are spelled out as bytes or built with
 * ApiV2Processor, so framing is tested along with timing.
 */
#include "link/init/InitStepClassicWriteCommand.h"
#include "link/init/WriteCommandInitializationStep.h"
#include "link/protocol/ApiV2Processor.h"

#include "tests/link/init/ApiStepFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::ScriptedRobot;
using test::StepRecorder;

class WriteCommandStepTest : public test::ApiStepFixture {
protected:
    // The wake command of the newer robots.
    Packet wake{0x13, 0x0D, 0, 2};
};

TEST_F(WriteCommandStepTest, WritesAfterItsPauseAndFinishesOnTheMatchingResponse)
{
    WriteCommandInitializationStep step(link, wake);
    EXPECT_EQ(engine.perform(step), 0);
    // The two advances pin the pause at exactly 100 ms: nothing is written at 99, one frame at
    // 100.
    queue.advance(99ms);
    EXPECT_TRUE(link->written.empty());
    queue.advance(1ms);
    ASSERT_EQ(link->written.size(), 1u);
    EXPECT_EQ(link->written[0], ApiV2Processor().encode(0x0A, 0x13, 0x0D, 0, {}, 0xFF, 0xFF));

    // Device and command ids match but sequence 7 is not the command's 0, so the response is
    // parsed and logged without ending the step.
    robot.send(ApiV2Processor().encode(0x01, 0x13, 0x0D, 7, {0}, 0xFF, 0xFF));  // another sequence
    queue.runUntilIdle();
    EXPECT_FALSE(engine.outcome);
    EXPECT_TRUE(log.containsInfo("handleAPIDataReceived"));

    robot.send(ApiV2Processor().encode(0x01, 0x13, 0x0D, 0, {0}, 0xFF, 0xFF));
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, StepRecorder::Outcome::Done);
    EXPECT_EQ(log.infos().back(), "Done with step");
    // By the time the step is done the link's delegate must be the toy again, or later traffic
    // would miss it.
    EXPECT_EQ(link->delegate(), &toy);
    EXPECT_TRUE(toy.api.empty());  // the step's bytes never reached the robot object
}

TEST_F(WriteCommandStepTest, RefusedCommandOfAnyKindLetsTheSequenceGoOn)
{
    WriteCommandInitializationStep step(link, wake);
    engine.perform(step);
    queue.advance(100ms);
    // Ids and sequence all differ from the wake command, yet error code 6 still ends the step as
    // Done. The log prints decimals: 0x10 is 16, 0x22 is 34.
    robot.send(ApiV2Processor().encode(0x01, 0x10, 0x22, 9, {6}, 0xFF, 0xFF));
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, StepRecorder::Outcome::Done);
    EXPECT_TRUE(log.containsInfo("handleFailure: did: 16 cid: 34 mrsp: 6 source: 255"));
}

TEST_F(WriteCommandStepTest, VersionOneCommandUsesTheVersionOneFraming)
{
    WriteCommandInitializationStep step(link, Packet(0x01, 0x04, 3, 1));
    engine.perform(step);
    queue.advance(100ms);
    ASSERT_EQ(link->written.size(), 1u);
    // The last byte is the inverted sum of those after the two 0xFF: 1 + 4 + 3 + 1 = 9, inverted
    // 0xF6.
    EXPECT_EQ(link->written[0], (test::Frame{0xFF, 0xFF, 0x01, 0x04, 0x03, 0x01, 0xF6}));
    robot.send({0xFF, 0xFF, 0x00, 0x03, 0x01, 0xFB});
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, StepRecorder::Outcome::Done);
}

TEST(ApiCommandStepConstruction, OtherApiVersionsAreRefused)
{
    auto link = std::make_shared<test::FakeConnection>();
    // Version 2 is missing here because this step accepts it, while the classic step below refuses
    // it.
    for (uint32_t version : {0u, 3u}) {
        EXPECT_THROW(WriteCommandInitializationStep(link, Packet(0x13, 0x0D, 0, version)), std::runtime_error);
    }
    for (uint32_t version : {2u, 3u}) {
        EXPECT_THROW(InitStepClassicWriteCommand(link, Packet(0x01, 0x04, 0, version)), std::runtime_error);
    }
    try {
        WriteCommandInitializationStep(link, Packet(0x13, 0x0D, 0, 3));
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Invalid API Version");
    }
}

TEST_F(WriteCommandStepTest, ClassicCommandIsWrittenAndFinishesAtOnce)
{
    InitStepClassicWriteCommand step(link, Packet(0x01, 0x04, 0, 1));
    // No queue time passes before the check, so the write has to happen inside perform.
    EXPECT_EQ(engine.perform(step), kInitStepDone);
    ASSERT_EQ(link->written.size(), 1u);
    EXPECT_EQ(link->written[0], (test::Frame{0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01, 0xF9}));
    EXPECT_EQ(link->delegate(), &toy);
}

}  // namespace
}  // namespace kuldar
