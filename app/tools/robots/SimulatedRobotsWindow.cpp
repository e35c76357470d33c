#include "app/tools/robots/SimulatedRobotsWindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kuldar {

namespace {

constexpr double gridStep = 0.1;  // metres
const QColor floorColour(0xF4, 0xF1, 0xEA);
const QColor gridColour(0xDD, 0xD8, 0xCC);
const QColor pathColour(0x8A, 0x8A, 0x8A);

}  // namespace

SimulatedRobotsWindow::SimulatedRobotsWindow(SimulatedRobots& robots, QWidget* parent)
    : QWidget(parent, Qt::Window), scene_(robots) {
    setWindowTitle(tr("Simulated Robots"));
    setObjectName(QStringLiteral("simulatedRobotsWindow"));
    // Closing the application's window quits it, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(420, 420);
    setMinimumSize(200, 200);
}

std::unique_ptr<SimulatedRobotsWindow> SimulatedRobotsWindow::openBeside(SimulatedRobots& robots, QWidget& window) {
    auto shown = std::make_unique<SimulatedRobotsWindow>(robots);
    // Made by this window, so that the item leaves the menu with it.
    auto* action = new QAction(tr("Show Simulated Robots"), shown.get());
    action->setObjectName(QStringLiteral("showSimulatedRobotsAction"));
    connect(action, &QAction::triggered, shown.get(), [robotsWindow = shown.get(), &window] {
        robotsWindow->showBeside(window);
        robotsWindow->activateWindow();
    });
    window.addAction(action);
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    shown->showBeside(window);
    return shown;
}

void SimulatedRobotsWindow::showBeside(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    QPoint place(frame.right() + 8, frame.top());
    if (const QScreen* screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        place.setX(std::min(place.x(), room.right() - width()));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    }
    move(place);
    show();
    raise();
}

void SimulatedRobotsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

// Hidden, the window does not follow the robots.
void SimulatedRobotsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    timer_.stop();
}

// Drawn only when something shown changed, and looked at less often while nothing does: a
// window left open beside the application costs next to nothing while its robots stand still.
void SimulatedRobotsWindow::refresh() {
    const bool changed = scene_.update();
    if (changed) update();
    timer_.start(changed ? refreshInterval : restingInterval, [this] { refresh(); });
}

double SimulatedRobotsWindow::scale() const {
    const QRectF floor = scene_.floor();
    return std::min(width() / floor.width(), height() / floor.height());
}

QPointF SimulatedRobotsWindow::toWindow(QPointF floorPoint) const {
    const QPointF centre = scene_.floor().center();
    const double pixels = scale();
    return QPointF(width() / 2.0 + (floorPoint.x() - centre.x()) * pixels,
                   height() / 2.0 - (floorPoint.y() - centre.y()) * pixels);
}

void SimulatedRobotsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), floorColour);
    paintGrid(painter);
    for (const SimulatedRobotView& robot : scene_.robots()) paintRobot(painter, robot);
    if (scene_.robots().empty()) {
        painter.setPen(pathColour);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("Connect a simulated robot to see it here."));
    }
}

void SimulatedRobotsWindow::paintGrid(QPainter& painter) const {
    const QRectF floor = scene_.floor();
    painter.setPen(QPen(gridColour, 1));
    // The floor the window shows is wider than the scene's along one side.
    const double half = std::max(width(), height()) / scale();
    const QPointF centre = floor.center();
    for (double x = std::floor((centre.x() - half) / gridStep) * gridStep; x <= centre.x() + half; x += gridStep) {
        const double at = toWindow(QPointF(x, 0)).x();
        painter.drawLine(QPointF(at, 0), QPointF(at, height()));
    }
    for (double y = std::floor((centre.y() - half) / gridStep) * gridStep; y <= centre.y() + half; y += gridStep) {
        const double at = toWindow(QPointF(0, y)).y();
        painter.drawLine(QPointF(0, at), QPointF(width(), at));
    }
}

void SimulatedRobotsWindow::paintRobot(QPainter& painter, const SimulatedRobotView& robot) const {
    if (robot.path.size() > 1) {
        QPainterPath path(toWindow(robot.path.first()));
        for (const QPointF& point : robot.path) path.lineTo(toWindow(point));
        painter.setPen(QPen(pathColour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    const QPointF centre = toWindow(robot.position);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(robot.light);
    painter.drawEllipse(centre, robotRadius, robotRadius);
    // Heading 0 points up the window, angles turn clockwise.
    const double radians = robot.heading * std::numbers::pi / 180;
    const QPointF ahead(std::sin(radians), -std::cos(radians));
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + ahead * (robotRadius + 8));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(centre.x() - 80, centre.y() + robotRadius + 2, 160, 20), Qt::AlignHCenter | Qt::AlignTop,
                     robot.name);
}

}  // namespace kuldar
