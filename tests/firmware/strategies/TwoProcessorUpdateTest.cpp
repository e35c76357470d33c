#include "link/platform/sim/SimDfuBootloader.h"
#include "tests/firmware/support/FrontFixture.h"
#include "tests/firmware/support/ImageFiles.h"
#include "tests/firmware/support/NewerRobotConfiguration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using kuldar::SimApplication;
using kuldar::SimDfuPhase;

constexpr int32_t kK4 = 6, kJw = 8, kZuno = 9, kP7 = 10, kKest = 13;
constexpr std::size_t kPage = 2048;

// The robots with two processors as their hosts update them: creates through fwu_ with the
// image files' paths, throttle 9 and delay 1, on the real platforms over simulated robots whose
// DFU bootloaders check the configured binding and whose ST bootloaders take the pages.
class TwoProcessorUpdateTest : public FrontFixture {
protected:
    static Bytes nordicImage()
    {
        Bytes bytes(3000);
        std::iota(bytes.begin(), bytes.end(), uint8_t{7});
        return bytes;
    }

    static Bytes initPacket() { return kuldar::SimDfuBootloader::initPacket({1, 2, 3, 4, 5, 6}); }

    // A whole page, a blank one, and a last page of 500 bytes.
    static Bytes stImage()
    {
        Bytes bytes(2 * kPage + 500, 0xFF);
        std::iota(bytes.begin(), bytes.begin() + kPage, uint8_t{3});
        std::fill(bytes.begin() + 2 * kPage, bytes.end(), 0x5A);
        return bytes;
    }

    static std::string wordOf(int32_t toyType)
    {
        if (toyType == kZuno) return "zuno";
        return toyType == kKest ? "kest" : "vd1";
    }

    // The page number the robot is told for the ST image's first page.
    static uint16_t firstPageOf(const kuldar::SimRobot& robot) { return robot.model().toyType == kKest ? 0 : 8; }

    std::string createText(const kuldar::SimRobot& robot, bool nordic = true, bool st = true,
                           const Bytes& init = initPacket())
    {
        std::string text = "f:create(type=" + wordOf(robot.model().toyType) + ";name=" + robot.name() + ";";
        const std::string prefix = std::to_string(creates++);
        if (nordic) {
            text += "nordicbinpath=" + files.write(prefix + ".bin", nordicImage()) +
                    ";nordicdatpath=" + files.write(prefix + ".dat", init) + ";";
        }
        if (st && robot.model().hasStProcessor) text += "stbinpath=" + files.write(prefix + "-st.bin", stImage()) + ";";
        return text + "throttle=9;delay=1;)";
    }

    static bool isEnd(const std::string& text)
    {
        return text.rfind("f:succeeded", 0) == 0 || text.rfind("f:failed", 0) == 0;
    }

    // Creates, starts and runs an update to its end, then destroys it; the report that ended it.
    std::string runUpdate(const std::string& create)
    {
        EXPECT_EQ(handle(create), 0);
        const std::string id = std::to_string(updates++);
        EXPECT_EQ(handle("f:start(id=" + id + ";)"), 0);
        for (int second = 0; second < 300 && std::none_of(sentMesks().begin(), sentMesks().end(), isEnd); ++second) {
            hostPump(1s);
        }
        sent = takeSent();
        EXPECT_EQ(handle("f:destroy(id=" + id + ";)"), 0);
        hostPump(1s);
        const auto end = std::find_if(sent.begin(), sent.end(), isEnd);
        return end == sent.end() ? std::string() : *end;
    }

    std::vector<double> progress() const
    {
        std::vector<double> values;
        const std::string prefix = "f:progress(id=" + std::to_string(updates - 1) + ";value=";
        for (const std::string& text : sent) {
            if (text.rfind(prefix, 0) == 0) values.push_back(std::stod(text.substr(prefix.size())));
        }
        return values;
    }

    // Both processors run the images of the update, and no update is left pending.
    void expectUpdated(kuldar::SimRobot& robot)
    {
        EXPECT_EQ(robot.application(), SimApplication::Main);
        EXPECT_FALSE(robot.isRestarting());
        EXPECT_EQ(robot.dfuBootloader().activatedImage(), nordicImage());
        const auto& st = robot.stBootloader();
        EXPECT_EQ(st.pendingFlags(), 0u);
        if (!robot.model().hasStProcessor) return;
        const uint16_t first = firstPageOf(robot);
        const Bytes image = stImage();
        const std::map<uint16_t, Bytes> pages{
            {first, Bytes(image.begin(), image.begin() + kPage)},
            {static_cast<uint16_t>(first + 2), Bytes(image.begin() + 2 * kPage, image.end())}};
        EXPECT_EQ(st.pages(), pages);
        EXPECT_EQ(st.application(), SimApplication::Main);
    }

