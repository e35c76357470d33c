#include "firmware/engine/PerformMultiStep.h"
#include "firmware/engine/Updater.h"
#include "firmware/platform/GattIdentifiers.h"
#include "firmware/steps/SendCommandStep.h"
#include "firmware/strategies/KestStrategy.h"
#include "firmware/strategies/NordicDfuSteps.h"
#include "firmware/strategies/VD1Strategy.h"
#include "firmware/strategies/ZunoStrategy.h"
#include "tests/firmware/support/DfuEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace firmware_updater::test {
namespace {

using Strings = std::vector<std::string>;
using Pages = std::map<uint16_t, Bytes>;
using kuldar::SimApplication;

constexpr std::size_t kPage = TwoProcessorStrategy::stPageSize;
constexpr int32_t kK4 = 6, kJw = 8, kZuno = 9, kP7 = 10, kKest = 13;

enum class Kind { vd1, zuno, kest };

// Pages of ST image: each entry is a page's length, 0 for a whole blank page.
Bytes stImage(const std::vector<std::size_t>& pages)
{
    Bytes image;
    uint8_t next = 1;
    for (std::size_t length : pages) {
        if (length == 0) {
            image.insert(image.end(), kPage, 0xFF);
            continue;
        }
        for (std::size_t i = 0; i < length; ++i) {
            image.push_back(next);
            next = next == 0xFE ? 1 : next + 1;  // never a blank byte
        }
    }
    return image;
}

class TwoProcessorStrategyTest : public DfuEngineFixture {
protected:
    struct Images {
        Bytes nordic;
        Bytes initPacket;
        Bytes st;
    };

    std::unique_ptr<TwoProcessorStrategy> strategy(Kind kind, const kuldar::SimRobot& robot, const Images& images,
                                                   uint32_t throttle = 9)
    {
        const std::chrono::seconds delay(1);
        switch (kind) {
        case Kind::vd1:
            return std::make_unique<VD1Strategy>(robot.name(), images.nordic, images.initPacket, images.st, throttle,
                                                 delay, "");
        case Kind::zuno:
            return std::make_unique<ZunoStrategy>(robot.name(), images.nordic, images.initPacket, throttle, delay, "");
        case Kind::kest:
            return std::make_unique<KestStrategy>(robot.name(), images.nordic, images.initPacket, images.st, throttle,
                                                  delay, "");
        }
        return nullptr;
    }

    // The top-level steps: a group as its number of sub-steps, any other step by its name.
    static Strings describe(Strategy& strategy)
    {
        Strings steps;
        while (Step* step = strategy.currentStep()) {
            const auto* group = dynamic_cast<const PerformMultiStep*>(step);
            steps.push_back(group ? "group of " + std::to_string(group->remaining() - 1) : step->name());
            strategy.popStep();
        }
        return steps;
    }

    // The sequence number of the ST completion command, the one number that goes out as given.
    static int completionSequence(Strategy& strategy)
    {
        while (Step* step = strategy.currentStep()) {
            if (const auto* complete = dynamic_cast<const SendCommandStep*>(step)) {
                return complete->sequenceNumber();
            }
            strategy.popStep();
        }
        return -1;
    }

    // Runs the update on virtual time; how it ended.
    std::string update(std::unique_ptr<TwoProcessorStrategy> made, std::chrono::seconds time = 60s)
    {
        const uint32_t total = made->stepCount();
        updater = std::make_unique<Updater>(std::move(made));
        UpdaterRecorder recorder(*updater, total);
        updater->start();
        pump(time);
        const std::string end = recorder.events.back();
        updater.reset();
        const auto infos = log.infos();
        EXPECT_EQ(std::count_if(infos.begin(), infos.end(),
                                [](const std::string& line) { return line.rfind("FWU Retry Step", 0) == 0; }),
                  0)
            << "no group starts over on a robot without faults";
        return end;
    }

    // The pending-update flags the robot was told, in order.
    static std::vector<Bytes> flagsTold(const kuldar::SimRobot& robot)
    {
        std::vector<Bytes> flags;
        for (const auto& command : robot.receivedCommands()) {
            if (command.deviceId == kFirmwareDevice && command.commandId == 0x0C) flags.push_back(command.data);
        }
        return flags;
    }

    long count(const std::string& line) const
    {
        const auto infos = log.infos();
        return std::count(infos.begin(), infos.end(), line);
    }

