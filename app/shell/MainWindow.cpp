#include "app/shell/MainWindow.h"

#include "app/platform/PlaceholderScreen.h"
#include "app/platform/StringTable.h"

namespace kuldar {

MainWindow::MainWindow(QWidget* parent) : Window(parent) {
    setWindowTitle("Kuldar Quev");
    resize(1024, 768);
    setMinimumSize(800, 600);
    // Until the start-up chain exists, the window shows the application's name.
    setRootViewController(new PlaceholderScreen(QStringLiteral("Kuldar Quev"), localized(QStringLiteral("Starting…"))));
}

}  // namespace kuldar