    NewerRobotConfiguration configuration{*world};
    ImageFiles files;
    Strings sent;
    int updates = 0;
    int creates = 0;
};

std::string succeeded(int id) { return "f:succeeded(id=" + std::to_string(id) + ";)"; }
std::string failed(int code, int id)
{
    return "f:failed(errorcode=" + std::to_string(code) + ";id=" + std::to_string(id) + ";)";
}

class EachRobotTest : public TwoProcessorUpdateTest, public testing::WithParamInterface<int32_t> {};

TEST_P(EachRobotTest, IsUpdatedEndToEnd)
{
    const auto robot = world->addRobot(GetParam());
    EXPECT_EQ(runUpdate(createText(*robot)), succeeded(0));
    expectUpdated(*robot);
    const std::vector<double> values = progress();
    ASSERT_FALSE(values.empty());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_LT(values.front(), 0.01);
    EXPECT_GT(values.back(), 0.95);
}

INSTANTIATE_TEST_SUITE_P(Robots, EachRobotTest, testing::Values(kJw, kK4, kP7, kZuno, kKest),
                         [](const auto& info) {
                             return kuldar::SimModel::forToyType(info.param).prefix.substr(0, 2);
                         });

// ---- Recovery ----

struct FaultCase {
    const char* title;
    int32_t toyType;
    void (*arm)(kuldar::SimRobot&, uint16_t firstPage);
    // How the first update ends: its code, or 0 when its groups recover.
    int firstEnd;
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.title; }

void dropAtStart(kuldar::SimRobot& robot, uint16_t) { robot.faults().dfuDropLinkAt = SimDfuPhase::Start; }
void dropAtInit(kuldar::SimRobot& robot, uint16_t) { robot.faults().dfuDropLinkAt = SimDfuPhase::Init; }
void dropInImage(kuldar::SimRobot& robot, uint16_t)
{
    robot.faults().dfuDropLinkAt = SimDfuPhase::ImageByte;
    robot.faults().dfuDropAtImageByte = 1234;
}
void dropAtValidate(kuldar::SimRobot& robot, uint16_t) { robot.faults().dfuDropLinkAt = SimDfuPhase::Validate; }
void dropAtActivate(kuldar::SimRobot& robot, uint16_t) { robot.faults().dfuDropLinkAt = SimDfuPhase::Activate; }
void dropAtLastPage(kuldar::SimRobot& robot, uint16_t first) { robot.faults().dropLinkAtPage = {uint16_t(first + 2), 1}; }
void refuseFirstPage(kuldar::SimRobot& robot, uint16_t first) { robot.faults().refusePage = {first, 1}; }
void stayInBootloader(kuldar::SimRobot& robot, uint16_t) { robot.faults().stayInBootloader = true; }

class RecoveryTest : public TwoProcessorUpdateTest, public testing::WithParamInterface<FaultCase> {};

// The first update fails (or its groups start over and it succeeds); the robot is left where a
// second update completes it.
TEST_P(RecoveryTest, ASecondUpdateCompletesTheRobot)
{
    const FaultCase& c = GetParam();
    const auto robot = world->addRobot(c.toyType);
    c.arm(*robot, firstPageOf(*robot));
    const std::string first = runUpdate(createText(*robot));
    EXPECT_EQ(first, c.firstEnd == 0 ? succeeded(0) : failed(c.firstEnd, 0));
    if (c.firstEnd != 0) {
        EXPECT_NE(robot->stBootloader().pendingFlags(), 0u);
    }

    robot->faults().stayInBootloader = false;
    EXPECT_EQ(runUpdate(createText(*robot)), succeeded(1));
    expectUpdated(*robot);
}

