/*
 * Runs the init steps that talk to a robot over Bluetooth LE, one step at a time, with a recorder
 * standing where the engine would be. A test builds a step on the rig's link, performs it, then
 * moves the virtual main queue so that the backend's answers travel through the link to the step.
 * It then compares the recorded outcome with the requests the backend saw, the log, and what the
 * link now knows about bootloader and main application. Most steps need connect() first, because a
 * characteristic is mapped only once discovered; tests of refusal leave that call out. Timeouts
 * and repeats are checked to the millisecond on virtual time.
 */
#include "link/init/EnumStep.h"
#include "link/init/InitStepJumpToMainApp.h"
#include "link/init/InitStepJumpToMainAppV1.h"
#include "link/init/MessageStep.h"
#include "link/init/ReadCharacteristicStep.h"
#include "link/init/RobotWait.h"
#include "link/init/SubscribeCharacteristicStep.h"
#include "link/init/WaitForCharacteristicStep.h"
#include "link/init/WriteCharacteristicStep.h"

#include "tests/link/init/BleStepRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::FirstGeneration;
using test::NewerFamily;
using Outcome = test::StepRecorder::Outcome;
using Bytes = std::vector<uint8_t>;

// The format must hold exactly one conversion for an unsigned value, such as 0x%X. Text beyond 127
// characters is cut by snprintf.
std::string hexLine(const char* format, uint32_t hash)
{
    char line[128];
    std::snprintf(line, sizeof line, format, hash);
    return line;
}

class NewerFamilyStepTest : public ::testing::Test, protected test::BleStepRig<NewerFamily> {
protected:
    // The hashes come from the UUID text through a static call, so they are usable before
    // connect(). The tests of unmapped characteristics depend on that.
    const uint32_t antiDos = hashOf(NewerFamily::kAntiDos);
    const uint32_t dfuInfo = hashOf(NewerFamily::kDfuInfo);
    const uint32_t dfuControl = hashOf(NewerFamily::kDfuControl);
    const uint32_t api = hashOf(NewerFamily::kApi);
};

TEST_F(NewerFamilyStepTest, MessageStepLogsItsTextAndFinishesAtOnce)
{
    MessageStep step("writing the anti-dos");
    EXPECT_EQ(engine.perform(step), kInitStepDone);
    EXPECT_EQ(log.infos().back(), "writing the anti-dos");
}

TEST_F(NewerFamilyStepTest, EnumStepsSwitchTheHeartbeatAndTellTheEngine)
{
    EnumStep on(EnumStep::kHeartbeatOn, link), off(EnumStep::kHeartbeatOff, link);
    EXPECT_EQ(engine.perform(on), kInitStepDone);
    EXPECT_TRUE(log.containsInfo("btle-heartbeat on"));
    EXPECT_EQ(engine.perform(off), kInitStepDone);
    EXPECT_TRUE(log.containsInfo("btle-heartbeat off"));
    // The engine hears 1 for on and 2 for off; it needs both to know which heartbeats are still on
    // when it is destroyed.
    EXPECT_EQ(engine.heartbeatKinds, (std::vector<int32_t>{1, 2}));
}

TEST_F(NewerFamilyStepTest, EnumStepDropsTheHeartbeatListeners)
{
    struct Counter : HeartbeatListener {
        void heartbeat() override { ++ticks; }
        int ticks = 0;
    } counter;
    link->addHeartbeatListener(&counter);
    EnumStep clear(EnumStep::kClearHeartbeatListeners, link);
    EXPECT_EQ(engine.perform(clear), kInitStepDone);
    // Calls the link directly instead of advancing the queue, so a count of zero means the
    // listener was dropped and not merely that the platform heartbeat was off.
    link->heartbeat();
    EXPECT_EQ(counter.ticks, 0);
    // Clearing listeners switches no heartbeat, so the engine must not be told of a change it
    // would later try to balance.
    EXPECT_TRUE(engine.heartbeatKinds.empty());
}

// --- Writing ---

