#include "link/platform/sim/SimDfuBootloader.h"
#include "tests/firmware/support/FrontFixture.h"
#include "tests/firmware/support/ImageFiles.h"
#include "tests/firmware/support/NewerRobotConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using kuldar::SimApplication;
using kuldar::SimDfuPhase;

// The music accessory's update as the host runs it: "pulsetaps" creates through fwu_ with the
// image files' paths, on the real platforms over a simulated accessory whose bootloader checks
// the configured binding.
class PulsetapsUpdateTest : public FrontFixture {
protected:
    PulsetapsUpdateTest() { robot->setMainAppVersion({1, 2, 0}); }

    static Bytes firmware()
    {
        Bytes bytes(3000);
        std::iota(bytes.begin(), bytes.end(), uint8_t{7});
        return bytes;
    }

    std::string createText(const Bytes& initPacket)
    {
        return "f:create(type=pulsetaps;name=" + robot->name() +
               ";nordicbinpath=" + files.write("image.bin", firmware()) +
               ";nordicdatpath=" + files.write("image.dat", initPacket) + ";throttle=9;delay=1;)";
    }

    // Creates and starts an update and runs it to its end; the report that ended it.
    std::string runUpdate(const Bytes& initPacket = kuldar::SimDfuBootloader::initPacket({1, 2, 3, 4, 5, 6}))
    {
        EXPECT_EQ(handle(createText(initPacket)), 0);
        const std::string id = std::to_string(updates++);
        EXPECT_EQ(handle("f:start(id=" + id + ";)"), 0);
        hostPump(60s);
        const Strings sent = takeSent();
        const auto end = std::find_if(sent.begin(), sent.end(), [](const std::string& text) {
            return text.rfind("f:succeeded", 0) == 0 || text.rfind("f:failed", 0) == 0;
        });
        EXPECT_EQ(handle("f:destroy(id=" + id + ";)"), 0);
        hostPump(1s);
        return end == sent.end() ? std::string() : *end;
    }

    // The accessory restarted into the image of the update.
    void expectRunsTheNewImage()
    {
        EXPECT_EQ(robot->application(), SimApplication::Main);
        EXPECT_EQ(robot->dfuBootloader().activatedImage(), firmware());
        EXPECT_FALSE(robot->isRestarting());
    }

    NewerRobotConfiguration configuration{*world};
    ImageFiles files;
    std::shared_ptr<kuldar::SimRobot> robot = addRobot(14);
    int updates = 0;
};

TEST_F(PulsetapsUpdateTest, TheAccessoryIsUpdatedAndRestartsIntoTheNewImage)
{
    EXPECT_EQ(runUpdate(), "f:succeeded(id=0;)");
    expectRunsTheNewImage();
    EXPECT_EQ(robot->dfuBootloader().activatedImages(), 1U);
}

// Each phase's lost link ends the update with the code of the step that waited in vain (the
// answer's time-out; the activation's write lost with the robot); the accessory stays in its
// bootloader, and the next update completes it.
TEST_F(PulsetapsUpdateTest, AnUpdateBrokenOffAtAnyPhaseIsCompletedByTheNext)
{
    const std::pair<SimDfuPhase, int> cases[] = {{SimDfuPhase::Start, -401},     {SimDfuPhase::Init, -401},
                                                 {SimDfuPhase::ImageByte, -401}, {SimDfuPhase::Validate, -401},
                                                 {SimDfuPhase::Activate, -402}};
    for (const auto& [phase, code] : cases) {
        SCOPED_TRACE(static_cast<int>(phase));
        robot->faults().dfuDropLinkAt = phase;
        robot->faults().dfuDropAtImageByte = 1234;
        const std::string broken = runUpdate();
        EXPECT_EQ(broken, "f:failed(errorcode=" + std::to_string(code) + ";id=" + std::to_string(updates - 1) + ";)");
        EXPECT_EQ(robot->faults().dfuDropLinkAt, SimDfuPhase::None);  // it struck
        EXPECT_NE(robot->application(), SimApplication::Main);
        const std::string next = runUpdate();
        EXPECT_EQ(next, "f:succeeded(id=" + std::to_string(updates - 1) + ";)");
        expectRunsTheNewImage();
    }
}

TEST_F(PulsetapsUpdateTest, AnotherRobotsBindingIsRefused)
{
    robot->dfuBootloader().setBinding(kuldar::FirmwareBinding({0x0F, 0x1E, 0x2E}));
    EXPECT_EQ(runUpdate(), "f:failed(errorcode=-405;id=0;)");
    EXPECT_EQ(robot->dfuBootloader().notified().back(), (Bytes{0x10, 0x02, 0x06}));
    EXPECT_EQ(robot->dfuBootloader().activatedImages(), 0U);
}

TEST_F(PulsetapsUpdateTest, AnInitPacketThatCannotBeBoundIsRefusedAtCreate)
{
    EXPECT_EQ(routeResultOf(createText({0x42})), -303);
    EXPECT_EQ(takeSent(), Strings{"f:failed(id=-1;)"});
}

}  // namespace
}  // namespace firmware_updater::test
