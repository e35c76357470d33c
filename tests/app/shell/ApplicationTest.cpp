#include "app/shell/Application.h"
#include "app/shell/AppOptions.h"
#include "app/shell/MainWindow.h"

#include "app/platform/PlaceholderScreen.h"
#include "app/shell/core/AppConfigManager.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kuldar::AppOptions;

namespace {

// The application's configuration and log folders, of the test's own for as long as it lives.
struct UserFolders {
    UserFolders() {
        qputenv("XDG_STATE_HOME", folder.filePath("state").toUtf8());
        qputenv("XDG_CONFIG_HOME", folder.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", folder.filePath("data").toUtf8());
    }
    ~UserFolders() {
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    QTemporaryDir folder;
};

}  // namespace

// A school's managed configuration is in force as soon as the window shows, and robot management
// is there from the start. The application's managers are made once per process, so this test
// starts the application first.
TEST(Application, AppliesTheManagedConfigurationFromTheStart) {
    QTemporaryDir resources;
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
    const int code = kuldar::runApplication(*qApp, [&] {
        accountCreation = kuldar::AppConfigManager::shared().boolValueFor(kuldar::AppConfigType::AccountCreation);
        QApplication::quit();
    });
    qunsetenv("KQ_RESOURCES");
    if (savedDirs.isNull())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", savedDirs);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(accountCreation);
    QFile log(home.folder.filePath("state/Kuldar/kuldar-quev/crash-reporter.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Robot state: notinitialized_disconnected (robot manager created)"));
}

TEST(Application, StartsShowsItsWindowWithAPlaceholderRootAndQuitsCleanly) {
    QTemporaryDir resources;
    const UserFolders home;
    qputenv("KQ_RESOURCES", resources.path().toUtf8());
    bool windowShown = false;
    bool placeholderRoot = false;
    const int code = kuldar::runApplication(*qApp, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<kuldar::MainWindow*>(widget);
            if (!window || !window->isVisible()) continue;
            windowShown = window->isKeyWindow();
            placeholderRoot = qobject_cast<kuldar::PlaceholderScreen*>(window->rootViewController()) != nullptr;
        }
        QApplication::quit();
    });
    qunsetenv("KQ_RESOURCES");
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(placeholderRoot);
    // The sensor store was opened (and expired) in the user's data folder.
    EXPECT_TRUE(QFile::exists(home.folder.filePath("data/Kuldar/kuldar-quev/sensorData.sqlite")));
    QFile log(home.folder.filePath("state/Kuldar/kuldar-quev/crash-reporter.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("Session started: kuldar-quev"));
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
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev", "--no-such-option"}).error.isEmpty());
}
