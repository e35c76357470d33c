#include "app/shell/Application.h"
#include "app/shell/AppOptions.h"
#include "app/shell/startup/MainWindow.h"

#include "app/analytics/Analytics.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/UserDefaults.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/runtime/CanvasAssetManager.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/robot/FirmwareManagerAdapter.h"
#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/RobotAnimationSounds.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/shell/navigation/NavContainerViewController.h"
#include "app/account/signin/OnboardingLandingViewController.h"
#include "app/shell/startup/SplashViewController.h"
#include "app/shell/startup/StartNavigationViewController.h"
#include "app/account/AccountManager.h"
#include "app/ui/kit/cells/SignatureTableViewCell.h"
#include "firmware/toy/KDRFirmwareUpdater.h"
#include "sdk/core/KDRToy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using kuldar::AppOptions;

namespace {

// The application's configuration and log folders, of the test's own for as long as it lives.
struct UserFolders {
    UserFolders() {
        qputenv("XDG_STATE_HOME", folder.filePath("state").toUtf8());
        qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", folder.filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", folder.filePath("cache").toUtf8());
        // The single-instance socket: each test's application is the first of its own user.
        qputenv("XDG_RUNTIME_DIR", folder.path().toUtf8());
    }
    ~UserFolders() {
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
    }
    QTemporaryDir folder;
};

