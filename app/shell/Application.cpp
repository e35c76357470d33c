#include "app/shell/Application.h"

#include "app/browse/details/ContentDetailTextCell.h"
#include "app/account/AccountManager.h"
#include "app/account/clever/CleverSignInManager.h"
#include "app/account/clever/SignInSignOutSteps.h"
#include "app/account/oauth/GoogleSignInManager.h"
#include "app/account/keychain/KeychainCredentialStore.h"
#include "app/content/ActivityManager.h"
#include "app/content/ContentManager.h"
#include "app/account/ContentSignOutSteps.h"
#include "app/content/ContentStoreFile.h"
#include "app/content/filters/FilterManager.h"
#include "app/drive/screens/RobotSensorCsvStore.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/Error.h"
#include "app/platform/PrivateUserFolders.h"
#include "app/platform/QtMainQueue.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/editor/EditorBridgeServices.h"
#include "app/program/editor/EditorPagePool.h"
#include "app/programs/ProgramImporter.h"
#include "app/programs/deeplink/DeepLinkImporter.h"
#include "app/program/editor/RobotManagerEditorDelegate.h"
#include "app/program/runtime/JavaScriptControllerFactory.h"
#include "app/program/runtime/MatrixAnimationLoader.h"
#include "app/robot/ChosenRobotConnector.h"
#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/RobotSensorRuns.h"
#include "app/shell/AppOptions.h"
#include "app/shell/ApplicationSubsystems.h"
#include "app/shell/OrderlyQuit.h"
#include "app/shell/TerminationSignal.h"
#include "app/shell/ApplicationPreloadServices.h"
#include "app/shell/settings/TargetPlatformHelper.h"
#include "app/foundation/config/ConfigurationsList.h"
#include "app/shell/startup/AppDelegate.h"
#include "app/shell/startup/FirstScreenIdleTask.h"
#include "app/shell/startup/LaunchArguments.h"
#include "app/shell/startup/MainWindow.h"
#include "app/shell/startup/PDPowerManagement.h"
#include "app/shell/startup/ScreenSaverInhibitor.h"
#include "app/shell/AccountSignInHandlers.h"
#include "app/content/remote/ServerFilterOptionsRequests.h"
#include "app/shell/startup/AlreadyRunningNotice.h"
#include "app/shell/startup/SingleInstance.h"
#include "app/shell/ApplicationMainScreenServices.h"
#include "app/shell/ApplicationNavContainerServices.h"
#include "app/ui/screens/MainScreenServices.h"
#include "app/shell/navigation/NavContainerServices.h"
#include "app/ui/alerts/ApplicationAlert.h"
#include "app/ui/alerts/LinkNoticeAlert.h"
#include "app/foundation/util/ApplicationLinks.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/init/LinkConfiguration.h"
#include "link/init/LinkConfigurationError.h"
#include "link/platform/sim/SimulatedRobots.h"
#include "app/tools/robots/SimulatedRobotsWindow.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/tools/school/SchoolUrlOpener.h"
#include "app/tools/school/SimulatedService.h"
#include "sdk/toybox/KDRToyBox.h"
#ifdef KQ_HAVE_BLUEZ
#include "link/platform/bluez/BluezBackends.h"
#endif

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <chrono>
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


// The desktop tells the application when its window gains or loses the user's attention.
void followActivation(QApplication& app, AppDelegate& delegate) {
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &delegate,
                     [&delegate, active = false](Qt::ApplicationState state) mutable {
                         if (state == Qt::ApplicationActive && !active)
                             delegate.applicationDidBecomeActive();
                         else if (state != Qt::ApplicationActive && active)
                             delegate.applicationWillResignActive();
                         active = state == Qt::ApplicationActive;
                     });
}

// A second start's files and links come here: the window comes to the front and opens them.
void followLaterStarts(SingleInstance& instance, AppDelegate& delegate) {
    QObject::connect(&instance, &SingleInstance::urlsReceived, &delegate, [&delegate](const QStringList& urls) {
        if (MainWindow* window = delegate.window()) {
            window->showNormal();
            window->raise();
            window->activateWindow();
        }
        delegate.openURLs(urls);
    });
}

}  // namespace