    std::unique_ptr<Updater> updater;
};

// ---- The lists ----

struct ListCase {
    const char* title;
    Kind kind;
    int32_t toyType;
    bool nordic, initPacket;
    std::vector<std::size_t> stPages;
    uint32_t flags;
    Strings steps;
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) { return out << c.title; }

const Strings kVd1Open{"LogStep(FWU Starting VD1Strategy)", "group of 4"};
const Strings kVd1Close{"LogStep(FWU VD1Strategy Completed!)"};
const Strings kKestOpen{"LogStep(FWU Starting KestStrategy)", "LogStep(Updating KS-0001 with Throttle: 9; and Delay: 1)",
                        "group of 4"};
const Strings kKestClose{"LogStep(FWU KestStrategy Completed!)"};
// After the transfer group of 181 bytes at throttle 9 (two chunks).
const Strings kNordicEnd{"Wait For Characteristic Update Step", "VD1WriteValidateDFUStep",
                         "WriteCharacteristicStep(KS-0001, " + std::string(gatt::dfuControlPoint) + ")",
                         "LogStep(FWU Wrote set packet mode activate and reset)", "WaitForDisconnectionStep",
                         "LogStep(FWU Wait for disconnection complete)", "group of 4"};
const Strings kStStart{"LogStep(FWU Starting the ST Firmware Update)"};
const Strings kStEnd{"FWU | SendCommandStep | DID: 1D | CID: 08", "LogStep(FWU ST Sent complete DFU)"};

Strings joined(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TwoProcessorListTest : public TwoProcessorStrategyTest, public testing::WithParamInterface<ListCase> {};

TEST_P(TwoProcessorListTest, HoldsThePhasesItsImagesCallFor)
{
    const ListCase& c = GetParam();
    const auto robot = addRobot(c.toyType);
    const Images images{c.nordic ? image(181) : Bytes{}, c.initPacket ? initPacket() : Bytes{}, stImage(c.stPages)};
    auto made = strategy(c.kind, *robot, images);
    EXPECT_EQ(made->pendingFlags(), c.flags);
    EXPECT_EQ(describe(*made), c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Images, TwoProcessorListTest,
    testing::Values(ListCase{"Vd1WithoutImages", Kind::vd1, kJw, false, false, {}, 0, joined({kVd1Open, kVd1Close})},
                    ListCase{"NordicImageWithoutInitPacket", Kind::vd1, kJw, true, false, {}, 0,
                             joined({kVd1Open, kVd1Close})},
                    ListCase{"InitPacketWithoutNordicImage", Kind::zuno, kZuno, false, true, {}, 0,
                             joined({kVd1Open, kVd1Close})},
                    ListCase{"KestWithoutImages", Kind::kest, kKest, false, false, {}, 0,
                             joined({kKestOpen, kKestClose})},
                    // The settling wait after the first connection; a group per page that is not
                    // blank, each of twenty padding lines, a connection and the page.
                    ListCase{"KestStOnly", Kind::kest, kKest, false, false, {0, kPage, 10}, 2,
                             joined({kKestOpen, kStStart, {"group of 9", "group of 22", "group of 22"}, kStEnd,
                                     kKestClose})},
                    // 13 sub-steps and 4 for each chunk, less the receipt wait of the last one.
                    ListCase{"KestNordicOnly", Kind::kest, kKest, true, true, {}, 1,
                             joined({kKestOpen, {"group of 21"}, kNordicEnd, kKestClose})},
                    ListCase{"KestBoth", Kind::kest, kKest, true, true, {10}, 3,
                             joined({kKestOpen, {"group of 21"}, kNordicEnd, kStStart, {"group of 9", "group of 22"},
                                     kStEnd, kKestClose})}),
    [](const auto& info) { return std::string(info.param.title); });

// The VD1 robots let the robot settle nowhere: two sub-steps fewer in the transfer and the ST start.
TEST_F(TwoProcessorStrategyTest, Vd1GroupsHaveNoSettlingWait)
{
    const auto robot = addRobot(kJw);
    auto made = strategy(Kind::vd1, *robot, {image(181), initPacket(), stImage({10})});
    EXPECT_EQ(made->pendingFlags(), 3u);
    const Strings steps = describe(*made);
    EXPECT_EQ(steps[2], "group of 19");
    EXPECT_EQ(steps[11], "group of 7");
}

// The counter goes up before the flags, the ST start and the completion, and after each page;
// only the completion sends the number it is given, and it wraps after 255.
TEST_F(TwoProcessorStrategyTest, TheCompletionCarriesTheCounterAndItWraps)
{
    const auto robot = addRobot(kJw);
    const auto completion = [&](Kind kind, const Images& images) {
        auto made = strategy(kind, *robot, images);
        return completionSequence(*made);
    };
    EXPECT_EQ(completion(Kind::vd1, {{}, {}, stImage({kPage})}), 4);              // flags 1, start 2, page 2
    EXPECT_EQ(completion(Kind::kest, {image(40), initPacket(), stImage({kPage, 0, 5})}), 6);  // 1, 2, 3, pages 3 4
    std::vector<std::size_t> many(254, kPage);
    EXPECT_EQ(completion(Kind::vd1, {{}, {}, stImage(many)}), 1);  // pages 2 to 255 leave it at 0
}

// Each page is a group of 22 that weighs 23 steps of the progress.
TEST_F(TwoProcessorStrategyTest, PaddingLinesWeighEveryPage)
{
    const auto robot = addRobot(kJw);
    const auto steps = [&](std::vector<std::size_t> pages) {
        return strategy(Kind::vd1, *robot, {{}, {}, stImage(pages)})->stepCount();
    };
    EXPECT_EQ(steps({kPage, kPage}) - steps({kPage}), 23u);
    EXPECT_EQ(steps({kPage, 0}), steps({kPage}));
}

// ---- Updates on the simulated robots ----

struct ChunkCase {
    const char* title;
    Kind kind;
    int32_t toyType;
    std::size_t size;
    uint32_t throttle;
    std::vector<uint32_t> receipts;  // running totals awaited
    const char* lastChunk;
};

std::ostream& operator<<(std::ostream& out, const ChunkCase& c) { return out << c.title; }

class TwoProcessorChunkTest : public TwoProcessorStrategyTest, public testing::WithParamInterface<ChunkCase> {};

// The image goes in chunks of throttle pieces; a receipt with the running total is awaited
// between two chunks, none after the last, whose end the bootloader reports instead.
TEST_P(TwoProcessorChunkTest, ReceiptsAreAwaitedBetweenChunksOnly)
{
    const ChunkCase& c = GetParam();
    const auto robot = addRobot(c.toyType);
    const Bytes firmware = image(c.size);
    EXPECT_EQ(update(strategy(c.kind, *robot, {firmware, initPacket(), {}}, c.throttle)), "succeeded");

    EXPECT_EQ(count("FWU WaitForCharacteristicUpdateStep"), static_cast<long>(c.receipts.size()));
    std::vector<Bytes> receipts;
    for (uint32_t total : c.receipts) receipts.push_back(NordicDfuSteps::receipt(total));
    std::vector<Bytes> notified = robot->dfuBootloader().notified();
    std::erase_if(notified, [](const Bytes& value) { return value[0] != 0x11; });
    EXPECT_EQ(notified, receipts);
    EXPECT_TRUE(loggedInfo(c.lastChunk));
    const std::vector<Bytes> requests = writtenTo(gatt::dfuControlPoint);
    EXPECT_EQ(std::count(requests.begin(), requests.end(), NordicDfuSteps::receiptRequest(c.throttle)), 1);
    EXPECT_EQ(robot->dfuBootloader().activatedImage(), firmware);
    EXPECT_EQ(robot->application(), SimApplication::Main);
    // Without an ST image the return group tells nothing pending.
    EXPECT_EQ(flagsTold(*robot), (std::vector<Bytes>{{0, 0, 0, 1}, {0, 0, 0, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TwoProcessorChunkTest,
    testing::Values(ChunkCase{"OneChunk", Kind::zuno, kZuno, 180, 9, {}, "FWU Wrote image chunk: 1 of 1"},
                    ChunkCase{"WholeChunks", Kind::vd1, kK4, 540, 9, {180, 360}, "FWU Wrote image chunk: 3 of 3"},
                    ChunkCase{"ARemainder", Kind::kest, kKest, 181, 9, {180}, "FWU Wrote image chunk: 2 of 2"},
                    ChunkCase{"NoThrottle", Kind::vd1, kJw, 450, 0, {}, "FWU Wrote image chunk: 1 of 1"}),
    [](const auto& info) { return std::string(info.param.title); });

struct PageCase {
    const char* title;
    Kind kind;
    int32_t toyType;
    std::vector<std::size_t> pages;
    std::vector<uint16_t> written;  // as the robot is told them
};

std::ostream& operator<<(std::ostream& out, const PageCase& c) { return out << c.title; }

class TwoProcessorPageTest : public TwoProcessorStrategyTest, public testing::WithParamInterface<PageCase> {};

// Blank pages get no write, and the others keep their place: page i is told as i + 8 to a VD1
// robot, as i to a Kest. The ST processor runs the new image and no update is left pending.
TEST_P(TwoProcessorPageTest, PagesThatAreNotBlankAreWrittenInTheirPlace)
{
    const PageCase& c = GetParam();
    const auto robot = addRobot(c.toyType);
    const Bytes st = stImage(c.pages);
    EXPECT_EQ(update(strategy(c.kind, *robot, {{}, {}, st})), "succeeded");

    Pages expected;
    const std::vector<Bytes> pages = chunkBytes(st, kPage);
    const uint16_t first = c.kind == Kind::kest ? 0 : VD1Strategy::firstStPage;
    for (uint16_t number : c.written) expected[number] = pages.at(number - first);
    EXPECT_EQ(robot->stBootloader().pages(), expected);
    EXPECT_EQ(robot->stBootloader().application(), SimApplication::Main);
    EXPECT_EQ(robot->stBootloader().completedUpdates(), 1u);
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 0u);
    EXPECT_EQ(flagsTold(*robot), (std::vector<Bytes>{{0, 0, 0, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Images, TwoProcessorPageTest,
                         testing::Values(PageCase{"UnderOnePage", Kind::vd1, kJw, {100}, {8}},
                                         PageCase{"BlankPageBetween", Kind::vd1, kP7, {kPage, 0, 700}, {8, 10}},
                                         PageCase{"KestFirstPageBlank", Kind::kest, kKest, {0, kPage}, {1}}),
                         [](const auto& info) { return std::string(info.param.title); });

// The small ball has no ST phase: its flags tell the Nordic update, then nothing.
TEST_F(TwoProcessorStrategyTest, TheSmallBallTellsNothingPendingAfterItsNordicUpdate)
{
    const auto robot = addRobot(kZuno);
    EXPECT_EQ(update(strategy(Kind::zuno, *robot, {image(400), initPacket(), {}})), "succeeded");
    EXPECT_EQ(flagsTold(*robot), (std::vector<Bytes>{{0, 0, 0, 1}, {0, 0, 0, 0}}));
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 0u);
    EXPECT_FALSE(loggedInfo("FWU Starting the ST Firmware Update"));
}

TEST_F(TwoProcessorStrategyTest, AStopLetsAConnectedRobotGo)
{
    for (const Kind kind : {Kind::kest, Kind::vd1}) {
        const auto robot = addRobot(kind == Kind::kest ? kKest : kJw);
        updater = std::make_unique<Updater>(strategy(kind, *robot, {image(400), initPacket(), stImage({10})}));
        updater->start();
        for (int i = 0; i < 20 && !robot->isLinked(); ++i) pump(100ms);
        ASSERT_TRUE(robot->isLinked());
        updater->stop();
        pump(100ms);
        EXPECT_FALSE(robot->isLinked());
        updater.reset();
    }
}

// ---- Refusals ----

TEST_F(TwoProcessorStrategyTest, BuildersRefuseWhatCannotBeBoundOrPaced)
{
    using Builder = std::function<std::unique_ptr<Strategy>(const StrategyRequest&)>;
    const auto request = [](std::string name, Bytes initPacket, int throttle = 9, int delay = 1) {
        StrategyRequest made;
        made.identity = std::move(name);
        made.images = {image(181), std::move(initPacket), stImage({10})};
        made.throttle = throttle;
        made.delay = delay;
        return made;
    };
    const std::pair<Builder, StrategyRequest> refused[] = {
        {&VD1Strategy::build, request("JW-0001", {0x01})},
        {&ZunoStrategy::build, request("ZU-0001", {0x01})},
        {&KestStrategy::build, request("KS-12G4", initPacket())},
        {&KestStrategy::build, request("KS-123", initPacket())},
        {&VD1Strategy::build, request("JW-0001", initPacket(), -1)},
        {&KestStrategy::build, request("KS-0001", initPacket(), 9, -1)},
    };
    for (const auto& [build, made] : refused) {
        SCOPED_TRACE(made.identity);
        EXPECT_THROW(build(made), std::invalid_argument);
    }
    // Without a Nordic phase nothing is bound.
    StrategyRequest stOnly = request("KS-12G4", {});
    EXPECT_NE(KestStrategy::build(stOnly), nullptr);
    EXPECT_NE(VD1Strategy::build(request("JW-0001", initPacket())), nullptr);
}

}  // namespace
}  // namespace firmware_updater::test