// A resources folder whose configuration downloads its cloud document from a closed loopback
// port, as an application that is offline does, and ships the real fallback copy.
void writeOfflineBundle(const QString& resources) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const QString closed = QString("http://127.0.0.1:%1/config.json").arg(probe.serverPort());
    probe.close();
    const QDir bundle(resources + "/trov-resources.bundle");
    ASSERT_TRUE(QDir().mkpath(bundle.path()));
    QJsonObject entry;
    for (const char* field : {"environmentName", "cleverClientID", "analyticsApiKey", "googleClientID", "googleServerClientID",
                              "kuldarCMSKey", "kuldarCMSEndpointTag", "virtualWorldUrl", "cleverUrl"})
        entry[field] = "x";
    entry["serverBaseURL"] = "https://api.example.invalid/";
    entry["configServerURL"] = closed;
    entry["configFilename"] = "cloud-configuration";
    const std::pair<QString, QByteArray> files[] = {
        {"Info.json", R"({"Configuration": "Production"})"},
        {"Configurations.json", QJsonDocument(QJsonObject{{"Configurations", QJsonObject{{"Production", entry}}}}).toJson()},
    };
    for (const auto& [name, content] : files) {
        QFile file(bundle.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    for (const char* name : {"cloud-configuration.json", "analytics-clients.json", "Tutorial.lab"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/") + name, bundle.filePath(name)));
    ASSERT_TRUE(QDir().mkpath(bundle.filePath("Firmware")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/Firmware/firmware_manifest.json"),
                            bundle.filePath("Firmware/firmware_manifest.json")));
}

// A screen that reports itself when it comes on top of a stack.
class SettingsPage : public kuldar::AppViewController {
public:
    std::optional<QString> analyticsScreenTitle() const override {
        return kuldar::Analytics::word(&kuldar::PageName::settings);
    }
};

kuldar::MainWindow* mainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<kuldar::MainWindow*>(widget)) return window;
    return nullptr;
}

// The onboarding flow's stack once the splash has given way to it, else none.
kuldar::StartNavigationViewController* startStack() {
    kuldar::MainWindow* window = mainWindow();
    return window ? qobject_cast<kuldar::StartNavigationViewController*>(window->rootViewController()) : nullptr;
}

// Runs `then` once the start-up chain has ended and the onboarding flow shows (or quits after a
// generous wait, which fails the test's checks).
void whenOnboardingShows(QTimer& poll, const std::function<void()>& then) {
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = QObject::connect(&poll, &QTimer::timeout, [&poll, then, waiting, waited = 0]() mutable {
        if (!startStack() && ++waited < 2000) return;
        poll.stop();
        QObject::disconnect(*waiting);
        then();
    });
    poll.start(10);
}

QByteArray logText(const UserFolders& home) {
    QFile log(home.folder.filePath("state/Kuldar/kuldar-quev/crash-reporter.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

}  // namespace

// A school's managed configuration is in force as soon as the window shows, robot management is
// there from the start, and the configuration is made at start, offline with the shipped cloud
// document; the content service's client is there too, and fails at once on the shipped hosts. The application's managers are made once per process, so this test starts the
// application first.
TEST(Application, AppliesTheManagedConfigurationFromTheStart) {
    QTemporaryDir resources;
    writeOfflineBundle(resources.path());
    const UserFolders home;
    QTemporaryDir system;
    ASSERT_TRUE(QDir().mkpath(system.filePath("Kuldar/kuldar-quev")));
    QFile managed(system.filePath("Kuldar/kuldar-quev/managed-configuration.json"));
    ASSERT_TRUE(managed.open(QIODevice::WriteOnly));
    managed.write(R"({"Account Creation": false})");
    managed.close();
    const QByteArray savedDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", system.path().toUtf8());
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    bool accountCreation = true;
    std::size_t firmwareModels = 0;
    std::optional<kuldar::CloudConfigModel> cloud;
    QFuture<QJsonValue> remixes;
    QFuture<kuldar::ContentModelPtr> details;
    QTimer poll;
    int waited = 0;
    const int code = kuldar::runApplication(*qApp, [&] {
        accountCreation = kuldar::AppConfigManager::shared().boolValueFor(kuldar::AppConfigType::AccountCreation);
        remixes = kuldar::ServerManager::sharedInstance().getPath("remixes/");
        // The content records send their requests through the same client.
        details = kuldar::ContentModel::loadContentDetailsForId("7");
        // Robot management checks firmware against the bundle's manifest.
        if (auto* firmware = dynamic_cast<kuldar::FirmwareManagerAdapter*>(&kuldar::RobotManager::sharedInstance().firmwareManager()))
            firmwareModels = firmware->manager().localManifest().robots().size();
        whenOnboardingShows(poll, [&] {
            // The onboarding flow's stack reports the screens that come on top.
            if (kuldar::StartNavigationViewController* stack = startStack()) stack->pushViewController(new SettingsPage, false);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                cloud = kuldar::ConfigManager::sharedInstance().cloudConfigModel();
                if ((cloud && remixes.isFinished() && details.isFinished()) || ++waited > 1000) QApplication::quit();
            });
            poll.start(10);
        });
    });
    qunsetenv("KQ_RESOURCES");
    if (savedDirs.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", savedDirs);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(accountCreation);
    EXPECT_EQ(firmwareModels, 10u);
    const QByteArray logged = logText(home);
    EXPECT_TRUE(logged.contains("Robot state: notinitialized_disconnected (robot manager created)"));
    EXPECT_TRUE(logged.contains("Page: settings")) << "screen views reach analytics";
    // The robots that cannot play their own sounds have the computer's.
    EXPECT_EQ(kuldar::RobotSoundPlayer::shared(), &kuldar::CanvasAudioPlayer::sharedInstance());
    EXPECT_EQ(kuldar::RobotAnimationSounds::shared(), &kuldar::CanvasAssetManager::sharedInstance());
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->platform->apiVersion, "2.0.0");
    ASSERT_TRUE(remixes.isFinished());
    try {
        remixes.waitForFinished();
        ADD_FAILURE() << "the shipped host answered";
    } catch (const kuldar::Error& error) {
        EXPECT_EQ(error.domain(), kuldar::ServerManager::errorDomain);
        EXPECT_EQ(error.code(), -1005);
    }
    ASSERT_TRUE(details.isFinished());
    try {
        details.waitForFinished();
        ADD_FAILURE() << "the shipped host answered";
    } catch (const kuldar::Error& error) {
        EXPECT_EQ(error.domain(), kuldar::ServerManager::errorDomain);
        EXPECT_EQ(error.code(), -1005);
    }
}

// The window opens on the splash; once the start-up chain has ended (here without a bundle,
// so without a configuration) the onboarding flow follows.
TEST(Application, StartsOnTheSplashThenShowsTheOnboardingFlowAndQuitsCleanly) {
    QTemporaryDir resources;
    const UserFolders home;
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    bool windowShown = false;
    bool splashFirst = false;
    bool onboardingNext = false;
    bool cellLayouts = false;
    bool sectionBars = false;
    bool acknowledgements = false;
    bool themePicker = false;
    bool darkWindow = false;
    // The user chose the dark theme earlier.
    kuldar::UserDefaults::standard().setInteger(QStringLiteral("KeyThemeSetting"), 1);
    kuldar::ThemeManager::shared().setDefaults();
    std::shared_ptr<KDRFirmwareUpdater> job;
    QTimer poll;
    const int code = kuldar::runApplication(*qApp, [&] {
        cellLayouts = kuldar::SignatureTableViewCell::nib() && kuldar::Nib::nibWithNibName("BorderedTextFieldView") &&
                      kuldar::Nib::nibWithNibName("ProfileMessageCollectionViewCell");
        const kuldar::SceneRegistry& scenes = kuldar::SceneRegistry::shared();
        sectionBars = scenes.hasScene("Main", "MainSectionNav") && scenes.hasScene("Main", "SubSectionNav");
        acknowledgements = scenes.hasScene("Main", "Acknowledgements");
        // Toys hold their firmware update job (the handle is only compared, never used).
        int handle = 0;
        job = KDRToy::create(&handle, KDRDiscoveryInfo("ZU-0001", KDRToyTypeZuno, "id", -50))->firmwareUpdater();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<kuldar::MainWindow*>(widget);
            if (!window || !window->isVisible()) continue;
            windowShown = window->isKeyWindow();
            splashFirst = qobject_cast<kuldar::SplashViewController*>(window->rootViewController()) != nullptr;
            themePicker = scenes.hasScene("ViRed", "ThemeOptionsViewController");
            darkWindow = window->traitCollection().userInterfaceStyle == kuldar::InterfaceStyle::Dark;
        }
        whenOnboardingShows(poll, [&] {
            kuldar::StartNavigationViewController* stack = startStack();
            onboardingNext = stack && qobject_cast<kuldar::OnboardingLandingViewController*>(stack->topViewController());
            QApplication::quit();
        });
    });
    qunsetenv("KQ_RESOURCES");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(splashFirst);
    EXPECT_TRUE(onboardingNext);
    EXPECT_TRUE(cellLayouts) << "the kit's cells can be made by name";
    EXPECT_TRUE(sectionBars) << "the section bars are in the main storyboard";
    EXPECT_TRUE(acknowledgements) << "the settings screen's acknowledgements page is in the main storyboard";
    EXPECT_TRUE(themePicker) << "the settings screen's theme picker is in its storyboard";
    EXPECT_TRUE(darkWindow) << "the window takes the stored theme";
    kuldar::UserDefaults::standard().remove(QStringLiteral("KeyThemeSetting"));
    kuldar::ThemeManager::shared().setDefaults();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->type(), KDRFirmwareUpdaterTypeZuno);
    // The sensor store was opened (and expired) in the user's data folder.
    EXPECT_TRUE(QFile::exists(home.folder.filePath("data/Kuldar/kuldar-quev/sensorData.sqlite")));
    // The content manager opened the user's content store there at launch.
    EXPECT_TRUE(QFile::exists(home.folder.filePath("data/Kuldar/kuldar-quev/store/trov.sqlite")));
    QFile log(home.folder.filePath("state/Kuldar/kuldar-quev/crash-reporter.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Session started: kuldar-quev"));
}

