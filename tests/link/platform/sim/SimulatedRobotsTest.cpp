#include "link/platform/sim/SimulatedRobots.h"
#include "tests/link/platform/sim/SimTestSupport.h"

#include <functional>
#include <set>
#include <utility>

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

// The world's watcher hears of every change a person could see, from the robots there are and
// those added later; a robot that left the world, though still held, tells it nothing more.
TEST_F(SimulatedRobotsTest, TheWatcherHearsOfEveryVisibleChangeOfTheRobotsInTheWorld) {
    auto zuno = world->addRobot(9);
    int told = 0;
    world->setOnChange([&] { ++told; });
    auto tx4 = world->addRobot(1);
    EXPECT_EQ(told, 1) << "a robot added";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a command taken", [&] { zuno->responder().answer(SimCommand{0x1A, 28, 0, {0b1110, 10, 20, 30}}); }},
        {"a drive", [&] { zuno->motion().driveAtHeading(0.3, 90); }},
        {"a stop", [&] { zuno->motion().stop(); }},
        {"a yaw reset", [&] { tx4->motion().resetYaw(); }},
        {"a link up", [&] { connect(*zuno); }},
        {"a link down", [&] { zuno->dropLink(); }},
    };
    for (const auto& [what, change] : changes) {
        const int before = told;
        change();
        queue.runUntilIdle();
        EXPECT_GT(told, before) << what;
    }

    world->removeRobot(*tx4);
    const int afterRemoval = told;
    tx4->motion().driveAtHeading(0.3, 0);
    tx4->responder().answer(SimCommand{0x02, 32, 0, {1, 2, 3}});
    EXPECT_EQ(told, afterRemoval) << "a robot that left the world";

    world->setOnChange(nullptr);
    zuno->motion().driveAtHeading(0.3, 0);
    EXPECT_EQ(told, afterRemoval) << "nobody watching";
}

}  // namespace
}  // namespace kuldar::test
