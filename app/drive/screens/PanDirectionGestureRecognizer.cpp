/*
 * Tracks the pointer's speed through a pan and cancels the pan as it begins if the drawer's
 * direction rule says so. Each move is measured before the base class sees it, so both the base
 * class and the rule work with the newest speed.
 */
#include "app/drive/screens/PanDirectionGestureRecognizer.h"

#include "app/drive/screens/CancelGesture.h"
#include "app/drive/screens/LiveSensorDrawerRules.h"

#include <chrono>

namespace kuldar {

namespace {

// Falls back to the clock itself when no main queue is installed.
MainQueue::TimePoint nowOnMainQueue() {
    return MainQueue::isInstalled() ? MainQueue::shared().now() : MainQueue::Clock::now();
}

}  // namespace

PanDirectionGestureRecognizer::PanDirectionGestureRecognizer(long long panDirection, Action action)
    : PanGestureRecognizer(std::move(action)), panDirection_(panDirection) {}

void PanDirectionGestureRecognizer::began(QPointF location) {
    PanGestureRecognizer::began(location);
    velocity_ = {};
    lastStep_ = {};
    lastPoint_ = location;
    lastTime_ = nowOnMainQueue();
}

void PanDirectionGestureRecognizer::moved(QPointF location) {
    measure(location);
    PanGestureRecognizer::moved(location);
    // The direction is judged only while the state reads Began; in any other state the pan goes on
    // unchecked.
    if (state() != GestureState::Began) return;
    // Two moves within one tick of the clock have no speed; their direction still tells.
    const QPointF heading = velocity_.isNull() ? lastStep_ : velocity_;
    if (LiveSensorDrawerRules::directionLockCancels(panDirection_, heading.x(), heading.y())) cancel(*this);
}

void PanDirectionGestureRecognizer::ended(QPointF location) {
    // Lifting the pointer sends no move, so the last speed would outlive a rest. It is cleared
    // before the base class handles the end.
    if (nowOnMainQueue() - lastTime_ >= restBeforeStill) velocity_ = {};
    PanGestureRecognizer::ended(location);
}

void PanDirectionGestureRecognizer::measure(QPointF location) {
    const MainQueue::TimePoint now = nowOnMainQueue();
    const double seconds = std::chrono::duration<double>(now - lastTime_).count();
    lastStep_ = location - lastPoint_;
    // 10 points in 0.02 s give 500 points per second. With no time passed the division is skipped
    // and the earlier speed stays.
    if (seconds > 0) velocity_ = lastStep_ / seconds;
    lastPoint_ = location;
    lastTime_ = now;
}

}  // namespace kuldar
