#include "app/shell/Application.h"
#include "app/shell/AppOptions.h"
#include "app/shell/MainWindow.h"

#include <QApplication>

#include <gtest/gtest.h>

using kuldar::AppOptions;

TEST(Application, StartsShowsItsWindowAndQuitsCleanly) {
    bool windowShown = false;
    const int code = kuldar::runApplication(*qApp, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<kuldar::MainWindow*>(widget) && widget->isVisible()) windowShown = true;
        QApplication::quit();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(windowShown);
}

TEST(AppOptions, ReadsTheCommandLine) {
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev", "--simulated-robots"}).simulatedRobots);
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev"}).simulatedRobots);
    EXPECT_TRUE(AppOptions::parse({"kuldar-quev", "--help"}).showHelp);
    EXPECT_FALSE(AppOptions::parse({"kuldar-quev", "--no-such-option"}).error.isEmpty());
}
