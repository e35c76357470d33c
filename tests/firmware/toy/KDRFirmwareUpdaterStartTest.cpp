// What a job is made of, and the starts it refuses: no robot name, a job already running, image
// files missing or gone by the time the robot is away, texts that cannot travel in the engine's
// messages, and another robot's disconnection.
#include "tests/firmware/toy/UpdateJobTest.h"

namespace firmware_updater::test {
namespace {

// Checks which job a robot name yields and when start() refuses or gives up, by comparing the
// job's logged errors with what its listener heard. Jobs come either from initWithRobotName, with
// no robot behind them, or from a connected toy through jobOf. The starts turned down at once are
// checked both for the job not running and for what the listener hears once the virtual clock has
// moved. Two tests go past start() into the time the robot is being put away, where the order of
// queue runs and checks decides what is proved. The log and the listener are not cleared within a
// test, so expected lists cover everything since its beginning.
class KDRFirmwareUpdaterStartTest : public UpdateJobTest {
protected:
    // Keeps the job's error lines in logged order and cuts off the nine characters of "ERROR >> ",
    // so tests compare the bare message.
    Texts errors() const
    {
        Texts found;
        for (const auto& line : jobLines()) {
            if (line.rfind("ERROR >> ", 0) == 0) found.push_back(line.substr(9));
        }
        return found;
    }
};

// One robot name with the type it must give and the word that type has in the engine's messages.
// Words are not unique: JW, K4 and P7 are distinct types that share "vd1".
struct TypeCase {
    std::string name;
    KDRFirmwareUpdaterType type;
    std::string word;
};

TEST_F(KDRFirmwareUpdaterStartTest, TakesItsTypeFromTheRobotName)
{
    // The match is on the text before the dash, or on the whole name when there is none, and it is
    // case sensitive: "ZU-1A2B" and "ZU" both give Zuno, while "ZUNO" and "zu-0001" fall through
    // to V1Robot.
    const std::vector<TypeCase> cases{
        {"ZU-1A2B", KDRFirmwareUpdaterTypeZuno, "zuno"},
        {"ZU", KDRFirmwareUpdaterTypeZuno, "zuno"},
        {"VT-0001", KDRFirmwareUpdaterTypeVtr, "vtr"},
        {"JW-0001", KDRFirmwareUpdaterTypeJW, "vd1"},
        {"K4-0001", KDRFirmwareUpdaterTypeK4, "vd1"},
        {"P7-0001", KDRFirmwareUpdaterTypeP7, "vd1"},
        {"Kuldar-0001", KDRFirmwareUpdaterTypeClassic, "classic"},
        {"KS-0001", KDRFirmwareUpdaterTypeKest, "kest"},
        {"PT-0001", KDRFirmwareUpdaterTypePulsetaps, "pulsetaps"},
        {"NX-0001", KDRFirmwareUpdaterTypeQVX, "qvx"},
        {"LR-0001", KDRFirmwareUpdaterTypeLirk, "lirk"},
        // Neither a prefix before a "-" nor a whole name that is one.
        {"TX-0001", KDRFirmwareUpdaterTypeV1Robot, "v1robot"},
        {"ZUNO", KDRFirmwareUpdaterTypeV1Robot, "v1robot"},
        {"zu-0001", KDRFirmwareUpdaterTypeV1Robot, "v1robot"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const auto job = KDRFirmwareUpdater::initWithRobotName(expected.name);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->type(), expected.type);
        EXPECT_EQ(KDRFirmwareUpdater::meskValueForFirmwareUpdaterType(job->type()), expected.word);
        EXPECT_FALSE(job->macAddress());
        EXPECT_FALSE(job->running());
        EXPECT_TRUE(job->reconnect());
        EXPECT_FALSE(job->nativeId());
    }
    // A number without a word yields nullopt, not some default word.
    EXPECT_EQ(KDRFirmwareUpdater::meskValueForFirmwareUpdaterType(11), std::nullopt);
    const auto classicJob = KDRFirmwareUpdater::initWithRobotName("Kuldar-0001", "00:11:22:33:44:55");
    ASSERT_TRUE(classicJob);
    EXPECT_EQ(classicJob->type(), KDRFirmwareUpdaterTypeClassic);
    EXPECT_EQ(classicJob->macAddress(), "00:11:22:33:44:55");
    EXPECT_EQ(jobLines().back(), "INFO >> Initializing with toy name Kuldar-0001 and mac address 00:11:22:33:44:55");

    // An empty name counts as no name. An address passed as nullopt is refused too, although the
    // form without an address parameter accepts the same name.
    EXPECT_FALSE(KDRFirmwareUpdater::initWithRobotName(std::nullopt));
    EXPECT_FALSE(KDRFirmwareUpdater::initWithRobotName(""));
    EXPECT_FALSE(KDRFirmwareUpdater::initWithRobotName("Kuldar-0001", std::nullopt));
    EXPECT_FALSE(KDRFirmwareUpdater::initWithRobotName(std::nullopt, "00:11:22:33:44:55"));
    // The list is exact, so it also proves that none of the valid names above logged an error.
    EXPECT_EQ(errors(), (Texts{"No robot name", "No robot name", "No mac address", "No robot name"}));
}

// Every toy holds its job once the factory is installed; the classic ball robot's knows its address.
TEST_F(KDRFirmwareUpdaterStartTest, EveryToyHoldsItsJob)
{
    const auto zuno = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto ball = toys.core.world->addRobot(KDRToyTypeKuldar);
    toys.core.queue.runUntilIdle();
    const auto zunoToy = connectedToy(*zuno);
    const auto ballToy = connectedToy(*ball);
    ASSERT_TRUE(zunoToy && ballToy);
    ASSERT_TRUE(zunoToy->firmwareUpdater() && ballToy->firmwareUpdater());
    EXPECT_EQ(zunoToy->firmwareUpdater()->robotName(), zuno->name());
    EXPECT_EQ(zunoToy->firmwareUpdater()->type(), KDRFirmwareUpdaterTypeZuno);
    EXPECT_EQ(ballToy->firmwareUpdater()->type(), KDRFirmwareUpdaterTypeClassic);
    EXPECT_EQ(ballToy->firmwareUpdater()->macAddress(), ball->identifier());
}

TEST_F(KDRFirmwareUpdaterStartTest, RefusesMissingFilesWithoutTellingAnyone)
{
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    // This path is set but never written, while both Nordic images exist: one missing file among
    // good ones is enough to refuse the start.
    const std::string gone = (folder / "st.bin").string();
    job->setStBinPath(gone);
    job->start();
    // Leaves time for a late report to arrive, so the empty lists below mean silence and not just
    // an early look.
    run(10s);

    EXPECT_EQ(errors(), (Texts{"Files were not found: " + gone, "Invalid or missing files present; cannot start"}));
    EXPECT_FALSE(job->running());
    EXPECT_TRUE(listener->heard.empty());
    // connectedToy already emptied this list, so nothing in it means the robot was never put away.
    EXPECT_TRUE(toys.listener->take().empty());

    // No file at all is refused the same way.
    for (auto file = std::size_t{0}; file < KDRFirmwareUpdater::fileCount; ++file) {
        // The cast relies on the File values running from 0 to fileCount - 1 without gaps.
        job->setPath(static_cast<KDRFirmwareUpdater::File>(file), "");
    }
    job->start();
    EXPECT_EQ(errors().back(), "Invalid or missing files present; cannot start");
    EXPECT_FALSE(job->running());
}

TEST_F(KDRFirmwareUpdaterStartTest, ASecondStartIsRefusedWhileRunning)
{
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    job->start();
    // No time passes between the two calls, and start() marks the job as running before it
    // returns, so the second meets a running job. The single success below shows that it did not
    // disturb the first.
    job->start();
    EXPECT_TRUE(logged("WARNING >> Already running"));
    ASSERT_TRUE(runToTheEnd(*job));
    EXPECT_EQ(listener->ends(), (Texts{"success"}));
}

// The engine's message text has no escaping, and robot names come over the radio.
TEST_F(KDRFirmwareUpdaterStartTest, RefusesTextsThatCannotTravelInAMessage)
{
    // Looping over a std::string leaves out the terminating null that the bare literal would add
    // as a sixth character.
    for (const char separator : std::string(",;()=")) {
        SCOPED_TRACE(separator);
        const std::string name = std::string("ZU-1") + separator + "2";
        const auto named = KDRFirmwareUpdater::initWithRobotName(name);
        // The name is accepted when the job is made; only start() turns it down.
        ASSERT_TRUE(named);
        named->setNordicBinPath(nordicBin);
        named->addMessageListener(listener);
        named->start();

        const auto pathed = KDRFirmwareUpdater::initWithRobotName("ZU-0001");
        // The file really exists, so the separator in its path is the only reason left to refuse
        // it.
        const std::string path = writeFile(std::string("image") + separator + ".bin", "image");
        pathed->setNordicBinPath(path);
        pathed->addMessageListener(listener);
        pathed->start();

        EXPECT_FALSE(named->running());
        EXPECT_FALSE(pathed->running());
        const Texts lines = errors();
        ASSERT_GE(lines.size(), 2U);
        // Errors pile up over the rounds, so the last two belong to this one: first the name, then
        // the path.
        EXPECT_EQ(lines[lines.size() - 2],
                  "Cannot pass \"" + name + "\" to the firmware engine: it holds one of , ; ( ) =");
        EXPECT_EQ(lines.back(), "Cannot pass \"" + path + "\" to the firmware engine: it holds one of , ; ( ) =");
    }
    run(1s);
    // Five separators times two jobs sharing one listener make ten failures. Unlike missing files,
    // this refusal is told to the listener.
    EXPECT_EQ(listener->heard, Texts(10, "failed 0"));
    EXPECT_FALSE(logged("INFO >> Starting"));
}

// A file that goes while the robot is put away ends the job before the link core is touched;
// the robot is connected again.
TEST_F(KDRFirmwareUpdaterStartTest, AFileGoneByTheTimeTheRobotIsAwayEndsTheJob)
{
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job);
    job->start();
    // The queue has not run since start(), so the files passed the first check and the robot is
    // still to go; the loss is found by the second check, once it is away.
    std::filesystem::remove(nordicDat);
    run(10s);

