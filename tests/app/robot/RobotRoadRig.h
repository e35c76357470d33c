#pragma once

// The whole road from a chosen model to a ready robot, over the real toy box, the link core and
// the simulated robots on virtual time: the discovery manager with the link's Bluetooth central,
// and a robot manager whose popups are recorded, with the firmware check over the firmware the
// application ships (which is what the simulated robots run).
#include "app/platform/Resources.h"
#include "app/robot/LinkBluetoothCentral.h"
#include "app/platform/firmware/NetworkFileDownloader.h"
#include "app/platform/firmware/QuaZipExtractor.h"
#include "app/robot/FirmwareManagerAdapter.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "firmware/app/OfflineContentPackClient.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "tests/app/robot/ConnectionRig.h"
#include "tests/sdk/toybox/ToyBoxRig.h"

#include <QCoreApplication>

#include <chrono>
#include <filesystem>

namespace kuldar::test {

// The manager is an AlertRecordingRobotManager, a class derived from it, or one with the real
// popups (made from the same services and call log).
template <class Manager>
class RobotRoadRigOf : public testing::Test {
protected:
    RobotRoadRigOf() {
        QLoggingCategory::setFilterRules(QStringLiteral("kuldar.robot.info=false\nkuldar.robot.discovery.info=false"));
        Analytics::setShared(robotVocabulary());
        // The Kest's aim animation comes from the shipped resources.
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        rig.core.queue.runUntilIdle();
    }
    ~RobotRoadRigOf() override {
        manager.reset();
        Analytics::setShared(nullptr);
    }

    // Made on first use, so that a test can set robots and settings up before.
    Manager& robot() {
        if (!manager) {
            manager = std::make_unique<Manager>(
                RobotManager::Services{discovery, accounts, analytics, firmwareCheck ? std::move(firmwareCheck) : bundledFirmwareCheck()},
                log);
        }
        return *manager;
    }
    QString state() { return robot().robotStateMachine().currentState(); }

    std::unique_ptr<FirmwareManager> bundledFirmwareCheck() {
        return std::make_unique<FirmwareManagerAdapter>(firmware::FirmwareManager::Services{
            std::make_unique<firmware::OfflineContentPackClient>(), std::make_unique<NetworkFileDownloader>(),
            std::make_unique<QuaZipExtractor>(), firmwareFolder,
            folder.filePath("firmware").toStdString(),
            [](int type) -> std::optional<std::string> { return RobotTypeDictionary::robotStringForType(type).toStdString(); },
            {}});
    }

    // Virtual time passes in small steps; between them the continuations of futures run, as
    // the application's one event loop runs both.
    void pass(std::chrono::milliseconds time) {
        using namespace std::chrono_literals;
        for (auto left = time; left > 0ms; left -= step) {
            QCoreApplication::processEvents();
            rig.core.queue.advance(std::min(step, left));
        }
        QCoreApplication::processEvents();
        rig.core.queue.runUntilIdle();
    }

    std::shared_ptr<SimRobot> addRobot(std::int32_t toyType) {
        auto added = rig.core.world->addRobot(toyType);
        rig.core.queue.runUntilIdle();
        return added;
    }

    // Chooses the robot as the choose-robot screen does: scan for its model, then tap it.
    void choose(const SimRobot& simulated, int robotType) {
        using namespace std::chrono_literals;
        robot().scanForRobotsOfType(robotType);
        pass(2s);
        robot().connectToRobot(QString::fromStdString(simulated.name()));
    }

    static constexpr std::chrono::milliseconds step{100};

    // The bundled firmware the check offers; a test may point it elsewhere before the manager is made.
    std::filesystem::path firmwareFolder{KQ_SOURCE_RESOURCES "/trov-resources.bundle/Firmware"};
    // A firmware check of the test's own in place of the bundled one, taken by the manager when made.
    std::unique_ptr<FirmwareManager> firmwareCheck;
    kdr::test::ToyBoxRig rig{KDRToyModelFactory::standard()};
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath("defaults.conf")};
    AccountManager accounts{defaults};
    RecordingAnalyticsClient client;
    InstalledClient installedClient{&client};
    AnalyticsManager analytics{nullptr};
    LinkBluetoothCentral central{KDRCoreBridge::sharedBridge()};
    RobotDiscoveryManager discovery{*rig.box, central, accounts};
    CallLog log;
    std::unique_ptr<Manager> manager;
};

using RobotRoadRig = RobotRoadRigOf<AlertRecordingRobotManager>;

}  // namespace kuldar::test
