/*
 * Tests the three steps that talk to the bootloader's DFU control point: start, init and validate.
 * A step writes its request, and for start and init data on the packet characteristic too, then
 * waits for a notification that decides its outcome. Some tests let the simulated bootloader
 * answer, and there start has to succeed before init is run. Two parameterised suites silence it
 * and drive all three steps through the same body, one with hand-made answers and one through the
 * fatal endings.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/VD1WriteInitDFUStep.h"
#include "firmware/steps/VD1WriteStartDFUStep.h"
#include "firmware/steps/VD1WriteValidateDFUStep.h"
#include "tests/firmware/support/DfuEngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Kind = std::function<std::unique_ptr<Step>(const std::shared_ptr<CentralManager>&, const std::string&)>;

// This and the two functions after it have the signature of Kind, so the case tables can name them
// directly. Each call builds a new step.
std::unique_ptr<Step> start(const std::shared_ptr<CentralManager>& central, const std::string& name)
{
    return std::make_unique<VD1WriteStartDFUStep>(central, name, 450);
}
std::unique_ptr<Step> init(const std::shared_ptr<CentralManager>& central, const std::string& name)
{
    // Filler bytes will do, because the bootloader is silenced or never reached where this
    // function is used, so nothing judges the packet.
    return std::make_unique<VD1WriteInitDFUStep>(central, name, Bytes(14, 0x33));
}
std::unique_ptr<Step> validate(const std::shared_ptr<CentralManager>& central, const std::string& name)
{
    return std::make_unique<VD1WriteValidateDFUStep>(central, name);
}

class DfuControlPointStepsTest : public DfuEngineFixture {
protected:
    // Reduces each write to its first byte, the request. Arguments are lost, so a test that cares
    // about them looks at the full write; an empty write would break front().
    Bytes controlPointWrites() const
    {
        Bytes requests;
        for (const Bytes& value : writtenTo(gatt::dfuControlPoint)) requests.push_back(value.front());
        return requests;
    }

    // Set up by a member initialiser, which runs after the base fixture's constructor, so
    // addRobot() already has what that constructor prepared.
    std::shared_ptr<kuldar::SimRobot> robot = addRobot(kPulsetaps);
};

// Image length 0x123456 (0x12, 0x34, 0x56 most significant first).
TEST_F(DfuControlPointStepsTest, TheImageSizesAreTwoEmptySizesAndTheApplicationsLeastSignificantFirst)
{
    // Each size takes four bytes even when three would hold it, hence the closing 0x00 and twelve
    // bytes in all.
    EXPECT_EQ(VD1WriteStartDFUStep::imageSizes(0x123456), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0x56, 0x34, 0x12, 0x00}));
}

// The whole opening of a transfer, as the bootloader takes it: the start, the sizes, the init
// packet in one write, and each answer; the main application is erased from the start on.
TEST_F(DfuControlPointStepsTest, StartAndInitOpenATransferTheBootloaderTakes)
{
    const auto peripheral = inBootloader(*robot);
    VD1WriteStartDFUStep startStep(central, robot->name(), 450);
    EXPECT_EQ(startStep.name(), "VD1WriteStartDFUStep");
    EXPECT_EQ(runFor(startStep, 1s), "succeeded");
    EXPECT_EQ(robot->application(), kuldar::SimApplication::CorruptMain);

    VD1WriteInitDFUStep initStep(central, robot->name(), boundInitPacket(*robot, 30));
    EXPECT_EQ(initStep.name(), "VD1WriteInitDFUStep");
    EXPECT_EQ(runFor(initStep, 1s), "succeeded");

    EXPECT_EQ(writtenTo(gatt::dfuPacket), (std::vector<Bytes>{VD1WriteStartDFUStep::imageSizes(450),
                                                               boundInitPacket(*robot, 30)}));
    // Start makes one request and init makes two, both 0x02. The next check tells the last one
    // apart by its argument, 0x01.
    EXPECT_EQ(controlPointWrites(), (Bytes{0x01, 0x02, 0x02}));
    EXPECT_EQ(writtenTo(gatt::dfuControlPoint)[2], (Bytes{0x02, 0x01}));
    // An answer is 0x10, the request it belongs to and a status, where 0x01 means accepted.
    EXPECT_EQ(robot->dfuBootloader().notified(),
              (std::vector<Bytes>{{0x10, 0x01, 0x01}, {0x10, 0x02, 0x01}}));
    EXPECT_TRUE(leftNothingOn(*peripheral));
    EXPECT_TRUE(startStep.handlesImageData() && initStep.handlesImageData());
}

// The bootloader refuses an init packet (its own answer, 10 02 06).
TEST_F(DfuControlPointStepsTest, ARefusedInitPacketFails405)
{
    const auto peripheral = inBootloader(*robot);
    // The transfer must be open first, so that the failure below comes from the init packet. The
    // step is a temporary, which lives until runFor() has returned.
    EXPECT_EQ(runFor(*start(central, robot->name()), 1s), "succeeded");
    robot->faults().refuseInitPacket = true;
    VD1WriteInitDFUStep initStep(central, robot->name(), boundInitPacket(*robot));
    EXPECT_EQ(runFor(initStep, 1s), "failed -405 fatal");
    EXPECT_EQ(robot->dfuBootloader().notified().back(), (Bytes{0x10, 0x02, 0x06}));
    EXPECT_TRUE(leftNothingOn(*peripheral));
}

struct AnswerCase {
    // Also becomes part of the test's name, so it must be unique in its table and made of letters
    // and digits.
    const char* title;
    // A function and not a finished step, because the table is built before a fixture with its
    // central and robot exists.
    Kind step;
    Bytes answer;
    const char* outcome;
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.title; }

class DfuAnswerTest : public DfuControlPointStepsTest, public testing::WithParamInterface<AnswerCase> {};

// Only the expected answer exactly succeeds; another status or one byte more fails.
TEST_P(DfuAnswerTest, TheControlPointsFirstAnswerDecides)
{
    const auto peripheral = inBootloader(*robot);
    // Stops the bootloader's own answers, so that the notifications sent below are the only ones
    // the step can get.
    silence(*robot);
    const auto step = GetParam().step(central, robot->name());
    StepOutcome outcome(*step);
    step->run();
    pump(100ms);
    // These bytes would be a success for the start step if they came from the control point, so
    // the case shows that the characteristic is checked and not just the value.
    notify(*peripheral, gatt::dfuPacket, {0x10, 0x01, 0x01});  // another characteristic's: not heard
    EXPECT_TRUE(outcome.reports.empty());
    notify(*peripheral, gatt::dfuControlPoint, GetParam().answer);
    EXPECT_EQ(outcome.reports, std::vector<std::string>{GetParam().outcome});
    EXPECT_TRUE(leftNothingOn(*peripheral));
}

// The last two rows have the accepted status but still fail: one has a byte too many, the other
// answers request 0x01 when validate waits for 0x04.
INSTANTIATE_TEST_SUITE_P(
    EachStep, DfuAnswerTest,
    testing::Values(AnswerCase{"StartAnswered", start, {0x10, 0x01, 0x01}, "succeeded"},
                    AnswerCase{"StartFailed", start, {0x10, 0x01, 0x06}, "failed -405 fatal"},
                    AnswerCase{"InitAnswered", init, {0x10, 0x02, 0x01}, "succeeded"},
                    AnswerCase{"InitFailed", init, {0x10, 0x02, 0x06}, "failed -405 fatal"},
                    AnswerCase{"ValidateAnswered", validate, {0x10, 0x04, 0x01}, "succeeded"},
                    AnswerCase{"ValidateOneByteMore", validate, {0x10, 0x04, 0x01, 0x00}, "failed -405 fatal"},
                    AnswerCase{"ValidateAnsweredForStart", validate, {0x10, 0x01, 0x01}, "failed -405 fatal"}),
    [](const auto& info) { return std::string(info.param.title); });

struct EndingCase {
    const char* title;
    Kind step;
    std::chrono::seconds timeout;
};

std::ostream& operator<<(std::ostream& out, const EndingCase& c) { return out << c.title; }

class DfuEndingTest : public DfuControlPointStepsTest, public testing::WithParamInterface<EndingCase> {};

// A robot unknown, a robot without DFU control, a bootloader that never answers.
TEST_P(DfuEndingTest, EachStepEndsFatallyWithItsCodeAndLeavesNothingSubscribed)
{
    const auto& step = GetParam().step;
    // The central knows no robot of this name, which gives -402; the next robot is connected but
    // has no DFU control point, which gives -404.
    EXPECT_EQ(runFor(*step(central, "PT-FFFF")), "failed -402 fatal");

    const auto withoutDfu = addRobot(kGx);
    const auto plain = unlockedNewer(*withoutDfu);
    EXPECT_EQ(runFor(*step(central, withoutDfu->name())), "failed -404 fatal");
    EXPECT_TRUE(leftNothingOn(*plain));

    const auto peripheral = inBootloader(*robot);
    silence(*robot);
    const auto waiting = step(central, robot->name());
    StepOutcome outcome(*waiting);
    waiting->run();
    // Brackets the limit by a second on each side: start with its 20 s has reported nothing at 19
    // s and has failed by 21 s, init and validate are checked at 4 and 6 s.
    pump(GetParam().timeout - 1s);
    EXPECT_TRUE(outcome.reports.empty());
    pump(2s);
    EXPECT_EQ(outcome.reports, std::vector<std::string>{"failed -401 fatal"});
    EXPECT_TRUE(leftNothingOn(*peripheral));
}

INSTANTIATE_TEST_SUITE_P(EachStep, DfuEndingTest,
                         testing::Values(EndingCase{"Start", start, 20s}, EndingCase{"Init", init, 5s},
                                         EndingCase{"Validate", validate, 5s}),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace firmware_updater::test
