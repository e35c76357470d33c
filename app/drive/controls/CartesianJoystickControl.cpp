/*
 * Turns a touch on a rectangular pad into a two-axis throttle reading. A touch is limited to the
 * track by CartesianJoystickGeometry, and setPuckPosition then moves the puck, stores the
 * normalized position, reports it and decides whether the repeat timer runs. The layout code works
 * from the same paddings, locks and stored displacement, so a resize or a changed setting moves
 * the shapes without sending a report.
 */
#include "app/drive/controls/CartesianJoystickControl.h"

#include "app/drive/controls/ArrowView.h"
#include "app/drive/controls/CentredRect.h"
#include "app/drive/controls/JoystickPadColor.h"
#include "app/drive/controls/RoundedShapeView.h"
#include "app/ui/kit/base/TrovColor.h"

#include <algorithm>
#include <numbers>

namespace kuldar {

namespace {

constexpr double arrowSide = 20;
// Room between an arrow and the end of the track.
constexpr double arrowMargin = 6;

}  // namespace

CartesianJoystickControl::CartesianJoystickControl(QWidget* parent)
    : TrackingControl(parent),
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

void CartesianJoystickControl::setLockHorizontal(bool locked)
{
    // The lock takes effect at the next touch, when track() is read again; until then only the
    // arrows of that axis disappear and the puck keeps its displacement.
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

// Going through QRectF keeps half points: a pad 201 wide has its centre at 100.5, where
// QRect::center() would give 100.
QPointF CartesianJoystickControl::computeCenter() const { return QRectF(joystickPad_->geometry()).center(); }

CartesianJoystickGeometry::Track CartesianJoystickControl::track() const
{
    // track_ holds only the locks; the half-travels are worked out from the pad's current size at
    // each call. A pad 200 wide with a padding of 28 leaves 100 - 28 = 72 each way.
    CartesianJoystickGeometry::Track track = track_;
    track.halfWidth = joystickPad_->width() / 2.0 - horizontalPadding_;
    track.halfHeight = joystickPad_->height() / 2.0 - verticalPadding_;
    return track;
}

void CartesianJoystickControl::trackingBegan(QPointF location)
{
    setPuckPosition(CartesianJoystickGeometry::displacement(location, computeCenter(), track()));
}

void CartesianJoystickControl::trackingEnded()
{
    // The zero displacement takes the centred branch of setPuckPosition, which is what sends the
    // final (0, 0).
    setPuckPosition({});
    sendJoystickEvents_ = false;
    removeTimer();
}

void CartesianJoystickControl::stop()
{
    // Nothing is reported here, and normalizedPosition_ keeps its last value.
    sendJoystickEvents_ = false;
    removeTimer();
}

void CartesianJoystickControl::resizeEvent(QResizeEvent*) { layoutShapes(); }

void CartesianJoystickControl::layoutShapes()
{
    // The pad gets its geometry first because computeCenter(), used for the arrows and the puck,
    // reads it.
    joystickPad_->setGeometry(rect());
    joystickPad_->setInsets(QMarginsF(horizontalPadding_, verticalPadding_, horizontalPadding_, verticalPadding_));
    layoutArrows();
    placePuck(displacement_);
}

void CartesianJoystickControl::layoutArrows()
{
    const QPointF center = computeCenter();
    // Distance from the pad's centre to an arrow's centre. With a width of 200 and no padding it
    // is 100 - 6 - 10 = 84, so the arrow's outer edge stops 6 short of the track's end.
    const double across = width() / 2.0 - horizontalPadding_ - arrowMargin - arrowSide / 2;
    const double along = height() / 2.0 - verticalPadding_ - arrowMargin - arrowSide / 2;
    const auto place = [](ArrowView* arrow, QPointF at, bool shown) {
        arrow->setGeometry(centredRect(at, QSizeF(arrowSide, arrowSide)));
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
    joystickPuck_->setGeometry(centredRect(puckCenter(), puckSize_));
}

void CartesianJoystickControl::setPuckPosition(QPointF displacement)
{
    placePuck(displacement);
    normalizedPosition_ = CartesianJoystickGeometry::normalizedPosition(displacement, track());
    // An exact comparison is enough, since a centred, locked or travel-less axis yields exactly 0.
    // With both axes locked, a touch therefore reports (0, 0) and starts no repeats.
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

}  // namespace kuldar
