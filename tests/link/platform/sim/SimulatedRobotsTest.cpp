#include "link/platform/sim/SimulatedRobots.h"
#include "tests/link/platform/sim/SimTestSupport.h"

#include <set>

namespace kuldar::test {
namespace {

using SimulatedRobotsTest = SimWorldTest;

// Each model the application updates has a robot with old firmware on every processor, named
// the same in every run and apart from the others; it advertises like any robot of its model.
TEST_F(SimulatedRobotsTest, OldFirmwareRobotsAreToldApartByTheirNames) {
    std::set<std::string> names;
    for (int32_t toyType : SimulatedRobots::updatableToyTypes()) {
        const auto old = world->addRobotWithOldFirmware(toyType);
        EXPECT_EQ(old->name(), SimulatedRobots::oldFirmwareNameOf(toyType));
        EXPECT_EQ(old->name().rfind(old->model().prefix, 0), 0u) << old->name();
        EXPECT_TRUE(old->name().ends_with("-OLD")) << old->name();
        names.insert(old->name());
        for (uint8_t processor : old->model().processors) {
            EXPECT_EQ(old->mainAppVersion(processor).major, 0);
            EXPECT_EQ(old->mainAppVersion(processor).minor, 9);
        }
        EXPECT_EQ(world->robotNamed(old->name()), old);
    }
    EXPECT_EQ(SimulatedRobots::oldFirmwareNameOf(13), "KS-F00D-OLD");
    EXPECT_EQ(names.size(), SimulatedRobots::updatableToyTypes().size());
    EXPECT_EQ(world->addRobot(13)->mainAppVersion().major, 1);
}

}  // namespace
}  // namespace kuldar::test
