// What every command object does, whatever its device: sending with and without a target,
// reaching its listeners, failures, replacement, a toy that has gone, capability queries.
#include "sdk/commands/core/KDRAPICommand.h"

#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <array>

// This test declares command objects of its own (after every table it uses: see the header).
#include "sdk/commands/core/KDRAPICommandMembers.h"

namespace kdr::test {

// Payload classes of this test's own, for the forms that the drive and animatronic devices lack.
struct KDRIoTestEmptyReportResponseArgs {
    uint8_t first;
    // Holds the whole payload, including the byte already read into first: 05 06 gives first 5 and
    // bytes 05 06.
    std::vector<uint8_t> bytes;
    using Layout = KDRLayout<KDRWire::u8, KDRWire::whole>;
    // Lets an empty payload through to the layout. The layout still needs one byte for first, so
    // the empty answer is dropped there.
    static constexpr bool deliversEmptyPayload = true;
};

// Both texts are optional because one that is not valid UTF-8 becomes nullopt without costing the
// listener the rest of the answer.
struct KDRIoTestNameResponseArgs {
    std::optional<std::string> name;
    std::optional<std::string> address;
    using Layout = KDRLayout<KDRWire::text, KDRWire::text>;
};

// Reads itself through a function of its own in place of a Layout, so it can refuse a payload for
// reasons a list of fields cannot express.
struct KDRIoTestOddResponseArgs {
    uint32_t length;
    static std::shared_ptr<const KDRIoTestOddResponseArgs> read(KDRPayloadReader& reader)
    {
        // A null result drops the answer: listeners get no call, not even one with an error. An
        // even count, zero included, is refused.
        if (reader.remaining() % 2 == 0) {
            return nullptr;
        }
        // Nothing has been read yet, so rest() is the full payload and three bytes give length 3.
        return std::make_shared<const KDRIoTestOddResponseArgs>(
            KDRIoTestOddResponseArgs{static_cast<uint32_t>(reader.rest().size())});
    }
};

// The words Io, TestEmptyReport, Response and Args together spell the payload struct above,
// KDRIoTestEmptyReportResponseArgs, so the names must be kept in step. The ids 0xF0 to 0xF2 are
// the ones that the payload test answers under.
KDR_API_COMMAND(Io, TestEmptyReport, testEmptyReport, 0xF0, Response, Args)
KDR_API_COMMAND(Io, TestName, testName, 0xF1, Response, Args)
KDR_API_COMMAND(Io, TestOdd, testOdd, 0xF2, Response, Args)

namespace {

// Gives each test a new robot, link and toy, so neither received commands nor command objects
// carry over from one test to the next.
class KDRAPICommandTest : public ::testing::Test {
protected:
    // Outlives the locals of a test body, so the command objects made there are gone before the
    // rig takes down its toy and link.
    KDRCommandRig rig;
};

TEST_F(KDRAPICommandTest, ThePlainOperationIsTheOneWithTargetNoParticularProcessor)
{
    // Outside the link core's replace table: no later call replaces a waiting one.
    const auto tank = KDRDriveDriveTankNormalized::initWithToy(rig.toy);
    tank->driveTankNormalizedWithLeftVelocity(12, -12);
    tank->driveTankNormalizedWithLeftVelocity(12, -12, KDRDefaultTarget);
    tank->driveTankNormalizedWithLeftVelocity(12, -12, 0x12);

    // Virtual time moves only here, so all three commands arrive during this call, in the order
    // they were sent.
    const auto received = rig.takeReceived();
    ASSERT_EQ(received.size(), 3U);
    EXPECT_EQ(received[0].data, received[1].data);
    EXPECT_EQ(received[0].processor, received[1].processor);
    // A target changes only the processor the command is addressed to, never its payload bytes.
    EXPECT_EQ(received[2].data, received[0].data);
    EXPECT_EQ(received[2].processor, 0x12);
}

TEST_F(KDRAPICommandTest, EveryLivingListenerHearsTheSamePayloadObjectOnce)
{
    const auto stall = KDRDriveMotorStallNotify::initWithToy(rig.toy);
    KDRHeardCalls<KDRDriveMotorStallNotify> first(*stall);
    KDRHeardCalls<KDRDriveMotorStallNotify> second(*stall);
    KDRHeardCalls<KDRDriveMotorStallNotify> gone(*stall);
    // Drops the only strong reference to this listener. The command must not keep its listeners
    // alive, so this alone ends the calls, with no remove.
    gone.forget();
    std::vector<uint8_t> sources;
    const auto named = KDRDriveMotorStallNotify::makeListener(
        [&](const auto&, const auto&, uint8_t source) { sources.push_back(source); });
    stall->addMotorStallNotifyAsyncListener(named);
    // Adding the same listener twice must not double its calls: sources ends up with a single
    // 0x11.
    stall->addMotorStallNotifyAsyncListener(named);

    rig.respond(KDRDevice::Drive, 38, {0x02, 0x01}, 0x11);
    // One remove is enough although the listener was added twice, so the answer from 0x12 no
    // longer reaches it.
    stall->removeMotorStallNotifyAsyncListener(named);
    rig.respond(KDRDevice::Drive, 38, {0x02, 0x01}, 0x12);

    ASSERT_EQ(first.calls().size(), 2U);
    ASSERT_EQ(second.calls().size(), 2U);
    // Compares the pointers, not the contents: listeners of one answer share one payload object.
    EXPECT_EQ(first.calls()[0].args, second.calls()[0].args);
    EXPECT_EQ(*first.calls()[0].args, (KDRDriveMotorStallNotifyAsyncArgs{2, true}));
    // The second answer has equal bytes but makes a new object. Both records keep their payload
    // alive, so the addresses cannot coincide through reuse.
    EXPECT_NE(first.calls()[0].args, first.calls()[1].args);
    EXPECT_TRUE(gone.calls().empty());
    EXPECT_EQ(sources, (std::vector<uint8_t>{0x11}));
}

TEST_F(KDRAPICommandTest, AFailureReachesEveryListenerWithoutPayload)
{
    const auto trophy = KDRAnimatronicGetTrophyModeEnabled::initWithToy(rig.toy);
    const auto stop = KDRAnimatronicStopAnimation::initWithToy(rig.toy);
    KDRHeardCalls<KDRAnimatronicGetTrophyModeEnabled> trophyHeard(*trophy);
    KDRHeardCalls<KDRAnimatronicStopAnimation> stopHeard(*stop);

    // Injects a failure with code 7 for command 46, the trophy mode query, without anything having
    // been sent.
    rig.fail(KDRDevice::Animatronic, 46, 7, 0x12);
    // The simulated robot knows no animatronic command and answers "bad command id".
    stop->stopAnimation();
    // Called for the time it lets pass, not for its result: without it the robot's answer to
    // stopAnimation would not have arrived before the checks.
    rig.takeReceived();

    ASSERT_EQ(trophyHeard.calls().size(), 1U);
    EXPECT_EQ(trophyHeard.calls()[0].args, nullptr);
    EXPECT_EQ(trophyHeard.calls()[0].error, (KDRError{"com.kuldar.sdk", 7, ""}));
    EXPECT_EQ(trophyHeard.calls()[0].source, 0x12);
    ASSERT_EQ(stopHeard.calls().size(), 1U);
    EXPECT_EQ(stopHeard.calls()[0].error, (KDRError{"com.kuldar.sdk", 2, ""}));
}

TEST_F(KDRAPICommandTest, ASecondObjectForTheSameCommandReplacesTheFirst)
{
    const auto earlier = KDRDriveResetYaw::initWithToy(rig.toy);
    // Created second, so it takes over the command's answers although the earlier object is still
    // alive and has a listener.
    const auto later = KDRDriveResetYaw::initWithToy(rig.toy);
    KDRHeardCalls<KDRDriveResetYaw> earlierHeard(*earlier);
    KDRHeardCalls<KDRDriveResetYaw> laterHeard(*later);

    rig.respond(KDRDevice::Drive, 6, {}, 0xFF);
    rig.fail(KDRDevice::Drive, 6, 1, 0xFF);

    EXPECT_TRUE(earlierHeard.calls().empty());
    // One call for the answer and one for the failure: both kinds go to the later object.
    EXPECT_EQ(laterHeard.calls().size(), 2U);
}

TEST_F(KDRAPICommandTest, WithoutItsToyAnObjectSendsAndHearsNothing)
{
    const auto orphan = KDRDriveResetYaw::initWithToy(nullptr);
    KDRHeardCalls<KDRDriveResetYaw> orphanHeard(*orphan);
    orphan->resetYaw();

    // A toy apart from the rig's own, so that the test holds the last reference and can end it
    // while its command object lives on.
    auto toy = KDRToy::create(rig.native, SdkCoreRig::discoveryInfo(*rig.robot));
    const auto stranded = KDRDriveResetYaw::initWithToy(toy);
    KDRHeardCalls<KDRDriveResetYaw> strandedHeard(*stranded);
    toy.reset();
    stranded->resetYawWithTarget(0x12);
    // The command object refers to its toy weakly; a strong reference would keep the toy alive
    // here.
    EXPECT_TRUE(stranded->toy().expired());

    // Covers both sends above, the one without any toy and the one whose toy has gone, after
    // enough virtual time for a command to arrive.
    EXPECT_TRUE(rig.takeReceived().empty());
    rig.respond(KDRDevice::Drive, 6, {}, 0xFF);
    EXPECT_TRUE(orphanHeard.calls().empty());
    EXPECT_TRUE(strandedHeard.calls().empty());
}

TEST_F(KDRAPICommandTest, PayloadFormsBeyondTheFixedLayouts)
{
    const auto report = KDRIoTestEmptyReport::initWithToy(rig.toy);
    const auto name = KDRIoTestName::initWithToy(rig.toy);
    const auto odd = KDRIoTestOdd::initWithToy(rig.toy);
    KDRHeardCalls<KDRIoTestEmptyReport> reportHeard(*report);
    KDRHeardCalls<KDRIoTestName> nameHeard(*name);
    KDRHeardCalls<KDRIoTestOdd> oddHeard(*odd);

    // An empty payload reaches a class that wants it, whose fixed field it then lacks.
    rig.respond(KDRDevice::Io, 0xF0, {}, 0xFF);
    rig.respond(KDRDevice::Io, 0xF0, {0x05, 0x06}, 0xFF);
    // Texts end at their 0 byte or at the payload's end; bytes that are not UTF-8 give none.
    rig.respond(KDRDevice::Io, 0xF1, {'a', 'b', 0x00, 'c'}, 0xFF);
    // 0xC3 opens a two-byte character that 0x28 cannot continue, so the name is lost, but reading
    // resumes after its zero byte and still finds "x".
    rig.respond(KDRDevice::Io, 0xF1, {0xC3, 0x28, 0x00, 'x', 0x00}, 0xFF);
    // Two bytes are an even count, so read refuses them and only the next answer is heard.
    rig.respond(KDRDevice::Io, 0xF2, {0x01, 0x02}, 0xFF);
    rig.respond(KDRDevice::Io, 0xF2, {0x01, 0x02, 0x03}, 0xFF);

    ASSERT_EQ(reportHeard.calls().size(), 1U);
    EXPECT_EQ(reportHeard.calls()[0].args->first, 0x05);
    EXPECT_EQ(reportHeard.calls()[0].args->bytes, (std::vector<uint8_t>{0x05, 0x06}));
    ASSERT_EQ(nameHeard.calls().size(), 2U);
    EXPECT_EQ(nameHeard.calls()[0].args->name, "ab");
    EXPECT_EQ(nameHeard.calls()[0].args->address, "c");
    EXPECT_EQ(nameHeard.calls()[1].args->name, std::nullopt);
    EXPECT_EQ(nameHeard.calls()[1].args->address, "x");
    ASSERT_EQ(oddHeard.calls().size(), 1U);
    EXPECT_EQ(oddHeard.calls()[0].args->length, 3U);
}

// A toy class of this test's own, with the command table a toy class writes.
class TableToy : public KDRToy {
public:
    using KDRToy::KDRToy;

protected:
    std::span<const KDRToyCommandSupport> commandTable() const override
    {
        // Static because the returned span only points at the table, which has to outlive the
        // call. It lists one command in its plain form and the other in its form with target.
        static constexpr std::array table{KDRDriveDriveWithHeading::commandSupport,
                                          KDRDriveResetYawWithTarget::commandSupport};
        return table;
    }
};

TEST_F(KDRAPICommandTest, AToyConformsToTheFormsItsTableLists)
{
    const auto toy = KDRToy::create<TableToy>(rig.native, SdkCoreRig::discoveryInfo(*rig.robot));

    // Each form counts separately: listing the plain form does not imply the one with target, nor
    // the reverse.
    EXPECT_TRUE(KDRToyConformsTo<KDRDriveDriveWithHeading>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRDriveDriveWithHeadingWithTarget>(*toy));
    EXPECT_TRUE(KDRToyConformsTo<KDRDriveResetYawWithTarget>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRDriveResetYaw>(*toy));
    EXPECT_FALSE(KDRToyConformsTo<KDRAnimatronicStopAnimation>(*toy));
    // The same query on the rig's plain KDRToy fails, so the answer comes from the table of the
    // toy's class.
    EXPECT_FALSE(KDRToyConformsTo<KDRDriveDriveWithHeading>(*rig.toy));
}

}  // namespace
}  // namespace kdr::test
