// Validation of a newly connected robot, the query chain, the readiness steps and the
// descriptions a ready robot gives of itself. Robots are recording toys of the real toy classes;
// their answers are played to the manager as the link core would deliver them.
#include "tests/app/robot/ConnectionRig.h"

#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "sdk/toys/KDRKuldarKestToy.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"
#include "sdk/toys/KDRTX4Toy.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using Validation = ConnectionRig;
using Queries = ConnectionRig;

constexpr uint8_t kCore = 0x00, kVersions = 2;
constexpr uint8_t kSystemInfo = 0x11, kMainVersion = 0, kBoardRevision = 3, kStatsId = 19;
constexpr uint8_t kPower = 0x13, kEnableBatteryNotice = 5;
constexpr uint8_t kSensor = 0x18, kEnableGyroMax = 15;
constexpr uint8_t kFirmware = 0x1D, kPendingFlags = 13;
constexpr uint8_t kCommandFailed = 6, kUnknownCommand = 2;
constexpr uint8_t kPrimary = 0x11, kSecondary = 0x12;

// A first-generation version record of the model with the main application version.
std::vector<uint8_t> versionRecord(uint8_t model, uint8_t major, uint8_t minor) {
    return {0x02, model, 0x00, major, minor, 0x11, 0x00, 0x00};
}

std::optional<FirmwareManager::Version> version(std::uint32_t major, std::uint32_t minor, std::uint32_t revision) {
    return FirmwareManager::Version(major, minor, revision);
}

}  // namespace

// No pending update: the main version, then (without a secondary processor) the firmware check.
TEST_F(Validation, AnUpToDateRobotIsValidatedByItsVersions) {
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connect(zuno.wrapper, RobotTypeZuno);
    EXPECT_TRUE(contains(zuno.sent(), kFirmware, kPendingFlags));
    zuno.answer(kFirmware, kPendingFlags, {0, 0, 0, 0});
    EXPECT_TRUE(contains(zuno.sent(), kSystemInfo, kMainVersion));
    zuno.answer(kSystemInfo, kMainVersion, {0, 1, 0, 2, 0, 3});
    EXPECT_EQ(state(), RobotState::firmwareUpdateCheck);
    EXPECT_EQ(firmware->mainVersion, version(1, 2, 3));
    EXPECT_EQ(robot().robotMainAppVersion(), "1.2.3");
    EXPECT_EQ(robot().robotSecondaryAppVersion(), "");
    EXPECT_EQ(robot().connectionAttemptCount(), 0);

    // A robot without update flags is asked its version at once.
    renew();
    const auto qvx = robotOf<KDRKuldarQVXToy>("NX-1", KDRToyTypeQVX);
    connect(qvx.wrapper, RobotTypeQVX);
    EXPECT_TRUE(contains(qvx.sent(), kSystemInfo, kMainVersion, kPrimary));
}

TEST_F(Validation, PendingUpdateFlagsStartTheUpdate) {
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connect(zuno.wrapper, RobotTypeZuno);
    zuno.answer(kFirmware, kPendingFlags, {0, 0, 2, 0});
    EXPECT_EQ(state(), RobotState::updatingFirmware);
}

// The first generation's version record: model numbers 0 and 2 are robots the application does
// not drive; any other gives the main version.
TEST_F(Validation, TheFirstGenerationsModelNumberDecides) {
    const auto tx4 = robotOf<KDRTX4Toy>("TX-1", KDRToyTypeTX4);
    connect(tx4.wrapper, RobotTypeTX4);
    EXPECT_TRUE(contains(tx4.sent(), kCore, kVersions));
    tx4.answer(kCore, kVersions, versionRecord(1, 3, 4));
    EXPECT_EQ(state(), RobotState::firmwareUpdateCheck);
    EXPECT_EQ(firmware->mainVersion, version(3, 4, 0));
    EXPECT_EQ(robot().robotModelNumber(), 1);

    for (uint8_t model : {0, 2}) {
        SCOPED_TRACE(model);
        renew();
        client.events.clear();
        const auto old = robotOf<KDRTX4Toy>("TX-1", KDRToyTypeTX4);
        connect(old.wrapper, RobotTypeTX4);
        log.clear();
        old.answer(kCore, kVersions, versionRecord(model, 3, 4));
        EXPECT_EQ(state(), RobotState::notSupported);
        EXPECT_EQ(lines(log), "popup alert Unsupported Kuldar: Kuldar 1.0 is not supported. Please disconnect it in "
                              "your Bluetooth Settings. @notSupported");
        ASSERT_EQ(client.events.size(), 1u);
        EXPECT_EQ(client.events[0].properties.value("type"),
                  QStringLiteral("invalid model number: %1").arg(model));
        EXPECT_FALSE(firmware->mainVersion);
    }
}

