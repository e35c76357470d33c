/*
 * Filters the whole application's events and passes the key window's height to the callback when
 * that window is resized or shown.
 */
#include "app/ui/screens/ToastPositionTracker.h"

#include "app/platform/Window.h"

#include <QCoreApplication>
#include <QEvent>

namespace kuldar {

ToastPositionTracker::ToastPositionTracker(std::function<void(double)> changed, QObject* parent)
    : QObject(parent), changed_(std::move(changed)) {
    QCoreApplication::instance()->installEventFilter(this);
}

ToastPositionTracker::~ToastPositionTracker() {
    // The application object may already be gone when the tracker is destroyed.
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool ToastPositionTracker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Resize && event->type() != QEvent::Show) return false;
    Window* window = Window::keyWindow();
    // Qt sends Resize after setting the new geometry, so height() is already the new one.
    if (window && watched == window) changed_(window->height());
    return false;
}

}  // namespace kuldar
