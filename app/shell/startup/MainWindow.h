#pragma once

#include "app/platform/Window.h"

namespace kuldar {

// The application's one window: it hosts the root screen (the splash, then the start-up's flow)
// and whatever is presented over it. It opens where and as large as it was when the application
// last closed, and its native window is the one the web pages need from the start.
class MainWindow : public Window {
    Q_OBJECT
public:
    static inline const QString geometryKey = QStringLiteral("MainWindow/geometry");

    explicit MainWindow(QWidget* parent = nullptr);
    // Keeps the size and place for the next start.
    ~MainWindow() override;

protected:
    // Once the desktop has framed and placed it, and whenever it changes, the frame is kept
    // within the screen's free area.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static bool canDrawWithGl();
};

}  // namespace kuldar
