/*
 * Turns a touch on a round pad into a scaled reading with a dead zone. trackingBegan holds the
 * point inside the circle, and updatePuck moves the puck, converts the point through
 * JoystickGeometry and decides whether to report. Once a reading reaches the dead zone's edge,
 * reporting stays on until the release or stop().
 */
#include "app/drive/controls/JoystickControl.h"

#include "app/drive/controls/CentredRect.h"
#include "app/drive/controls/JoystickControlDelegate.h"
#include "app/drive/controls/JoystickPadColor.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/ui/kit/base/TrovColor.h"

namespace kuldar {

JoystickControl::JoystickControl(QWidget* parent)
    : TrackingControl(parent), joystickPad_(new RoundedShapeView(this)), joystickPuck_(new RoundedShapeView(this))
{
    joystickPad_->setFill(&joystickPadColor);
    joystickPuck_->setFill(TrovColor::quevBlue().toQColor());
    layoutShapes();
}

void JoystickControl::setScale(double scale)
{
    scale_ = scale;
    // A deflected puck is converted again so that reading_ matches the new scale; this can also
    // send a report.
    if (reading_.magnitude > 0) updatePuck(puckCenter_);
}

void JoystickControl::setPuckInset(double inset)
{
    puckInset_ = inset;
    layoutShapes();
}

void JoystickControl::setPuckSize(QSizeF size)
{
    puckSize_ = size;
    layoutShapes();
}

QColor JoystickControl::puckColor() const { return joystickPuck_->fill(); }

void JoystickControl::setPuckColor(QColor color) { joystickPuck_->setFill(color); }

QRectF JoystickControl::computeRect() const
{
    // The inset is a share of the puck's width, used on all four sides: 0.5 with a puck 56 wide
    // takes 28 off each.
    const double inset = puckInset_ * puckSize_.width();
    return QRectF(joystickPad_->geometry()).adjusted(inset, inset, -inset, -inset);
}

// At the press and at every move the puck goes where the pointer is, held inside the circle.
void JoystickControl::trackingBegan(QPointF location)
{
    const QPointF center = computeCenter();
    updatePuck(center + JoystickGeometry::clampToRadius(location - center, computeRadius()));
}

void JoystickControl::trackingEnded()
{
    // The puck returns to the centre while the flag is still set, so a gesture that was reporting
    // sends one last reading from there. Clearing the flag first would suppress it; a touch that
    // stayed in the dead zone sends nothing.
    updatePuck(computeCenter());
    sendJoystickEvents_ = false;
    removeTimer();
    if (delegate_ != nullptr) delegate_->didEndMovingJoystickControl();
}

void JoystickControl::trackingCancelled() { updatePuck(computeCenter()); }

void JoystickControl::stop()
{
    sendJoystickEvents_ = false;
    removeTimer();
}

void JoystickControl::resizeEvent(QResizeEvent*) { layoutShapes(); }

void JoystickControl::layoutShapes()
{
    joystickPad_->setGeometry(rect());
    // This centre is relative to computeRect()'s top-left corner, not to the control, which is why
    // updatePuck subtracts that corner from the point.
    joystickCenter_ = QPointF(computeRect().width(), computeRect().height()) * 0.5;
    // A puck at rest sits in the middle; one under the pointer stays there until it moves.
    placePuck(isTracking() ? puckCenter_ : computeCenter());
}

void JoystickControl::placePuck(QPointF center)
{
    puckCenter_ = center;
    joystickPuck_->setGeometry(centredRect(center, puckSize_));
}

void JoystickControl::updatePuck(QPointF point)
{
    placePuck(point);
    reading_ = JoystickGeometry::convert(point - computeRect().topLeft(), joystickCenter_, scale_);
    // The flag is only ever raised here, so a puck dragged back into the dead zone keeps
    // reporting.
    if (reading_.deflection >= JoystickGeometry::deadZone) sendJoystickEvents_ = true;
    if (sendJoystickEvents_) {
        sendEvents();
        resetTimer();
    } else {
        removeTimer();
    }
}

}  // namespace kuldar
