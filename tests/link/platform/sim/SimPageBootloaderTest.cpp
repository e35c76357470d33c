#include "link/platform/sim/SimImageVersion.h"
#include "tests/link/platform/sim/SimTestSupport.h"

#include <numeric>
#include <tuple>
#include <utility>

namespace kuldar::test {
namespace {

using Role = CharacteristicRole;

constexpr int32_t kTx4 = 1, kK4 = 6, kJw = 8, kZuno = 9, kKest = 13;
constexpr uint8_t kV1Page = 8;

Bytes pageBytes(std::size_t size, uint8_t first = 1) {
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

Bytes withPrefix(Bytes prefix, const Bytes& bytes) {
    prefix.insert(prefix.end(), bytes.begin(), bytes.end());
    return prefix;
}

class SimPageBootloaderTest : public SimWorldTest {
protected:
    // The firmware engine's unlock of a first-generation robot: the code to the three unlock
    // characteristics in turn, then notifications of the answers.
    void unlockForUpdate(SimRobot& robot) {
        connect(robot);
        for (Role role : {Role::AntiDos, Role::Aux8, Role::Aux6}) write(robot, role, firstGenerationCode());
        world->ble().setNotify(robot.identifier(), "", uuidOf(robot, Role::ApiResponse), true);
        queue.advance(100ms);
    }

    // Connected, unlocked for an update, in the bootloader with a reflash begun.
    void reflashing(SimRobot& robot) {
        unlockForUpdate(robot);
        expectAnswered(exchange(robot, SimV1Bootloader::kCoreDevice, SimV1Bootloader::kEnterBootloader));
        expectAnswered(exchange(robot, SimV1Bootloader::kBootloaderDevice, SimV1Bootloader::kBeginReflash));
    }

    AnswerReader writeV1Page(SimRobot& robot, uint8_t page, const Bytes& bytes) {
        return exchange(robot, SimV1Bootloader::kBootloaderDevice, SimV1Bootloader::kWritePage, withPrefix({page}, bytes));
    }

    AnswerReader st(SimRobot& robot, uint8_t commandId, const Bytes& data = {}, uint8_t target = 0xFF) {
        return exchange(robot, SimStBootloader::kFirmwareDevice, commandId, data, target, 0x01);
    }

    AnswerReader writeStPage(SimRobot& robot, uint16_t page, const Bytes& bytes, uint8_t target = 0xFF) {
        const Bytes number{static_cast<uint8_t>(page >> 8), static_cast<uint8_t>(page & 0xFF)};
        return st(robot, SimStBootloader::kWritePage, withPrefix(number, bytes), target);
    }

    static void expectAnswered(const AnswerReader& reader, const Bytes& data = {}) {
        ASSERT_EQ(reader.parsed.size(), 1u);
        EXPECT_TRUE(reader.failed.empty());
        EXPECT_EQ(reader.parsed[0].data, data);
    }
    static uint8_t refusal(const AnswerReader& reader) {
        EXPECT_TRUE(reader.parsed.empty());
        return reader.failed.size() == 1 ? reader.failed[0].errorCode : 0;
    }

    void disconnect(SimRobot& robot) {
        world->ble().disconnect(robot.identifier());
        queue.advance(50ms);
    }
};

// ---- The first generation's unlock for an update ----

TEST_F(SimPageBootloaderTest, CodeWrittenToTheThreeUnlockCharacteristicsInTurnOpensTheRobotToCommands) {
    auto robot = world->addRobot(kTx4);
    unlockForUpdate(*robot);
    ASSERT_EQ(events.writes.size(), 3u);
    for (const auto& written : events.writes) EXPECT_TRUE(written.success);
    EXPECT_TRUE(robot->isUnlockedForUpdate());
    EXPECT_FALSE(robot->isAwake());  // no wake byte: the engine's unlock is enough
    expectAnswered(exchange(*robot, 0x00, 0x01));
}

TEST_F(SimPageBootloaderTest, CodeOutOfTurnIsRefusedAndTheUnlockStartsOver) {
    auto robot = world->addRobot(kTx4);
    connect(*robot);
    world->ble().setNotify(robot->identifier(), "", uuidOf(*robot, Role::ApiResponse), true);
    write(*robot, Role::Aux8, firstGenerationCode());  // before the first stage
    write(*robot, Role::AntiDos, firstGenerationCode());
    write(*robot, Role::Aux6, firstGenerationCode());  // skips the second
    write(*robot, Role::Aux8, {9, 9, 9, 9, 9});        // not the code
    queue.advance(100ms);
    ASSERT_EQ(events.writes.size(), 4u);
    EXPECT_FALSE(events.writes[0].success);
    EXPECT_TRUE(events.writes[1].success);
    EXPECT_FALSE(events.writes[2].success);
    EXPECT_FALSE(events.writes[3].success);
    EXPECT_FALSE(robot->isUnlockedForUpdate());
    EXPECT_TRUE(exchange(*robot, 0x00, 0x01).parsed.empty());

    // The link core's own values still pass, and its wake byte still wakes the robot.
    write(*robot, Role::Aux8, {0x07});
    write(*robot, Role::Aux6, {0x01});
    queue.advance(50ms);
    EXPECT_TRUE(events.writes[4].success && events.writes[5].success);
    EXPECT_EQ(exchange(*robot, 0x00, 0x01).parsed.size(), 1u);
}

// ---- Version 1 bootloader ----

TEST_F(SimPageBootloaderTest, V1ReflashWritesPagesOfAnyLengthAndRestartsIntoTheNewImageWhenTheLinkCloses) {
    auto robot = world->addRobot(kTx4);
    unlockForUpdate(*robot);
    // Not in the bootloader yet: the main application has no bootloader device.
    EXPECT_EQ(refusal(exchange(*robot, 0x01, SimV1Bootloader::kBeginReflash)), SimAnswer::kBadCommandId);
    expectAnswered(exchange(*robot, 0x00, SimV1Bootloader::kEnterBootloader));
    EXPECT_EQ(robot->application(), SimApplication::Bootloader);
    EXPECT_TRUE(robot->isLinked());  // the radio stays up
    expectAnswered(exchange(*robot, 0x01, SimV1Bootloader::kBeginReflash));
    EXPECT_EQ(robot->application(), SimApplication::CorruptMain);

    // A whole page, a short last page and one short enough for its length byte to count it.
    const Bytes whole = pageBytes(2048), tail = pageBytes(904, 7), small = pageBytes(100, 3);
    expectAnswered(writeV1Page(*robot, kV1Page, whole));
    expectAnswered(writeV1Page(*robot, kV1Page + 1, tail));
    expectAnswered(writeV1Page(*robot, kV1Page + 2, small));
    EXPECT_EQ(robot->v1Bootloader().pages().at(kV1Page), whole);
    EXPECT_EQ(robot->v1Bootloader().pages().at(kV1Page + 1), tail);
    EXPECT_EQ(robot->v1Bootloader().pages().at(kV1Page + 2), small);

    disconnect(*robot);
    EXPECT_TRUE(robot->isRestarting());
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
    EXPECT_EQ(robot->v1Bootloader().completedReflashes(), 1u);
}

// A long frame ends once the link falls quiet: a pause inside the frame, shorter than the gap,
// does not end it. A broken one is dropped at the quiet, and the next command is heard.
TEST_F(SimPageBootloaderTest, V1LongFrameWaitsForTheQuietAndDropsABrokenChecksum) {
    auto robot = world->addRobot(kTx4);
    reflashing(*robot);
    AnswerReader reader(1);
    Bytes frame = reader.encode(0x01, SimV1Bootloader::kWritePage, 0x42, withPrefix({kV1Page}, pageBytes(600)));
    const std::size_t before = robot->receivedCommands().size();
    // The link carries the pieces one after another; then a pause shorter than the frame gap.
    const auto arrivalAndPause = [&](std::size_t bytes) { return robot->timing().write * ((bytes + 19) / 20) + 50ms; };
    writeApi(*robot, Bytes(frame.begin(), frame.begin() + 300));
    queue.advance(arrivalAndPause(300));
    writeApi(*robot, Bytes(frame.begin() + 300, frame.end()));
    queue.advance(arrivalAndPause(frame.size() - 300));
    EXPECT_EQ(robot->receivedCommands().size(), before);  // not quiet long enough yet
    queue.advance(100ms);
    ASSERT_EQ(robot->receivedCommands().size(), before + 1);
    EXPECT_EQ(robot->receivedCommands().back().data.size(), 601u);

    frame.back() ^= 0x01;
    writeApi(*robot, frame);
    queue.advance(1s);
    EXPECT_EQ(robot->receivedCommands().size(), before + 1);
    expectAnswered(exchange(*robot, 0x00, 0x01));
}

TEST_F(SimPageBootloaderTest, V1BlankQueryTellsWhetherTheFlashPageIsBlank) {
    auto robot = world->addRobot(kTx4);
    robot->v1Bootloader().setPage(kV1Page + 1, pageBytes(2048));
    robot->v1Bootloader().setPage(kV1Page + 2, Bytes(2048, 0xFF));
    reflashing(*robot);
    const auto blank = [&](uint8_t page) { return exchange(*robot, 0x01, SimV1Bootloader::kIsPageBlank, {page}); };
    expectAnswered(blank(kV1Page), {1});
    expectAnswered(blank(kV1Page + 1), {0});
    expectAnswered(blank(kV1Page + 2), {1});
    EXPECT_EQ(refusal(exchange(*robot, 0x01, SimV1Bootloader::kIsPageBlank, {})), SimAnswer::kBadDataLength);
}

struct V1FaultCase {
    const char* title;
    SimFaults faults;
    bool answered;
    bool cutShort;  // the link goes down with half a page in
};

class SimV1BootloaderFaultTest : public SimPageBootloaderTest, public testing::WithParamInterface<V1FaultCase> {};

// A refused or lost page leaves the reflash unfinished: the link closes, the robot stays in its
// bootloader, and a new reflash from the beginning completes it.
TEST_P(SimV1BootloaderFaultTest, AFaultAtAPageLeavesTheReflashUnfinishedUntilANewOneCompletes) {
    auto robot = world->addRobot(kTx4);
    reflashing(*robot);
    expectAnswered(writeV1Page(*robot, kV1Page, pageBytes(2048)));
    robot->faults() = GetParam().faults;
    if (GetParam().cutShort) {
        AnswerReader reader(1);
        const Bytes frame = reader.encode(0x01, SimV1Bootloader::kWritePage, 0x42, withPrefix({kV1Page + 1}, pageBytes(2048)));
        writeApi(*robot, Bytes(frame.begin(), frame.begin() + 1000));
        queue.advance(50ms);
    } else {
        const auto faulty = writeV1Page(*robot, kV1Page + 1, pageBytes(2048));
        if (GetParam().answered) EXPECT_EQ(refusal(faulty), SimAnswer::kCommandFailed);
        else EXPECT_TRUE(faulty.parsed.empty() && faulty.failed.empty());
    }
    disconnect(*robot);
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::CorruptMain);
    EXPECT_EQ(robot->v1Bootloader().completedReflashes(), 0u);
    EXPECT_EQ(robot->v1Bootloader().pages().count(kV1Page + 1), 0u);

    reflashing(*robot);
    expectAnswered(writeV1Page(*robot, kV1Page, pageBytes(2048)));
    expectAnswered(writeV1Page(*robot, kV1Page + 1, pageBytes(100)));
    disconnect(*robot);
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
}

SimFaults refusing() {
    SimFaults faults;
    faults.refusePage = {kV1Page + 1, 1};
    return faults;
}

SimFaults dropping() {
    SimFaults faults;
    faults.dropLinkAtPage = {kV1Page + 1, 1};
    return faults;
}

const V1FaultCase v1FaultCases[] = {
    {"Refused", refusing(), true, false},
    {"DroppedLink", dropping(), false, false},
    {"CutShort", SimFaults{}, false, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, SimV1BootloaderFaultTest, testing::ValuesIn(v1FaultCases),
                         [](const auto& info) { return std::string(info.param.title); });

// ---- ST bootloader ----

TEST_F(SimPageBootloaderTest, StUpdateStartsWritesPagesAndCompletesIntoTheNewImage) {
    auto robot = world->addRobot(kJw);
    makeReady(*robot);
    expectAnswered(st(*robot, SimStBootloader::kSetPendingFlags, {0, 0, 0, 3}));
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 3u);
    EXPECT_EQ(refusal(st(*robot, SimStBootloader::kSetPendingFlags, {3})), SimAnswer::kBadDataLength);
    // Nothing started: no page, no completion.
    EXPECT_EQ(refusal(writeStPage(*robot, 8, pageBytes(2048))), SimAnswer::kCommandFailed);
    EXPECT_EQ(refusal(st(*robot, SimStBootloader::kCompleteUpdate)), SimAnswer::kCommandFailed);

    const auto start = st(*robot, SimStBootloader::kStartUpdate, {0x01});
    ASSERT_EQ(start.parsed.size(), 2u);  // the answer, then the ready message
    EXPECT_EQ(start.parsed[1].commandId, SimStBootloader::kReady);
    EXPECT_EQ(start.parsed[1].sequence, SimStBootloader::kReadySequence);
    EXPECT_EQ(robot->stBootloader().application(), SimApplication::Bootloader);

    expectAnswered(writeStPage(*robot, 8, pageBytes(2048)));
    expectAnswered(writeStPage(*robot, 0x0102, pageBytes(10)));
    expectAnswered(st(*robot, SimStBootloader::kCompleteUpdate));
    EXPECT_EQ(robot->stBootloader().application(), SimApplication::Main);
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 1u);
    EXPECT_EQ(robot->stBootloader().pages().at(8), pageBytes(2048));
    EXPECT_EQ(robot->stBootloader().pages().at(0x0102), pageBytes(10));
    EXPECT_EQ(robot->stBootloader().completedUpdates(), 1u);
}

TEST_F(SimPageBootloaderTest, StPagesOfVersion21RobotsGoToTheStProcessor) {
    auto robot = world->addRobot(kKest);
    makeReady(*robot);
    st(*robot, SimStBootloader::kStartUpdate, {0x01});
    EXPECT_EQ(refusal(writeStPage(*robot, 0, pageBytes(64), 0x01)), SimAnswer::kBadTargetId);
    const auto page = writeStPage(*robot, 0, pageBytes(64), 0x02);
    expectAnswered(page);
    EXPECT_EQ(page.parsed[0].sourceId, SimModel::kSecondaryProcessor);
}

// An image that begins with the version header gives its processor that version once it runs;
// pages written before the image's first one (left by an earlier image) do not count.
TEST_F(SimPageBootloaderTest, ImagesWithTheVersionHeaderChangeTheReportedVersion) {
    const SimVersion given{2, 3, 4};
    const Bytes first = withPrefix(SimImageVersion::header(given), pageBytes(100));

    auto tx4 = world->addRobot(kTx4);
    tx4->v1Bootloader().setPage(kV1Page - 1, SimImageVersion::header({9, 9, 9}));
    reflashing(*tx4);
    expectAnswered(writeV1Page(*tx4, kV1Page, first));
    disconnect(*tx4);
    queue.advance(1s);
    EXPECT_EQ(tx4->mainAppVersion().minor, 3);

    // The ST image of a robot whose ST processor has an id of its own gives that one its version;
    // of the others, the robot's one version.
    for (const auto& [toyType, processor] : {std::pair{kKest, SimModel::kSecondaryProcessor}, std::pair{kJw, SimModel::kPrimaryProcessor}}) {
        auto robot = world->addRobot(toyType);
        makeReady(*robot);
        const uint8_t target = processor == SimModel::kSecondaryProcessor ? 0x02 : 0xFF;
        st(*robot, SimStBootloader::kStartUpdate, {0x01});
        expectAnswered(writeStPage(*robot, 1, pageBytes(64), target));
        expectAnswered(writeStPage(*robot, 0, first, target));
        expectAnswered(st(*robot, SimStBootloader::kCompleteUpdate));
        const SimVersion taken = robot->mainAppVersion(processor);
        EXPECT_EQ(std::tie(taken.major, taken.minor, taken.revision), std::tie(given.major, given.minor, given.revision));
        EXPECT_EQ(robot->mainAppVersion(SimModel::kPrimaryProcessor).major, toyType == kKest ? 1 : 2);
    }

    // Without the header, the version stays.
    auto plain = world->addRobot(kTx4);
    reflashing(*plain);
    expectAnswered(writeV1Page(*plain, kV1Page, pageBytes(100)));
    disconnect(*plain);
    queue.advance(1s);
    EXPECT_EQ(plain->mainAppVersion().major, 1);
    EXPECT_EQ(SimImageVersion::of(SimImageVersion::header({0, 9, 0}))->minor, 9);
    EXPECT_FALSE(SimImageVersion::of(Bytes{'K', 'Q', 'F', 'W', 0, 1}));
}

TEST_F(SimPageBootloaderTest, StStartAnsweredBusyIsFollowedByTheWaitingMessage) {
    auto robot = world->addRobot(kK4);
    makeReady(*robot);
    robot->faults().busyStarts = 2;
    for (int busy = 0; busy < 2; ++busy) {
        const auto start = st(*robot, SimStBootloader::kStartUpdate, {0x01});
        ASSERT_EQ(start.failed.size(), 1u);
        EXPECT_EQ(start.failed[0].errorCode, SimAnswer::kBusy);
        ASSERT_EQ(start.parsed.size(), 1u);
        EXPECT_EQ(start.parsed[0].commandId, SimStBootloader::kWaitingForUpdate);
        EXPECT_FALSE(robot->stBootloader().isUpdating());
    }
    EXPECT_EQ(st(*robot, SimStBootloader::kStartUpdate, {0x01}).parsed.size(), 2u);
    EXPECT_TRUE(robot->stBootloader().isUpdating());
}

// An unfinished update keeps the ST processor in its bootloader and the flag set; a new start
// begins again from an erased flash.
TEST_F(SimPageBootloaderTest, StFaultAtAPageLeavesTheUpdateUnfinished) {
    auto robot = world->addRobot(kJw);
    robot->stBootloader().setPendingFlags(2);
    makeReady(*robot);
    st(*robot, SimStBootloader::kStartUpdate, {0x01});
    robot->faults().refusePage = {9, -1};
    expectAnswered(writeStPage(*robot, 8, pageBytes(2048)));
    EXPECT_EQ(refusal(writeStPage(*robot, 9, pageBytes(2048))), SimAnswer::kCommandFailed);
    EXPECT_EQ(refusal(writeStPage(*robot, 9, pageBytes(2048))), SimAnswer::kCommandFailed);
    EXPECT_EQ(refusal(st(*robot, SimStBootloader::kCompleteUpdate)), SimAnswer::kCommandFailed);

    robot->faults().refusePage = {};
    robot->faults().dropLinkAtPage = {9, 1};
    EXPECT_TRUE(writeStPage(*robot, 9, pageBytes(2048)).parsed.empty());
    EXPECT_FALSE(robot->isLinked());
    EXPECT_EQ(robot->stBootloader().application(), SimApplication::Bootloader);
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 2u);