// The Kest answers its main version from each processor: the primary's asks for the secondary's,
// whose answer ends validation; other sources are ignored.
TEST_F(Validation, ATwoProcessorRobotAnswersFromEachProcessor) {
    const auto kest = robotOf<KDRKuldarKestToy>("KS-1", KDRToyTypeKest);
    connect(kest.wrapper, RobotTypeKest);
    kest.answer(kFirmware, kPendingFlags, {0, 0, 0, 0});
    kest.sent();
    kest.answer(kSystemInfo, kMainVersion, {0, 2, 0, 0, 0, 1}, kPrimary);
    EXPECT_TRUE(contains(kest.sent(), kSystemInfo, kMainVersion, kSecondary));
    EXPECT_EQ(state(), RobotState::validating);
    kest.answer(kSystemInfo, kMainVersion, {0, 9, 0, 9, 0, 9}, 0x13);
    EXPECT_EQ(state(), RobotState::validating);
    kest.answer(kSystemInfo, kMainVersion, {0, 4, 0, 5, 0, 6}, kSecondary);
    EXPECT_EQ(state(), RobotState::firmwareUpdateCheck);
    EXPECT_EQ(firmware->mainVersion, version(2, 0, 1));
    EXPECT_EQ(firmware->secondaryVersion, version(4, 5, 6));
}

// The secondary version comes as a notice; a robot that does not know the question counts as
// secondary version 0, any other failure leaves it to the watchdog.
TEST_F(Validation, TheSecondaryVersion) {
    connect(robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno).wrapper, RobotTypeZuno);
    robot().secondaryMainAppVersionNoticed(version(7, 8, 9), std::nullopt);
    EXPECT_EQ(state(), RobotState::firmwareUpdateCheck);
    EXPECT_EQ(firmware->secondaryVersion, version(7, 8, 9));

    renew();
    connect(robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno).wrapper, RobotTypeZuno);
    robot().secondaryMainAppVersionAnswered(KDRError{KDRError::sdkDomain, kCommandFailed, {}});
    robot().secondaryMainAppVersionAnswered(std::nullopt);
    EXPECT_EQ(state(), RobotState::validating);
    robot().secondaryMainAppVersionAnswered(KDRError{KDRError::sdkDomain, kUnknownCommand, {}});
    EXPECT_EQ(state(), RobotState::firmwareUpdateCheck);
    EXPECT_EQ(firmware->secondaryVersion, version(0, 0, 0));
}

// Any error answer of validation ends the connection (not a retry); answers out of validating
// are not validation's.
TEST_F(Validation, AnErrorAnswerDisconnects) {
    const KDRError failed{KDRError::sdkDomain, kCommandFailed, {}};
    const auto zunoFails = [this](uint8_t device, uint8_t command) {
        return [this, device, command] {
            const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
            connect(zuno.wrapper, RobotTypeZuno);
            log.clear();
            zuno.fail(device, command, kCommandFailed);
        };
    };
    const std::pair<const char*, std::function<void()>> failures[] = {
        {"update flags", zunoFails(kFirmware, kPendingFlags)},
        {"main version", zunoFails(kSystemInfo, kMainVersion)},
        {"secondary version notice",
         [&] {
             connect(robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno).wrapper, RobotTypeZuno);
             log.clear();
             robot().secondaryMainAppVersionNoticed(std::nullopt, failed);
         }},
        {"version record",
         [this] {
             const auto tx4 = robotOf<KDRTX4Toy>("TX-1", KDRToyTypeTX4);
             connect(tx4.wrapper, RobotTypeTX4);
             log.clear();
             tx4.fail(kCore, kVersions, kCommandFailed);
         }},
    };
    for (const auto& [what, fail] : failures) {
        renew();
        fail();
        EXPECT_EQ(lines(log), "disconnect 0 @validating") << what;
    }

    renew();
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    zuno.answer(kFirmware, kPendingFlags, {0, 0, 0, 1});
    zuno.fail(kSystemInfo, kMainVersion, kCommandFailed);
    zuno.answer(kCore, kVersions, versionRecord(2, 1, 1));
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_TRUE(log.isEmpty());
}

// Power notices on, battery, persistent options, statistics id: each answer starts the next
// question, the last one makes the robot ready.
TEST_F(Queries, TheQueryChainRunsOnTheRobotsAnswers) {
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connect(zuno.wrapper, RobotTypeZuno);
    robot().fireStateMachineEvent(RobotEvent::onValidated);
    zuno.sent();
    firmware->answer(FirmwareManager::NoUpdate);
    QCoreApplication::processEvents();
    ASSERT_EQ(state(), RobotState::querying);
    EXPECT_TRUE(contains(zuno.sent(), kPower, kEnableBatteryNotice));
    zuno.answer(kPower, kEnableBatteryNotice);
    const Sent battery = zuno.sent();
    EXPECT_TRUE(contains(battery, kPower, 3)) << "the voltage";
    zuno.answer(kPower, 3, {0x01, 0x6A});  // 3.62 V: high for its cells
    EXPECT_EQ(robot().robotBattery(), 4);
    EXPECT_TRUE(contains(zuno.sent(), kSensor, kEnableGyroMax)) << "the options, as the gyro-maximum notice";
    zuno.answer(kSensor, kEnableGyroMax);
    EXPECT_TRUE(contains(zuno.sent(), kSystemInfo, kStatsId));
    zuno.answer(kSystemInfo, kStatsId, {0x12, 0x34});
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(robot().robotStatsId(), 0x1234);
    EXPECT_FALSE(robot().isOptionalFeedbackTimerRunning());
}

