// Whole initialisation sequences, built the way the per-model strategies build them, against
// the simulated robots on virtual time.
#include "link/init/EnumStep.h"
#include "link/init/InitStepJumpToMainApp.h"
#include "link/init/InitStepJumpToMainAppV1.h"
#include "link/init/InitStepSetOutOfBoxStateByApiCommand.h"
#include "link/init/InitStepValidateMainAppByApiCommand.h"
#include "link/init/InitStepValidatePendingUpdateFlagsByApiCommand.h"
#include "link/init/MessageStep.h"
#include "link/init/ReadCharacteristicStep.h"
#include "link/init/SubscribeCharacteristicStep.h"
#include "link/init/WaitForCharacteristicStep.h"
#include "link/init/WriteCharacteristicStep.h"
#include "link/init/WriteCommandInitializationStep.h"

#include "tests/link/init/SimInitRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace kuldar {
namespace {

using namespace std::chrono_literals;
using test::SimInitRig;
using Bytes = std::vector<uint8_t>;
using Role = CharacteristicRole;
using Link = std::shared_ptr<BtLeConnection>;

constexpr uint8_t kMask = 0xA5;
const Bytes kFirstGenerationCode{0x4B, 0x51, 0x2D, 0x30, 0x31};
const Bytes kNewerFamilyCode{0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
                             0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68};

// The codes as a strategy keeps them: scrambled, alive for the whole process.
const Bytes& kept(const Bytes& code)
{
    // Each call adds one more entry and none is removed. When the outer vector grows it moves the
    // inner ones, so a pointer to a code's bytes stays valid, but the returned reference does not;
    // the callers use it at once, within the same expression.
    static std::vector<Bytes> store;
    Bytes scrambled = code;
    // XOR with the mask is its own inverse: 0x51 is stored as 0xF4, and 0xF4 ^ 0xA5 gives 0x51
    // again. The fixture hands the same mask to WriteCharacteristicStep, and the two have to agree
    // for the robot to get its real code.
    for (uint8_t& b : scrambled) b ^= kMask;
    return store.emplace_back(std::move(scrambled));
}

// Appends steps and labels the way a strategy constructor does.
class Sequence {
public:
    Sequence(InitEngine& engine, Link link) : engine_(engine), link_(std::move(link)) {}

    Sequence& message(const char* text) { return add(std::make_unique<MessageStep>(text)); }
    Sequence& heartbeat(uint32_t kind) { return add(std::make_unique<EnumStep>(kind, link_)); }
    Sequence& wait(Role role) { return add(std::make_unique<WaitForCharacteristicStep>(link_, hash(role))); }
    Sequence& write(Role role, const Bytes& data, int32_t options)
    {
        // The step gets only an address and a length, so the callers pass vectors that live as
        // long as the process: kept() for the codes, static locals for the plain bytes in tx4.
        return add(std::make_unique<WriteCharacteristicStep>(link_, hash(role), data.data(), data.size(), options));
    }
    Sequence& subscribe(Role role) { return add(std::make_unique<SubscribeCharacteristicStep>(link_, hash(role))); }
    Sequence& read(Role role) { return add(std::make_unique<ReadCharacteristicStep>(link_, hash(role))); }
    Sequence& jump() { return add(std::make_unique<InitStepJumpToMainApp>(link_, hash(Role::DfuInfo), hash(Role::DfuControl))); }
    Sequence& jumpV1() { return add(std::make_unique<InitStepJumpToMainAppV1>(link_, hash(Role::ApiCommand), hash(Role::ApiResponse))); }
    Sequence& wake() { return add(std::make_unique<WriteCommandInitializationStep>(link_, Packet(0x13, 0x0D, 0, 2))); }
    // The last flag selects how a processor in its bootloader is told to jump. With target 0x11
    // the tests below expect command 0x49 on device 0x11 when it is true (lirk) and command 0x1C
    // on device 0x1D when it is false (qvx).
    Sequence& validate(uint8_t target, bool jump, bool systemInfoJump)
    {
        return add(std::make_unique<InitStepValidateMainAppByApiCommand>(link_, target, jump, systemInfoJump));
    }
    Sequence& pendingUpdates() { return add(std::make_unique<InitStepValidatePendingUpdateFlagsByApiCommand>(link_)); }
    Sequence& outOfBox() { return add(std::make_unique<InitStepSetOutOfBoxStateByApiCommand>(link_)); }
    Sequence& label(const char* name)
    {
        engine_.addLabel(name);
        return *this;
    }
    // The label has to stand before the heartbeat steps: a sequence that is cut short resumes
    // here, so the heartbeat is switched off and its listeners cleared on that path too.
    Sequence& closing()
    {
        return label("finish")
            .message("stopping the heartbeat")
            .heartbeat(EnumStep::kHeartbeatOff)
            .message("resetting the heart beat listeners")
            .heartbeat(EnumStep::kClearHeartbeatListeners)
            .message("finished connecting");
    }

private:
    Sequence& add(std::unique_ptr<InitStep> step)
    {
        // Ownership of the step passes to the engine, and the order of the chained calls becomes
        // the order of the steps.
        engine_.addStep(std::move(step));
        return *this;
    }
    // Roles are resolved while the sequence is being built, not when a step runs, so the link must
    // already have its radio descriptor.
    uint32_t hash(Role role) const { return link_->radioDescriptor()->characteristicForRole(role); }

