#pragma once

#include <QString>

#include <functional>

namespace kuldar {

// What robot management asks of the find-my-robot popup, a screen of the robot screens that it
// reaches through the scene registry (storyboard "Popups", scene "PopupFindMyRobotViewController").
// The screen registered there implements this beside being a ViewController; until one is
// registered, robot management shows nothing.
class FindMyRobotPopup {
public:
    static inline const QString storyboard = QStringLiteral("Popups");
    static inline const QString scene = QStringLiteral("PopupFindMyRobotViewController");

    virtual ~FindMyRobotPopup() = default;
    // Over the whole key window; without one nothing happens and `close` is not kept. `close`
    // runs when the popup goes.
    virtual void showFromWindow(std::function<void()> close) = 0;
    // Takes the popup off the window.
    virtual void hide() = 0;
};

}  // namespace kuldar
