#include "app/drive/controls/CartesianJoystickControl.h"

#include "app/drive/controls/ArrowView.h"
#include "app/drive/controls/JoystickPadColor.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QMouseEvent>

#include <algorithm>
#include <numbers>

namespace kuldar {

namespace {

constexpr double arrowSide = 20;
// Room between an arrow and the end of the track.
constexpr double arrowMargin = 6;

}  // namespace

CartesianJoystickControl::CartesianJoystickControl(QWidget* parent)
    : QWidget(parent),
      joystickPad_(new RoundedShapeView(this)),
      upArrow_(new ArrowView(this)),
      leftArrow_(new ArrowView(this)),
      downArrow_(new ArrowView(this)),
      rightArrow_(new ArrowView(this)),
      joystickPuck_(new RoundedShapeView(this))
{
    joystickPad_->setFill(&joystickPadColor);
    joystickPuck_->setFill(TrovColor::quevBlue().toQColor());
    // One arrow picture, drawn pointing up, turned to each direction.
    leftArrow_->setRotation(3 * std::numbers::pi / 2);
    downArrow_->setRotation(std::numbers::pi);
    rightArrow_->setRotation(std::numbers::pi / 2);
    layoutShapes();
}

CartesianJoystickControl::~CartesianJoystickControl() { removeTimer(); }

void CartesianJoystickControl::setLockHorizontal(bool locked)
{
    track_.lockHorizontal = locked;
    layoutShapes();
}

void CartesianJoystickControl::setLockVertical(bool locked)
{
    track_.lockVertical = locked;
    layoutShapes();
}

void CartesianJoystickControl::setHorizontalPadding(double padding)
{
    horizontalPadding_ = padding;
    layoutShapes();
}

void CartesianJoystickControl::setVerticalPadding(double padding)
{
    verticalPadding_ = padding;
    layoutShapes();
}

void CartesianJoystickControl::setPuckSize(QSizeF size)
{
    puckSize_ = size;
    layoutShapes();
}

QPointF CartesianJoystickControl::computeCenter() const { return QRectF(joystickPad_->geometry()).center(); }

CartesianJoystickGeometry::Track CartesianJoystickControl::track() const
{
    CartesianJoystickGeometry::Track track = track_;
    track.halfWidth = joystickPad_->width() / 2.0 - horizontalPadding_;
    track.halfHeight = joystickPad_->height() / 2.0 - verticalPadding_;
    return track;
}

void CartesianJoystickControl::beginTracking(QPointF location)
{
    tracking_ = true;
    setPuckPosition(CartesianJoystickGeometry::displacement(location, computeCenter(), track()));
}

void CartesianJoystickControl::continueTracking(QPointF location)
{
    if (tracking_) setPuckPosition(CartesianJoystickGeometry::displacement(location, computeCenter(), track()));
}

void CartesianJoystickControl::endTracking()
{
    tracking_ = false;
    setPuckPosition({});
    sendJoystickEvents_ = false;
    removeTimer();
}

// A throttle left reporting after the system took the gesture away would keep the rover driving
// until the screen stops it, so a cancellation counts as a release.
void CartesianJoystickControl::cancelTracking()
{
    if (tracking_) endTracking();
}

void CartesianJoystickControl::stop()
{
    sendJoystickEvents_ = false;
    removeTimer();
}

void CartesianJoystickControl::traitCollectionDidChange() { joystickPad_->update(); }

void CartesianJoystickControl::resizeEvent(QResizeEvent*) { layoutShapes(); }

void CartesianJoystickControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) beginTracking(event->position());
}

void CartesianJoystickControl::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::LeftButton)) continueTracking(event->position());
}

void CartesianJoystickControl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && tracking_) endTracking();
}

void CartesianJoystickControl::layoutShapes()
{
    joystickPad_->setGeometry(rect());
    joystickPad_->setInsets(QMarginsF(horizontalPadding_, verticalPadding_, horizontalPadding_, verticalPadding_));
    layoutArrows();
    placePuck(displacement_);
}

void CartesianJoystickControl::layoutArrows()
{
    const QPointF center = computeCenter();
    const double across = width() / 2.0 - horizontalPadding_ - arrowMargin - arrowSide / 2;
    const double along = height() / 2.0 - verticalPadding_ - arrowMargin - arrowSide / 2;
    const auto place = [](ArrowView* arrow, QPointF at, bool shown) {
        QRectF frame(0, 0, arrowSide, arrowSide);
        frame.moveCenter(at);
        arrow->setGeometry(frame.toRect());
        arrow->setVisible(shown);
    };
    place(upArrow_, center - QPointF(0, along), !track_.lockVertical);
    place(downArrow_, center + QPointF(0, along), !track_.lockVertical);
    place(leftArrow_, center - QPointF(across, 0), !track_.lockHorizontal);
    place(rightArrow_, center + QPointF(across, 0), !track_.lockHorizontal);
}

void CartesianJoystickControl::placePuck(QPointF displacement)
{
    displacement_ = displacement;
    puckCenter_ = computeCenter() + displacement;
    QRectF puck(QPointF(), puckSize_);
    puck.moveCenter(puckCenter_);
    joystickPuck_->setGeometry(puck.toRect());
}

void CartesianJoystickControl::setPuckPosition(QPointF displacement)
{
    placePuck(displacement);
    normalizedPosition_ = CartesianJoystickGeometry::normalizedPosition(displacement, track());
    if (normalizedPosition_.x() == 0 && normalizedPosition_.y() == 0) {
        sendJoystickEvents_ = false;
        sendEvents();
        removeTimer();
    } else {
        sendJoystickEvents_ = true;
        sendEvents();
        resetTimer();
    }
}

void CartesianJoystickControl::sendEvents() { emit valueChanged(); }

void CartesianJoystickControl::resetTimer()
{
    if (!touchTimer_.isRunning()) touchTimer_.start(repeatInterval, [this] { sendEvents(); });
}

void CartesianJoystickControl::removeTimer() { touchTimer_.stop(); }

}  // namespace kuldar
