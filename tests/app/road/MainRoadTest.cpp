// The application's main road in one go, offscreen, over the real robot manager, toy box, link
// core and simulated robots on virtual time, the real program runtime in QtWebEngine and a real
// sensor store: the driving screen's connection screens choose a model and connect a simulated
// Zuno (validation and firmware check pass), the robot is driven with the keys and the joystick,
// a new Text program moves it and acts on what its sensors tell, a program that throws shows its
// line, a run is stopped, a live location chart gains the run's points, and "Sensor Data" exports
// the recorded run as CSV files.
#include "app/drive/DrivingViewController.h"
#include "app/drive/RobotManagerDriveRobot.h"
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/LocationChartSurface.h"
#include "app/drive/charts/LocationLiveStatView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/screens/CanvasSensorDataViewController.h"
#include "app/drive/screens/RobotSensorCsvStore.h"
#include "app/drive/screens/SensorDataScenes.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/SensorCsvExport.h"
#include "app/drive/sensors/SensorCsvFormat.h"
#include "app/platform/TraitCollection.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/program/canvas/RobotManagerCanvasControl.h"
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/robot/screens/AvailableRobotsViewController.h"
#include "app/robot/screens/ChooseRobotViewController.h"
#include "app/robot/screens/RobotScreensScenes.h"
#include "app/shell/screens/NavigationController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/drive/DriveTestDoubles.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"
#include "tests/app/ui/popups/special/CsvTestDoubles.h"
#include "tests/support/Screenshot.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMouseEvent>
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

class MainRoad : public ProgramRoadRig {
protected:
    MainRoad() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ShowcaseOverlayLayout::registerNib();
        Animator::setMode(Animator::Mode::Immediate);
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        HeadingSource::install(&compass);
        SceneRegistry& registry = SceneRegistry::shared();
        RobotScreensScenes::registerScenes(registry, &robot());
        SpecialPopupScenes::registerScenes(registry);
        EditorScenes::registerScenes(registry);
        CanvasScenes::registerScenes(registry);
        SensorDataScenes::registerScenes(registry);
        registry.registerScene("Program", "EditorViewController", [this] {
            return new EditorViewController(EditorScreenServices{runner.get(), &content, &analytics, &AudioSession::sharedInstance(),
                                                                 &camera, EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        });
        registry.registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices services = CanvasContainerServices::application();
            services.robot = control.get();
            services.content = &canvasContent;
            services.analytics = &analytics;
            // The robot side's virtual time runs far ahead of the page's real time, so the page's
            // answers to the ping would time out.
            services.ping = nullptr;
            return new CanvasContainerViewController(services);
        });
        SensorCsvStore::install(&csvStore);
        DocumentExportPicker::install(&picker);
        SensorCsvExport::setDirectory(documents.path());
        ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        window->setRootViewController(root = new ViewController);
        window->makeKeyAndVisible();
    }
    ~MainRoad() override {
        liveChart.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SensorCsvExport::setDirectory(std::nullopt);
        DocumentExportPicker::install(nullptr);
        SensorCsvStore::install(nullptr);
        ChartDescription::setUserNameSource({});
        HeadingSource::install(nullptr);
    }

    void waitFor(const std::function<bool()>& done) {
        spinUntil([&] {
            pass(20ms);
            return done();
        });
    }
    static void mouse(QWidget& widget, QEvent::Type type, QPointF at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    }

    // The driving screen over the window; without a robot it shows the connection screens.
    void openDrivingScreen() {
        driving = new DrivingViewController({std::make_shared<RobotManagerDriveRobot>(robot()), accounts, analytics, compass});
        driving->presentInWindowBy(*root);
        pass(200ms);
    }
    UINavigationController* connectionStack() const {
        return driving ? qobject_cast<UINavigationController*>(driving->helpViewController()) : nullptr;
    }

    // A new Text program in the program screen, its page loaded.
    void openNewTextProgram() {
        runner = std::make_unique<RobotManagerEditorRunner>(robot());
        control = std::make_unique<RobotManagerCanvasControl>(robot());
        program = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        ASSERT_TRUE(program);
        program->setupWithProgram(ProgramModel::initWithTitle(QStringLiteral("Square Dance"), 2, false), 0);
        window->setRootViewController(program);
        waitFor([&] { return program->programLoaded(); });
        ASSERT_TRUE(program->programLoaded());
    }
    EditorViewController* editor() const { return dynamic_cast<EditorViewController*>(program->canvas()); }
    QString pageValue(const QString& expression) {
        return editorPageValue(*editor(), expression, [&](const std::function<bool()>& done) {
            spinUntil([&] {
                QCoreApplication::processEvents();
                rig.core.queue.runUntilIdle();
                return done();
            });
        });
    }
    // Types the code into the page's editor as the user does.
    void type(const QString& code) {
        pageValue("(function () { const area = document.getElementById('code'); area.focus(); area.value = " +
                  QString::fromUtf8(QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
                  "; area.dispatchEvent(new Event('input', {bubbles: true})); return area.value.length; })()");
    }
    // Runs the typed program with the start button until it has ended by itself.
    void runToTheEnd() {
        program->startButtonTapped();
        waitFor([&] { return state() == RobotState::programExecuting; });
        waitFor([&] { return state() == RobotState::ready && program->startButtonTag() == 0; });
    }
    std::size_t liveLocationPoints() {
        std::size_t points = 0;
        if (LocationChartSurface* surface = liveChart->lineChart())
            for (const auto& dataSet : surface->data()->dataSets) points += dataSet.entries.size();
        return points;
    }

    FakeHeadingSource compass;
    QStringList timeline;
    RecordingContentManager content{timeline};
    RecordingContent canvasContent{timeline};
    AnsweringCamera camera;
    ConfigManager configuration;
    RobotSensorCsvStore csvStore;
    RecordingExportPicker picker;
    QTemporaryDir documents;
    std::unique_ptr<RobotManagerEditorRunner> runner;
    std::unique_ptr<RobotManagerCanvasControl> control;
    std::unique_ptr<Window> window;
    std::unique_ptr<RobotSensorLocationGraphView> liveChart;
    QPointer<ViewController> root;
    QPointer<DrivingViewController> driving;
    QPointer<CanvasContainerViewController> program;
};

