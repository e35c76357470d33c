/*
 * Reports the primary screen's measures, with values set by a test taking precedence. The screen
 * is asked again at each call, so nothing here goes stale when the primary screen changes.
 */
#include "app/ui/kit/views/MainScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kuldar {

namespace {
// Each override works without the other and wins even where there is no screen.
std::optional<double> testScale;
std::optional<double> testWidth;
}  // namespace

double MainScreen::scale() {
    if (testScale) return *testScale;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

void MainScreen::setScaleForTesting(std::optional<double> scale) { testScale = scale; }

double MainScreen::width() {
    if (testWidth) return *testWidth;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0.0;
}

void MainScreen::setWidthForTesting(std::optional<double> width) { testWidth = width; }

}  // namespace kuldar
