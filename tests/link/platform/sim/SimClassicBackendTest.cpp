/*
 * Runs the simulated classic backend, where a robot appears as a connected accessory and commands
 * travel as a byte stream inside a session. The fixture registers a recorder, adds one robot and
 * lets its arrival be reported before a test starts. Tests then open a session, send framed
 * commands with ask and read either the parsed answer or the recorded events. Later tests take the
 * robot through its bootloader, where closing the session decides what it runs next.
 */
#include "tests/link/platform/sim/SimTestSupport.h"

namespace kuldar::test {
namespace {

// Joins the received pieces into one stream for parsing and keeps their sizes separately, since
// the joined bytes no longer show where a piece ended.
struct ClassicRecorder : ClassicBackendEvents {
    std::vector<std::string> connectedAccessories, disconnectedAccessories;
    std::vector<SessionId> opened;
    std::vector<std::pair<SessionId, bool>> ended;
    Bytes received;
    std::vector<std::size_t> pieceSizes;

    void accessoryConnected(const ClassicAccessory& accessory) override { connectedAccessories.push_back(accessory.name); }
    void accessoryDisconnected(const std::string& address) override { disconnectedAccessories.push_back(address); }
    void sessionOpened(SessionId session) override { opened.push_back(session); }
    void bytesReceived(SessionId, const Bytes& bytes) override {
        received.insert(received.end(), bytes.begin(), bytes.end());
        pieceSizes.push_back(bytes.size());
    }
    void spaceAvailable(SessionId) override {}
    void sessionEnded(SessionId session, bool error) override { ended.emplace_back(session, error); }
};

class SimClassicBackendTest : public SimWorldTest {
protected:
    SimClassicBackendTest() {
        // Registered before the robot is added, so that the recorder hears of the accessory when
        // the queue first runs.
        world->classic().setEvents(&classic);
        robot = world->addRobot(7);
        queue.runUntilIdle();
    }

    SimClassicBackend& backend() { return world->classic(); }
    // Returns the immediate verdict of openSession, then lets time pass so that the opened event
    // is recorded before the caller goes on.
    bool open(ClassicBackend::SessionId id) {
        const bool opened = backend().openSession(id, robot->identifier(), SimClassicBackend::kRobotProtocol);
        queue.advance(100ms);
        return opened;
    }
    // Writes the command and returns what the robot answered.
    AnswerReader ask(ClassicBackend::SessionId id, uint8_t deviceId, uint8_t commandId, const Bytes& data = {}) {
        AnswerReader reader(1);
        const Bytes frame = reader.encode(deviceId, commandId, 9, data);
        EXPECT_EQ(backend().write(id, frame.data(), frame.size()), static_cast<long>(frame.size()));
        queue.advance(200ms);
        // Takes the bytes and leaves the buffer empty, so the next call parses only its own
        // answer. A refused command ends up in the reader's failed list, an accepted one in
        // parsed.
        reader.feed(std::exchange(classic.received, {}));
        return reader;
    }