TEST_F(NewerFamilyStepTest, WriteWithoutResponseFinishesAtOnce)
{
    connect();
    static const uint8_t data[] = {0x07};
    // Flags of 0 ask for no response. The step then has nothing to wait for and is done before the
    // queue runs; only the check of the backend needs the queue.
    WriteCharacteristicStep step(link, antiDos, data, 1, 0);
    EXPECT_EQ(engine.perform(step), kInitStepDone);
    queue.runUntilIdle();
    ASSERT_EQ(backend.writes.size(), 1u);
    EXPECT_FALSE(backend.writes[0].withResponse);
    EXPECT_FALSE(log.containsInfo("WriteCharacteristicStep starting"));
}

TEST_F(NewerFamilyStepTest, WriteWithResponseEndsOnTheCompletion)
{
    connect();
    static const uint8_t data[] = {0x01};
    WriteCharacteristicStep step(link, antiDos, data, 1, WriteCharacteristicStep::kWithResponse);
    // A result of 1 or more makes the engine wait. The outcome appears only when the queue
    // delivers the completion, even though the backend finishes the write at once.
    EXPECT_GE(engine.perform(step), 1);  // the write id
    EXPECT_TRUE(log.containsInfo(hexLine("WriteCharacteristicStep starting: 0x%X", antiDos)));
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, Outcome::Done);
    EXPECT_FALSE(link->hasInitFailed());
    EXPECT_TRUE(log.containsInfo(hexLine("WriteCharacteristicStep complete: 0x%X", antiDos)));
}

// A failed completion sends the same bytes again, twice at most; one that fails every time only
// records initialisation failed and lets the sequence go on.
TEST_F(NewerFamilyStepTest, FailedWriteIsMadeAgain)
{
    connect();
    // The three rounds share one link, and nothing here clears its record of a failed
    // initialisation. The count that sets it, 3, therefore has to come last.
    for (const int failures : {1, 2, 3}) {
        backend.writes.clear();
        backend.failingWrites = failures;
        // The recorder also outlives a round; without the reset, the Done of the round before
        // would satisfy the check below.
        engine.outcome.reset();
        static const uint8_t data[] = {0x01};
        WriteCharacteristicStep step(link, antiDos, data, 1, WriteCharacteristicStep::kWithResponse);
        engine.perform(step);
        queue.runUntilIdle();
        // One failure gives 2 writes and two give 3. Three failures also give 3, because the first
        // try and two repeats are the limit.
        EXPECT_EQ(backend.writes.size(), static_cast<std::size_t>(std::min(failures + 1, 3))) << failures;
        for (const auto& write : backend.writes) EXPECT_EQ(write.value, (Bytes{0x01}));
        EXPECT_EQ(engine.outcome, Outcome::Done) << failures;
        EXPECT_EQ(link->hasInitFailed(), failures == 3) << failures;
    }
    EXPECT_EQ(log.errors().back(), "*** ERROR *** " + hexLine("WriteCharacteristicStep fail on hash: 0x%X", antiDos));
}

TEST_F(NewerFamilyStepTest, ScrambledBytesAreWrittenUnscrambled)
{
    connect();
    // The mask is static and so shared by all write steps. Scrambling is a plain XOR: 0x10 is kept
    // as 0x4A, and 0x4A ^ 0x5A gives 0x10 again on the way out.
    WriteCharacteristicStep::setScrambleMask(0x5A);
    static const uint8_t kept[] = {0x5A ^ 0x10, 0x5A ^ 0x20, 0x5A ^ 0x30};
    WriteCharacteristicStep step(link, antiDos, kept, 3, WriteCharacteristicStep::kWithResponse | WriteCharacteristicStep::kScrambled);
    engine.perform(step);
    queue.runUntilIdle();
    // Cleared before the ASSERT, which leaves the test at once on failure and would otherwise hand
    // the mask on to later tests.
    WriteCharacteristicStep::setScrambleMask(0);
    ASSERT_EQ(backend.writes.size(), 1u);
    EXPECT_EQ(backend.writes[0].value, (Bytes{0x10, 0x20, 0x30}));
    EXPECT_EQ(kept[0], 0x5A ^ 0x10);  // the kept code stays as it is
}