int runApplication(QApplication& app, const std::function<void()>& started) {
    QApplication::setApplicationName("kuldar-quev");
    QApplication::setOrganizationName("Kuldar");
    QGuiApplication::setDesktopFileName(QStringLiteral("kuldar-quev"));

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

    // The class code, the user and the user's work are in these folders: nobody else's to read.
    PrivateUserFolders::secure();
    QtMainQueue mainQueue;
    MainQueue::install(&mainQueue);
    // One application per user's data: a later start hands its files and links to the running one
    // and quits, and says so when the running one does not take them in time.
    const QStringList urls = LaunchArguments::urlsFromArguments(options.urls, QDir::currentPath());
    SingleInstance instance(InstancePlaces(ContentStoreFile::defaultDataFolder(), InstancePlaces::defaultRuntimeFolder()));
    switch (instance.start(urls)) {
    case SingleInstance::Role::Running:
        break;
    case SingleInstance::Role::Forwarded:
        MainQueue::install(nullptr);
        return 0;
    case SingleInstance::Role::AlreadyRunning:
        AlreadyRunningNotice::show();
        MainQueue::install(nullptr);
        return 1;
    }

    // Before anything else of this run, so that whatever follows can leave a trace, and a crash a
    // record (the start-up chain finds it configured).
    CrashReporter::shared().configure();
    try {
        Resources::use(Resources::defaultRoot());
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        MainQueue::install(nullptr);
        return 1;
    }
    // Texts, colours and fonts come from the resource bundle; without it the application still
    // runs, in English and the system's look, and says so once.
    ResourceBundleLoader::loadNative();
    // The sign-in outlives the run in the desktop's keychain; the account manager, made later,
    // reads it from there.
    AccountManager::installSharedCredentialStore(std::make_shared<KeychainCredentialStore>());
    // Without a keyring to keep it, a sign-in says once that it lasts until the application quits.
    KeychainCredentialStore::setNoticePresenter(&ApplicationAlert::show);

    // The simulated school, before anything reads the service's address from the configuration.
    std::unique_ptr<SimulatedService> simulatedService;
    std::unique_ptr<SchoolUrlOpener> schoolLinks;
    if (options.simulatedService) {
        try {
            simulatedService = SimulatedService::start(options.simulatedServiceFolder, {options.schoolFaults, options.schoolFaultsFile});
        } catch (const Error& error) {
            std::fprintf(stderr, "%s\n", qPrintable(error.message()));
            MainQueue::install(nullptr);
            return 1;
        }
        ConfigurationsList::serveEveryEnvironmentFrom(simulatedService->baseUrl(), SimulatedSchool::contentPackKey);
        std::fprintf(stderr, "The simulated school answers at %s (its state in %s).\n", qPrintable(simulatedService->baseUrl()),
                     qPrintable(QDir::toNativeSeparators(simulatedService->folder())));
        // Links to the maker's sites open the school's pages for them.
        schoolLinks = std::make_unique<SchoolUrlOpener>(
            simulatedService->baseUrl(),
            [] {
                const WebSites& sites = ConfigManager::sharedInstance().webSites();
                return QStringList{sites.productHost, sites.educationHost, sites.supportHost};
            },
            UrlOpener::shared());
        UrlOpener::install(schoolLinks.get());
    }
    const LinkConfiguration linkConfiguration = loadLinkConfiguration();
    LinkConfiguration::install(linkConfiguration);
    // The robots the link core will speak to, before robot management starts it.
    std::unique_ptr<SimulatedRobots> simulatedRobots;
    if (options.simulatedRobots)
        simulatedRobots = SimulatedRobots::startForApplication(simulatedUnlockCodes(linkConfiguration));
    // Robots that ask for an update at validation: the way to see a firmware update through.
    if (options.simulatedPendingUpdate) {
        for (const auto& robot : simulatedRobots->robots()) {
            if (robot->model().apiVersion >= 2) robot->setPendingUpdates(robot->model().processors);
        }
    }
#ifdef KQ_HAVE_BLUEZ
    std::unique_ptr<BluezBackends> systemBluetooth;
    if (!options.simulatedRobots) {
        systemBluetooth = std::make_unique<BluezBackends>();
        systemBluetooth->install();
    }
#endif
    // The sensor store lives in the data folder; the start-up chain lets its oldest runs go.
    SensorStore::setDirectory(SensorStore::defaultDirectory());
    // The CSV download popup reaches the sensor store through its interface.
    RobotSensorCsvStore sensorCsvStore;
    SensorCsvStore::install(&sensorCsvStore);
    // The robot's sensor streaming starts and ends the sensor store's runs; a program the service
    // gave its own identifier keeps its samples.
    RobotSensorRuns::install(RobotSensorData::robotRuns());
    RobotSensorData::followProgramIdentifiers(&app);
    ApplicationSubsystems::registerAll(SceneRegistry::shared());
    // The settings list the server environment only in runs started for testing other deployments.
    TargetPlatformHelper::setChoiceListed(options.targetPlatformChoice);

    ApplicationPreloadServices preload;
    // Every sign-out stops the challenge sync first; one that clears then deletes the user's
    // programs and sensor samples, then the user's challenges. Added with the content manager,
    // once the chain has made the account manager in its turn.
    preload.later.makeContentManager = [] {
        ContentSignOutSteps steps = ContentSignOutSteps::shared();
        steps.clearSensorSamples = [] { RobotSensorData::clearSensorDataStore(); };
        steps.addTo(AccountManager::sharedInstance());
    };
    // The LED-matrix animation library, a step of the start-up chain.
    preload.later.loadMatrixAnimations = [] { return MatrixAnimationLoader::sharedInstance().loadMatrixAnimations(); };
    // The two program lists at launch, without a filter: the user's (the chain waits for it; a
    // failure offline or signed out lets it go on) and the maker's, which stores the tutorial.
    preload.later.loadUserPrograms = [](int, bool forceLoad, bool useNext) {
        return ContentManager::sharedInstance().loadUserPrograms(nullptr, forceLoad, useNext).then([](bool) {});
    };
    preload.later.loadKuldarPrograms = [](int, bool forceLoad, bool applyDefaultProgram) {
        ContentManager::sharedInstance().loadKuldarPrograms(nullptr, forceLoad, applyDefaultProgram);
    };
    // After the content manager, whose account layer it asks; started activities load their
    // details through it from then on.
    preload.later.makeActivityManager = [] { ActivityManager::sharedInstance(); };
    // The filter catalogues come from the content service: loaded alongside the user's programs,
    // and again by the main navigation after a change of server environment.
    preload.later.makeFilterManager = [] { ServerFilterOptionsRequests::installShared(FilterManager::sharedInstance()); };
    preload.later.initializeFilterOptionsFromServer = [] { FilterManager::sharedInstance().initializeFilterOptionsFromServer(); };
    // The Google sign-in, configured from the configuration the chain has made by now; every
    // sign-out forgets its user, and one that clears content wipes the Clever page's data.
    preload.later.makeGoogleSignInManager = [] {
        SignInSignOutSteps::addTo(AccountManager::sharedInstance(), GoogleSignInManager::sharedInstance(),
                                  CleverSignInManager::sharedInstance());
    };
    ProgramImporter& programImporter = ProgramImporter::sharedInstance();
    DeepLinkImporter& deepLinkImporter = DeepLinkImporter::sharedInstance();
    ApplicationMainScreenServices mainScreenServices(&programImporter, &deepLinkImporter);
    MainScreenServices::install(&mainScreenServices);
    ApplicationNavContainerServices navContainerServices;
    NavContainerServices::install(&navContainerServices);
    AccountSignInHandlers signIn;
    ScreenSaverInhibitor screenSaver;
    auto delegate = std::make_unique<AppDelegate>(AppDelegateServices{
        &preload, &programImporter, &deepLinkImporter, &signIn, &screenSaver,
        // Before the computer sleeps: the robot let go, and the samples waiting are stored.
        [] {
            RobotManager::sharedInstance().disconnectFromRobot();
            SensorSampleBatch::shared().commit();
        },
        [] { return PDPowerManagement::sharedPowerManagement(); }});
    followActivation(app, *delegate);
    followLaterStarts(instance, *delegate);
    // Links in the application's own scheme inside its pages (step text, snippets) open as links
    // handed to the application do.
    ApplicationLinks::install([app = delegate.get()](const QUrl& url) { return app->openURL(url); });
    // A link without an address in this configuration says so.
    LinkNoticeAlert::install();
    delegate->didFinishLaunching();
    // The editor's page, and the web engine with it, is made once the first screen is up and the
    // application is quiet: opening a program then does not wait for either.
    EditorPagePool::shared().prepareWhenIdle([app = delegate.get()] { return app->hasFinishedPreload(); });
    // The program transformer (the JavaScript engine and its script) likewise, ahead of the page:
    // a program's first Start then finds it made.
    FirstScreenIdleTask::schedule([app = delegate.get()] { return app->hasFinishedPreload(); }, std::chrono::milliseconds(500),
                                  [] { JavaScriptControllerFactory::prepareTransformer(); });
    // A simulated robot cannot be seen: its window shows it from above beside the application's.
    std::unique_ptr<SimulatedRobotsWindow> simulatedRobotsWindow;
    if (simulatedRobots && delegate->window())
        simulatedRobotsWindow = SimulatedRobotsWindow::openBeside(*simulatedRobots, *delegate->window());
    // The window's close button, Ctrl+Q and SIGTERM let go of a connected robot before quitting.
    OrderlyQuit orderlyQuit({[] { return RobotManager::sharedInstance().isRobotConnected(); },
                             [] { return RobotManager::sharedInstance().robotName(); },
                             [] { RobotManager::sharedInstance().disconnectFromRobot(); }},
                            [] { QCoreApplication::quit(); });
    if (MainWindow* window = delegate->window()) orderlyQuit.watch(*window);
    TerminationSignal termination;
    QObject::connect(&termination, &TerminationSignal::received, &orderlyQuit, &OrderlyQuit::requestQuit);
    // What the desktop handed this start opens once launch has returned, as a later start's would.
    if (!urls.isEmpty()) mainQueue.post([delegate = delegate.get(), urls] { delegate->openURLs(urls); });
    // Links of the application's own scheme in details texts open here, as opened URLs do.
    ContentDetailTextCell::installApplicationLinkOpener([delegate = delegate.get()](const QUrl& url) { return delegate->openURL(url); });
    // The command line can choose a model or a robot without the choose-robot screens (scripts,
    // checks): the model's first robot, or the robot of that name, is connected once the main
    // screens are up, where a user chooses robots and where a firmware update shows.
    std::unique_ptr<ChosenRobotConnector> chosenRobot;
    if (connectRobotType != 0) {
        const QString robotName = ChosenRobotConnector::robotNameIn(options.connectRobot);
        mainScreenServices.whenFirmwareUpdatesShow([&mainQueue, &chosenRobot, connectRobotType, robotName] {
            // On a turn of its own, not inside the main screen's loading.
            mainQueue.post([&chosenRobot, connectRobotType, robotName] {
                chosenRobot = std::make_unique<ChosenRobotConnector>(RobotManager::sharedInstance(), connectRobotType, robotName);
            });
        });
    }
    // The editor page's robot requests go to the robot manager's screen commands (made by the
    // start-up chain, whose first part runs before this).
    std::unique_ptr<RobotManagerEditorDelegate> editorRobot;
    mainQueue.post([&editorRobot] {
        editorRobot = std::make_unique<RobotManagerEditorDelegate>(RobotManager::sharedInstance());
        EditorBridgeServices::installRobotDelegate(editorRobot.get());
    });
    if (started) mainQueue.post(started);
    const int code = app.exec();
    // The window and its screens go while the main queue they cancel their tasks on is there.
    chosenRobot.reset();
    simulatedRobotsWindow.reset();
    delegate.reset();
    // The screens hand their web views to deleteLater as they go, and no event loop runs any more
    // to delete them: they go now, before the web engine's profile, which outlives no page.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainScreenServices::install(nullptr);
    NavContainerServices::install(nullptr);
    EditorBridgeServices::installRobotDelegate(nullptr);
    editorRobot.reset();
    // The robot manager has let go of its robot as the event loop ended; the link core stops
    // before the robots it speaks to go.
    KDRToyBox::sharedInstance().appWillTerminate();
    simulatedRobots.reset();
    ConfigurationsList::serveEveryEnvironmentFrom(std::nullopt);
    if (schoolLinks) UrlOpener::install(nullptr);
    schoolLinks.reset();
    simulatedService.reset();
#ifdef KQ_HAVE_BLUEZ
    systemBluetooth.reset();
#endif
    SensorCsvStore::install(nullptr);
    MainQueue::install(nullptr);
    return code;
}

}  // namespace kuldar
