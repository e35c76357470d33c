/*
 * Builds the picture of the robots that the window draws. Each update() replaces the views,
 * carries the paths over by robot name, measures the floor from the new views and compares the
 * result with the previous one. The order matters: measureFloor() reads views_, so it runs after
 * they are filled.
 */
#include "app/tools/robots/SimulatedRobotsScene.h"

#include "link/platform/sim/SimMainLight.h"
#include "link/platform/sim/SimulatedRobots.h"

#include <QLineF>

#include <algorithm>

namespace kuldar {

namespace {

constexpr double margin = 0.25;  // metres around what is shown

void extend(QList<QPointF>& path, QPointF position) {
    // Steps under 5 mm are dropped, so a robot standing still adds no points.
    if (!path.isEmpty() && QLineF(path.last(), position).length() < SimulatedRobotsScene::pathStep) return;
    path.append(position);
    if (path.size() > SimulatedRobotsScene::pathLength) path.removeFirst();
}

// A path only grows at its end or loses its start, so its length and last point tell a change.
bool looksTheSame(const SimulatedRobotView& a, const SimulatedRobotView& b) {
    return a.name == b.name && a.position == b.position && a.heading == b.heading && a.light == b.light &&
           a.path.size() == b.path.size() && (a.path.isEmpty() || a.path.last() == b.path.last());
}

}  // namespace

bool SimulatedRobotsScene::update() {
    std::map<std::string, QList<QPointF>> paths;
    // Kept for the comparison below; a moved-from vector has no specified content, hence the
    // clear().
    std::vector<SimulatedRobotView> before = std::move(views_);
    views_.clear();
    moving_ = false;
    for (const auto& robot : world_.robots()) {
        if (!robot->isLinked()) continue;
        moving_ = moving_ || robot->motion().isMoving();
        const SimPose pose = robot->motion().pose();
        const SimRgb light = SimMainLight::colourOf(*robot);
        // Paths move into a new map, so that of a robot no longer linked is dropped with the old
        // one.
        QList<QPointF>& path = paths[robot->name()] = std::move(paths_[robot->name()]);
        extend(path, QPointF(pose.x, pose.y));
        views_.push_back({QString::fromStdString(robot->name()), QPointF(pose.x, pose.y), pose.heading,
                          QColor(light.red, light.green, light.blue), path});
    }
    paths_ = std::move(paths);
    const QRectF floor = measureFloor();
    // Given both ends, std::equal also reports a difference in the number of robots.
    const bool changed = floor != floor_ || !std::equal(views_.begin(), views_.end(), before.begin(), before.end(), looksTheSame);
    floor_ = floor;
    return changed;
}

QRectF SimulatedRobotsScene::measureFloor() const {
    QRectF shown;
    for (const SimulatedRobotView& view : views_) {
        // The margin is added before uniting, because QRectF ignores a null rectangle in a union
        // and a bare point is one.
        for (const QPointF& point : view.path) shown |= QRectF(point, QSizeF(0, 0)).adjusted(-margin, -margin, margin, margin);
        shown |= QRectF(view.position, QSizeF(0, 0)).adjusted(-margin, -margin, margin, margin);
    }
    const QPointF centre = shown.isNull() ? QPointF() : shown.center();
    // Robots at (0, 0) and (2, 0) give 2.5 by 0.5 metres, which becomes 2.5 by 1.
    const double width = std::max(shown.width(), minimumFloor);
    const double height = std::max(shown.height(), minimumFloor);
    return QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height);
}

}  // namespace kuldar