// Offline, the chain still ends: the cloud configuration comes from the shipped copy, the launch
// is counted once and reported once.
TEST(Application, OfflineTheChainCountsAndReportsTheLaunchOnce) {
    QTemporaryDir resources;
    writeOfflineBundle(resources.path());
    const UserFolders home;
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    const unsigned before = kuldar::AccountManager::sharedInstance().settings()->appLaunchCount();
    std::optional<kuldar::CloudConfigModel> cloud;
    bool tutorial = false;
    QTimer poll;
    QTimer storePoll;
    const int code = kuldar::runApplication(*qApp, [&] {
        whenOnboardingShows(poll, [&] {
            cloud = kuldar::ConfigManager::sharedInstance().cloudConfigModel();
            // The maker's programs load alongside the chain; failing, they leave the tutorial.
            QObject::connect(&storePoll, &QTimer::timeout, [&, waited = 0]() mutable {
                tutorial = kuldar::SampleProgramModel::programFromIdentifier("tutorial") != nullptr;
                if (!tutorial && ++waited < 1000) return;
                storePoll.stop();
                QApplication::quit();
            });
            storePoll.start(10);
        });
    });
    qunsetenv("KQ_RESOURCES");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(cloud) << "the shipped cloud configuration stands in";
    EXPECT_TRUE(tutorial) << "a first start offline leaves the canvas tutorial in the store";
    EXPECT_EQ(kuldar::AccountManager::sharedInstance().settings()->appLaunchCount(), before + 1);
    EXPECT_EQ(logText(home).count("Event: app_launched"), 1);
}

