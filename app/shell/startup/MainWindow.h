#pragma once

#include "app/platform/Window.h"

namespace kuldar {

// The application's one window: it hosts the root screen (the splash, then the start-up's flow)
// and whatever is presented over it.
class MainWindow : public Window {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace kuldar
