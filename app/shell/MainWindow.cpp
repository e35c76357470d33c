#include "app/shell/MainWindow.h"

#include "app/platform/StringTable.h"
#include "app/shell/StartingScreen.h"
#include "app/shell/screens/NavigationController.h"

namespace kuldar {

MainWindow::MainWindow(QWidget* parent) : Window(parent) {
    setWindowTitle(localized(QStringLiteral("Kuldar Quev")));
    resize(1024, 768);
    setMinimumSize(800, 600);
    // The application's root stack, which reports every screen view. Until the start-up chain
    // exists, it holds the application's name without a bar.
    auto* stack = new NavigationController(new StartingScreen);
    stack->setNavigationBarHidden(true, false);
    setRootViewController(stack);
}

}  // namespace kuldar
