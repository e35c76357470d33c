#include "app/tools/robots/SimulatedRobotsWindow.h"

#include "app/tools/robots/SimulatedRobotsPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kuldar {

namespace {

// The sides of the grid's squares to choose from (metres), smallest first.
constexpr double gridSteps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
constexpr int nameHeight = 18;  // pixels
constexpr int nameWidth = 160;  // pixels at most
const QColor floorColour(0xF4, 0xF1, 0xEA);
const QColor gridColour(0xDD, 0xD8, 0xCC);
const QColor pathColour(0x8A, 0x8A, 0x8A);

}  // namespace

SimulatedRobotsWindow::SimulatedRobotsWindow(SimulatedRobots& robots, QWidget* parent)
    : QWidget(parent, Qt::Window), world_(robots), scene_(robots) {
    setWindowTitle(tr("Simulated Robots"));
    setObjectName(QStringLiteral("simulatedRobotsWindow"));
    // Closing the application's window quits it, whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(preferredSize);
    setMinimumSize(200, 200);
    world_.setOnChange([this] { robotsChanged(); });
}

SimulatedRobotsWindow::~SimulatedRobotsWindow() { world_.setOnChange(nullptr); }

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

void SimulatedRobotsWindow::showBeside(QWidget& window) {
    if (!placement_) placement_ = new SimulatedRobotsPlacement(*this, window);
    placement_->place();
    show();
    raise();
}

QRect SimulatedRobotsWindow::placeBeside(const QRect& application, const QRect& room, QSize preferred, QSize minimum) {
    const int gap = gapToApplication;
    // The room on each side of the application, within the screen.
    const int right = room.right() - application.right() - gap;
    const int left = application.left() - room.left() - gap;
    const int below = room.bottom() - application.bottom() - gap;
    const int above = application.top() - room.top() - gap;
    const int height = std::clamp(preferred.height(), minimum.height(), std::max(minimum.height(), room.height()));
    const int width = std::clamp(preferred.width(), minimum.width(), std::max(minimum.width(), room.width()));
    const int top = std::clamp(application.top(), room.top(), std::max(room.top(), room.bottom() + 1 - height));
    const int leftEdge = std::clamp(application.left(), room.left(), std::max(room.left(), room.right() + 1 - width));
    // Beside the application first (a window as tall as it allows), then above or below.
    if (std::max(right, left) >= minimum.width()) {
        const int fits = std::min(width, std::max(right, left));
        if (right >= left) return QRect(application.right() + 1 + gap, top, fits, height);
        return QRect(application.left() - gap - fits, top, fits, height);
    }
    if (std::max(below, above) >= minimum.height()) {
        const int fits = std::min(height, std::max(below, above));
        if (below >= above) return QRect(leftEdge, application.bottom() + 1 + gap, width, fits);
        return QRect(leftEdge, application.top() - gap - fits, width, fits);
    }
    // No side has room: at the screen's right edge, over as little of the application as may be.
    return QRect(room.right() + 1 - minimum.width(), top, minimum.width(), std::min(height, room.height()));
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

// Drawn only when something shown changed, and looked at only while something moves or has just
// changed: a window left open beside the application costs nothing while its robots stand still.
void SimulatedRobotsWindow::refresh() {
    const bool changed = scene_.update();
    if (changed) update();
    if (changed || scene_.isMoving()) timer_.start(refreshInterval, [this] { refresh(); });
}

// Told in the middle of the change (a command being taken): looked at on the next turn, once.
void SimulatedRobotsWindow::robotsChanged() {
    if (isVisible() && !timer_.isWaiting()) timer_.start(MainQueue::Duration::zero(), [this] { refresh(); });
}

QRectF SimulatedRobotsWindow::fitted() const {
    const double side = robotRadius + 10;
    const double top = robotRadius + 10;
    const double bottom = robotRadius + 4 + nameHeight;
    return QRectF(side, top, std::max(1.0, width() - 2 * side), std::max(1.0, height() - top - bottom));
}

double SimulatedRobotsWindow::scale() const {
    const QRectF floor = scene_.floor();
    const QRectF area = fitted();
    return std::min(area.width() / floor.width(), area.height() / floor.height());
}

QPointF SimulatedRobotsWindow::toWindow(QPointF floorPoint) const {
    const QPointF centre = scene_.floor().center();
    const QPointF middle = fitted().center();
    const double pixels = scale();
    return QPointF(middle.x() + (floorPoint.x() - centre.x()) * pixels, middle.y() - (floorPoint.y() - centre.y()) * pixels);
}

double SimulatedRobotsWindow::gridStep() const {
    const double pixels = scale();
    for (const double step : gridSteps)
        if (step * pixels >= minimumGridSpacing) return step;
    return gridSteps[std::size(gridSteps) - 1];
}

// Under the disc, kept inside the window: a robot at the edge has its name moved in, not cut.
QRectF SimulatedRobotsWindow::nameRect(const SimulatedRobotView& robot) const {
    const QPointF centre = toWindow(robot.position);
    const double textWidth = std::min<double>(nameWidth, fontMetrics().horizontalAdvance(robot.name) + 4);
    const double left = std::clamp(centre.x() - textWidth / 2, 0.0, std::max(0.0, width() - textWidth));
    const double top = std::clamp(centre.y() + robotRadius + 2, 0.0, std::max(0.0, double(height() - nameHeight)));
    return QRectF(left, top, textWidth, nameHeight);
}

void SimulatedRobotsWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), floorColour);
    paintGrid(painter);
    for (const SimulatedRobotView& robot : scene_.robots()) paintRobot(painter, robot);
    if (!scene_.robots().empty()) paintGridNote(painter);
    if (scene_.robots().empty()) {
        painter.setPen(pathColour);
        // Kept off the window's edges, where a line that just fits reads as cut.
        const int margin = 12;
        painter.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("Connect a simulated robot to see it here."));
    }
}

void SimulatedRobotsWindow::paintGrid(QPainter& painter) const {
    const QRectF floor = scene_.floor();
    painter.setPen(QPen(gridColour, 1));
    // The floor the window shows is wider than the scene's along one side.
    const double half = std::max(width(), height()) / scale();
    const QPointF centre = floor.center();
    const double step = gridStep();
    for (double x = std::floor((centre.x() - half) / step) * step; x <= centre.x() + half; x += step) {
        const double at = toWindow(QPointF(x, 0)).x();
        painter.drawLine(QPointF(at, 0), QPointF(at, height()));
    }
    for (double y = std::floor((centre.y() - half) / step) * step; y <= centre.y() + half; y += step) {
        const double at = toWindow(QPointF(0, y)).y();
        painter.drawLine(QPointF(0, at), QPointF(width(), at));
    }
}

void SimulatedRobotsWindow::paintGridNote(QPainter& painter) const {
    const double step = gridStep();
    const QString size = step < 1 ? tr("Squares of %1 cm").arg(qRound(step * 100)) : tr("Squares of %1 m").arg(step);
    const QRectF note(6, height() - nameHeight - 4, fontMetrics().horizontalAdvance(size) + 8, nameHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawRoundedRect(note, 3, 3);
    painter.setPen(pathColour);
    painter.drawText(note, Qt::AlignCenter, size);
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
    painter.drawText(nameRect(robot), Qt::AlignHCenter | Qt::AlignTop, robot.name);
}

}  // namespace kuldar