// A second start, a process of its own, hands its program file and link to the running
// application and quits at once; the running one opens them: the file brings up the main
// navigation container.
TEST(Application, ASecondStartHandsItsFilesAndLinksToTheFirst) {
    QTemporaryDir resources;
    writeOfflineBundle(resources.path());
    const UserFolders home;
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    const QString program = home.folder.filePath("square.lab");
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcess second;
    bool mainScreens = false;
    QTimer poll;
    const int code = kuldar::runApplication(*qApp, [&] {
        whenOnboardingShows(poll, [&] {
            second.setWorkingDirectory(home.folder.path());
            // Kept from the suite's own output: a start that outlived the suite would hold it open.
            second.setProcessChannelMode(QProcess::MergedChannels);
            second.start(QStringLiteral(KQ_APPLICATION_BINARY),
                         {QStringLiteral("square.lab"), QStringLiteral("kuldar-quev://www.example.org/remixes/12")});
            QObject::connect(&poll, &QTimer::timeout, [&, waited = 0]() mutable {
                kuldar::StartNavigationViewController* stack = startStack();
                mainScreens = stack && qobject_cast<kuldar::NavContainerViewController*>(stack->topViewController());
                // The limit only keeps a broken hand-over from hanging the suite: a second start of
                // the whole binary can take many seconds on a loaded machine.
                if ((mainScreens && second.state() == QProcess::NotRunning) || ++waited > 12000) QApplication::quit();
            });
            poll.start(10);
        });
    });
    const bool finished = second.state() == QProcess::NotRunning || second.waitForFinished(120000);
    if (!finished) second.kill();
    second.waitForFinished();
    const QString secondOutput = QString::fromLocal8Bit(second.readAll());
    qunsetenv("KQ_RESOURCES");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(finished) << "the second start ran on: " << secondOutput.toStdString();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << secondOutput.toStdString();
    EXPECT_TRUE(mainScreens);
    EXPECT_EQ(logText(home).count("Session started"), 1) << "the second start left before its own session began";
}

// Help is answered before any display is needed (there is none here): alone on standard
// output; beside a mistake with the mistake on standard error and exit code 2, the application
// never started.
TEST(Application, HelpIsAnsweredWithoutStartingTheApplication) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* mistake;
    };
    const Case cases[] = {
        {{"--help"}, 0, nullptr},
        {{"--help", "--no-such-option"}, 2, "no-such-option"},
        {{"--no-such-option", "-h", "--simulated-robots"}, 2, "no-such-option"},
        {{"--help", "--simulated-pending-update"}, 2, "--simulated-pending-update needs --simulated-robots."},
    };
    const UserFolders home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    for (const Case& run : cases) {
        SCOPED_TRACE(run.arguments.join(' ').toStdString());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KQ_APPLICATION_BINARY), run.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(process.exitCode(), run.exitCode) << err.toStdString();
        const QString& usage = run.mistake ? err : out;
        EXPECT_TRUE(usage.contains("Usage: kuldar-quev [options]")) << usage.toStdString();
        if (run.mistake) {
            EXPECT_TRUE(err.contains(run.mistake)) << err.toStdString();
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(home.folder.filePath("state"))) << "no session began";
}

// SIGTERM (the session ending) quits through the application's own order: without a robot at
// once, with the usual exit code, the window closed by the application.
TEST(Application, SigtermQuitsInOrder) {
    QTemporaryDir resources;
    writeOfflineBundle(resources.path());
    const UserFolders home;
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    QTimer poll;
    bool signalled = false;
    const int code = kuldar::runApplication(*qApp, [&] {
        whenOnboardingShows(poll, [&] {
            signalled = true;
            std::raise(SIGTERM);
        });
    });
    qunsetenv("KQ_RESOURCES");
    EXPECT_TRUE(signalled);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(mainWindow(), nullptr);
}

