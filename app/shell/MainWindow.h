#pragma once

#include <QMainWindow>

namespace kuldar {

// The application's one window; screens are shown inside it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace kuldar