    makeReady(*robot);
    st(*robot, SimStBootloader::kStartUpdate, {0x01});
    EXPECT_TRUE(robot->stBootloader().pages().empty());
    expectAnswered(writeStPage(*robot, 9, pageBytes(2048)));
    expectAnswered(st(*robot, SimStBootloader::kCompleteUpdate));
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 0u);
}

// The small ball keeps its pending-update flags, as every robot with DFU control does.
TEST_F(SimPageBootloaderTest, RobotsWithoutAnStProcessorKnowOnlyThePendingFlags) {
    auto robot = world->addRobot(kZuno);
    makeReady(*robot);
    EXPECT_EQ(refusal(st(*robot, SimStBootloader::kStartUpdate, {0x01})), SimAnswer::kBadCommandId);
    EXPECT_EQ(refusal(st(*robot, SimStBootloader::kWritePage, {0, 8, 1})), SimAnswer::kBadCommandId);
    expectAnswered(st(*robot, SimStBootloader::kSetPendingFlags, {0, 0, 0, 0}));
    EXPECT_EQ(robot->stBootloader().pendingFlags(), 0u);
}

// With the Nordic flag the robot restarts into its DFU bootloader once it is let go; the ST flag
// alone keeps it in its main application.
TEST_F(SimPageBootloaderTest, ANordicUpdatePendingTakesTheRobotToItsBootloaderWhenTheLinkCloses) {
    for (const auto& [flags, expected] : {std::pair{Bytes{0, 0, 0, 3}, SimApplication::Bootloader},
                                          std::pair{Bytes{0, 0, 0, 2}, SimApplication::Main}}) {
        auto robot = world->addRobot(kJw);
        makeReady(*robot);
        expectAnswered(st(*robot, SimStBootloader::kSetPendingFlags, flags));
        EXPECT_EQ(robot->application(), SimApplication::Main);  // not while linked
        disconnect(*robot);
        EXPECT_EQ(robot->application(), expected);
        EXPECT_EQ(robot->isRestarting(), expected == SimApplication::Bootloader);
        settle();
        EXPECT_EQ(robot->application(), expected);  // a restart without a jump stays there
    }
}

}  // namespace
}  // namespace kuldar::test