TEST_F(MainRoad, ConnectDriveProgramWatchAndExportTheRecordedRun) {
    // Choose a model, see the simulated robots, connect.
    const auto zuno = addRobot(KDRToyTypeZuno);
    addRobot(KDRToyTypeZuno);
    openDrivingScreen();
    ASSERT_NE(connectionStack(), nullptr) << "no robot yet: the connection screens";
    auto* choose = qobject_cast<ChooseRobotViewController*>(connectionStack()->viewControllers().value(0));
    ASSERT_NE(choose, nullptr);
    choose->didSelectItemAtIndexPath(*choose->robotCollectionView(), {0, 3});
    pass(200ms);
    auto* available = qobject_cast<AvailableRobotsViewController*>(connectionStack()->topViewController());
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(available->robotType(), RobotTypeZuno);
    waitFor([&] { return available->listRobots().size() == 2; });
    ASSERT_EQ(available->listRobots().size(), 2);
    screenshot(*window, "main-road-robots");
    const int index = available->listRobots()[0].name() == QString::fromStdString(zuno->name()) ? 0 : 1;
    available->didSelectItemAtIndexPath(*available->robotsCollectionView(), {0, index});
    waitFor([&] { return state() == RobotState::ready; });
    ASSERT_EQ(state(), RobotState::ready) << "validated, firmware checked";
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
    mouse(joystick, QEvent::MouseButtonPress, centre);
    mouse(joystick, QEvent::MouseMove, centre + QPointF(joystick.computeRadius(), 0));
    pass(500ms);
    EXPECT_TRUE(zuno->motion().isMoving());
    EXPECT_NEAR(zuno->motion().pose().heading, 90, 1) << "the joystick turned it right";
    mouse(joystick, QEvent::MouseButtonRelease, centre + QPointF(joystick.computeRadius(), 0));
    pass(500ms);
    EXPECT_FALSE(zuno->motion().isMoving());
    driving->dismissTapped();
    pass(200ms);

    // A new Text program moves the robot and acts on where its sensors say it is, while a live
    // location chart follows the run.
    openNewTextProgram();
    type("async function startProgram() {\n"
         "  await roll(90, 80, 1);\n"
         "  await waitUntil(function () { return getLocation() !== null; });\n"
         "  if (getLocation().x > 1) { await roll(180, 60, 0.5); }\n"
         "}\n");
    liveChart = std::make_unique<RobotSensorLocationGraphView>();
    liveChart->configureWithChartableData(&RobotPositionData::dataClass(), true, 0, 3000, QStringLiteral("Location"));
    liveChart->resize(600, 400);
    liveChart->show();
    program->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting; });
    liveChart->resumeLiveStreaming();
    const std::size_t before = liveLocationPoints();
    waitFor([&] { return state() == RobotState::ready && program->startButtonTag() == 0; });
    EXPECT_TRUE(rolled(*zuno, 80, 90)) << "the program rolled the robot";
    EXPECT_TRUE(rolled(*zuno, 60, 180)) << "the line that depends on the robot's location took effect";
    EXPECT_GT(liveLocationPoints(), before) << "the live location chart gained the run's points";
    liveChart->pauseLiveStreaming();
    screenshot(*liveChart, "main-road-live-location");
    const qint64 recordedRun = RobotSensorData::lastRun();
    ASSERT_GE(recordedRun, 0) << "the run was recorded";

    // A program that throws shows its line; a running program is stopped with the start button.
    type("async function startProgram() {\n  await delay(0.1);\n  throw new Error('stop here');\n}\n");
    runToTheEnd();
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "3");
    EXPECT_TRUE(pageValue("document.getElementById('error-message').textContent").contains("stop here"));
    screenshot(*window, "main-road-error");
    type("async function startProgram() {\n  while (true) {\n    await delay(0.1);\n  }\n}\n");
    program->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting && program->startButtonTakesClicks(); });
    program->startButtonTapped();
    waitFor([&] { return state() == RobotState::ready; });
    EXPECT_EQ(program->startButtonTag(), 0);

    // "Sensor Data" from the program screen's options, and the run exported as CSV files.
    dynamic_cast<CanvasMoreOptionsProtocol*>(program->canvas())->sensorDataOptionSelected();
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
        const QString kept = QCoreApplication::applicationDirPath() + "/screenshots/main-road-" + url.fileName();
        QFile::remove(kept);
        QFile::copy(url.toLocalFile(), kept);
    }
}

}  // namespace
}  // namespace kuldar::test
