#include "app/shell/Application.h"

#include "app/activities/video/VideoPlayerScenes.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/remote/ServerContentRequests.h"
#include "app/content/service/ServerManager.h"
#include "app/drive/screens/RobotSensorCsvStore.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/Error.h"
#include "app/platform/QtMainQueue.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/editor/EditorBridgeServices.h"
#include "app/program/editor/EditorScenes.h"
#include "app/program/editor/RobotManagerEditorDelegate.h"
#include "app/program/runtime/CanvasAssetManager.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/JavaScriptControllerFactory.h"
#include "app/robot/ChosenRobotConnector.h"
#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/RobotAnimationSounds.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"
#include "app/shell/AppOptions.h"
#include "app/shell/MainWindow.h"
#include "app/shell/config/ConfigManager.h"
#include "app/shell/core/AppConfigManager.h"
#include "app/shell/screens/ScreenScenes.h"
#include "app/shell/screens/ThemeManager.h"
#include "app/shell/settings/SettingsScenes.h"
#include "app/ui/kit/bars/SectionNavScenes.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "link/init/LinkConfiguration.h"
#include "link/init/LinkConfigurationError.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "sdk/toybox/KDRToyBox.h"
#ifdef KQ_HAVE_BLUEZ
#include "link/platform/bluez/BluezBackends.h"
#endif

#include <QApplication>
#include <QStandardPaths>

#include <clocale>
#include <cstdio>
#include <memory>

namespace kuldar {

namespace {

// The robots' unlock codes are not part of the application: they come from the user's
// configuration folder. Without that file (or with a malformed one) the link writes codes that
// no robot accepts; the simulated robots are told the same codes, so they work either way.
LinkConfiguration loadLinkConfiguration() {
    const QString path = QStandardPaths::locate(QStandardPaths::AppConfigLocation, "link-configuration");
    if (path.isEmpty()) return {};
    try {
        return LinkConfiguration::load(path.toStdString());
    } catch (const LinkConfigurationError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return {};
    }
}

SimUnlockCodes simulatedUnlockCodes(const LinkConfiguration& configuration) {
    using Code = LinkConfiguration::UnlockCode;
    return SimUnlockCodes{configuration.unlockCode(Code::FirstGeneration), configuration.unlockCode(Code::NewerFamily),
                          configuration.unlockCode(Code::Vtr)};
}

}  // namespace

int runApplication(QApplication& app, const std::function<void()>& started) {
    QApplication::setApplicationName("kuldar-quev");
    QApplication::setOrganizationName("Kuldar");

    const AppOptions options = AppOptions::parse(QApplication::arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(options.error), qPrintable(options.helpText));
        return 2;
    }
    if (options.showHelp) {
        std::fputs(qPrintable(options.helpText), stdout);
        return 0;
    }
    const int connectRobotType =
        options.connectRobot.isEmpty() ? 0 : ChosenRobotConnector::robotTypeNamed(options.connectRobot);
    if (!options.connectRobot.isEmpty() && connectRobotType == 0) {
        std::fprintf(stderr, "No robot model is called \"%s\".\n", qPrintable(options.connectRobot));
        return 2;
    }

    // Qt has applied the user's locale to the C library. The robot side writes numbers into the
    // messages between the toy layer, the link core and the firmware engine with it, and those
    // are read with a point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");

    // First, so that whatever follows can leave a trace, and a crash a record.
    CrashReporter::shared().configure();

