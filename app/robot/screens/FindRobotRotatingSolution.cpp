/*
 * Turns the robot on the spot by driving its two motors at equal speed in opposite directions.
 * Construction starts the motion, and togglePause() then stops or restarts it. For the types named
 * in isRepeating(), fire() sets the timer again after sending, so the command is repeated; for
 * others it is sent once per start.
 */
#include "app/robot/screens/FindRobotRotatingSolution.h"

#include "app/platform/StringFormat.h"
#include "app/robot/RobotManager.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/wrapper/KuldarQuevToy.h"

#include <QLabel>

#include <cstdlib>

namespace kuldar {

namespace {

constexpr std::uint8_t forward = 1;
constexpr std::uint8_t reverse = 2;

}  // namespace

FindRobotRotatingSolution::FindRobotRotatingSolution(RobotManager& robotManager, const QString& robotName,
                                                     int robotType, QWidget* parent)
    : FindRobotSubView(robotManager, parent), robotType_(robotType) {
    messageLabel()->setText(localizedFormat(QStringLiteral("Your connected %@ is rotating in a place:"), {robotName}));
    startRotating();
}

// The timer's callback captures `this`, so it must not outlive the panel.
FindRobotRotatingSolution::~FindRobotRotatingSolution() { timer_.stop(); }

bool FindRobotRotatingSolution::isRepeating() const {
    return robotType_ == RobotTypeTROVPlus || robotType_ == RobotTypeQVX;
}

void FindRobotRotatingSolution::togglePause() {
    FindRobotSubView::togglePause();
    if (isPause()) stopRotating();
    else startRotating();
}

void FindRobotRotatingSolution::startRotating() {
    timer_.stop();
    fire();
}

void FindRobotRotatingSolution::fire() {
    driveRawMotors(spinSpeed, -spinSpeed);
    if (isRepeating()) timer_.start(interval, [this] { fire(); });
}

void FindRobotRotatingSolution::stopRotating() {
    // Stopped before the zero command, so that no later fire() sets the motors going again.
    timer_.stop();
    driveRawMotors(0, 0);
}

void FindRobotRotatingSolution::driveRawMotors(std::int64_t left, std::int64_t right) {
    RobotManager& manager = robotManager();
    if (!manager.isRobotConnected() || !manager.robot()) return;
    // The robot takes direction and size separately: -100 would be sent as reverse and 100, and 0
    // as forward and 0.
    manager.robot()->setRawMotor(left >= 0 ? forward : reverse, std::abs(left), right >= 0 ? forward : reverse,
                                 std::abs(right));
}

}  // namespace kuldar
