#pragma once

#include "app/tools/robots/SimulatedRobotsScene.h"
#include "link/platform/MainQueueTimer.h"

#include <QWidget>

#include <chrono>
#include <memory>

namespace kuldar {

class SimulatedRobots;

// A window of its own beside the application's (--simulated-robots): the simulated robots seen
// from above on a floor of 10 cm squares, each a disc in its main light's colour with a line
// along its heading, its name, and the way it came. A simulated robot cannot be seen otherwise;
// this is where a user trying the application watches it drive, turn and change colour. It
// follows the robots on the main queue and never keeps the application running by itself.
class SimulatedRobotsWindow : public QWidget {
    Q_OBJECT
public:
    // How often it looks at the robots while something it shows changes, and while all rests.
    static constexpr std::chrono::milliseconds refreshInterval{50};
    static constexpr std::chrono::milliseconds restingInterval{200};
    static constexpr int robotRadius = 14;  // pixels

    explicit SimulatedRobotsWindow(SimulatedRobots& robots, QWidget* parent = nullptr);
    // Shown beside the application's window, whose context menu gets "Show Simulated Robots" to
    // bring it back once closed (for as long as this window lives).
    static std::unique_ptr<SimulatedRobotsWindow> openBeside(SimulatedRobots& robots, QWidget& window);

    const SimulatedRobotsScene& scene() const { return scene_; }
    // The point of the window where a point of the floor is drawn.
    QPointF toWindow(QPointF floorPoint) const;
    // Beside the window, on its right, and shown.
    void showBeside(const QWidget& window);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    double scale() const;
    void paintGrid(QPainter& painter) const;
    void paintRobot(QPainter& painter, const SimulatedRobotView& robot) const;

    SimulatedRobotsScene scene_;
    MainQueueTimer timer_;
};

}  // namespace kuldar
