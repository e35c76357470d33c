// The application's main road in one go, offscreen, over the real robot manager, toy box, link
// core and simulated robots on virtual time, the real program runtime in QtWebEngine and a real
// sensor store: the driving screen's connection screens choose a model and connect a simulated
// Zuno (validation and firmware check pass), the robot is driven with the keys and the joystick,
// a new Text program on the program screen moves it and acts on what its sensors tell while the
// screen's live sensor panel draws its path, a program that throws shows its line, a run is
// stopped, "Sensor Data" exports the recorded run as CSV files, and a Zuno with old firmware is
// connected from the connection screens, updated with the progress screen and back on the new
// version.
#include "app/drive/DrivingViewController.h"
#include "app/drive/RobotManagerDriveRobot.h"
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/charts/LocationLiveStatView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/screens/CanvasSensorDataViewController.h"
#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/screens/LiveSensorScenes.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "app/drive/screens/RobotSensorCsvStore.h"
#include "app/drive/screens/SensorDataScenes.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/drive/sensors/SensorCsvFormat.h"
#include "app/platform/TraitCollection.h"
#include "app/robot/screens/AvailableRobotsViewController.h"
#include "app/robot/screens/ChooseRobotViewController.h"
#include "app/robot/screens/RobotScreensScenes.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/drive/DriveTestDoubles.h"
#include "tests/app/firmware/ShownFirmwareUpdates.h"
#include "tests/app/program/canvas/CanvasRoadRig.h"
#include "tests/app/ui/popups/special/CsvTestDoubles.h"
#include "tests/support/Screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// A roll of the newer robots (drive device 0x16, command 0x07) at this speed and heading.
bool rolled(const SimRobot& robot, int speed, int heading) {
    const auto& commands = robot.receivedCommands();
    const std::vector<uint8_t> data{uint8_t(speed), uint8_t(heading >> 8), uint8_t(heading & 0xff), 0};
    return std::any_of(commands.begin(), commands.end(),
                       [&](const SimCommand& one) { return one.deviceId == 0x16 && one.commandId == 0x07 && one.data == data; });
}

class MainRoad : public CanvasRoadRig, public ShownFirmwareUpdates {
protected:
    MainRoad() : ShownFirmwareUpdates(rig.box) {
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        HeadingSource::install(&compass);
        SceneRegistry& registry = SceneRegistry::shared();
        RobotScreensScenes::registerScenes(registry, &robot());
        SpecialPopupScenes::registerScenes(registry);
        SensorDataScenes::registerScenes(registry);
        LiveSensorScenes::registerScenes(registry);
        followUpdatesOf(robot());
        SensorCsvStore::install(&csvStore);
        DocumentExportPicker::install(&picker);
        SensorCsvExport::setDirectory(documents.path());
        ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        window->setRootViewController(new ViewController);
        window->makeKeyAndVisible();
    }
    ~MainRoad() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SensorCsvExport::setDirectory(std::nullopt);
        DocumentExportPicker::install(nullptr);
        SensorCsvStore::install(nullptr);
        ChartDescription::setUserNameSource({});
        HeadingSource::install(nullptr);
    }


    // The driving screen over the window's screen; without a robot it shows the connection
    // screens, which open at the list of the model last chosen or else at the models, where the
    // Zuno is chosen: the list, once it holds `robots` robots.
    AvailableRobotsViewController* listZunos(int robots) {
        driving = new DrivingViewController({std::make_shared<RobotManagerDriveRobot>(robot()), accounts, analytics, compass});
        driving->presentInWindowBy(*window->rootViewController());
        pass(200ms);
        auto* stack = qobject_cast<UINavigationController*>(driving->helpViewController());
        if (!stack) return nullptr;
        if (auto* choose = qobject_cast<ChooseRobotViewController*>(stack->topViewController())) {
            choose->didSelectItemAtIndexPath(*choose->robotCollectionView(), {0, 3});
            pass(200ms);
        }
        auto* available = qobject_cast<AvailableRobotsViewController*>(stack->topViewController());
        if (!available) return nullptr;
        EXPECT_EQ(available->robotType(), RobotTypeZuno);
        waitFor([&] { return available->listRobots().size() == robots; });
        EXPECT_EQ(available->listRobots().size(), robots);
        return available;
    }
    // Taps the listed robot of that name.
    static void tapRobot(AvailableRobotsViewController& available, const SimRobot& simulated) {
        const auto listed = available.listRobots();
        for (int index = 0; index < int(listed.size()); ++index)
            if (listed[index].name() == QString::fromStdString(simulated.name()))
                return available.didSelectItemAtIndexPath(*available.robotsCollectionView(), {0, index});
        ADD_FAILURE() << simulated.name() << " is not listed";
    }

    // Runs the typed program with the start button until it has ended by itself.
    void runToTheEnd() {
        screen->startButtonTapped();
        waitFor([&] { return state() == RobotState::programExecuting; });
        waitFor([&] { return state() == RobotState::ready && screen->startButtonTag() == 0; });
    }
    EditorViewController* editor() const { return dynamic_cast<EditorViewController*>(screen->canvas()); }
    LiveSensorContainerViewController* livePanel() const {
        return qobject_cast<LiveSensorContainerViewController*>(screen->liveSensorController());
    }
    // Points of the path drawn by the panel's location page.
    std::size_t livePathPoints() const {
        LiveSensorContainerViewController* panel = livePanel();
        if (!panel || panel->sensorViewControllers().isEmpty()) return 0;
        auto* chart = qobject_cast<RobotSensorLocationGraphView*>(panel->sensorViewControllers().front()->chartView());
        if (!chart) return 0;
        std::size_t points = 0;
        for (const SensorLineDataSet& segment : chart->path().segments()) points += segment.entries.size();
        return points;
    }

    FakeHeadingSource compass;
    RobotSensorCsvStore csvStore;
    RecordingExportPicker picker;
    QTemporaryDir documents;
    QPointer<DrivingViewController> driving;
};

