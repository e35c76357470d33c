/*
 * Works out the robots' window in frame coordinates, then turns the result back into the position
 * and inner size that Qt takes. Two callers share placeRobots: place(), when the window is shown,
 * may also narrow the application, while eventFilter, on a move or resize of the application, may
 * not. Both windows are held through QPointer, so a call made after one is gone does nothing to
 * it.
 */
#include "app/tools/robots/SimulatedRobotsPlacement.h"

#include "app/tools/robots/SimulatedRobotsWindow.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kuldar {

namespace {

// What the desktop's frame adds to a window's size; a window not framed yet is taken to get
// the frame `fallback` has.
QSize frameExtra(const QWidget& window, const QWidget& fallback) {
    // Without a frame the two sizes are equal, and the 0 x 0 difference counts as empty.
    const QSize own = window.frameGeometry().size() - window.size();
    if (!own.isEmpty()) return own;
    return fallback.frameGeometry().size() - fallback.size();
}

}  // namespace

SimulatedRobotsPlacement::SimulatedRobotsPlacement(SimulatedRobotsWindow& robots, QWidget& application)
    : QObject(&robots), robots_(&robots), application_(&application) {
    application.installEventFilter(this);
}

void SimulatedRobotsPlacement::place() {
    // Above the application as its own tool: a click in the application does not bury it.
    if (application_ && robots_) {
        // winId() makes the native window; before the first show windowHandle() would otherwise be
        // null.
        robots_->winId();
        if (QWindow* own = robots_->windowHandle(); own && application_->windowHandle())
            own->setTransientParent(application_->windowHandle());
    }
    placeRobots(true);
}

QRect SimulatedRobotsPlacement::narrowedFor(const QRect& application, const QRect& room, int needed, int minimumWidth) {
    // With a room of 0 to 1439, 216 needed and an application 1200 wide at 300, the width stays
    // 1200 and the left edge moves to 24; one 1400 wide becomes 1224 at 0.
    const int width = std::min(application.width(), room.width() - needed);
    if (width < minimumWidth) return application;
    const int left = std::clamp(application.left(), room.left(), room.right() + 1 - needed - width);
    return QRect(left, application.top(), width, application.height());
}

bool SimulatedRobotsPlacement::eventFilter(QObject* watched, QEvent* event) {
    // Narrowing the application can bring such events back here from within placeRobots; passing
    // false keeps them from narrowing it again.
    if (watched == application_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) && robots_ &&
        robots_->isVisible())
        placeRobots(false);
    return QObject::eventFilter(watched, event);
}

void SimulatedRobotsPlacement::placeRobots(bool mayNarrowApplication) {
    QWidget* application = application_;
    SimulatedRobotsWindow* robots = robots_;
    const QScreen* screen = application ? application->screen() : nullptr;
    if (!robots || !screen) return;
    const QRect room = screen->availableGeometry();
    const QSize robotsExtra = frameExtra(*robots, *application);
    const QSize applicationExtra = frameExtra(*application, *application);
    const QSize preferred = SimulatedRobotsWindow::preferredSize + robotsExtra;
    const QSize minimum = robots->minimumSize() + robotsExtra;
    QRect frame = application->frameGeometry();
    QRect placed = SimulatedRobotsWindow::placeBeside(frame, room, preferred, minimum);
    if (placed.intersects(frame)) {
        if (!mayNarrowApplication) return;
        const QRect narrowed = narrowedFor(frame, room, minimum.width() + SimulatedRobotsWindow::gapToApplication,
                                           application->minimumWidth() + applicationExtra.width());
        if (narrowed != frame) {
            application->move(narrowed.topLeft());
            application->resize(narrowed.size() - applicationExtra);
            // The wanted frame is used instead of being read back, as the desktop may apply the
            // move later.
            frame = narrowed;
            placed = SimulatedRobotsWindow::placeBeside(frame, room, preferred, minimum);
        }
    }
    // A window's position is its frame's, its size its own.
    robots->move(placed.topLeft());
    robots->resize(placed.size() - robotsExtra);
}

}  // namespace kuldar
