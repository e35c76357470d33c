#include "firmware/platform/GattIdentifiers.h"
#include "link/protocol/ApiV1Processor.h"
#include "link/util/Hex.h"
#include "tests/firmware/support/PageUpdateFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

constexpr int32_t kTx = 1, k7h = 4, kTr = 5;

// First-generation robots updated as the host runs it: "v1robot" creates by name.
class V1UpdateTest : public PageUpdateFixture {
protected:
    V1UpdateTest() { robot = freshRobot(); }

    std::shared_ptr<kuldar::SimRobot> freshRobot() override { return addRobot(model); }
    std::string create(const Bytes& image) override { return createText("v1robot", "name", robot->name(), image); }

    // What the engine wrote to the robot's command characteristic, as its log shows it.
    std::vector<Bytes> writtenToCommand() const
    {
        const std::string prefix = std::string("Characteristic: ") + gatt::v1ApiCommand + " writing: ";
        std::vector<Bytes> values;
        for (const auto& line : log.infos()) {
            if (line.rfind(prefix, 0) == 0) values.push_back(kuldar::hexToBytes('-', line.substr(prefix.size())));
        }
        return values;
    }

    int32_t model = kTx;
};

class V1ModelUpdateTest : public V1UpdateTest, public testing::WithParamInterface<int32_t> {};

// Into the bootloader, the reflash prepared with the one packet the strategy encoded, pages 8, 9
// and 10 written, and the robot restarts into the new image once the engine lets it go.
TEST_P(V1ModelUpdateTest, TheRobotIsUpdatedAndRestartsIntoTheNewImage)
{
    model = GetParam();
    robot = freshRobot();
    const Bytes image = firmware(5000);
    EXPECT_EQ(runUpdate(create(image)), succeeded(0));
    expectRunsTheImage(*robot, image, 8);
    EXPECT_EQ(robot->v1Bootloader().completedReflashes(), 1U);
    // Start log, 15 of the preparation, page count, 3 pages of 10: a report per step begun.
    expectProgressRising(40);

    kuldar::ApiV1Processor codec;
    const Bytes prepare = codec.encode(0xFF, 0x01, 0x02, 1, {}, 0xFF, 0xFF);
    const std::vector<Bytes> written = writtenToCommand();
    EXPECT_EQ(std::count(written.begin(), written.end(), prepare), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstGeneration, V1ModelUpdateTest, testing::Values(kTx, k7h, kTr));

// A link lost while the robot is being prepared or at a page, a page the robot refuses and a
// page left unanswered end the update with the step's code. Answers to the jump, the
// preparation and page 8 come before page 9's.
TEST_F(V1UpdateTest, AnUpdateBrokenOffIsCompletedByTheNext)
{
    expectEachFaultCompletedByTheNextUpdate(
        {
            {"link lost in the pause", [](kuldar::SimRobot&) {}, "FWU jumped to bootloader", -402},
            {"link lost at page 9", [](kuldar::SimRobot& r) { r.faults().dropLinkAtPage = {9, 1}; }, "", -403},
            {"page 9 refused", [](kuldar::SimRobot& r) { r.faults().refusePage = {9, 1}; }, "", -400},
            {"answer to page 9 lost", [](kuldar::SimRobot& r) { loseAnswer(r, 4); }, "", -401, false},
        },
        firmware(5000), 8);
}

// The page number is one byte: the robot's first page is 8, so 248 pages are the most.
TEST_F(V1UpdateTest, AnImageWhoseLastPageWouldPass255IsRefusedAtCreate)
{
    expectLongestImageOf(248);
}

}  // namespace
}  // namespace firmware_updater::test
