/*
 * Tests the step that finds a robot by name, connects it and writes the unlock code to three
 * characteristics in turn. HeldDiscovery sits between the platform and the engine's bridge and
 * holds back one characteristic, so a test can stop the unlock at a chosen stage.
 * onWriteConfirmation() gives a test a hook that runs ahead of the step, to change the robot in
 * the middle of an unlock. A time-out after about 45 s, a refusal or a lost link starts the unlock
 * again, and four time-outs or refusals in a row end the step.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/V1ConnectionStep.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;

// Holds back the platform's report that the robot has a characteristic, until the test lets it
// through: a robot whose characteristics come in late.
struct HeldDiscovery {
    // One shared pointer, returned by reference so that it can be set and cleared from outside:
    // the platform callback is a plain function and gets no object to work on. Null means that
    // nothing is held back.
    static HeldDiscovery*& current()
    {
        static HeldDiscovery* held = nullptr;
        return held;
    }

    static int callback(int code, void* handle, const Bthp_CallbackArgs* args)
    {
        HeldDiscovery* self = current();
        // The order of the conditions matters: args is read only once the code is known to be a
        // discovery.
        if (self != nullptr && code == Bthp_OpCharacteristicDiscovered && self->matches(args->characteristicUuid)) {
            self->handle = handle;
            // The texts are copied into strings, since the report is replayed long after this call
            // has returned.
            self->service = args->serviceUuid;
            self->characteristic = args->characteristicUuid;
            // Returning without a call to the bridge is what keeps the engine from learning of the
            // characteristic.
            return 0;
        }
        return PlatformBleBridge::platformCallback(code, handle, args);
    }

    // Only the incoming UUID is put in upper case, so the letters of heldUuid must be in upper
    // case already or nothing matches.
    bool matches(const char* uuid) const
    {
        std::string upper(uuid);
        // std::toupper takes values in the range of unsigned char; a negative char would be
        // undefined behaviour.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        return upper == heldUuid;
    }

    // Plays the held report straight to the bridge, with the hash worked out again from the UUID.
    // Holding is switched off first, so that later discoveries, as after a new connection, pass as
    // well. A report must have been held before this is called, because handle is null until then.
    // args points into this object's strings, which outlive the call.
    void release()
    {
        current() = nullptr;
        Bthp_CallbackArgs args{};
        args.serviceUuid = service.c_str();
        args.characteristicUuid = characteristic.c_str();
        args.hash = Bthp_characteristicHash(characteristic.c_str());
        PlatformBleBridge::instance().handleOpCode(Bthp_OpCharacteristicDiscovered, handle, &args);
    }

    std::string heldUuid;
    void* handle = nullptr;
    std::string service;
    std::string characteristic;
};

class V1ConnectionStepTest : public PageEngineFixture {
protected:
    using Written = Peripheral::DidWriteCharacteristicEventArgs;

    ~V1ConnectionStepTest() override
    {
        // The held object is a local of the test body and no longer exists here, so the pointer to
        // it is cleared before the base fixture is taken down.
        HeldDiscovery::current() = nullptr;
        central->PeripheralConnected.unsubscribe(connectedToken_);
        // The peripheral is watched through a weak pointer and may be gone, and then there is
        // nothing to unsubscribe from.
        if (const auto peripheral = watched_.lock()) peripheral->DidWriteCharacteristic.unsubscribe(writtenToken_);
    }

    // Runs the action on every write confirmation of the robot, from its next connection on,
    // before the step hears of it.
    void onWriteConfirmation(std::function<void(const Written&)> action)
    {
        connectedToken_ = central->PeripheralConnected.subscribe(
            [this, action](CentralManager&, const CentralManager::PeripheralEventArgs& args) {
                // Hooks one connection only. Otherwise a reconnect would subscribe the action
                // again and overwrite the token needed to remove the first subscription.
                central->PeripheralConnected.unsubscribe(connectedToken_);
                watched_ = args.peripheral;
                writtenToken_ = args.peripheral->DidWriteCharacteristic.subscribe(
                    [action](Peripheral&, const Written& written) { action(written); });
            });
    }

    std::unique_ptr<V1ConnectionStep> connectStep(const std::string& name, const std::string& ds = {})
    {
        return std::make_unique<V1ConnectionStep>(central, name, ds);
    }

    // Discoveries of the characteristic are held back from the engine from now on.
    void holdDiscoveryOf(HeldDiscovery& held, const char* uuid)
    {
        // The UUID is set before the object becomes current, and the callback goes in last, so no
        // report is compared with an unset UUID. held must stay alive while reports can still
        // arrive.
        held.heldUuid = uuid;
        HeldDiscovery::current() = &held;
        Bthp_setCallback(&HeldDiscovery::callback);
    }

    std::size_t unlockWrites() const
    {
        // A full unlock adds three, one for each stage, and an unlock that starts over adds its
        // writes again.
        return writtenTo(gatt::v1UnlockFirst).size() + writtenTo(gatt::v1UnlockSecond).size() +
               writtenTo(gatt::v1UnlockThird).size();
    }

    bool unlockWritten(const char* uuid) const
    {
        return log.containsInfo(std::string("Characteristic: ") + uuid + " writing: 5 bytes");
    }

    long count(const std::string& line) const
    {
        // The result is kept in a local because both iterators must come from the same container.
        const auto infos = log.infos();
        return std::count(infos.begin(), infos.end(), line);
    }

    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kTx4);

private:
    kuldar::Event<CentralManager, CentralManager::PeripheralEventArgs>::Token connectedToken_;
    kuldar::Event<Peripheral, Written>::Token writtenToken_;
    std::weak_ptr<Peripheral> watched_;
};

// The code goes to the three unlock characteristics in turn, and never to the log.
TEST_F(V1ConnectionStepTest, FindsConnectsAndUnlocksTheRobotInThreeStages)
{
    const auto step = connectStep(robot->name());
    EXPECT_EQ(step->name(), "V1ConnectionStep");
    EXPECT_EQ(runFor(*step, 2s), "succeeded");

    EXPECT_TRUE(robot->isUnlockedForUpdate());
    const auto infos = log.infos();
    // Gives the position of the first matching log line, or infos.size() if there is none. The
    // third comparison below thus proves that the last stage was logged, and the two before it
    // prove the same for the other stages.
    const auto at = [&](const char* uuid) {
        return std::find(infos.begin(), infos.end(), std::string("Characteristic: ") + uuid + " writing: 5 bytes") -
               infos.begin();
    };
    EXPECT_LT(at(gatt::v1UnlockFirst), at(gatt::v1UnlockSecond));
    EXPECT_LT(at(gatt::v1UnlockSecond), at(gatt::v1UnlockThird));
    EXPECT_LT(at(gatt::v1UnlockThird), static_cast<long>(infos.size()));
    EXPECT_TRUE(loggedInfo("FWU Performing V1ConnectionStep"));
    EXPECT_TRUE(loggedInfo("FWU V1ConnectionStep succeeded."));
    EXPECT_FALSE(log.containsInfo(bytesToHex(firstGenerationCode())));
    EXPECT_TRUE(listensToNothing(*central->findPeripheralByName(robot->name())));
    EXPECT_FALSE(world->ble().isScanning());
}

TEST_F(V1ConnectionStepTest, ARobotAlreadyConnectedSucceedsWithoutAWrite)
{
    const auto peripheral = connected(*robot);
    // Clears what the set-up logged, so that the checks below see this step alone.
    log.clear();
    const auto step = connectStep(robot->name());
    StepOutcome outcome(*step);
    step->run();
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(loggedInfo("FWU V1ConnectionStep succeeded.  Toy was already connected."));
    EXPECT_EQ(unlockWrites(), 0u);
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// Stage 2 waits for its characteristic; meanwhile a confirmation of stage 1 moves nothing.
TEST_F(V1ConnectionStepTest, AStageWhoseCharacteristicComesLateWaitsForIt)
{
    HeldDiscovery held;
    holdDiscoveryOf(held, gatt::v1UnlockSecond);
    const auto step = connectStep(robot->name(), discoveryStringOf(*robot));
    // An empty result means that nothing was reported within the second: the step is still waiting
    // at stage 2.
    EXPECT_EQ(runFor(*step, 1s), "");
    EXPECT_TRUE(unlockWritten(gatt::v1UnlockFirst));
    EXPECT_EQ(unlockWrites(), 1u);
    const auto peripheral = central->findPeripheralByName(robot->name());

    reportForCharacteristic(Bthp_OpWriteDone, peripheral->getHandle(), gatt::v1UnlockFirst);
    pump(100ms);
    EXPECT_EQ(unlockWrites(), 1u);

    // Attached while the step is still pending, to catch the report that follows the release.
    StepOutcome outcome(*step);
    held.release();
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_EQ(unlockWrites(), 3u);
    EXPECT_TRUE(robot->isUnlockedForUpdate());
    EXPECT_TRUE(listensToNothing(*peripheral));
}

// A time-out with the link up does not take the robot as unlocked: the unlock starts over.
TEST_F(V1ConnectionStepTest, ATimeOutWithTheLinkUpUnlocksAgain)
{
    HeldDiscovery held;
    holdDiscoveryOf(held, gatt::v1UnlockThird);
    const auto step = connectStep(robot->name(), discoveryStringOf(*robot));
    StepOutcome outcome(*step);
    step->run();
    // Just past the first limit of about 45 s: stages 1 and 2 were written, stage 3 waited for its
    // characteristic, and the retry wrote stage 1 a second time.
    pump(46s);
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_EQ(count("FWU V1ConnectionStep::handleRetry"), 1);
    EXPECT_EQ(writtenTo(gatt::v1UnlockFirst).size(), 2u);
    EXPECT_FALSE(loggedInfo("FWU V1ConnectionStep succeeded.  Toy was already connected."));

    held.release();
    pump(1s);
    EXPECT_EQ(outcome.reports, Strings{"succeeded"});
    EXPECT_TRUE(robot->isUnlockedForUpdate());
}

// A refused stage starts the unlock over; a robot that keeps refusing is let go.
TEST_F(V1ConnectionStepTest, ARefusedUnlockStartsOverAndFourInARowFail)
{
    robot->faults().writeFault = kuldar::SimWriteFault::RefuseAtOnce;
    // The fault is lifted on the first refusal, before the step hears of it, so the second attempt
    // meets a robot that accepts. That makes two writes of stage 1 in all.
    onWriteConfirmation([this](const Written& written) {
        if (!written.success) robot->faults().writeFault = kuldar::SimWriteFault::None;
    });
    const auto step = connectStep(robot->name(), discoveryStringOf(*robot));
    EXPECT_EQ(runFor(*step, 1s), "succeeded");
    EXPECT_TRUE(loggedError("FWU V1ConnectionStep: unlock stage 1 was refused."));
    EXPECT_EQ(writtenTo(gatt::v1UnlockFirst).size(), 2u);
    EXPECT_TRUE(robot->isUnlockedForUpdate());

    // Another code than the robot's.
    central->disconnectPeripheral(central->findPeripheralByName(robot->name()));
    pump(200ms);
    // The engine now sends five bytes of 0x39 while the robot keeps its own code, so stage 1 is
    // refused at each attempt.
    world->setUnlockCodes({Bytes(5, 0x39), newerFamilyCode(), newerFamilyCode()});
    log.clear();
    const auto refused = connectStep(robot->name(), discoveryStringOf(*robot));
    EXPECT_EQ(runFor(*refused, 2s), "failed -403 fatal");
    EXPECT_EQ(writtenTo(gatt::v1UnlockFirst).size(), static_cast<std::size_t>(connectionTimeoutsBeforeGivingUp));
    EXPECT_FALSE(robot->isLinked());
    EXPECT_TRUE(listensToNothing(*central->findPeripheralByName(robot->name())));
}

TEST_F(V1ConnectionStepTest, ARobotLostMidUnlockIsFoundAndUnlockedAgain)
{
    bool dropped = false;
    onWriteConfirmation([&](const Written& written) {
        // The flag limits the loss to the first attempt; without it each new unlock would lose the
        // link again.
        if (!dropped && written.characteristic->uuid() == gatt::v1UnlockFirst) {
            dropped = true;
            robot->dropLink();
        }
    });
    const auto step = connectStep(robot->name());
    EXPECT_EQ(runFor(*step, 2s), "succeeded");
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(loggedInfo("FWU V1ConnectionStep::handleRetry"));
    EXPECT_EQ(writtenTo(gatt::v1UnlockFirst).size(), 2u);
    EXPECT_TRUE(robot->isUnlockedForUpdate());
}

TEST_F(V1ConnectionStepTest, GivesUpAfterFourTimeOutsInARow)
{
    robot->faults().outOfRange = true;
    const auto step = connectStep(robot->name());
    StepOutcome outcome(*step);
    step->run();
    // Four limits of 45 s make 180 s. At 179 s three retries have run, after 45, 90 and 135 s, and
    // 2 s later the fourth time-out has ended the step.
    pump(179s);
    EXPECT_TRUE(outcome.reports.empty());
    EXPECT_EQ(count("FWU V1ConnectionStep::handleRetry"), 3);
    pump(2s);
    EXPECT_EQ(outcome.reports, Strings{"failed -401 fatal"});
    EXPECT_FALSE(world->ble().isScanning());
    EXPECT_TRUE(central->PeripheralDiscovered.empty() && central->PeripheralDisconnected.empty());
}

TEST_F(V1ConnectionStepTest, BluetoothUnavailableFailsWithoutAScan)
{
    // The power-off is reported before the step runs, so the step fails without starting a scan.
    report(Bthp_OpPoweredOff, nullptr);
    EXPECT_EQ(runFor(*connectStep(robot->name())), "failed -301 fatal");
    EXPECT_FALSE(world->ble().isScanning());
    EXPECT_TRUE(central->PeripheralDiscovered.empty() && central->PeripheralDisconnected.empty());
}

TEST_F(V1ConnectionStepTest, ANameWithoutPrefixRaises)
{
    // The error comes back as a failed report with -303 and does not leave runFor as an exception.
    EXPECT_EQ(runFor(*connectStep("TX")), "failed -303 fatal");
    EXPECT_TRUE(loggedError("firmware_updater + Cannot find prefix for name TX."));
    EXPECT_TRUE(loggedInfo("FWU Step (V1ConnectionStep) raised: Invalid name"));
}

}  // namespace
}  // namespace firmware_updater::test