    InitEngine& engine_;
    Link link_;
};

Sequence opening(InitEngine& engine, const Link& link)
{
    // Returned by value, yet every copy refers to the same engine, so steps chained on the result
    // follow the four added here.
    Sequence s(engine, link);
    s.message("reset the heartbeat listeners")
        .heartbeat(EnumStep::kClearHeartbeatListeners)
        .heartbeat(EnumStep::kHeartbeatOn)
        .message("started the heartbeat");
    return s;
}

void zuno(InitEngine& engine, const Link& link)
{
    // Each characteristic is waited for before it is written, subscribed to or used for the jump.
    // The anti-DoS write comes ahead of the dfu control and command steps.
    opening(engine, link)
        .message("waiting for the dfu info").wait(Role::DfuInfo)
        .message("waiting for the anti dos").wait(Role::AntiDos)
        .message("writing the anti-dos").write(Role::AntiDos, kept(kNewerFamilyCode), 3)
        .message("waiting for the dfu control").wait(Role::DfuControl)
        .message("subscribing to the dfu characteristic").subscribe(Role::DfuControl)
        .message("jumping to the main app").jump()
        .message("jumped to the main app")
        .message("waiting for the command characteristic").wait(Role::ApiCommand)
        .message("subscribing to the command characteristic").subscribe(Role::ApiCommand)
        .message("sending the wake command").wake()
        .closing();
}

void gx(InitEngine& engine, const Link& link)
{
    // There is no jump here: the dfu info is only read. In the bootloader that read ends the
    // normal path, so the command characteristic is never waited for.
    opening(engine, link)
        .wait(Role::AntiDos).wait(Role::DfuInfo)
        .write(Role::AntiDos, kept(kNewerFamilyCode), 3)
        .message("gx connection step 5").read(Role::DfuInfo)
        .message("gx connection step 6").wait(Role::ApiCommand).subscribe(Role::ApiCommand)
        .closing();
}

void tx4(InitEngine& engine, const Link& link)
{
    static const Bytes aux8{0x07}, aux6{0x01};
    // Unlike the other sequences this one has no "finish" label and carries its own heartbeat
    // steps at the end. The scrambled code is written with options 3, the plain bytes with 1.
    Sequence(engine, link)
        .heartbeat(EnumStep::kClearHeartbeatListeners).heartbeat(EnumStep::kHeartbeatOn)
        .wait(Role::AntiDos).write(Role::AntiDos, kept(kFirstGenerationCode), 3)
        .wait(Role::Aux8).write(Role::Aux8, aux8, 1)
        .wait(Role::Aux6).write(Role::Aux6, aux6, 1)
        .wait(Role::ApiCommand).wait(Role::ApiResponse).subscribe(Role::ApiResponse)
        .message("connection step 10").jumpV1()
        .heartbeat(EnumStep::kHeartbeatOff).heartbeat(EnumStep::kClearHeartbeatListeners)
        .message("connection step 11 - done");
}

void rover(InitEngine& engine, const Link& link, bool qvx)
{
    Sequence s = opening(engine, link);
    s.message("waiting for the command characteristic").wait(Role::ApiCommand)
        .message("subscribing to the command characteristic").subscribe(Role::ApiCommand)
        .message("checking if in and validating NORDIC main app").validate(0x11, true, !qvx)
        .message("checking pending updates").pendingUpdates();
    // Only QVX has the out-of-box step, the check of the second processor 0x12 and the wake
    // command; for Lirk the pending update check is the last step before the closing.
    if (qvx) {
        s.message("checking if oob is enabled and disabling").outOfBox()
            .message("checking if in and validating ST main app").validate(0x12, false, false)
            .message("sending the wake command").wake();
    }
    s.closing();
}

void qvx(InitEngine& engine, const Link& link) { rover(engine, link, true); }
void lirk(InitEngine& engine, const Link& link) { rover(engine, link, false); }

// The scramble mask is static state of the step class, shared by all tests in the process. It is
// set before a test body can build a rig and put back to 0 afterwards, so that it does not leak
// into tests outside this fixture.
class SimSequenceTest : public ::testing::Test {
protected:
    SimSequenceTest() { WriteCharacteristicStep::setScrambleMask(kMask); }
    ~SimSequenceTest() override { WriteCharacteristicStep::setScrambleMask(0); }

