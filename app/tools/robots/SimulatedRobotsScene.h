#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace kuldar {

class SimulatedRobots;

// One simulated robot as seen from above: where its motion model has it (metres; y along the
// direction it first faced, x to the right of it), its heading (degrees, clockwise), the colour
// of its main light and the way it came.
struct SimulatedRobotView {
    QString name;
    QPointF position;
    double heading = 0;
    QColor light;
    QList<QPointF> path;
};

// What the simulated robots' window shows: every robot with a link to the application, taken
// afresh at each update; a robot's path grows as it moves and goes with its link.
class SimulatedRobotsScene {
public:
    static constexpr double pathStep = 0.005;  // metres between two points of a path
    static constexpr qsizetype pathLength = 4000;  // points kept, the oldest dropped first
    static constexpr double minimumFloor = 1.0;    // metres, the floor's smallest side

    explicit SimulatedRobotsScene(SimulatedRobots& robots) : world_(robots) {}

    // Takes the robots afresh; true when anything shown changed (a robot, its place, heading,
    // light or path, or the floor).
    bool update();
    const std::vector<SimulatedRobotView>& robots() const { return views_; }
    // Whether a robot shown was driving or turning at the last update: it will have moved by the
    // next.
    bool isMoving() const { return moving_; }
    // The floor to show, as of the last update: every robot and its path with room around
    // them, centred on them, at least a metre each way.
    QRectF floor() const { return floor_; }

private:
    QRectF measureFloor() const;

    SimulatedRobots& world_;
    std::vector<SimulatedRobotView> views_;
    std::map<std::string, QList<QPointF>> paths_;
    QRectF floor_{-minimumFloor / 2, -minimumFloor / 2, minimumFloor, minimumFloor};
    bool moving_ = false;
};

}  // namespace kuldar