TEST_F(NewerFamilyStepTest, RefusedWriteFailsTheStep)
{
    static const uint8_t data[] = {0x01};
    WriteCharacteristicStep step(link, antiDos, data, 1, WriteCharacteristicStep::kWithResponse);  // not connected
    // The link's own error code comes back from perform, so the failure is known without running
    // the queue, and no repeat is tried.
    EXPECT_EQ(engine.perform(step), BtLeConnection::kNotMapped);
    EXPECT_TRUE(link->hasInitFailed());
    EXPECT_EQ(log.errors().back(),
              "*** ERROR *** " + hexLine("WriteCharacteristicStep fail on hash: 0x%X, -1200", antiDos));
}

// --- Reading the DFU information ---

struct DfuCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    Bytes value;
    // The info line expected once the value has arrived.
    const char* line;
    Outcome outcome;
    // Yes also for a value too short to tell; the step treats that as not being in the main
    // application.
    TriState inBootloader;
    // Yes must also move the link into the state MainAppCorrupt; with No the link stays Connected.
    TriState corrupt;
};

class ReadDfuInformationTest : public NewerFamilyStepTest, public ::testing::WithParamInterface<DfuCase> {};

TEST_P(ReadDfuInformationTest, RecordsWhereTheRobotRuns)
{
    const DfuCase& c = GetParam();
    connect();
    // Set before perform, so that the read finds this value.
    backend.values[NewerFamily::kDfuInfo] = c.value;
    ReadCharacteristicStep step(link, dfuInfo);
    // 0 means wait: the read has been asked for, and its value arrives only when the queue runs.
    EXPECT_EQ(engine.perform(step), 0);
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, c.outcome);
    EXPECT_TRUE(log.containsInfo(c.line)) << c.line;
    EXPECT_EQ(link->inBootloader(), c.inBootloader);
    EXPECT_EQ(link->mainAppCorrupt(), c.corrupt);
    EXPECT_EQ(link->state(), c.corrupt == TriState::Yes ? Connection::MainAppCorrupt : Connection::Connected);
}

// Short equals MainApp without the eighth byte, and that alone turns Done into Failed with
// location unknown (0). The fifth byte does not decide by itself either: NewerLayoutCorrupt has 2
// there, as MainApp does, but the 1s in its last two bytes make it a corrupt robot in the
// bootloader.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadDfuInformationTest,
    ::testing::Values(
        DfuCase{"Short", {0, 0, 0, 0, 2, 0, 0}, "main-app-loc: unknown (0)", Outcome::Failed, TriState::Yes, TriState::No},
        DfuCase{"MainApp", {0, 0, 0, 0, 2, 0, 0, 0}, "main-app-loc: mainapp (2)", Outcome::Done, TriState::No, TriState::No},
        DfuCase{"OlderLayoutBootloader", {0, 0, 0, 0, 1, 0, 0, 0}, "main-app-loc: bootloader (1)", Outcome::Failed,
                TriState::Yes, TriState::No},
        DfuCase{"NewerLayoutCorrupt", {0, 0, 0, 0, 2, 0, 1, 1}, "main-app-loc: bootloader (1)", Outcome::Failed,
                TriState::Yes, TriState::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewerFamilyStepTest, ReadStepTakesOnlyTheValueThatAnswersItsRead)
{
    connect();
    ReadCharacteristicStep step(link, dfuInfo);
    // This value would record the bootloader and fail the step if it were taken. The step exists
    // but has not been performed, so it must not be listening yet.
    backend.notify(NewerFamily::kDfuInfo, {0, 0, 0, 0, 1, 0, 0, 0});  // before the step runs
    queue.runUntilIdle();
    EXPECT_EQ(link->inBootloader(), TriState::Unset);

    backend.values[NewerFamily::kDfuInfo] = {0, 0, 0, 0, 2, 0, 0, 0};
    engine.perform(step);
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, Outcome::Done);
}

