#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace kuldar {

class SimulatedRobotsWindow;

// Keeps the simulated robots' window beside the application's, where the desktop places the
// application and wherever it moves it later: the application is often placed by the desktop
// only after the robots' window has been shown. Where no side of the screen has room, the
// application is narrowed (never below its minimum) to make room, once, when the window is
// shown; later, a window without room stays where it is. Positions are of the windows' frames,
// so that a title bar stays on the screen. Main thread only.
class SimulatedRobotsPlacement : public QObject {
    Q_OBJECT
public:
    SimulatedRobotsPlacement(SimulatedRobotsWindow& robots, QWidget& application);

    // Beside the application, narrowing it where the screen has no room beside it.
    void place();
    // The application's frame narrowed (its left edge kept where it can be) so that `needed`
    // pixels of `room` are left beside it; unchanged when it would be narrower than `minimumWidth`.
    static QRect narrowedFor(const QRect& application, const QRect& room, int needed, int minimumWidth);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeRobots(bool mayNarrowApplication);

    QPointer<SimulatedRobotsWindow> robots_;
    QPointer<QWidget> application_;
};

}  // namespace kuldar