    try {
        Resources::use(Resources::defaultRoot());
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    // Texts, colours and fonts come from the resource bundle; without it the application still
    // runs, in English and the system's look, and says so once.
    ResourceBundleLoader::loadNative();
    // The layouts of the kit's form and list cells, which later screens make by name.
    KitCellLayouts::registerAll();
    // The configuration first of the application's own parts: the service addresses and the
    // look everything after it takes.
    ConfigManager& configuration = ConfigManager::sharedInstance();

    QtMainQueue mainQueue;
    MainQueue::install(&mainQueue);
    const LinkConfiguration linkConfiguration = loadLinkConfiguration();
    LinkConfiguration::install(linkConfiguration);
    // Analytics next, before anything reports, with the configuration's key. Robot management,
    // made below, names the connected robot to it.
    AnalyticsManager::installKeySource(&configuration);
    AnalyticsManager::sharedInstance();
    // Offline (and with the shipped addresses) the download fails and the shipped copy is kept.
    configuration.downloadConfig();
    // The content service's one client, on the configuration's root; it takes the signed-in
    // user's token from the account layer and tells analytics whether the service is reachable.
    // With the shipped hosts (under ".invalid") its requests fail at once as offline.
    AnalyticsManager::sharedInstance().setReachability(&ServerManager::sharedInstance());
    // Content items load their details and take the user's likes through it.
    ServerContentRequests::installShared();
    // The sensor store lives in the data folder; once per start its oldest runs give way.
    SensorStore::setDirectory(SensorStore::defaultDirectory());
    RobotSensorData::expireSensorData();
    std::unique_ptr<SimulatedRobots> simulatedRobots;
    if (options.simulatedRobots)
        simulatedRobots = SimulatedRobots::startForApplication(simulatedUnlockCodes(linkConfiguration));
#ifdef KQ_HAVE_BLUEZ
    std::unique_ptr<BluezBackends> systemBluetooth;
    if (!options.simulatedRobots) {
        systemBluetooth = std::make_unique<BluezBackends>();
        systemBluetooth->install();
    }
#endif

    // The popups every subsystem takes from the storyboard "Popups".
    PopupScenes::registerScenes(SceneRegistry::shared());
    // The popups with content of their own; the CSV download popup reaches the sensor store
    // through its interface.
    SpecialPopupScenes::registerScenes(SceneRegistry::shared());
    RobotSensorCsvStore sensorCsvStore;
    SensorCsvStore::install(&sensorCsvStore);
    // The section bars the main navigation container embeds.
    SectionNavScenes::registerScenes(SceneRegistry::shared());
    // The settings screen's pages (the screen itself comes later).
    SettingsScenes::registerScenes(SceneRegistry::shared());
    // The coach mark's layout, for the hints of the screens that explain a control.
    ShowcaseOverlayLayout::registerNib();
    // The video player that the video player presenter and the media viewers play in.
    VideoPlayerScenes::registerScenes(SceneRegistry::shared());
    // The theme picker and the settings rows the settings screen opens and shows.
    ScreenScenes::registerScenes(SceneRegistry::shared());
    // The virtual-world browser that the editor screen opens for a program of the virtual robot.
    EditorScenes::registerScenes(SceneRegistry::shared());
    // Every toy holds its firmware update job from the first robot on.
    KDRFirmwareUpdater::installFactory();
    // Program runs: the robot manager makes the runtime of each run through the program runtime's
    // factory; the program transformer is made here, as the JavaScript engine's first use must be
    // on this thread.
    JavaScriptControllerFactory::installForApplication();
    // What a school's device management forces holds from the first screen on.
    AppConfigManager::shared();
    // Robot management over the toy box of the link, on the robots installed above; it starts
    // the link core. Its state changes go to the log.
    RobotManager::sharedInstance();
    // The computer's sounds and voice for programs, made early as the start-up chain does; the
    // robot wrapper plays through them the sounds of the robots that cannot play their own.
    RobotSoundPlayer::setShared(&CanvasAudioPlayer::sharedInstance());
    RobotAnimationSounds::setShared(&CanvasAssetManager::sharedInstance());
    // The editor page's robot requests go to the robot manager's screen commands.
    RobotManagerEditorDelegate editorRobot(RobotManager::sharedInstance());
    EditorBridgeServices::installRobotDelegate(&editorRobot);

    MainWindow window;
    // The user's theme; only the theme picker changes it afterwards.
    window.setOverrideUserInterfaceStyle(ThemeManager::shared().currentThemeSystem());
    window.show();
    // Until the choose-robot screens exist, the command line can choose a model: its first robot
    // is connected once the window is up.
    std::unique_ptr<ChosenRobotConnector> chosenRobot;
    if (connectRobotType != 0) {
        mainQueue.post([&chosenRobot, connectRobotType] {
            chosenRobot = std::make_unique<ChosenRobotConnector>(RobotManager::sharedInstance(), connectRobotType);
        });
    }
    if (started) mainQueue.post(started);
    const int code = app.exec();
    // The robot manager has let go of its robot as the event loop ended; the link core stops
    // before the robots it speaks to go.
    KDRToyBox::sharedInstance().appWillTerminate();
    simulatedRobots.reset();
#ifdef KQ_HAVE_BLUEZ
    systemBluetooth.reset();
#endif
    SensorCsvStore::install(nullptr);
    EditorBridgeServices::installRobotDelegate(nullptr);
    MainQueue::install(nullptr);
    return code;
}

}  // namespace kuldar
