// Each of the rover command steps and the application check against what a robot can do wrong:
// the code it ends with, its fatal flag, and nothing left subscribed.
#include "tests/firmware/support/RoverEngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace firmware_updater::test {
namespace {

// The enumerators' values index the name arrays in title, so a new or moved one has to be matched
// there.
enum class Kind { send, ifInApplication, check };
enum class Trouble { unknownRobot, notConnected, noApiCharacteristic, droppedLink, garbledAnswer, noAnswer };

struct EndingCase {
    Kind kind;
    Trouble trouble;
    const char* outcome;
};

// Names the test from both enums: Kind::check is 2 and Trouble::noAnswer is 5, which gives
// CheckNoAnswer.
std::string title(const testing::TestParamInfo<EndingCase>& info)
{
    static const char* const kinds[] = {"Send", "IfInApplication", "Check"};
    static const char* const troubles[] = {"UnknownRobot", "NotConnected", "NoApiCharacteristic",
                                           "DroppedLink", "GarbledAnswer", "NoAnswer"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) + troubles[static_cast<int>(info.param.trouble)];
}

// Three kinds times six troubles make 18 cases; the expected outcome hangs on the trouble alone.
std::vector<EndingCase> cases()
{
    std::vector<EndingCase> all;
    for (Kind kind : {Kind::send, Kind::ifInApplication, Kind::check}) {
        all.push_back({kind, Trouble::unknownRobot, "failed -402 fatal"});
        all.push_back({kind, Trouble::notConnected, "failed -403 fatal"});
        all.push_back({kind, Trouble::noApiCharacteristic, "failed -404 fatal"});
        // A group may connect and try again.
        all.push_back({kind, Trouble::droppedLink, "failed -407 not fatal"});
        // A garbled answer ends as a missing one does, with the time-out's code: the step goes on
        // waiting for one it can read.
        all.push_back({kind, Trouble::garbledAnswer, "failed -401 not fatal"});
        all.push_back({kind, Trouble::noAnswer, "failed -401 not fatal"});
    }
    return all;
}

class ChunkedCommandEndingsTest : public RoverEngineFixture, public testing::WithParamInterface<EndingCase> {
protected:
    std::unique_ptr<Step> makeStep(const kuldar::SimRobot& robot)
    {
        switch (GetParam().kind) {
        case Kind::send: return sendStep(robot, kPingDevice, kPing, 5, Bytes(60, 0x33));
        // 1 is the application the simulated rover runs, so neither this step nor the check fails
        // over a wrong application.
        case Kind::ifInApplication: return ifInApplication(robot, 1, kFirmwareDevice, 0x1A, 5, {0x01});
        case Kind::check: return checkStep(robot, 1, 5);
        }
        return nullptr;
    }
};

TEST_P(ChunkedCommandEndingsTest, EndsWithItsCodeAndListensToNothing)
{
    // The robot the step is made for; peripheral is the one whose subscriptions are checked at the
    // end.
    std::shared_ptr<kuldar::SimRobot> robot = rover;
    std::shared_ptr<Peripheral> peripheral;
    std::chrono::milliseconds time = 1s;
    switch (GetParam().trouble) {
    // Another robot is connected, but the step still asks for rover.
    case Trouble::unknownRobot: peripheral = connected(*addRobot(kLirk)); break;
    case Trouble::notConnected: peripheral = known(*rover); break;
    case Trouble::noApiCharacteristic:
        // The step has to name this robot as well, or it would fail on the lookup and not on the
        // missing characteristic.
        robot = addRobot(kTx4);
        peripheral = connected(*robot);
        break;
    case Trouble::droppedLink: peripheral = connected(*rover); break;
    case Trouble::garbledAnswer:
        rover->faults().corruptAnswers = -1;
        peripheral = connected(*rover);
        // One second past the check step's 30-second time-out.
        time = 31s;
        break;
    case Trouble::noAnswer:
        rover->faults().dropAnswers = -1;
        peripheral = connected(*rover);
        time = 31s;
        break;
    }
    const auto step = makeStep(*robot);
    StepOutcome outcome(*step);
    step->run();
    // Dropped after run, while the step waits; done earlier, this would be the notConnected case.
    if (GetParam().trouble == Trouble::droppedLink) {
        rover->dropLink();
    }
    pump(time);
    EXPECT_EQ(outcome.reports, std::vector<std::string>{GetParam().outcome});
    EXPECT_TRUE(listensToNothing(*peripheral));
    outcome.release(*step);
}

INSTANTIATE_TEST_SUITE_P(Troubles, ChunkedCommandEndingsTest, testing::ValuesIn(cases()), title);

}  // namespace
}  // namespace firmware_updater::test