// Only the DFU information is interpreted. For another characteristic the arrival of a value is
// enough: this single byte ends in Done, whereas a short DFU value fails the step.
TEST_F(NewerFamilyStepTest, ReadOfAnotherCharacteristicJustFinishes)
{
    connect();
    backend.values[NewerFamily::kApi] = {0x01};
    ReadCharacteristicStep step(link, api);
    engine.perform(step);
    queue.runUntilIdle();
    EXPECT_EQ(engine.outcome, Outcome::Done);
    EXPECT_EQ(link->inBootloader(), TriState::Unset);
}

// --- Subscribing ---

TEST_F(NewerFamilyStepTest, SubscribeStepEndsOnTheConfirmationOfItsCharacteristic)
{
    connect();
    SubscribeCharacteristicStep step(link, api);
    EXPECT_EQ(engine.perform(step), 0);
    // A confirmation for a different characteristic, delivered by hand while the step waits.
    // Taking it would let the sequence go on before the robot had confirmed the subscription to
    // the API characteristic.
    link->optionsUpdated(dfuControl);
    EXPECT_FALSE(engine.outcome);
    queue.runUntilIdle();
    EXPECT_EQ(backend.switchedCharacteristics(), (std::vector<std::string>{NewerFamily::kApi}));
    EXPECT_EQ(engine.outcome, Outcome::Done);
}

TEST_F(NewerFamilyStepTest, SubscribingAnUnmappedCharacteristicFails)
{
    SubscribeCharacteristicStep step(link, api);
    // Unlike the write step, which returns the link's code, this one answers an unmapped
    // characteristic with the general kInitStepError.
    EXPECT_EQ(engine.perform(step), kInitStepError);
    EXPECT_EQ(log.errors().back(), "*** ERROR *** " + hexLine("SubscribeCharacteristicStep fail on hash: 0x%X", api));
    // A failed subscription must leave no handler on the link, which may outlive the step and
    // would then call into a destroyed object.
    EXPECT_TRUE(link->CharacteristicOptionsUpdated.empty());
}

// --- Waiting for discovery ---

class WaitStepTest : public NewerFamilyStepTest {
protected:
    // Switches on the platform heartbeat, whose ticks the waiting step uses to look for its
    // characteristic. An engine sequence has to switch it on before such a step too.
    void SetUp() override { Bthp_option(8, 1); }
};

TEST_F(WaitStepTest, DiscoveredCharacteristicFinishesAtOnce)
{
    connect();
    WaitForCharacteristicStep step(link, antiDos);
    // Looked up inside perform, so a characteristic that is already known costs no tick.
    EXPECT_EQ(engine.perform(step), kInitStepDone);
    EXPECT_EQ(log.infos().back(), std::string("WaitForCharacteristicStep already ") + NewerFamily::kAntiDos);
}

TEST_F(WaitStepTest, LaterDiscoveryEndsTheWaitOnTheNextTick)
{
    WaitForCharacteristicStep step(link, antiDos);
    EXPECT_EQ(engine.perform(step), 0);
    queue.advance(1s);
    link->characteristicDiscovered(NewerFamily::kDfuService, NewerFamily::kAntiDos);
    // Discovery alone reports nothing; the step notices it at the next heartbeat, which falls
    // within the 40 ms that follow.
    EXPECT_FALSE(engine.outcome);
    queue.advance(40ms);
    EXPECT_EQ(engine.outcome, Outcome::Done);
    EXPECT_TRUE(log.containsInfo(std::string("WaitForCharacteristicStep got ") + NewerFamily::kAntiDos));
}

