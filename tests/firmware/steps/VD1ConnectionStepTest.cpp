/*
 * Tests the step that finds a newer robot, connects it and writes one unlock code to a single
 * characteristic. The step succeeds only when the write is confirmed, so the tests steer it
 * through the confirmation: let through, swallowed on its way to the engine, or turned into a
 * refusal by a wrong code. A missing confirmation starts the step over after about 45 s, and a
 * refusal makes it write the code again. Repeated failures end it with -401 for time-outs and -403
 * for refusals.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/VD1ConnectionStep.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// Swallows the platform's write confirmations while it is on: a robot that does not confirm.
struct SwallowedConfirmations {
    // A static flag returned by reference, because the callback is a plain function without an
    // object. It starts off, and reports then pass unchanged.
    static bool& on()
    {
        static bool swallowing = false;
        return swallowing;
    }

    static int callback(int code, void* handle, const Bthp_CallbackArgs* args)
    {
        // Both outcomes of a write are dropped here; the robot still gets the write, but the
        // engine hears nothing of it.
        if (on() && (code == Bthp_OpWriteDone || code == Bthp_OpWriteFailed)) return 0;
        return PlatformBleBridge::platformCallback(code, handle, args);
    }
};

class VD1ConnectionStepTest : public PageEngineFixture {
protected:
    // The callback is in place for each test of this fixture and changes nothing until the flag is
    // set.
    VD1ConnectionStepTest() { Bthp_setCallback(&SwallowedConfirmations::callback); }
    // The flag outlives the fixture, so it is reset even if a test ends early; otherwise the next
    // test would lose its confirmations.
    ~VD1ConnectionStepTest() override { SwallowedConfirmations::on() = false; }

    std::unique_ptr<VD1ConnectionStep> connectStep(const std::string& name)
    {
        return std::make_unique<VD1ConnectionStep>(central, name, discoveryStringOf(*robot));
    }

    std::size_t unlockWrites() const { return writtenTo(gatt::unlock).size(); }

    long count(const std::string& line) const
    {
        const auto infos = log.infos();
        return std::count(infos.begin(), infos.end(), line);
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kZuno);
};

// The configured newer-family code goes to the unlock characteristic, and never to the log.
TEST_F(VD1ConnectionStepTest, FindsConnectsAndWritesTheConfiguredCode)
{
    const auto step = connectStep(robot->name());
    EXPECT_EQ(step->name(), "VD1ConnectionStep");
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    EXPECT_TRUE(robot->isUnlocked());
    EXPECT_TRUE(loggedInfo("FWU VD1ConnectionStep::perform"));
    EXPECT_TRUE(loggedInfo(std::string("Characteristic: ") + gatt::unlock + " writing: 18 bytes"));
    EXPECT_TRUE(loggedInfo("FWU VD1ConnectionStep succeeded."));
    EXPECT_FALSE(log.containsInfo(bytesToHex(newerFamilyCode())));
    EXPECT_TRUE(listensToNothing(*central->findPeripheralByName(robot->name())));
}

// Unlike the first generation's, the newer robot is unlocked again; the confirmation decides.
TEST_F(VD1ConnectionStepTest, ARobotAlreadyConnectedGetsTheCodeAgain)
{
    const auto peripheral = unlockedNewer(*robot);
    log.clear();
    const auto step = connectStep(robot->name());
    StepOutcome outcome(*step);
    step->run();
    // The link is up already, yet run() reports nothing: success waits for the confirmation, which
    // needs pumping.
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_TRUE(loggedInfo("FWU VD1ConnectionStep succeeded.  Toy was already connected."));
    pump(100ms);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    // The set-up unlocked the robot too, but the log was cleared after that, and only this step's
    // write is counted.
    EXPECT_EQ(unlockWrites(), 1u);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// The first attempt's handlers are gone when the step starts over: the one confirmation that
// comes ends the step once.
TEST_F(VD1ConnectionStepTest, ATimeOutWaitingForTheConfirmationStartsOver)
{
    SwallowedConfirmations::on() = true;
    const auto step = connectStep(robot->name());
    StepOutcome outcome(*step);
    step->run();
    // Stops just short of the limit of about 45 s, so the first write is still the only one.
    // Confirmations are let through again before the step starts over, and the second write is
    // confirmed.
    pump(44s);
    EXPECT_EQ(unlockWrites(), 1u);
    SwallowedConfirmations::on() = false;
    pump(2s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_EQ(unlockWrites(), 2u);
    EXPECT_EQ(count("FWU VD1ConnectionStep::perform"), 2);
    EXPECT_TRUE(listensToNothing(*central->findPeripheralByName(robot->name())));
}

// A failed unlock write is no unlock: the code is written again, and a robot that keeps refusing
// is let go.
TEST_F(VD1ConnectionStepTest, ARefusedCodeIsWrittenAgainAndFourRefusalsFail)
{
    // The engine gets 18 bytes of 0x39 as the newer code while the robot keeps its own, so each
    // write is refused.
    world->setUnlockCodes({firstGenerationCode(), Bytes(18, 0x39), Bytes(18, 0x39)});
    const auto step = connectStep(robot->name());
    EXPECT_EQ(runFor(*step, 2s), "failed -403 fatal");
    EXPECT_TRUE(loggedError("FWU VD1ConnectionStep: unlock stage 1 was refused."));
    // One write for each attempt, so the count equals the number of failures after which the step
    // gives up.
    EXPECT_EQ(unlockWrites(), static_cast<std::size_t>(connectionTimeoutsBeforeGivingUp));
    EXPECT_FALSE(robot->isUnlocked());
    EXPECT_FALSE(robot->isLinked());
    EXPECT_TRUE(listensToNothing(*central->findPeripheralByName(robot->name())));
}

TEST_F(VD1ConnectionStepTest, GivesUpAfterFourTimeOutsInARow)
{
    robot->faults().outOfRange = true;
    const auto step = std::make_unique<VD1ConnectionStep>(central, robot->name(), "");
    StepOutcome outcome(*step);
    step->run();
    // Four limits of 45 s end at 180 s: the step is still trying at 179 s and has failed by 181 s.
    pump(179s);
    EXPECT_TRUE(outcome.reports.empty());
    pump(2s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_FALSE(world->ble().isScanning());
}

TEST_F(VD1ConnectionStepTest, ANameWithoutPrefixRaises)
{
    // The discovery string is still that of the real robot; the name alone makes the step fail.
    EXPECT_EQ(runFor(*connectStep("ZU")), "failed -303 fatal");
    EXPECT_TRUE(loggedError("firmware_updater + Cannot find prefix for name ZU."));
}

}  // namespace
}  // namespace firmware_updater::test
