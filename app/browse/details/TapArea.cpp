/*
 * Filters the watched view's mouse events into a tap recognizer and runs the action when a tap
 * ends.
 */
#include "app/browse/details/TapArea.h"

#include <QMouseEvent>

namespace kuldar {

TapArea::TapArea(QWidget* view, std::function<void()> action) : QObject(view), view_(view) {
    tap_.setAction([action = std::move(action)](GestureRecognizer& recognizer) {
        // An empty action is allowed and simply does nothing.
        if (recognizer.state() == GestureState::Ended && action) action();
    });
    touches_.add(tap_);
    view->installEventFilter(this);
}

bool TapArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    const auto location = [this, event] { return view_->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition()); };
    switch (event->type()) {
    // Returning true consumes the event, so the view's own mouse handlers do not see it.
    case QEvent::MouseButtonPress: touches_.touchesBegan(location()); return true;
    case QEvent::MouseMove: touches_.touchesMoved(location()); return true;
    case QEvent::MouseButtonRelease: touches_.touchesEnded(location()); return true;
    // Hiding abandons a touch in progress, but the event passes on because the view still has to
    // handle it.
    case QEvent::Hide: touches_.touchesCancelled(); return false;
    default: return false;
    }
}

}  // namespace kuldar
