#include "app/drive/controls/JoystickControl.h"

#include "app/drive/controls/JoystickControlDelegate.h"
#include "app/drive/controls/JoystickPadColor.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QMouseEvent>

namespace kuldar {

JoystickControl::JoystickControl(QWidget* parent)
    : QWidget(parent), joystickPad_(new RoundedShapeView(this)), joystickPuck_(new RoundedShapeView(this))
{
    joystickPad_->setFill(&joystickPadColor);
    joystickPuck_->setFill(TrovColor::quevBlue().toQColor());
    layoutShapes();
}

JoystickControl::~JoystickControl() { removeTimer(); }

void JoystickControl::setScale(double scale)
{
    scale_ = scale;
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
    const double inset = puckInset_ * puckSize_.width();
    return QRectF(joystickPad_->geometry()).adjusted(inset, inset, -inset, -inset);
}

void JoystickControl::beginTracking(QPointF location)
{
    tracking_ = true;
    touched(location);
}

void JoystickControl::continueTracking(QPointF location)
{
    if (tracking_) touched(location);
}

void JoystickControl::endTracking()
{
    tracking_ = false;
    updatePuck(computeCenter());
    sendJoystickEvents_ = false;
    removeTimer();
    if (delegate_ != nullptr) delegate_->didEndMovingJoystickControl();
}

void JoystickControl::cancelTracking()
{
    tracking_ = false;
    updatePuck(computeCenter());
}

void JoystickControl::stop()
{
    sendJoystickEvents_ = false;
    removeTimer();
}

void JoystickControl::traitCollectionDidChange() { joystickPad_->update(); }

void JoystickControl::resizeEvent(QResizeEvent*) { layoutShapes(); }

void JoystickControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) beginTracking(event->position());
}

void JoystickControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton)) continueTracking(event->position());
}

void JoystickControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && tracking_) endTracking();
}

void JoystickControl::layoutShapes()
{
    joystickPad_->setGeometry(rect());
    joystickCenter_ = QPointF(computeRect().width(), computeRect().height()) * 0.5;
    // A puck at rest sits in the middle; one under the pointer stays there until it moves.
    placePuck(tracking_ ? puckCenter_ : computeCenter());
}

void JoystickControl::placePuck(QPointF center)
{
    puckCenter_ = center;
    QRectF puck(QPointF(), puckSize_);
    puck.moveCenter(center);
    joystickPuck_->setGeometry(puck.toRect());
}

void JoystickControl::touched(QPointF location)
{
    const QPointF center = computeCenter();
    updatePuck(center + JoystickGeometry::clampToRadius(location - center, computeRadius()));
}

void JoystickControl::updatePuck(QPointF point)
{
    placePuck(point);
    reading_ = JoystickGeometry::convert(point - computeRect().topLeft(), joystickCenter_, scale_);
    if (reading_.deflection >= JoystickGeometry::deadZone) sendJoystickEvents_ = true;
    if (sendJoystickEvents_) {
        sendEvents();
        resetTimer();
    } else {
        removeTimer();
    }
}

void JoystickControl::sendEvents() { emit valueChanged(); }

void JoystickControl::resetTimer()
{
    if (!touchTimer_.isRunning()) touchTimer_.start(repeatInterval, [this] { sendEvents(); });
}

void JoystickControl::removeTimer() { touchTimer_.stop(); }

}  // namespace kuldar