TEST_F(MainRoad, ConnectDriveProgramWatchExportAndUpdate) {
    // Choose a model, see the simulated robots, connect.
    const auto zuno = addRobot(KDRToyTypeZuno);
    addRobot(KDRToyTypeZuno);
    const auto old = rig.core.world->addRobotWithOldFirmware(KDRToyTypeZuno);
    rig.core.queue.runUntilIdle();
    AvailableRobotsViewController* available = listZunos(3);
    ASSERT_NE(available, nullptr);
    screenshot(*window, "main-road-robots");
    tapRobot(*available, *zuno);
    waitFor([&] { return state() == RobotState::ready; });
    ASSERT_EQ(state(), RobotState::ready) << "validated, firmware checked";
    EXPECT_TRUE(ends.empty()) << "no update for a robot on the shipped firmware";
    pass(500ms);
    EXPECT_EQ(driving->helpViewController(), nullptr) << "the connection screens give way to the controls";

    // Drive with the keyboard, then with the joystick.
    const SimPose start = zuno->motion().pose();
    driving->pressesBegan({KeyPress::character("w")});
    pass(1s);
    EXPECT_TRUE(zuno->motion().isMoving());
    driving->pressesEnded({KeyPress::character("w")});
    pass(1s);
    const SimPose moved = zuno->motion().pose();
    EXPECT_GT(std::hypot(moved.x - start.x, moved.y - start.y), 0.05) << "the keys moved it";
    driving->keyboardToggle()->setChecked(false);
    JoystickControl& joystick = *driving->joystickControl();
    const QPointF centre = joystick.computeCenter();
    sendMouse(joystick, QEvent::MouseButtonPress, centre);
    sendMouse(joystick, QEvent::MouseMove, centre + QPointF(joystick.computeRadius(), 0));
    pass(500ms);
    EXPECT_TRUE(zuno->motion().isMoving());
    EXPECT_NEAR(zuno->motion().pose().heading, 90, 1) << "the joystick turned it right";
    sendMouse(joystick, QEvent::MouseButtonRelease, centre + QPointF(joystick.computeRadius(), 0));
    pass(500ms);
    EXPECT_FALSE(zuno->motion().isMoving());
    driving->dismissTapped();
    pass(200ms);

    // A new Text program moves the robot and acts on where its sensors say it is, while the
    // program screen's live sensor panel draws the path on its location page.
    openNewTextProgram();
    type("async function startProgram() {\n"
         "  await roll(90, 80, 1);\n"
         "  await waitUntil(function () { return getLocation() !== null; });\n"
         "  if (getLocation().x > 1) { await roll(180, 60, 0.5); }\n"
         "}\n");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting; });
    ASSERT_NE(livePanel(), nullptr);
    EXPECT_EQ(livePanel()->state(), LiveSensorState::Visible);
    ASSERT_FALSE(livePanel()->sensorViewControllers().isEmpty());
    EXPECT_EQ(livePanel()->sensorViewControllers().front()->chartStyle(), SensorChartStyle::Location);
    waitFor([&] { return livePathPoints() > 0 || state() != RobotState::programExecuting; });
    const std::size_t drawn = livePathPoints();
    waitFor([&] { return livePathPoints() > drawn || state() != RobotState::programExecuting; });
    EXPECT_GT(livePathPoints(), drawn) << "the location page gains the run's points";
    screenshot(*window, "main-road-live-panel");
    waitFor([&] { return state() == RobotState::ready && screen->startButtonTag() == 0; });
    EXPECT_TRUE(rolled(*zuno, 80, 90)) << "the program rolled the robot";
    EXPECT_TRUE(rolled(*zuno, 60, 180)) << "the line that depends on the robot's location took effect";
    EXPECT_EQ(livePanel()->state(), LiveSensorState::Hidden) << "the panel goes with the run";
    const qint64 recordedRun = RobotSensorData::lastRun();
    ASSERT_GE(recordedRun, 0) << "the run was recorded";

    // A program that throws shows its line; a running program is stopped with the start button.
    type("async function startProgram() {\n  await delay(0.1);\n  throw new Error('stop here');\n}\n");
    runToTheEnd();
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "3");
    EXPECT_TRUE(pageValue("document.getElementById('error-message').textContent").contains("stop here"));
    screenshot(*window, "main-road-error");
    type("async function startProgram() {\n  while (true) {\n    await delay(0.1);\n  }\n}\n");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting && screen->startButtonTakesClicks(); });
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::ready; });
    EXPECT_EQ(screen->startButtonTag(), 0);

    // "Sensor Data" from the program screen's options, and the run exported as CSV files.
    dynamic_cast<CanvasMoreOptionsProtocol*>(screen->canvas())->sensorDataOptionSelected();
    waitFor([&] { return editor()->presentedViewController() != nullptr; });
    auto* stack = qobject_cast<NavigationController*>(editor()->presentedViewController());
    ASSERT_NE(stack, nullptr);
    auto* sensorData = qobject_cast<CanvasSensorDataViewController*>(stack->topViewController());
    ASSERT_NE(sensorData, nullptr);
    waitFor([&] { return !sensorData->isPreloading(); });
    ASSERT_TRUE(sensorData->sensorsToGraph().has_value());
    EXPECT_FALSE(sensorData->graphCells().empty());
    const qint64 shownRun = sensorData->selectedRunDatapoint()->runIndex;
    for (const auto& first : sensorData->sessionFirstDatapoints())
        if (first->runIndex == recordedRun) sensorData->sessionSelected(first);
    waitFor([&] { return !sensorData->isPreloading(); });
    EXPECT_EQ(sensorData->selectedRunDatapoint()->runIndex, recordedRun) << "shown first: run " << shownRun;
    screenshot(*window, "main-road-sensor-data");

    sensorData->dataCell()->downloadButton()->click();
    pass(200ms);
    auto* popup = qobject_cast<PopupViewControllerDownloadCSV*>(sensorData->presentedViewController());
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->dataTypes().isEmpty());
    for (int row = 0; row < popup->dataTypes().size(); ++row) popup->didSelectRowAt(*popup->tableView(), IndexPath{0, row});
    popup->pressedShare();
    waitFor([&] { return !picker.offered.isEmpty(); });
    ASSERT_EQ(picker.offered.size(), 1);
    ASSERT_EQ(picker.offered[0].size(), popup->dataTypes().size());
    for (const QUrl& url : picker.offered[0]) {
        QFile file(url.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toString().toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const RobotSensorDataClass* kind = nullptr;
        for (const RobotSensorDataClass* each : RobotSensorData::csvSensorClasses())
            if (url.fileName().endsWith("_" + SensorCsvFormat::of(*each)->csvFilename() + ".csv")) kind = each;
        ASSERT_NE(kind, nullptr) << url.fileName().toStdString();
        SCOPED_TRACE(url.fileName().toStdString());
        EXPECT_EQ(lines.first(), SensorCsvFormat::of(*kind)->csvTitle());
        EXPECT_EQ(lines.last(), "") << "every line ends with a line feed";
        EXPECT_EQ(lines.size() - 2, qsizetype(kind->samplesForRun(recordedRun).size())) << "one row per sample";
        EXPECT_GT(lines.size(), 3);
        // Kept beside the screenshots, for a person to look at after the run.
        const QString kept = QCoreApplication::applicationDirPath() + "/screenshots/main-road-" +
                             SensorCsvFormat::of(*kind)->csvFilename() + ".csv";
        QFile::remove(kept);
        QFile::copy(url.toLocalFile(), kept);
    }
    stack->dismiss(false);
    pass(200ms);

    // A robot with old firmware, chosen in the connection screens: its update runs with the
    // progress screen to the end, and it comes back ready on the shipped version.
    robot().disconnectFromRobot();
    waitFor([&] { return state() == RobotState::disconnected; });
    available = listZunos(3);
    ASSERT_NE(available, nullptr);
    tapRobot(*available, *old);
    waitFor([&] { return state() == RobotState::updatingFirmware; });
    ASSERT_EQ(state(), RobotState::updatingFirmware);
    waitFor([&] { return !progress.empty(); });
    ASSERT_NE(updateScreen.data(), nullptr);
    screenshot(*window, "main-road-firmware-update");
    for (int second = 0; second < 600 && state() != RobotState::ready; ++second) pass(1s);
    ASSERT_EQ(state(), RobotState::ready);
    ASSERT_EQ(ends.size(), 1U);
    EXPECT_FALSE(ends.front()) << "the update succeeded";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 0.9);
    EXPECT_EQ(screensPresented, 1);
    EXPECT_EQ(robot().robotName(), QString::fromStdString(old->name()));
    EXPECT_EQ(robot().robotMainAppVersion(), "1.0.0");
    for (std::uint8_t processor : old->model().processors) {
        const SimVersion runs = old->mainAppVersion(processor);
        EXPECT_TRUE(runs.major == 1 && runs.minor == 0 && runs.revision == 0) << "processor " << int(processor);
    }
    pass(1s);
    EXPECT_FALSE(updateScreen && updateScreen->isPresented()) << "the progress screen is gone";
    EXPECT_EQ(driving->helpViewController(), nullptr) << "the connection screens give way to the controls";
}

}  // namespace
}  // namespace kuldar::test