TEST_F(WaitStepTest, UndiscoveredCharacteristicFailsOnceAfterThreeSeconds)
{
    WaitForCharacteristicStep step(link, antiDos);
    engine.perform(step);
    // 2990 ms lies just below the limit of three seconds. The further 50 ms reach 3040 ms, which
    // leaves room for the tick that notices the limit has passed.
    queue.advance(2990ms);
    EXPECT_FALSE(engine.outcome);
    queue.advance(50ms);
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    EXPECT_EQ(log.errors().back(), "*** ERROR *** WaitForCharacteristicStep fail ");
    // The heartbeat keeps ticking after the failure. A step that went on listening would report a
    // second time here.
    queue.advance(1s);
    EXPECT_EQ(engine.reports, 1);
}

// --- Jump to the main application ---

struct JumpCase {
    const char* name;
    Bytes value;
    // Whether the jump command must reach the DFU control characteristic; if false, the step must
    // write nothing at all.
    bool writesJump;
    Outcome outcome;
    TriState inBootloader;
    TriState corrupt;
};

class JumpToMainAppTest : public NewerFamilyStepTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpToMainAppTest, JumpsOnlyFromTheBootloader)
{
    const JumpCase& c = GetParam();
    connect();
    backend.values[NewerFamily::kDfuInfo] = c.value;
    InitStepJumpToMainApp step(link, dfuInfo, dfuControl);
    EXPECT_EQ(engine.perform(step), 0);
    queue.runUntilIdle();
    // The Bootloader row ends in Failed although its jump is written. Under the engine's failure
    // rule the sequence then goes on at its finishing label, or ends, instead of running the next
    // step.
    EXPECT_EQ(engine.outcome, c.outcome);
    EXPECT_EQ(backend.writes.size(), c.writesJump ? 1u : 0u);
    if (c.writesJump) {
        EXPECT_EQ(backend.writes[0].characteristic, NewerFamily::kDfuControl);
        EXPECT_EQ(backend.writes[0].value, (Bytes{0x1E}));
        EXPECT_TRUE(backend.writes[0].withResponse);
    }
    EXPECT_EQ(link->inBootloader(), c.inBootloader);
    EXPECT_EQ(link->mainAppCorrupt(), c.corrupt);
}

