/*
 * Runs four kinds of step into trouble from the simulated robot and checks how each ends: the
 * reported code, whether it is fatal, whether the link survives, and that no subscription stays
 * behind. Each table row names the step, the robot type, the fault and the time to allow. The test
 * first brings a healthy robot to the state the step needs, then arms the fault and runs the step,
 * so the fault cannot disturb the preparation.
 */
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/StartStDfuStep.h"
#include "firmware/steps/V1WriteSTPageStep.h"
#include "firmware/steps/VD1SetPendingUpdateFlagsStep.h"
#include "firmware/steps/VD1WriteSTPageStep.h"
#include "tests/firmware/support/PageEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace firmware_updater::test {
namespace {

enum class Kind { v1Page, vd1Page, startSt, flags };

// Shared by the page faults and the page steps, so that the fault strikes the very page being
// written.
constexpr uint16_t kPage = 8;

// One way a step meets trouble from the robot, and how the step must end.
struct EndingCase {
    const char* title;
    Kind kind;
    int32_t toyType;
    void (*arm)(kuldar::SimRobot&);  // before the step runs
    bool dropMidway;                 // the robot drops the link while the step waits
    // Pumped on top of the fixed 300 ms after run: a 6 s row is judged 6.3 s after the step began.
    std::chrono::milliseconds time;
    const char* outcome;
    bool linkedAfter;
};

void droppedAtPage(kuldar::SimRobot& robot) { robot.faults().dropLinkAtPage = {kPage, 1}; }
void refusedPage(kuldar::SimRobot& robot) { robot.faults().refusePage = {kPage, -1}; }
void silent(kuldar::SimRobot& robot) { robot.faults().dropAnswers = -1; }
// For the row in which the robot type by itself brings about the refusal.
void nothing(kuldar::SimRobot&) {}
void withoutFlagsCommand(kuldar::SimRobot& robot) { robot.responder().remove(0x1D, 0x0C); }

using namespace std::chrono_literals;

constexpr int32_t kTx4 = 1, kJw = 8, kZuno = 9;

// In these rows -400 goes with a refusal and -401 with a time-out. A lost link gives -402 from the
// start step but -403 from the other three.
const EndingCase kCases[] = {
    {"V1PageDroppedLink", Kind::v1Page, kTx4, droppedAtPage, false, 2s, "failed -403 fatal", false},
    {"V1PageRefused", Kind::v1Page, kTx4, refusedPage, false, 2s, "failed -400 fatal", true},
    // The robot is asked to let go.
    {"V1PageTimeOut", Kind::v1Page, kTx4, silent, false, 61s, "failed -401 fatal", false},
    {"VD1PageDroppedLink", Kind::vd1Page, kJw, droppedAtPage, false, 1s, "failed -403 fatal", false},
    {"VD1PageRefused", Kind::vd1Page, kJw, refusedPage, false, 1s, "failed -400 fatal", true},
    // A group may try the page again.
    {"VD1PageTimeOut", Kind::vd1Page, kJw, silent, false, 6s, "failed -401 not fatal", true},
    {"StartDroppedLink", Kind::startSt, kJw, silent, true, 1s, "failed -402 fatal", false},
    {"StartRefused", Kind::startSt, kZuno, nothing, false, 1s, "failed -400 fatal", true},
    {"StartTimeOut", Kind::startSt, kJw, silent, false, 61s, "failed -401 fatal", true},
    {"FlagsDroppedLink", Kind::flags, kJw, silent, true, 1s, "failed -403 fatal", false},
    {"FlagsRefused", Kind::flags, kZuno, withoutFlagsCommand, false, 1s, "failed -400 fatal", true},
    // Not answered: no success, and the robot is left connected.
    {"FlagsTimeOut", Kind::flags, kJw, silent, false, 6s, "failed -401 fatal", true},
};

class PageStepEndingsTest : public PageEngineFixture, public testing::WithParamInterface<EndingCase> {
protected:
    // The robot where the step starts, and the step.
    std::unique_ptr<Step> prepare(kuldar::SimRobot& robot)
    {
        switch (GetParam().kind) {
        case Kind::v1Page: {
            reflashingV1(robot);
            // The V1 step is handed no separate page number, so the number travels as the first of
            // the 301 bytes. The VD1 step below takes it as an argument.
            Bytes page(301, 0x5A);
            page[0] = static_cast<uint8_t>(kPage);
            return std::make_unique<V1WriteSTPageStep>(central, processor, robot.name(), page);
        }
        case Kind::vd1Page:
            stUpdating(robot);
            return std::make_unique<VD1WriteSTPageStep>(central, processor, robot.name(), 0, Bytes(500, 0x5A), kPage, 0);
        case Kind::startSt:
            unlockedNewer(robot);
            return startSt(robot);
        case Kind::flags:
            unlockedNewer(robot);
            return std::make_unique<VD1SetPendingUpdateFlagsStep>(central, robot.name(), 3, 0, processor);
        }
        // Not reached for the four kinds, each of which returns from its own case.
        return nullptr;
    }
};

TEST_P(PageStepEndingsTest, EndsWithItsCodeAndListensToNothing)
{
    const EndingCase& c = GetParam();
    const auto robot = addRobot(c.toyType);
    const auto step = prepare(*robot);
    // Looked up while the robot is still linked, so its subscriptions can be examined even after
    // the link is lost.
    const auto peripheral = central->findPeripheralByName(robot->name());
    c.arm(*robot);
    StepOutcome outcome(*step);
    step->run();
    pump(300ms);
    // The 300 ms let the step send its command first, so the link breaks during the wait and not
    // before it.
    if (c.dropMidway) robot->dropLink();
    pump(c.time);

    EXPECT_EQ(outcome.last(), c.outcome);
    // A step that reported twice would fail here even if its last report were the right one.
    EXPECT_EQ(outcome.reports.size(), 1u);
    EXPECT_TRUE(listensToNothing(*peripheral));
    EXPECT_EQ(robot->isLinked(), c.linkedAfter);
}

INSTANTIATE_TEST_SUITE_P(Faults, PageStepEndingsTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace firmware_updater::test
