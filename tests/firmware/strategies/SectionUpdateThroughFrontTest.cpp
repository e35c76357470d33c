// The rover's and the code-named robot's updates as the host runs them: created and started by
// message, pumped every 1/30 s, against the simulated robots and their section bootloader, with
// the bootloader's faults switched on for the first update and off for a second one.
#include "firmware/engine/FileReading.h"
#include "link/util/Base64.h"
#include "tests/firmware/support/FrontFixture.h"
#include "tests/firmware/support/SectionFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using kuldar::SimApplication;

constexpr int32_t kRover = 15, kLirk = 16;
// Processor numbers, as the generated files, the commands and the simulated bootloader's
// completedImage() take them.
constexpr uint8_t kNordic = 1, kSt = 2;
// Command numbers that the fault cases below hand to leaveOutMessage to pick the message that goes
// missing.
constexpr uint8_t kPrepare = 0x27, kPage = 0x29, kComplete = 0x22;

// Runs whole updates through text messages and compares the robot with the files kept in `nordic`
// and `st`. roverArguments() or lirkArguments() fills those members while building the create's
// text, so one of them has to run before update() and the matching expect method.
class SectionUpdateThroughFrontTest : public FrontFixture {
protected:
    // The create's image arguments, as base64 text.
    static std::string argument(const std::string& key, const Bytes& bytes)
    {
        // Base64 text may end in "=" but holds no ";", so the semicolon still marks where the
        // argument ends.
        return key + "=" + kuldar::base64Encode(bytes) + ";";
    }

    std::string roverArguments(kuldar::SimRobot& robot)
    {
        // The image is 1100 bytes with section 2 at 800. In pages of 256 bytes, section 1 takes 4
        // (3 x 256 + 32) and section 2, with its 300 bytes, takes 2.
        nordic = TestBinding::files(robot, kNordic, 1100, 800);
        // Section 1 is two whole pages (512 bytes) and section 2 one page of 188, so a rover
        // update sends 9 pages over both processors.
        st = TestBinding::files(robot, kSt, 700, 512, 90);
        return argument("nordicbinstring", nordic.image) + argument("nordicmetadatastring", nordic.metadata) +
               argument("stbinstring", st.image) + argument("stmetadatastring", st.metadata);
    }

    // Fills only `nordic`; `st` is left as it was, and expectLirkUpdated() does not look at it.
    std::string lirkArguments(kuldar::SimRobot& robot)
    {
        nordic = TestBinding::files(robot, kNordic, 1100, 800);
        return argument("nordicbinstring", nordic.image) + argument("nordicmetadatastring", nordic.metadata);
    }

    // Creates, starts and pumps one update to its end, then destroys it; its end report.
    std::string update(const std::string& word, const kuldar::SimRobot& robot, const std::string& images)
    {
        // Drops reports left from before, since the check below wants the create's answer to be
        // the only message.
        takeSent();
        EXPECT_EQ(handle("f:create(type=" + word + ";name=" + robot.name() + ";base64data=1;delay=1;" + images + ")"),
                  0);
        const Strings created = takeSent();
        // Without a number there is nothing to start or destroy. The empty string returned equals
        // none of the expected ends, so the caller's comparison fails too.
        if (created.size() != 1 || created[0].rfind("f:created(id=", 0) != 0) {
            ADD_FAILURE() << "not created";
            return "";
        }
        // "f:created(id=" is 13 characters and the closing ";)" is 2, hence 15 less than the
        // whole: "f:created(id=0;)" has 16 characters and leaves "0".
        const std::string id = created[0].substr(13, created[0].size() - 15);
        EXPECT_EQ(handle("f:start(id=" + id + ";)"), 0);
        std::string ended;
        // Pumps a second at a time so that a finished update is noticed early; 900 simulated
        // seconds is the limit for one that never reports its end.
        for (int second = 0; second < 900 && ended.empty(); ++second) {
            hostPump(1s);
            for (const std::string& sent : takeSent()) {
                if (sent.rfind("f:succeeded", 0) == 0 || sent.rfind("f:failed", 0) == 0) ended = sent;
            }
        }
        EXPECT_EQ(handle("f:destroy(id=" + id + ";)"), 0);
        // Time runs on after the destroy, so the caller's checks, such as the link being down, and
        // a second update meet the robot two seconds later.
        hostPump(2s);
        // Without its number: "f:failed(errorcode=-400;)".
        const std::string number = "id=" + id + ";";
        // The number differs from one update to the next, so it is cut out to let expectations be
        // fixed text: "f:failed(errorcode=-400;id=1;)" becomes "f:failed(errorcode=-400;)". An
        // update still going at the limit gives "running", which no test expects.
        return ended.empty() ? "running" : ended.replace(ended.find(number), number.size(), "");
    }