// What the window's screens hand to deleteLater as they go at the quit (an editor's web view) is
// deleted before the application returns: no event loop runs after that, and the web engine's
// profile, released after the application, must find no page of it left.
TEST(Application, WhatTheScreensLetGoOfAtTheQuitIsDeletedBeforeItReturns) {
    QTemporaryDir resources;
    writeOfflineBundle(resources.path());
    const UserFolders home;
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    QTimer poll;
    QPointer<QObject> letGo;
    bool windowWent = false;
    const int code = kuldar::runApplication(*qApp, [&] {
        whenOnboardingShows(poll, [&] {
            QObject::connect(mainWindow(), &QObject::destroyed, [&] {
                windowWent = true;
                letGo = new QObject;
                letGo->deleteLater();
            });
            QApplication::quit();
        });
    });
    qunsetenv("KQ_RESOURCES");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(windowWent);
    EXPECT_TRUE(letGo.isNull()) << "a view handed to deleteLater as the window went is still there";
    delete letGo.data();
}

TEST(Application, MissingResourcesFolderStopsTheStart) {
    const UserFolders home;
    qputenv("KQ_RESOURCES", "/no/such/resources");
    bool started = false;
    const int code = kuldar::runApplication(*qApp, [&] { started = true; });
    qunsetenv("KQ_RESOURCES");
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(started);
}

TEST(AppOptions, ReadsTheCommandLine) {
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev", "--simulated-robots"}).simulatedRobots);
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev"}).simulatedRobots);
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev", "--help"}).showHelp);
    EXPECT_EQ(AppOptions::parse({"kuldar-quev", "--simulated-robots", "a.lab", "kuldar-quev://h/remixes/1"}).urls,
              (QStringList{"a.lab", "kuldar-quev://h/remixes/1"}));
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev", "--no-such-option"}).error.isEmpty());
    // Qt's own options are the GUI application's: they are no mistake before it exists.
    EXPECT_EQ(AppOptions::withoutQtOptions({"kuldar-quev", "-platform", "offscreen", "--style=fusion", "-reverse", "--platform",
                                            "xcb", "--simulated-robots", "a.lab", "--no-such-option"}),
              (QStringList{"kuldar-quev", "--simulated-robots", "a.lab", "--no-such-option"}));
    EXPECT_EQ(AppOptions::parse({"kuldar-quev", "--connect-robot", "ZU"}).connectRobot, "ZU");
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev"}).connectRobot.isEmpty());
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev", "--target-platform-choice"}).targetPlatformChoice);
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev"}).targetPlatformChoice);
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev"}).helpText.contains("--target-platform-choice"));
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev"}).helpText.startsWith("Usage: kuldar-quev [options] [file or link...]\n"))
        << "whatever file runs, the usage names the program";
}

TEST(AppOptions, TheSimulatedServiceTakesAnOptionalFolder) {
    const AppOptions plain = AppOptions::parse({"kuldar-quev", "--simulated-service", "a.lab"});
    EXPECT_TRUE(plain.simulatedService);
    EXPECT_TRUE(plain.simulatedServiceFolder.isEmpty());
    EXPECT_EQ(plain.urls, QStringList{"a.lab"}) << "the next argument is no folder";
    const AppOptions kept = AppOptions::parse({"kuldar-quev", "--simulated-service=/tmp/school", "--simulated-robots"});
    EXPECT_TRUE(kept.simulatedService);
    EXPECT_EQ(kept.simulatedServiceFolder, "/tmp/school");
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev"}).simulatedService);
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev"}).helpText.contains("--simulated-service"));
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev"}).helpText.contains("--simulated-service-folder"));
}

TEST(AppOptions, TheSchoolsFaultsComeWithTheSimulatedServiceOnly) {
    const AppOptions faulty = AppOptions::parse({"kuldar-quev", "--simulated-service", "--school-fault", "kind=drop",
                                                 "--school-fault=kind=slow,delay_ms=3000", "--school-faults", "f.json"});
    EXPECT_TRUE(faulty.error.isEmpty()) << faulty.error.toStdString();
    EXPECT_EQ(faulty.schoolFaults, (QStringList{"kind=drop", "kind=slow,delay_ms=3000"}));
    EXPECT_EQ(faulty.schoolFaultsFile, "f.json");
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev", "--school-fault", "kind=drop"}).error.isEmpty());
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev", "--school-faults", "f.json"}).error.isEmpty());
}
