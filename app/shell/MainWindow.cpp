#include "app/shell/MainWindow.h"

#include <QLabel>

namespace kuldar {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Kuldar Quev");
    resize(1024, 768);
    setMinimumSize(800, 600);
    auto* placeholder = new QLabel(this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

}  // namespace kuldar
