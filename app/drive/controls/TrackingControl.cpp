/*
 * Mouse events and the public calls feed one small state machine: beginTracking() sets tracking_,
 * moves reach their hook only while it is set, and either ending clears it, so a gesture ends
 * through just one of the two ending hooks.
 */
#include "app/drive/controls/TrackingControl.h"

#include <QMouseEvent>

namespace kuldar {

TrackingControl::~TrackingControl() { removeTimer(); }

void TrackingControl::beginTracking(QPointF location)
{
    tracking_ = true;
    trackingBegan(location);
}

void TrackingControl::continueTracking(QPointF location)
{
    if (tracking_) trackingMoved(location);
}

void TrackingControl::endTracking()
{
    if (!tracking_) return;
    // Cleared before the hook runs, so isTracking() is already false there.
    tracking_ = false;
    trackingEnded();
}

void TrackingControl::cancelTracking()
{
    if (!tracking_) return;
    tracking_ = false;
    trackingCancelled();
}

void TrackingControl::resetTimer()
{
    // A running timer is left alone: restarting it on each call would keep pushing the next report
    // back.
    if (!touchTimer_.isRunning()) touchTimer_.start(repeatInterval, [this] { sendEvents(); });
}

void TrackingControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) beginTracking(event->position());
}

void TrackingControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton)) continueTracking(event->position());
}

void TrackingControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) endTracking();
}

}  // namespace kuldar
