// Firmware updates of the simulated robots with old firmware, as a user connecting one in the
// running application sees them: the check finds the bundled firmware newer, the update runs with
// the screen showing its progress, and the robot comes back ready and up to date; or the update
// fails, the failure popup shows, and the robot can be connected and updated again.
#include "tests/app/firmware/ApplicationFirmwareRig.h"

#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "link/platform/sim/SimulatedRobots.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

using ApplicationFirmware = ApplicationFirmwareRig;

std::string text(const SimVersion& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.revision);
}

constexpr auto kUpdateLimit = 600s;
const QString failureTitle = QStringLiteral("Firmware update encountered an unknown error.");

struct Model {
    std::int32_t toyType;
    int robotType;
};

class UpdatesModel : public ApplicationFirmwareRig, public testing::WithParamInterface<Model> {};

// Connected once: checked, updated with the screen filling, back ready on the new versions, and
// no second update (the check after the return finds it up to date). No Bluetooth state report
// reaches robot management, which would end the update.
TEST_P(UpdatesModel, AnOldRobotIsUpdatedOnceAndComesBackReadyWithTheNewVersions) {
    NotificationCounter heard({RobotManagerFirmwareUpdateFailedNotification});
    const auto old = rig.core.world->addRobotWithOldFirmware(GetParam().toyType);
    rig.core.queue.runUntilIdle();
    connect(*old, GetParam().robotType);
    ASSERT_EQ(state(), RobotState::updatingFirmware) << lines(log);

    ASSERT_TRUE(passUntil(RobotState::ready, kUpdateLimit)) << qPrintable(state());
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends.front());
    EXPECT_EQ(heard.counts[RobotManagerFirmwareUpdateFailedNotification], 0);
    EXPECT_EQ(bluetooth->reports, 0);
    EXPECT_EQ(robot().robotName(), QString::fromStdString(old->name()));
    for (std::uint8_t processor : old->model().processors) EXPECT_EQ(text(old->mainAppVersion(processor)), "1.0.0");
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");

    // The screen was shown once, rising to the end, and is gone.
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 0.9);
    EXPECT_EQ(shownProgress, progress);
    EXPECT_EQ(screensPresented, 1);
    pass(1s);
    EXPECT_TRUE(window->presentations().presentedControllers().isEmpty());

    pass(60s);
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(ends.size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(OldRobots, UpdatesModel,
                         testing::Values(Model{KDRToyTypeKest, RobotTypeKest}, Model{KDRToyTypeQVX, RobotTypeQVX},
                                         Model{KDRToyTypeTX4, RobotTypeTX4}, Model{KDRToyTypeRuxel, RobotTypeRuxel},
                                         Model{KDRToyTypeTROVPlus, RobotTypeTROVPlus}, Model{KDRToyTypeKuldar, RobotTypeKuldar},
                                         Model{KDRToyTypeTX5D, RobotTypeTX5D}, Model{KDRToyTypeM4K4, RobotTypeM4K4},
                                         Model{KDRToyTypeM4P7, RobotTypeM4P7}, Model{KDRToyTypeZuno, RobotTypeZuno}),
                         [](const testing::TestParamInfo<Model>& model) { return std::to_string(model.param.toyType); });

// What goes wrong on the way, switched on before the update and off after its failure.
struct Trouble {
    const char* name;
    std::function<void(SimRobot&)> on;
    std::function<void(SimRobot&)> off;
};

class FailsOnce : public ApplicationFirmwareRig, public testing::WithParamInterface<Trouble> {};

// The update fails: the failure popup shows and the robot is let go of. Connected again, the
// robot is updated and comes back ready on the new versions.
TEST_P(FailsOnce, TheFailurePopupShowsAndASecondUpdateCompletes) {
    const auto kest = rig.core.world->addRobotWithOldFirmware(KDRToyTypeKest);
    rig.core.queue.runUntilIdle();
    GetParam().on(*kest);
    connect(*kest, RobotTypeKest);
    ASSERT_EQ(state(), RobotState::updatingFirmware);
    ASSERT_TRUE(passUntil(RobotState::disconnected, kUpdateLimit)) << qPrintable(state());
    EXPECT_EQ(popupTitle(), failureTitle);
    ASSERT_EQ(ends.size(), 1U);
    ASSERT_TRUE(ends.front());
    EXPECT_EQ(ends.front()->code(), RobotManager::FirmwareUpdateUnknownError);

    GetParam().off(*kest);
    pass(5s);
    connect(*kest, RobotTypeKest);
    ASSERT_TRUE(passUntil(RobotState::ready, kUpdateLimit)) << qPrintable(state()) << lines(log);
    ASSERT_EQ(ends.size(), 2U);
    EXPECT_FALSE(ends.back());
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");
    EXPECT_EQ(robot().robotSecondaryAppVersion(), "1.0.0");
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, FailsOnce,
    testing::Values(
        Trouble{"LinkDroppedAtEveryTryOfAnStPage", [](SimRobot& r) { r.faults().dropLinkAtPage = {1, -1}; },
                [](SimRobot& r) { r.faults().dropLinkAtPage = {}; }},
        Trouble{"InitPacketRefused", [](SimRobot& r) { r.faults().refuseInitPacket = true; },
                [](SimRobot& r) { r.faults().refuseInitPacket = false; }}),
    [](const testing::TestParamInfo<Trouble>& trouble) { return std::string(trouble.param.name); });

// The adapter switched off mid-update: the engine tells of the state, which ends the update.
TEST_F(ApplicationFirmware, TheAdapterSwitchedOffMidUpdateEndsIt) {
    const auto rover = rig.core.world->addRobotWithOldFirmware(KDRToyTypeQVX);
    rig.core.queue.runUntilIdle();
    connect(*rover, RobotTypeQVX);
    ASSERT_EQ(state(), RobotState::updatingFirmware);
    for (int turn = 0; turn < 600 && progress.empty(); ++turn) pass(100ms);
    ASSERT_EQ(state(), RobotState::updatingFirmware);
    rig.core.world->setAdapterPowered(false);
    pass(10s);
    EXPECT_GE(bluetooth->reports, 1);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_TRUE(ends.front());
    EXPECT_NE(state(), RobotState::updatingFirmware);
}

// The bundled firmware folder, copied so that a test can spoil it.
class SpoiltFirmware : public ApplicationFirmwareRig {
protected:
    SpoiltFirmware() {
        const QDir bundled(QString::fromStdString(firmwareFolder.string()));
        const QString copy = folder.filePath("bundled");
        QDir().mkpath(copy);
        for (const QString& name : bundled.entryList(QDir::Files)) QFile::copy(bundled.filePath(name), copy + "/" + name);
        firmwareFolder = copy.toStdString();
    }
    void write(const char* name, const QByteArray& bytes) {
        QFile file(QString::fromStdString((firmwareFolder / name).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void remove(const char* name) { QFile::remove(QString::fromStdString((firmwareFolder / name).string())); }
};

// Without a readable manifest no update is offered: the old robot is simply ready.
TEST_F(SpoiltFirmware, AMissingOrMalformedManifestOffersNoUpdate) {
    for (const QByteArray& manifest : {QByteArray("[{\"robot_type\": \"KEST\", \"files\": ["), QByteArray()}) {
        if (manifest.isEmpty()) remove("firmware_manifest.json");
        else write("firmware_manifest.json", manifest);
        manager.reset();
        const auto kest = rig.core.world->addRobotWithOldFirmware(KDRToyTypeKest);
        rig.core.queue.runUntilIdle();
        connect(*kest, RobotTypeKest);
        EXPECT_TRUE(passUntil(RobotState::ready, 30s)) << qPrintable(state());
        EXPECT_TRUE(ends.empty());
        EXPECT_EQ(robot().robotMainAppVersion(), "0.9.0");
        robot().disconnectFromRobot();
        pass(5s);
        rig.core.world->removeRobot(*kest);
    }
}

// A file the manifest names is missing: its processor is offered no update. The old Kest gets
// its main processor's firmware once and is ready, with no update found again after its return;
// the old TX-4, whose one image is missing, is simply ready.
TEST_F(SpoiltFirmware, AMissingImageLeavesItsProcessorAsItIs) {
    remove("kest_st_1.0.0.bin");
    remove("tx4_mainapp_1.0.0.bin");
    const auto kest = rig.core.world->addRobotWithOldFirmware(KDRToyTypeKest);
    rig.core.queue.runUntilIdle();
    connect(*kest, RobotTypeKest);
    ASSERT_TRUE(passUntil(RobotState::ready, kUpdateLimit)) << qPrintable(state()) << lines(log);
    pass(60s);
    EXPECT_EQ(state(), RobotState::ready);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends.front());
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");
    EXPECT_EQ(robot().robotSecondaryAppVersion(), "0.9.0");
    robot().disconnectFromRobot();
    pass(5s);

    const auto tx4 = rig.core.world->addRobotWithOldFirmware(KDRToyTypeTX4);
    rig.core.queue.runUntilIdle();
    connect(*tx4, RobotTypeTX4);
    EXPECT_TRUE(passUntil(RobotState::ready, 30s)) << qPrintable(state());
    EXPECT_EQ(ends.size(), 1U);
    EXPECT_EQ(robot().robotMainAppVersion(), "0.9.0");
}

}  // namespace
