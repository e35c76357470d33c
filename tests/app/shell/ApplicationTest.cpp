#include "app/shell/Application.h"
#include "app/shell/AppOptions.h"
#include "app/shell/MainWindow.h"

#include "app/platform/PlaceholderScreen.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kuldar::AppOptions;

TEST(Application, StartsShowsItsWindowWithAPlaceholderRootAndQuitsCleanly) {
    QTemporaryDir resources;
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
}

TEST(Application, MissingResourcesFolderStopsTheStart) {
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