// MainApp leaves corrupt Unset, while the read step records No for the same bytes. ShortValue is
// handled like Bootloader and still gets the jump. Corrupt differs from Bootloader only in its
// fourth byte, and that 1 suppresses the write and leaves inBootloader Unset.
INSTANTIATE_TEST_SUITE_P(
    Values, JumpToMainAppTest,
    ::testing::Values(JumpCase{"MainApp", {0, 0, 0, 0, 2, 0, 0, 0}, false, Outcome::Done, TriState::No, TriState::Unset},
                      JumpCase{"Bootloader", {0, 0, 0, 0, 1, 0, 0, 0}, true, Outcome::Failed, TriState::Yes, TriState::No},
                      JumpCase{"ShortValue", {0, 0, 0}, true, Outcome::Failed, TriState::Yes, TriState::No},
                      JumpCase{"Corrupt", {0, 0, 0, 1, 1, 0, 0, 0}, false, Outcome::Failed, TriState::Unset, TriState::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

// --- A robot that takes a request and never answers it ---

struct SilentCase {
    const char* name;
    // A factory and not a finished step, because the table is built before any fixture, and so
    // before the link the step needs.
    std::function<std::unique_ptr<InitStep>(const std::shared_ptr<BtLeConnection>&, uint32_t dfuInfo,
                                            uint32_t dfuControl)>
        make;
};

class SilentRobotTest : public NewerFamilyStepTest, public ::testing::WithParamInterface<SilentCase> {};

// The step asks again each time its wait runs out, and gives up after the third try, with
// initialisation failed recorded; it no longer listens then: answers that come late change nothing.
TEST_P(SilentRobotTest, StepAsksThreeTimesThenFailsOnceItsWaitsRunOut)
{
    connect();
    // Set only after connect(), since discovery needs a robot that answers.
    backend.silent = true;
    const auto step = GetParam().make(link, dfuInfo, dfuControl);
    // Adds up writes, reads and notification switches, so one test body fits all the steps,
    // whichever kind of request they send.
    const auto requests = [this] { return backend.writes.size() + backend.reads.size() + backend.notifySwitches.size(); };
    const std::size_t before = requests();
    EXPECT_GE(engine.perform(*step), 0);
    // Three full waits less 1 ms: the third request is out and its wait is about to end. The last
    // millisecond below must bring the failure.
    queue.advance(RobotWait::kLimit * 3 - 1ms);
    EXPECT_FALSE(engine.outcome);
    EXPECT_EQ(requests(), before + 3);
    queue.advance(1ms);
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    // Searched for and not compared whole, because the text in front of the colon depends on the
    // step.
    EXPECT_NE(log.errors().back().find(": no answer from the robot in time"), std::string::npos);

    const Bytes inMainApp{0, 0, 0, 0, 2, 0, 0, 0};
    // One late answer of each kind, so that each step in the table gets the one it had been
    // waiting for. A handler still registered would show as a second report or a new request.
    link->characteristicWritten(antiDos, true);
    link->characteristicUpdated(dfuInfo, inMainApp.data(), inMainApp.size());
    link->optionsUpdated(api);
    queue.advance(10s);
    EXPECT_EQ(engine.reports, 1);
    EXPECT_EQ(requests(), before + 3);
}

// A repeat goes out only when its whole wait ends within the bound of the start-up.
TEST_P(SilentRobotTest, NoRepeatWaitsPastTheStartUpsBound)
{
    connect();
    backend.silent = true;
    // The first wait ends at one kLimit and the repeat's at two, 1 ms inside the bound. A third
    // would end at three, past it, so the step fails after two requests.
    engine.deadline = queue.now() + RobotWait::kLimit * 2 + 1ms;
    const auto step = GetParam().make(link, dfuInfo, dfuControl);
    const std::size_t before = backend.writes.size() + backend.reads.size() + backend.notifySwitches.size();
    EXPECT_GE(engine.perform(*step), 0);
    queue.advance(RobotWait::kLimit * 2);
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_EQ(backend.writes.size() + backend.reads.size() + backend.notifySwitches.size(), before + 2);
}

// At namespace scope, so the bytes outlive the lambda that builds the step and are still there
// when it repeats the write.
const uint8_t kUnlockByte[] = {0x01};

INSTANTIATE_TEST_SUITE_P(
    Steps, SilentRobotTest,
    ::testing::Values(
        SilentCase{"WriteWithResponse",
                   [](const auto& link, uint32_t, uint32_t) {
                       return std::make_unique<WriteCharacteristicStep>(
                           link, Bthp_characteristicHash(NewerFamily::kAntiDos), kUnlockByte, 1,
                           WriteCharacteristicStep::kWithResponse);
                   }},
        SilentCase{"Read", [](const auto& link, uint32_t dfuInfo,
                              uint32_t) { return std::make_unique<ReadCharacteristicStep>(link, dfuInfo); }},
        SilentCase{"Subscribe",
                   [](const auto& link, uint32_t, uint32_t) {
                       // The factory is handed only the two DFU hashes, so the hash of any other
                       // characteristic is worked out on the spot.
                       return std::make_unique<SubscribeCharacteristicStep>(link,
                                                                            Bthp_characteristicHash(NewerFamily::kApi));
                   }},
        SilentCase{"JumpToMainApp",
                   [](const auto& link, uint32_t dfuInfo, uint32_t dfuControl) {
                       // The jump depends on the DFU value, which does not come here, so it is the
                       // wait for that value that runs out.
                       return std::make_unique<InitStepJumpToMainApp>(link, dfuInfo, dfuControl);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

class FirstGenerationStepTest : public ::testing::Test, protected test::BleStepRig<FirstGeneration> {
protected:
    // The robot takes commands on one characteristic and answers on another, so the jump step
    // needs both.
    const uint32_t command = hashOf(FirstGeneration::kApiCommand);
    const uint32_t response = hashOf(FirstGeneration::kApiResponse);
};

TEST_F(FirstGenerationStepTest, JumpV1TakesTheAnswerOnlyAfterItsPause)
{
    connect();
    InitStepJumpToMainAppV1 step(link, command, response);
    EXPECT_GE(engine.perform(step), 1);
    queue.runUntilIdle();
    ASSERT_EQ(backend.writes.size(), 1u);
    EXPECT_EQ(backend.writes[0].value, (Bytes{0xFF, 0xFF, 0x01, 0x04, 0x00, 0x01, 0xF9}));

    // The answer comes within the pause and must be held back: nothing is reported or recorded at
    // 999 ms, and both happen at 1000 ms.
    backend.notify(FirstGeneration::kApiResponse, {0xFF, 0xFF, 0x34, 0x00, 0x01, 0xCA});
    queue.advance(999ms);
    EXPECT_FALSE(engine.outcome);
    EXPECT_EQ(link->mainAppCorrupt(), TriState::Unset);
    queue.advance(1ms);
    EXPECT_EQ(engine.outcome, Outcome::Done);
    // This step still ends in Done when it records a corrupt main application, whereas
    // InitStepJumpToMainApp fails on one.
    EXPECT_EQ(link->mainAppCorrupt(), TriState::Yes);

    backend.notify(FirstGeneration::kApiResponse, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0xFE});
    queue.runUntilIdle();  // still listening, but the engine has moved on
    EXPECT_EQ(log.errors().back(), "*** ERROR *** markDoneAsync no delegate - retVal:0");
}

// Each try writes the jump again and waits out its pause and wait; an answer to the repeat ends
// the step as the first answer would.
TEST_F(FirstGenerationStepTest, JumpV1WithoutAnAnswerJumpsAgainThenFails)
{
    connect();
    // One try lasts the pause plus the wait for an answer, so three tries take three times this
    // sum.
    constexpr auto kTry = InitStepJumpToMainAppV1::kPause + RobotWait::kLimit;
    InitStepJumpToMainAppV1 step(link, command, response);
    EXPECT_GE(engine.perform(step), 1);
    queue.advance(kTry * 3 - 1ms);
    EXPECT_FALSE(engine.outcome);
    EXPECT_EQ(backend.writes.size(), 3u);
    queue.advance(1ms);
    EXPECT_EQ(engine.outcome, Outcome::Failed);
    EXPECT_TRUE(link->hasInitFailed());
    // Arrives after the step has given up, and must not turn the failure into a second report.
    backend.notify(FirstGeneration::kApiResponse, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0xFE});
    queue.runUntilIdle();
    EXPECT_EQ(engine.reports, 1);
}

TEST_F(FirstGenerationStepTest, JumpV1AnsweredOnItsSecondTryIsDone)
{
    connect();
    InitStepJumpToMainAppV1 step(link, command, response);
    engine.perform(step);
    // Stops 10 ms into the second try, just after the jump has been written again.
    queue.advance(InitStepJumpToMainAppV1::kPause + RobotWait::kLimit + 10ms);
    ASSERT_EQ(backend.writes.size(), 2u);
    EXPECT_EQ(backend.writes[1].value, backend.writes[0].value);
    backend.notify(FirstGeneration::kApiResponse, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0xFE});
    // The second pause began 10 ms ago, so a further whole kPause is sure to carry the queue past
    // its end, where the answer counts.
    queue.advance(InitStepJumpToMainAppV1::kPause);
    EXPECT_EQ(engine.outcome, Outcome::Done);
    EXPECT_FALSE(link->hasInitFailed());
}

TEST_F(FirstGenerationStepTest, JumpV1WriteRefusedFailsAtOnce)
{
    InitStepJumpToMainAppV1 step(link, command, response);
    // A refused write ends the step inside perform; the three tries are only for a robot that does
    // not answer.
    EXPECT_EQ(engine.perform(step), BtLeConnection::kNotMapped);
    EXPECT_EQ(log.errors().back(), "*** ERROR *** " + hexLine("InitStepJumpToMainAppV1 fail on hash: 0x%X", command));
}

}  // namespace
}  // namespace kuldar