    void expectRoverUpdated(kuldar::SimRobot& robot)
    {
        EXPECT_EQ(robot.sectionBootloader().completedImage(kNordic), nordic.image);
        EXPECT_EQ(robot.sectionBootloader().completedImage(kSt), st.image);
        EXPECT_EQ(robot.application(), SimApplication::Main);
        EXPECT_EQ(robot.application(kuldar::SimModel::kSecondaryProcessor), SimApplication::Main);
        EXPECT_TRUE(robot.pendingUpdates().empty());
    }

    void expectLirkUpdated(kuldar::SimRobot& robot)
    {
        EXPECT_EQ(robot.sectionBootloader().completedImage(kNordic), nordic.image);
        EXPECT_EQ(robot.application(), SimApplication::Main);
        EXPECT_TRUE(robot.pendingUpdates().empty());
    }

    TestBinding binding;
    SectionFiles nordic;
    SectionFiles st;
};

TEST_F(SectionUpdateThroughFrontTest, RoverBothProcessors)
{
    const auto rover = addRobot(kRover);
    EXPECT_EQ(update("qvx", *rover, roverArguments(*rover)), "f:succeeded()");
    expectRoverUpdated(*rover);
    EXPECT_EQ(rover->sectionBootloader().completedUpdates(kNordic), 1u);
    EXPECT_FALSE(rover->isLinked());
}

TEST_F(SectionUpdateThroughFrontTest, CodeNamedRobot)
{
    const auto lirk = addRobot(kLirk);
    EXPECT_EQ(update("lirk", *lirk, lirkArguments(*lirk)), "f:succeeded()");
    expectLirkUpdated(*lirk);
}

// The files bundled for the simulated rover, read from their paths as the toy layer hands them.
TEST_F(SectionUpdateThroughFrontTest, RoverTakesItsBundledFirmware)
{
    const std::string folder = std::string(KQ_SOURCE_RESOURCES) + "/trov-resources.bundle/Firmware/";
    const auto rover = addRobot(kRover);
    // Starts both processors at 0.9.0, so that reading 1.0 at the end shows the update changed the
    // version.
    for (uint8_t processor : rover->model().processors) rover->setMainAppVersion({0, 9, 0}, processor);
    std::string paths;
    for (const char* processor : {"nordic", "st"}) {
        // Gives each processor a binpath and a metadatapath argument; the create below carries no
        // base64data, as these are paths and not contents.
        paths += std::string(processor) + "binpath=" + folder + "qvx_" + processor + "_1.0.0.bin;" + processor +
                 "metadatapath=" + folder + "qvx_" + processor + "_metadata_1.0.0.bin;";
    }
    takeSent();
    EXPECT_EQ(handle("f:create(type=qvx;name=" + rover->name() + ";delay=1;" + paths + ")"), 0);
    EXPECT_EQ(takeSent(), Strings{"f:created(id=0;)"});
    EXPECT_EQ(handle("f:start(id=0;)"), 0);
    hostPump(300s);
    const Strings sent = takeSent();
    // Searched for among all messages, because other reports may have been sent during the 300
    // seconds.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "f:succeeded(id=0;)"), sent.end());
    EXPECT_EQ(rover->sectionBootloader().completedImage(kNordic),
              readFileBytes(folder + "qvx_nordic_1.0.0.bin"));
    EXPECT_EQ(rover->sectionBootloader().completedImage(kSt), readFileBytes(folder + "qvx_st_1.0.0.bin"));
    // Each processor runs the version its image carries.
    for (uint8_t processor : rover->model().processors) EXPECT_EQ(rover->mainAppVersion(processor).minor, 0);
    for (uint8_t processor : rover->model().processors) EXPECT_EQ(rover->mainAppVersion(processor).major, 1);
    EXPECT_EQ(handle("f:destroy(id=0;)"), 0);
}