    std::unique_ptr<SimInitRig> rig(int32_t toyType, test::SequenceBuilder build)
    {
        // The robot is given the plain codes while the sequences hold scrambled ones, so
        // isUnlocked() in the tests also shows that the mask was undone on the way.
        return std::make_unique<SimInitRig>(toyType, std::move(build),
                                            SimUnlockCodes{kFirstGenerationCode, kNewerFamilyCode, kNewerFamilyCode});
    }
    static bool received(const SimRobot& robot, uint8_t device, uint8_t command, uint8_t processor)
    {
        // The processor is compared as well, because the same command can go to either one. This
        // shows only that the command arrived at least once, not how often or when; an empty list
        // gives false.
        const auto& all = robot.receivedCommands();
        return std::any_of(all.begin(), all.end(), [&](const SimCommand& c) {
            return c.deviceId == device && c.commandId == command && c.processor == processor;
        });
    }
};

TEST_F(SimSequenceTest, NewerRobotInItsMainAppIsUnlockedAndWoken)
{
    auto r = rig(9, zuno);
    r->run();
    EXPECT_EQ(r->initialized, 1);
    EXPECT_TRUE(r->robot->isUnlocked());
    EXPECT_TRUE(r->robot->isAwake());
    EXPECT_TRUE(r->logged("jumped to the main app"));
    EXPECT_TRUE(r->logged("finished connecting"));
    EXPECT_EQ(r->link->inBootloader(), TriState::No);
    EXPECT_FALSE(r->link->hasInitFailed());
    // Once the sequence is over the link must report to the rig again, not to a delegate left
    // behind by one of the steps.
    EXPECT_EQ(r->link->delegate(), r.get());
    EXPECT_TRUE(r->heartbeatOff());
}

TEST_F(SimSequenceTest, NewerRobotInItsBootloaderIsSentToItsMainApp)
{
    auto r = rig(9, zuno);
    r->robot->setApplication(SimApplication::Bootloader);
    r->run();
    EXPECT_EQ(r->initialized, 1);
    EXPECT_TRUE(r->logged("jumping to the main app"));
    // The message right after the jump step is missing although the closing ones are there: the
    // sequence went from the jump straight to the "finish" label.
    EXPECT_FALSE(r->logged("jumped to the main app"));
    EXPECT_FALSE(r->logged("sending the wake command"));
    EXPECT_TRUE(r->logged("finished connecting"));
    // The link keeps what it learned before the jump, while the robot has moved on, so these two
    // expectations differ.
    EXPECT_EQ(r->link->inBootloader(), TriState::Yes);
    EXPECT_EQ(r->robot->application(), SimApplication::Main);  // restarted into it
    EXPECT_TRUE(r->heartbeatOff());
}

TEST_F(SimSequenceTest, WearableInItsBootloaderFailsItsReadAndCloses)
{
    auto r = rig(2, gx);
    r->robot->setApplication(SimApplication::Bootloader);
    r->run();
    EXPECT_EQ(r->initialized, 1);
    EXPECT_TRUE(r->logged("main-app-loc: bootloader (1)"));
    // This message follows directly on the read, so its absence shows that the read was the step
    // that ended the normal path.
    EXPECT_FALSE(r->logged("gx connection step 6"));
    EXPECT_EQ(r->link->inBootloader(), TriState::Yes);
    EXPECT_TRUE(r->heartbeatOff());
}

TEST_F(SimSequenceTest, FirstGenerationRobotJumpsToItsMainApp)
{
    // Each application gets a fresh rig, since a run changes both robot and link. A corrupt main
    // app does not stop the sequence: step 11 is still logged, but the robot stays where it was
    // and the link is marked.
    for (const auto application : {SimApplication::Bootloader, SimApplication::CorruptMain}) {
        auto r = rig(1, tx4);
        r->robot->setApplication(application);
        r->run();
        EXPECT_EQ(r->initialized, 1);
        EXPECT_TRUE(r->robot->isUnlocked());
        EXPECT_TRUE(r->logged("connection step 11 - done"));
        const bool corrupt = application == SimApplication::CorruptMain;
        EXPECT_EQ(r->link->isMainAppCorrupt(), corrupt);
        EXPECT_EQ(r->robot->application(), corrupt ? SimApplication::CorruptMain : SimApplication::Main);
        EXPECT_TRUE(r->heartbeatOff());
    }
}

TEST_F(SimSequenceTest, HealthyRoverRunsEveryCheckAndIsWoken)
{
    auto r = rig(15, qvx);
    // Set before the run so that there is a state to switch off; otherwise the isOutOfBox() check
    // would prove nothing.
    r->robot->setOutOfBox(true);
    r->run();
    EXPECT_EQ(r->initialized, 1);
    EXPECT_FALSE(r->robot->isOutOfBox());
    EXPECT_TRUE(received(*r->robot, 0x11, 0x2B, 0x11));  // the configuration written
    EXPECT_TRUE(r->robot->isAwake());
    EXPECT_FALSE(r->link->isInBootloader());
    EXPECT_FALSE(r->link->isMainAppCorrupt());
    EXPECT_TRUE(r->logged("finished connecting"));
    EXPECT_TRUE(r->heartbeatOff());
}

TEST_F(SimSequenceTest, RoverFirstProcessorInItsBootloaderJumpsAndSkipsTheRest)
{
    auto lirkRig = rig(16, lirk);
    lirkRig->robot->setApplication(SimApplication::Bootloader, 0x11);
    // The jump makes the first validation end the normal path, so one second of virtual time is
    // enough to reach the closing steps.
    lirkRig->run(1s);
    EXPECT_TRUE(received(*lirkRig->robot, 0x11, 0x49, 0x11));
    EXPECT_FALSE(lirkRig->logged("checking pending updates"));
    EXPECT_TRUE(lirkRig->logged("stopping the heartbeat"));
    EXPECT_TRUE(lirkRig->link->rebootExpected());
    EXPECT_EQ(lirkRig->initialized, 1);
    lirkRig.reset();

    auto r = rig(15, qvx);
    r->robot->setApplication(SimApplication::Bootloader, 0x11);
    r->run(1s);
    EXPECT_TRUE(received(*r->robot, 0x1D, 0x1C, 0x11));
    EXPECT_EQ(r->initialized, 1);
}

TEST_F(SimSequenceTest, RoverSecondProcessorInItsBootloaderForcesAnUpdate)
{
    auto r = rig(15, qvx);
    r->robot->setApplication(SimApplication::Bootloader, 0x12);
    r->run();
    EXPECT_EQ(r->robot->pendingUpdates(), (Bytes{0x01, 0x02}));
    // The target is logged in decimal: 18 is 0x12. This validation was added with jump set to
    // false, so the robot gets update flags instead of a jump command.
    EXPECT_TRUE(r->logged("Core | InitStepValidateMainAppByApiCommand | Target 18 in bootloader, but should not jump to Main App"));
    EXPECT_TRUE(r->robot->isAwake());  // the sequence went on with the wake command
    EXPECT_TRUE(r->link->rebootExpected());
    EXPECT_EQ(r->link->inBootloader(), TriState::Yes);
    EXPECT_EQ(r->initialized, 1);
}

TEST_F(SimSequenceTest, SilentSecondProcessorEndsTheSequenceAfterItsTimeout)
{
    auto r = rig(15, qvx);
    // Only 0x12 stays silent. The checks of 0x11 before it are answered as usual, so the run gets
    // as far as the second validation and waits there.
    r->robot->faults().silentProcessors = {0x12};
    r->run();
    EXPECT_TRUE(received(*r->robot, 0x1D, 0x1C, 0x11));
    // The wake command comes after the silent check, so a robot still asleep shows that the
    // sequence skipped to its closing steps.
    EXPECT_FALSE(r->robot->isAwake());
    EXPECT_TRUE(r->logged("finished connecting"));
    EXPECT_TRUE(r->link->rebootExpected());
    EXPECT_EQ(r->initialized, 1);
    EXPECT_TRUE(r->heartbeatOff());
}

TEST_F(SimSequenceTest, PendingUpdatesMarkTheMainAppCorrupt)
{
    auto r = rig(16, lirk);
    r->robot->setPendingUpdates({0x01});
    r->run();
    EXPECT_TRUE(r->logged("Core | InitStepValidatePendingUpdateFlagsByApiCommand | Pending Updates Found"));
    // The link counts as having a corrupt main app because of the pending flag alone; the robot's
    // application was not changed here. Initialisation is still reported, once.
    EXPECT_TRUE(r->link->isMainAppCorrupt());
    EXPECT_EQ(r->initialized, 1);
    EXPECT_TRUE(r->heartbeatOff());
}

TEST_F(SimSequenceTest, LinkLostInADialogueEndsTheSequence)
{
    auto r = rig(15, qvx);
    // The answer has to take longer than the one second advanced below, or the validation would be
    // over before the link is dropped. connect() and advance() are called directly to stop in the
    // middle of the dialogue.
    r->robot->faults().answerDelay = 5s;
    r->link->connect();
    r->queue.advance(1s);  // inside the first validation, waiting for its answer
    // Guards the setup: if the first validation had not begun, the checks after the drop would be
    // about another step.
    ASSERT_TRUE(r->logged("checking if in and validating NORDIC main app"));
    r->robot->dropLink();
    r->queue.advance(1s);
    EXPECT_EQ(r->states.back(), Connection::Disconnected);
    // Losing the link still reports the end of initialisation exactly once; the failure shows in
    // hasInitFailed(), not in a missing report.
    EXPECT_EQ(r->initialized, 1);
    EXPECT_TRUE(r->link->hasInitFailed());
    EXPECT_EQ(r->link->delegate(), r.get());
    EXPECT_TRUE(r->heartbeatOff());
}

}  // namespace
}  // namespace kuldar
