#include "app/ui/kit/views/MainScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kuldar {

namespace {
std::optional<double> testScale;
}  // namespace

double MainScreen::scale() {
    if (testScale) return *testScale;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

void MainScreen::setScaleForTesting(std::optional<double> scale) { testScale = scale; }

}  // namespace kuldar
