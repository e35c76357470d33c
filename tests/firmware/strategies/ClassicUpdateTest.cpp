#include "tests/firmware/support/PageUpdateFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace firmware_updater::test {
namespace {

// The classic robot updated as the host runs it: "classic" creates by the robot's address,
// over its serial link.
class ClassicUpdateTest : public PageUpdateFixture {
protected:
    ClassicUpdateTest() { robot = freshRobot(); }

    std::shared_ptr<kuldar::SimRobot> freshRobot() override { return addClassicRobot(); }
    std::string create(const Bytes& image) override
    {
        return createText("classic", "mac", robot->identifier(), image);
    }
};

TEST_F(ClassicUpdateTest, TheRobotIsUpdatedByItsAddressAndRestartsIntoTheNewImage)
{
    const Bytes image = firmware(4097);
    EXPECT_EQ(runUpdate(create(image)), succeeded(0));
    expectRunsTheImage(*robot, image, 6);
    EXPECT_EQ(robot->v1Bootloader().completedReflashes(), 1U);
    // Start log, 7 of the bootloader group, page count, 3 pages of 2, and 4 closing steps.
    expectProgressRising(18);
    EXPECT_TRUE(loggedInfo("FWU Update Complete"));
}

// A page command has no group to start over: a link lost at a page ends the update with the
// step's code, as do a refused page, a page left unanswered and a link lost while the robot is
// being prepared. Answers to the jump, the preparation and page 6 come before page 7's.
TEST_F(ClassicUpdateTest, AnUpdateBrokenOffIsCompletedByTheNext)
{
    expectEachFaultCompletedByTheNextUpdate(
        {
            {"link lost in the pause", [](kuldar::SimRobot&) {}, "FWU Performing WaitForTimeoutStep", -403},
            {"link lost at page 7", [](kuldar::SimRobot& r) { r.faults().dropLinkAtPage = {7, 1}; }, "", -402},
            {"page 7 refused", [](kuldar::SimRobot& r) { r.faults().refusePage = {7, 1}; }, "", -400},
            {"answer to page 7 lost", [](kuldar::SimRobot& r) { loseAnswer(r, 4); }, "", -401, false},
        },
        firmware(3 * kPage), 6);
}

// The steps hold plain pointers to the strategy's codec and manager: the updater destroyed while
// a page is on its way leaves nothing behind, and the robot can be updated again.
TEST_F(ClassicUpdateTest, AnUpdateDestroyedMidwayLeavesNothingBehind)
{
    const Bytes image = firmware(3 * kPage);
    EXPECT_EQ(handle(create(image)), 0);
    EXPECT_EQ(handle("f:start(id=0;)"), 0);
    while (!loggedInfo("FWU page written")) {
        hostPump(100ms);
    }
    takeSent();
    EXPECT_EQ(handle("f:destroy(id=0;)"), 0);
    hostPump(20s);
    EXPECT_EQ(takeSent(), Strings{"f:destroyed(id=0;)"});
    EXPECT_FALSE(robot->isLinked());

    updates = 1;
    EXPECT_EQ(runUpdate(create(image)), succeeded(1));
    expectRunsTheImage(*robot, image, 6);
}

// The page number is one byte and the classic robot's first page is 6: 250 pages are the most.
TEST_F(ClassicUpdateTest, AnImageWhoseLastPageWouldPass255IsRefusedAtCreate)
{
    expectLongestImageOf(250);
}

}  // namespace
}  // namespace firmware_updater::test