// Per strategy: the lost link in each DFU phase, at an ST page, a refused page and a robot that
// will not leave its bootloader.
const FaultCase kFaults[] = {
    {"Vd1DfuStart", kJw, dropAtStart, -401},
    {"Vd1DfuInit", kJw, dropAtInit, -401},
    {"Vd1DfuImage", kJw, dropInImage, -401},
    {"Vd1DfuValidate", kJw, dropAtValidate, -401},
    {"Vd1DfuActivate", kJw, dropAtActivate, -402},
    {"Vd1StPage", kJw, dropAtLastPage, -403},
    {"Vd1RefusedPage", kJw, refuseFirstPage, -400},
    {"Vd1StaysInBootloader", kJw, stayInBootloader, -301},
    {"ZunoDfuStart", kZuno, dropAtStart, -401},
    {"ZunoDfuImage", kZuno, dropInImage, -401},
    {"ZunoDfuActivate", kZuno, dropAtActivate, -402},
    {"ZunoStaysInBootloader", kZuno, stayInBootloader, -301},
    {"KestDfuStart", kKest, dropAtStart, -401},
    {"KestDfuInit", kKest, dropAtInit, -401},
    {"KestDfuImage", kKest, dropInImage, -401},
    {"KestDfuValidate", kKest, dropAtValidate, -401},
    {"KestDfuActivate", kKest, dropAtActivate, -402},
    {"KestStPage", kKest, dropAtLastPage, -403},
    {"KestRefusedPage", kKest, refuseFirstPage, -400},
    {"KestStaysInBootloader", kKest, stayInBootloader, -301},
};

INSTANTIATE_TEST_SUITE_P(Faults, RecoveryTest, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.title); });

// A page whose answer is lost times out without being fatal: its group starts over, connecting
// first, and the progress steps back to the group's start once.
TEST_F(TwoProcessorUpdateTest, ALostPageAnswerStartsItsGroupOver)
{
    const auto robot = world->addRobot(kJw);
    robot->faults().spareAnswers = 3;  // the two flags and the ST start
    robot->faults().dropAnswers = 1;
    EXPECT_EQ(runUpdate(createText(*robot)), succeeded(0));
    EXPECT_TRUE(loggedInfo("FWU Retry Step 1/3"));
    const auto& commands = robot->receivedCommands();
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const auto& command) { return command.deviceId == 0x1D && command.commandId == 0x01 && command.data.size() > 2 && command.data[1] == 8; }),
              2);
    expectUpdated(*robot);
    const std::vector<double> values = progress();
    std::size_t drops = 0;
    for (std::size_t i = 1; i < values.size(); ++i) drops += values[i] < values[i - 1] ? 1 : 0;
    EXPECT_EQ(drops, 1u);
}

// A page the robot never takes ends the update, however often it is tried.
TEST_F(TwoProcessorUpdateTest, APageRefusedEveryTimeNeverSucceeds)
{
    for (const int32_t toyType : {kJw, kKest}) {
        const auto robot = world->addRobot(toyType);
        robot->faults().refusePage = {firstPageOf(*robot), -1};
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int id = updates;
            EXPECT_EQ(runUpdate(createText(*robot, false)), failed(-400, id));
        }
        EXPECT_EQ(robot->stBootloader().completedUpdates(), 0u);
        EXPECT_EQ(robot->stBootloader().application(), SimApplication::Bootloader);
    }
}

// Without a Nordic update to do, a robot that stays in its bootloader cannot take an ST update.
TEST_F(TwoProcessorUpdateTest, StayingInTheBootloaderWithOnlyAnStImageEnds301)
{
    const auto robot = world->addRobot(kK4);
    robot->setApplication(SimApplication::Bootloader);
    robot->faults().stayInBootloader = true;
    EXPECT_EQ(runUpdate(createText(*robot, false)), failed(-301, 0));
    EXPECT_FALSE(robot->isLinked());
    EXPECT_EQ(robot->stBootloader().completedUpdates(), 0u);
}

// What cannot be bound to the robot is refused at create, and takes no number.
TEST_F(TwoProcessorUpdateTest, WhatCannotBeBoundIsRefusedAtCreate)
{
    const auto jw = world->addRobot(kJw);
    const auto kest = world->addRobot(kKest, "12G4");
    for (const std::string& create : {createText(*jw, true, true, {0x42}), createText(*kest)}) {
        SCOPED_TRACE(create);
        EXPECT_EQ(routeResultOf(create), -303);
        EXPECT_EQ(takeSent(), Strings{"f:failed(id=-1;)"});
    }
    EXPECT_EQ(runUpdate(createText(*jw)), succeeded(0));
}

}  // namespace
}  // namespace firmware_updater::test
