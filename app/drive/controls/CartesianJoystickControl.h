#pragma once

#include "app/drive/controls/CartesianJoystickGeometry.h"
#include "app/drive/controls/TrackingControl.h"

#include <QPointF>

namespace kuldar {

class ArrowView;
class RoundedShapeView;

// The rover's x/y throttle: a puck on a rectangular track, optionally locked to one axis,
// reporting its place as `normalizedPosition` (-1 to 1, y upwards) through valueChanged(). Every
// touch and move reports at once (there is no dead zone); a puck held off centre repeats every
// 0.15 s; the release, or the system taking the gesture away, brings it back and reports (0, 0)
// once. The drive screen keeps it hidden on the desktop and calls stop().
//
// The pad fills the control.
class CartesianJoystickControl : public TrackingControl {
public:
    explicit CartesianJoystickControl(QWidget* parent = nullptr);

    bool lockHorizontal() const { return track_.lockHorizontal; }
    void setLockHorizontal(bool locked);
    bool lockVertical() const { return track_.lockVertical; }
    void setLockVertical(bool locked);
    double horizontalPadding() const { return horizontalPadding_; }
    void setHorizontalPadding(double padding);
    double verticalPadding() const { return verticalPadding_; }
    void setVerticalPadding(double padding);
    QSizeF puckSize() const { return puckSize_; }
    void setPuckSize(QSizeF size);

    RoundedShapeView* joystickPad() const { return joystickPad_; }
    RoundedShapeView* joystickPuck() const { return joystickPuck_; }
    ArrowView* leftArrow() const { return leftArrow_; }
    ArrowView* downArrow() const { return downArrow_; }
    ArrowView* rightArrow() const { return rightArrow_; }

    QPointF normalizedPosition() const { return normalizedPosition_; }
    bool sendJoystickEvents() const { return sendJoystickEvents_; }
    // The pad's centre in the control's coordinates, and where the puck's centre is.
    QPointF computeCenter() const;
    QPointF puckCenter() const { return computeCenter() + displacement_; }

    // Reporting off and the repeats stopped; the puck stays where it is.
    void stop();

protected:
    void trackingBegan(QPointF location) override;
    void trackingEnded() override;
    // A throttle left reporting after the system took the gesture away would keep the rover
    // driving until the screen stops it, so a cancellation counts as a release.
    void trackingCancelled() override { trackingEnded(); }
    void resizeEvent(QResizeEvent* event) override;

private:
    CartesianJoystickGeometry::Track track() const;
    void layoutShapes();
    void layoutArrows();
    void placePuck(QPointF displacement);
    void setPuckPosition(QPointF displacement);

    RoundedShapeView* joystickPad_;
    ArrowView* upArrow_;
    ArrowView* leftArrow_;
    ArrowView* downArrow_;
    ArrowView* rightArrow_;
    // Made last, so it lies over the arrows.
    RoundedShapeView* joystickPuck_;
    CartesianJoystickGeometry::Track track_;
    double horizontalPadding_ = 0;
    double verticalPadding_ = 0;
    QSizeF puckSize_{56, 56};
    QPointF displacement_;
    QPointF normalizedPosition_;
    bool sendJoystickEvents_ = false;
};

}  // namespace kuldar