// Metadata the strategy cannot read refuses the create.
TEST_F(SectionUpdateThroughFrontTest, UnreadableMetadataRefusesTheCreate)
{
    const auto lirk = addRobot(kLirk);
    // Called for the files it leaves in `nordic`; the text it returns is not needed.
    lirkArguments(*lirk);
    // One byte short is enough: SectionImage refuses metadata of 33 bytes and accepts 34.
    const Bytes cut(nordic.metadata.begin(), nordic.metadata.end() - 1);
    const std::string shortMetadata = argument("nordicbinstring", nordic.image) + argument("nordicmetadatastring", cut);
    // No update exists after a refused create, so the report carries id -1 and there is nothing to
    // destroy.
    EXPECT_EQ(routeResultOf("f:create(type=lirk;name=" + lirk->name() + ";base64data=1;" + shortMetadata + ")"), -303);
    EXPECT_EQ(takeSent(), Strings{"f:failed(id=-1;)"});
}

// One fault switch of the first update: the first update fails or recovers by its own retries,
// and a second update with the switch off completes the robot.
struct FaultCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores, as GoogleTest demands.
    const char* title;
    int32_t toyType;
    std::function<void(kuldar::SimRobot&)> arm;
    // Compared with what update() returns, so it is written without the update's number.
    const char* firstEnd;
};

const FaultCase kFaults[] = {
    {"RoverLinkDropsAtAPage", kRover, [](kuldar::SimRobot& r) { r.faults().dropLinkAtPage = {2, 1}; },
     "f:succeeded()"},
    {"RoverPageRefusedOnce", kRover, [](kuldar::SimRobot& r) { r.faults().refusePage = {3, 1}; }, "f:succeeded()"},
    {"RoverPageMessageLeftOut", kRover, [](kuldar::SimRobot& r) { r.faults().leaveOutMessage = {kPage, 1}; },
     "f:succeeded()"},
    {"RoverReadyMessageLeftOut", kRover, [](kuldar::SimRobot& r) { r.faults().leaveOutMessage = {kPrepare, 1}; },
     "f:succeeded()"},
    {"RoverCompletionMessageLeftOut", kRover,
     [](kuldar::SimRobot& r) { r.faults().leaveOutMessage = {kComplete, 1}; }, "f:succeeded()"},
    // Every try refused: the page's group gives up, and the update with it.
    {"RoverPageAlwaysRefused", kRover, [](kuldar::SimRobot& r) { r.faults().refusePage = {1, -1}; },
     "f:failed(errorcode=-400;)"},
    {"LirkLinkDropsAtAPage", kLirk, [](kuldar::SimRobot& r) { r.faults().dropLinkAtPage = {4, 1}; },
     "f:succeeded()"},
    // The robot comes back in its bootloader, which does not know the pending marks.
    {"LirkStaysInItsBootloader", kLirk, [](kuldar::SimRobot& r) { r.faults().stayInBootloader = true; },
     "f:failed(errorcode=-400;)"},
    {"RoverStaysInItsBootloader", kRover, [](kuldar::SimRobot& r) { r.faults().stayInBootloader = true; },
     "f:failed(errorcode=-400;)"},
};

// Takes the parameter through WithParamInterface because the fixture already brings in
// testing::Test.
class SectionUpdateFaultTest : public SectionUpdateThroughFrontTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(SectionUpdateFaultTest, FirstUpdateFailsOrRecoversAndASecondCompletes)
{
    const auto robot = addRobot(GetParam().toyType);
    const bool isRover = GetParam().toyType == kRover;
    const std::string word = isRover ? "qvx" : "lirk";
    // Made once and sent in both updates, so the closing checks compare with the same files
    // whichever attempt wrote them.
    const std::string images = isRover ? roverArguments(*robot) : lirkArguments(*robot);
    GetParam().arm(*robot);
    EXPECT_EQ(update(word, *robot, images), GetParam().firstEnd);

    // Assigning a fresh value turns off every switch, including those that do not run out by
    // themselves, such as the page refused at every try.
    robot->faults() = {};
    EXPECT_EQ(update(word, *robot, images), "f:succeeded()");
    if (isRover) {
        expectRoverUpdated(*robot);
    } else {
        expectLirkUpdated(*robot);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SectionUpdateFaultTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.title); });

}  // namespace
}  // namespace firmware_updater::test
