#pragma once

#include "app/tools/robots/SimulatedRobotsScene.h"
#include "link/platform/MainQueueTimer.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <memory>

namespace kuldar {

class SimulatedRobots;
class SimulatedRobotsPlacement;

// A window of its own beside the application's (--simulated-robots): the simulated robots seen
// from above on a floor of squares, each a disc in its main light's colour with a line along its
// heading, its name, and the way it came. A simulated robot cannot be seen otherwise; this is
// where a user trying the application watches it drive, turn and change colour. The view zooms
// out as the robots drive further, so every robot and its name stay whole in the window, and the
// squares grow (10 cm, 20 cm, 50 cm, 1 m, ...) so that the grid stays readable; a note in the
// corner says their size. It follows the robots on the main queue and never keeps the
// application running by itself: while every robot stands still it waits, without a timer, to be
// told of a change.
class SimulatedRobotsWindow : public QWidget {
    Q_OBJECT
public:
    // How often it looks at the robots while something it shows moves or changes.
    static constexpr std::chrono::milliseconds refreshInterval{50};
    static constexpr int robotRadius = 14;  // pixels
    static constexpr int minimumGridSpacing = 12;  // pixels between two lines of the grid
    static constexpr int gapToApplication = 16;    // pixels between the two windows' frames
    static constexpr QSize preferredSize{420, 420};

    explicit SimulatedRobotsWindow(SimulatedRobots& robots, QWidget* parent = nullptr);
    ~SimulatedRobotsWindow() override;
    // Shown beside the application's window, whose context menu gets "Show Simulated Robots" to
    // bring it back once closed (for as long as this window lives).
    static std::unique_ptr<SimulatedRobotsWindow> openBeside(SimulatedRobots& robots, QWidget& window);

    const SimulatedRobotsScene& scene() const { return scene_; }
    // The point of the window where a point of the floor is drawn.
    QPointF toWindow(QPointF floorPoint) const;
    // Beside the window (on its right, else on the side with the most room; the window narrowed
    // where the screen has no room beside it), above it, and shown. From then on it keeps beside
    // the window as that is moved or resized.
    void showBeside(QWidget& window);
    // Where a window of `preferred` size goes beside `application` within the screen's `room`:
    // on the side with the most room, as large as that room allows down to `minimum`. It covers
    // the application only when no side has room for `minimum`.
    static QRect placeBeside(const QRect& application, const QRect& room, QSize preferred, QSize minimum);

    // The side of the grid's squares (metres) at the present zoom.
    double gridStep() const;
    // Where a robot's name is written.
    QRectF nameRect(const SimulatedRobotView& robot) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void robotsChanged();
    double scale() const;
    // The part of the window the floor is fitted into: room is left around it for the discs,
    // their heading lines and the names under them.
    QRectF fitted() const;
    void paintGrid(QPainter& painter) const;
    void paintGridNote(QPainter& painter) const;
    void paintRobot(QPainter& painter, const SimulatedRobotView& robot) const;

    SimulatedRobots& world_;
    SimulatedRobotsScene scene_;
    MainQueueTimer timer_;
    QPointer<SimulatedRobotsPlacement> placement_;
};

}  // namespace kuldar
