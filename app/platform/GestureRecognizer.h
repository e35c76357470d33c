#pragma once

#include <QPointF>

#include <functional>

namespace kuldar {

class GestureRecognizerGroup;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Turns the touches of one view into a gesture, reported to its action as the gesture moves
// through its states: Began, Changed, Ended, or Cancelled when it is taken away. A recognizer
// follows a touch sequence (first finger down to last finger up) only when it was enabled as
// the sequence began; once the gesture has ended, been cancelled or failed it ignores the rest
// of the sequence, and with the last finger up it is ready (Possible) for the next one.
//
// The desktop has one "finger", the mouse: a view hands its presses, moves with a button held
// and releases to its recognizers through a GestureRecognizerGroup.
//
// Main thread only.
class GestureRecognizer {
public:
    using Action = std::function<void(GestureRecognizer& recognizer)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    void setAction(Action action) { action_ = std::move(action); }
    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Switching a recognizer off takes away a gesture in progress (its action runs with Cancelled)
    // and stops it following the touches now down; switched on again, it waits for the next
    // sequence.
    void setEnabled(bool enabled);
    // Where the last touch it followed was, in the view's coordinates.
    QPointF location() const { return location_; }
    bool isFollowingTouches() const { return following_; }

    void touchesBegan(QPointF location);
    void touchesMoved(QPointF location);
    void touchesEnded(QPointF location);
    // The system took the touches away (the view was hidden, the window lost the mouse).
    void touchesCancelled();

protected:
    // What a kind of gesture does with the touches it follows while its gesture is still open.
    virtual void began(QPointF) {}
    virtual void moved(QPointF) {}
    virtual void ended(QPointF) {}
    // Drops whatever the gesture kept of the sequence (a timer, a start point).
    virtual void reset() {}

    // Moves the gesture on; the action runs for Began, Changed, Ended and Cancelled.
    void setState(GestureState state);
    int touchesDown() const { return touchesDown_; }
    bool isInProgress() const { return state_ == GestureState::Began || state_ == GestureState::Changed; }

private:
    friend class GestureRecognizerGroup;

    bool isOpen() const { return following_ && (state_ == GestureState::Possible || isInProgress()); }
    void stopFollowing();

    Action action_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool following_ = false;
    int touchesDown_ = 0;
    QPointF location_;
    GestureRecognizerGroup* group_ = nullptr;
};

}  // namespace kuldar
