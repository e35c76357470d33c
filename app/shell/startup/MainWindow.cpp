#include "app/shell/startup/MainWindow.h"

#include "app/platform/StringTable.h"

namespace kuldar {

MainWindow::MainWindow(QWidget* parent) : Window(parent) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(localized(QStringLiteral("Kuldar Quev")));
    resize(1024, 768);
    setMinimumSize(800, 600);
}

}  // namespace kuldar