    EXPECT_EQ(errors(), (Texts{"Files were not found: " + nordicDat, "Invalid or missing files present; cannot start"}));
    EXPECT_EQ(listener->heard, (Texts{"failed 0"}));
    EXPECT_FALSE(job->running());
    EXPECT_FALSE(logged("INFO >> Shutting down core bridge"));
    EXPECT_TRUE(toys.core.linesOf("KDRFirmwareCoreBridge").empty());
    expectCoreOwnsBluetooth();
    EXPECT_EQ(toys.listener->take(), (Texts{"put away " + robot->name(), "ready " + robot->name()}));

    // Once the file is back, the job runs.
    writeFile("nordic.dat", "init");
    // The reconnected robot has a new toy with a job of its own, so the newest toy is asked. The
    // listener is the same, hence the earlier failure ahead of the success at the end.
    const auto again = jobOf(toys.listener->toys.back());
    ASSERT_TRUE(again);
    again->start();
    ASSERT_TRUE(runToTheEnd(*again));
    EXPECT_EQ(listener->ends(), (Texts{"failed 0", "success"}));
}

// Only the job's own robot going away moves it on.
TEST_F(KDRFirmwareUpdaterStartTest, AnotherRobotsDisconnectionIsNotItsOwn)
{
    const auto robot = toys.core.world->addRobot(KDRToyTypeZuno);
    const auto other = toys.core.world->addRobot(KDRToyTypeTX4);
    const auto otherToy = connectedToy(*other);
    const auto job = jobOf(connectedToy(*robot));
    ASSERT_TRUE(job && otherToy);
    job->start();
    // Reports the other robot as gone while the job waits for its own. The queue stands still
    // until runToTheEnd, so a "Toy disconnected" line at this point could only come from this
    // report.
    toys.state(otherToy->nativeToy(), 0);

    EXPECT_FALSE(logged("INFO >> Toy disconnected"));
    EXPECT_FALSE(KDRFirmwareCoreBridge::sharedBridge().initialized());
    ASSERT_TRUE(runToTheEnd(*job));
    EXPECT_EQ(listener->ends(), (Texts{"success"}));
}

}  // namespace
}  // namespace firmware_updater::test