// An error in the options' answer ends the connection in any state; one in the statistics id
// only while querying.
TEST_F(Queries, ErrorsOfTheOptionsAndTheStatisticsId) {
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connectReady(zuno.wrapper, RobotTypeZuno);
    zuno.fail(kSensor, kEnableGyroMax, kCommandFailed);
    EXPECT_EQ(lines(log), "disconnect 0 @ready");
    log.clear();
    zuno.fail(kSystemInfo, kStatsId, kCommandFailed);
    EXPECT_TRUE(log.isEmpty());

    renew();
    const auto again = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    connect(again.wrapper, RobotTypeZuno);
    robot().fireStateMachineEvent(RobotEvent::onValidated);
    firmware->answer(FirmwareManager::NoUpdate);
    QCoreApplication::processEvents();
    log.clear();
    again.fail(kSystemInfo, kStatsId, kCommandFailed);
    EXPECT_EQ(lines(log), "disconnect 0 @querying");
    // A second answer to the chain's end finds the robot ready already: nothing more.
    again.answer(kSystemInfo, kStatsId, {0, 1});
    again.answer(kSystemInfo, kStatsId, {0, 2});
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(robot().robotStatsId(), 2);
}

// The readiness steps, in order, and the descriptions the ready robot then gives.
TEST_F(Queries, ReadinessPreparesTheRobotAndAsksWhatItIs) {
    NotificationCounter heard({RobotManagerRobotChangedNotification});
    const auto zuno = robotOf<KDRKuldarZunoToy>("ZU-1", KDRToyTypeZuno);
    auto controller = std::make_shared<FakeProgramController>();
    robot().setJsController(controller);
    accounts.settings()->setRobotVolume(77);
    connectReady(zuno.wrapper, RobotTypeZuno);
    EXPECT_EQ(robot().pendingRobotVolume(), 77);
    EXPECT_EQ(controller->robot, zuno.wrapper);
    EXPECT_EQ(heard.counts[RobotManagerRobotChangedNotification], 1);
    ASSERT_FALSE(client.events.empty());
    EXPECT_EQ(client.events.back().name, "connect robot succeeded");
    EXPECT_TRUE(contains(zuno.sent(), kSystemInfo, kBoardRevision));
}

// Each row on a fresh manager: what a row does not store stays unset.
TEST_F(Queries, TheRobotsDescriptions) {
    struct Mac {
        std::optional<QString> text;
        std::optional<QString> stored;
    };
    for (const Mac& row : {Mac{"a1b2c3", "A1-B2-C3"}, Mac{"0123456789ab", "01-23-45-67-89-AB"}, Mac{"a1b", "A1-B"},
                           Mac{"a1", std::nullopt}, Mac{"", std::nullopt}, Mac{std::nullopt, std::nullopt}}) {
        renew();
        robot().macAddressReceived(row.text, std::nullopt);
        EXPECT_EQ(robot().robotMacAddress(), row.stored) << row.text.value_or("none").toStdString();
    }
    robot().macAddressReceived(QStringLiteral("a1b2c3"), KDRError{KDRError::sdkDomain, kCommandFailed, {}});
    EXPECT_FALSE(robot().robotMacAddress());

    struct Date {
        RobotManager::ManufacturingDate date;
        std::optional<QString> stored;
    };
    for (const Date& row : {Date{{2019, 11, 26}, "2019/11/26"}, Date{{2021, 1, 5}, "2021/1/5"}, Date{{0, 11, 26}, {}},
                            Date{{2019, 0, 26}, {}}, Date{{2019, 11, 0}, {}}}) {
        renew();
        robot().manufacturingDateReceived(row.date, std::nullopt);
        EXPECT_EQ(robot().robotManufacturingDate(), row.stored) << row.date.year << "/" << row.date.month << "/" << row.date.day;
    }
    robot().manufacturingDateReceived(std::nullopt, std::nullopt);
    EXPECT_FALSE(robot().robotManufacturingDate());

    robot().boardRevisionReceived(3, std::nullopt);
    EXPECT_EQ(robot().robotBoardRevision(), 3);
    robot().boardRevisionReceived(std::nullopt, KDRError{KDRError::sdkDomain, kCommandFailed, {}});
    EXPECT_EQ(robot().robotBoardRevision(), 3);
}
