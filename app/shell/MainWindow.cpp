#include "app/shell/MainWindow.h"

#include "app/platform/StringTable.h"
#include "app/shell/StartingScreen.h"

namespace kuldar {

MainWindow::MainWindow(QWidget* parent) : Window(parent) {
    setWindowTitle(localized(QStringLiteral("Kuldar Quev")));
    resize(1024, 768);
    setMinimumSize(800, 600);
    // Until the start-up chain exists, the window shows the application's name.
    setRootViewController(new StartingScreen);
}

}  // namespace kuldar