    ClassicRecorder classic;
    std::shared_ptr<SimRobot> robot;
};

TEST_F(SimClassicBackendTest, RobotIsAnAccessorySpeakingTheRobotProtocol) {
    EXPECT_EQ(classic.connectedAccessories, std::vector<std::string>{robot->name()});
    EXPECT_EQ(robot->name().rfind("Kuldar-", 0), 0u);
    const auto accessories = backend().connectedAccessories();
    ASSERT_EQ(accessories.size(), 1u);
    EXPECT_EQ(accessories[0].address, robot->identifier());
    EXPECT_EQ(accessories[0].protocols, std::vector<std::string>{"com.velmont.robotprotocol"});
    EXPECT_TRUE(events.advertisements.empty());
}

TEST_F(SimClassicBackendTest, SessionCarriesVersion1CommandsAndAnswers) {
    // A wrong protocol is refused through the return value alone; session 1 never shows up among
    // the opened ones below.
    EXPECT_FALSE(backend().openSession(1, robot->identifier(), "com.other.protocol"));
    ASSERT_TRUE(open(2));
    EXPECT_EQ(classic.opened, std::vector<ClassicBackend::SessionId>{2});
    EXPECT_TRUE(robot->isLinked());

    const auto ping = ask(2, 0x00, 0x01);
    ASSERT_EQ(ping.parsed.size(), 1u);
    EXPECT_EQ(ping.parsed[0].sequence, 9);
    const auto versions = ask(2, 0x00, 0x02);
    ASSERT_EQ(versions.parsed.size(), 1u);
    EXPECT_EQ(versions.parsed[0].data[1], 7);
    for (std::size_t size : classic.pieceSizes) EXPECT_LE(size, 20u);

    backend().closeSession(2);
    queue.advance(100ms);
    EXPECT_FALSE(robot->isLinked());
    // A session closed by its user is not reported as ended. That event is for endings the user
    // did not ask for.
    EXPECT_TRUE(classic.ended.empty());
}

TEST_F(SimClassicBackendTest, FaultsRefuseSessionsEndThemAndSpoilWrites) {
    robot->faults().refuseConnection = true;
    EXPECT_FALSE(open(1));
    robot->faults().refuseConnection = false;
    ASSERT_TRUE(open(2));

    robot->dropLink();
    queue.advance(100ms);
    // A dropped link ends the session without the error flag; the write that fails later, below,
    // ends it with the flag set.
    EXPECT_EQ(classic.ended, (std::vector<std::pair<ClassicBackend::SessionId, bool>>{{2, false}}));
    EXPECT_EQ(backend().write(2, Bytes{1}.data(), 1), -1);

    ASSERT_TRUE(open(3));
    robot->faults().writeFault = SimWriteFault::RefuseAtOnce;
    EXPECT_EQ(backend().write(3, Bytes{0xFF}.data(), 1), -1);
    robot->faults().writeFault = SimWriteFault::FailLater;
    // The byte is accepted and counted as written, and the failure follows as the end of the
    // session. A full return value is thus no proof of delivery.
    EXPECT_EQ(backend().write(3, Bytes{0xFF}.data(), 1), 1);
    queue.advance(100ms);
    EXPECT_EQ(classic.ended.back(), (std::pair<ClassicBackend::SessionId, bool>{3, true}));
    EXPECT_TRUE(robot->receivedCommands().empty());
}

TEST_F(SimClassicBackendTest, AdapterPowerOffDisconnectsTheAccessory) {
    ASSERT_TRUE(open(1));
    world->setAdapterPowered(false);
    queue.advance(100ms);
    EXPECT_TRUE(backend().connectedAccessories().empty());
    EXPECT_EQ(classic.disconnectedAccessories, std::vector<std::string>{robot->identifier()});
    EXPECT_EQ(classic.ended.size(), 1u);
    // Still refused while the adapter is off. After power returns the accessory is announced a
    // second time, and a new session has to be opened.
    EXPECT_FALSE(open(2));

    world->setAdapterPowered(true);
    queue.advance(100ms);
    EXPECT_EQ(classic.connectedAccessories.size(), 2u);
    EXPECT_TRUE(open(3));
}

// The first generation's bootloader, over the serial link: pages numbered from 6 as the classic
// update sends them, the robot restarting into the image once the session closes.
TEST_F(SimClassicBackendTest, BootloaderTakesAReflashOverTheSession) {
    ASSERT_TRUE(open(1));
    EXPECT_FALSE(ask(1, 0x01, SimV1Bootloader::kBeginReflash).failed.empty());  // not in the main application
    EXPECT_EQ(ask(1, 0x00, SimV1Bootloader::kEnterBootloader).parsed.size(), 1u);
    EXPECT_EQ(robot->application(), SimApplication::Bootloader);
    EXPECT_EQ(ask(1, 0x01, SimV1Bootloader::kBeginReflash).parsed.size(), 1u);
    // A page message is one byte of page number followed by the data, here 1 + 2048 bytes. The
    // stored page leaves out the number, and the last page may be shorter, as page 7 with its
    // single byte shows.
    Bytes page(2049, 0x3C);
    page[0] = 6;
    EXPECT_EQ(ask(1, 0x01, SimV1Bootloader::kWritePage, page).parsed.size(), 1u);
    EXPECT_EQ(ask(1, 0x01, SimV1Bootloader::kWritePage, {7, 0x11}).parsed.size(), 1u);
    // Closing the session is what starts the robot's new image. It leaves the accessory list while
    // it restarts and is back within the second that follows.
    backend().closeSession(1);
    queue.advance(100ms);
    EXPECT_TRUE(robot->isRestarting());
    EXPECT_TRUE(backend().connectedAccessories().empty());
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
    EXPECT_EQ(robot->v1Bootloader().completedReflashes(), 1u);
    EXPECT_EQ(robot->v1Bootloader().pages().at(6), Bytes(2048, 0x3C));
    EXPECT_EQ(robot->v1Bootloader().pages().at(7), Bytes{0x11});
    EXPECT_EQ(backend().connectedAccessories().size(), 1u);
}

TEST_F(SimClassicBackendTest, ARefusedPageLeavesTheRobotInItsBootloaderForTheNextReflash) {
    // Refuses page 7 once: the first attempt fails on it and the second gets the same page
    // through.
    robot->faults().refusePage = {7, 1};
    ASSERT_TRUE(open(1));
    ask(1, 0x00, SimV1Bootloader::kEnterBootloader);
    ask(1, 0x01, SimV1Bootloader::kBeginReflash);
    EXPECT_EQ(ask(1, 0x01, SimV1Bootloader::kWritePage, {6, 1}).parsed.size(), 1u);
    EXPECT_EQ(ask(1, 0x01, SimV1Bootloader::kWritePage, {7, 2}).failed.size(), 1u);
    backend().closeSession(1);
    queue.advance(1s);
    // Closing after a refused page leaves no usable main application, and the reflash still counts
    // as under way. The robot nevertheless accepts a new session.
    EXPECT_EQ(robot->application(), SimApplication::CorruptMain);
    EXPECT_TRUE(robot->v1Bootloader().isReflashing());

    ASSERT_TRUE(open(2));
    // The second attempt starts from the beginning, and the request to enter the bootloader is
    // answered even though the robot is already there.
    EXPECT_EQ(ask(2, 0x00, SimV1Bootloader::kEnterBootloader).parsed.size(), 1u);
    EXPECT_EQ(ask(2, 0x01, SimV1Bootloader::kBeginReflash).parsed.size(), 1u);
    EXPECT_EQ(ask(2, 0x01, SimV1Bootloader::kWritePage, {6, 1}).parsed.size(), 1u);
    EXPECT_EQ(ask(2, 0x01, SimV1Bootloader::kWritePage, {7, 2}).parsed.size(), 1u);
    backend().closeSession(2);
    queue.advance(1s);
    EXPECT_EQ(robot->application(), SimApplication::Main);
    // Only the finished attempt is counted.
    EXPECT_EQ(robot->v1Bootloader().completedReflashes(), 1u);
}

}  // namespace
}  // namespace kuldar::test
