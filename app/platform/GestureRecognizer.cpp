/*
 * Runs a touch sequence through a gesture's states. The touch methods count fingers and pass
 * locations to the began, moved and ended hooks while the gesture is open. State changes made
 * through setState run the action, after the group has agreed to a gesture's start.
 */
#include "app/platform/GestureRecognizer.h"

#include "app/platform/GestureRecognizerGroup.h"

namespace kuldar {

GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}

GestureRecognizer::~GestureRecognizer() {
    if (group_) group_->remove(*this);
}

void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) stopFollowing();
}

void GestureRecognizer::touchesBegan(QPointF location) {
    // Only the first finger decides; enabling the recognizer mid-sequence does not make a second
    // finger start it.
    if (++touchesDown_ == 1) following_ = enabled_;
    if (!isOpen()) return;
    location_ = location;
    began(location);
}

void GestureRecognizer::touchesMoved(QPointF location) {
    if (!isOpen()) return;
    location_ = location;
    moved(location);
}

void GestureRecognizer::touchesEnded(QPointF location) {
    if (touchesDown_ > 0) --touchesDown_;
    if (isOpen()) {
        location_ = location;
        ended(location);
    }
    if (touchesDown_ > 0) return;
    // The sequence is over: the recognizer is ready for the next one.
    following_ = false;
    state_ = GestureState::Possible;
    reset();
}

void GestureRecognizer::touchesCancelled() {
    touchesDown_ = 0;
    stopFollowing();
}

void GestureRecognizer::setState(GestureState state) {
    if (state == GestureState::Began && state_ == GestureState::Possible && group_ && !group_->mayBegin(*this)) {
        // A refused start fails without running the action, and isOpen() then ignores the
        // sequence's remaining touches.
        state_ = GestureState::Failed;
        return;
    }
    state_ = state;
    if (state == GestureState::Possible || state == GestureState::Failed) return;
    if (action_) action_(*this);
}

void GestureRecognizer::stopFollowing() {
    // Reported before the reset, so the action still sees Cancelled and not Possible.
    if (following_ && isInProgress()) setState(GestureState::Cancelled);
    following_ = false;
    state_ = GestureState::Possible;
    reset();
}

}  // namespace kuldar
