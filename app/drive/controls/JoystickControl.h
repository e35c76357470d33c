#pragma once

#include "app/drive/controls/JoystickGeometry.h"
#include "app/drive/controls/TrackingControl.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>

namespace kuldar {

class JoystickControlDelegate;
class RoundedShapeView;

// The round on-screen joystick. The puck jumps to the pointer and follows it inside the pad's
// circle; its position becomes a heading (`angle`, degrees clockwise from straight up), a speed
// (`magnitude`, 0 to 255 times `scale`) and a `normalizedPosition`. A gesture reports through
// valueChanged() once the puck has left the dead zone, at every move and every 0.15 s while
// held; the release brings the puck back, reports the centre once and tells the delegate. A
// gesture the system takes away only brings the puck back: reporting goes on until stop().
//
// The pad fills the control; the puck moves over it.
class JoystickControl : public TrackingControl {
public:
    explicit JoystickControl(QWidget* parent = nullptr);

    RoundedShapeView* joystickPad() const { return joystickPad_; }
    RoundedShapeView* joystickPuck() const { return joystickPuck_; }

    double magnitude() const { return reading_.magnitude; }
    double angle() const { return reading_.angle; }
    QPointF normalizedPosition() const { return reading_.normalizedPosition; }
    bool sendJoystickEvents() const { return sendJoystickEvents_; }
    // Half the width and height of the travel rectangle, set at every layout.
    QPointF joystickCenter() const { return joystickCenter_; }

    void setDelegate(JoystickControlDelegate* delegate) { delegate_ = delegate; }
    JoystickControlDelegate* delegate() const { return delegate_; }
    double scale() const { return scale_; }
    // A new scale re-reads a puck held off centre at once.
    void setScale(double scale);
    // Kept for the screen's layout; the control does not use it.
    QWidget* keyboardView() const { return keyboardView_; }
    void setKeyboardView(QWidget* view) { keyboardView_ = view; }
    // Kept for the screen; the control does not read it.
    double padding() const { return padding_; }
    void setPadding(double padding) { padding_ = padding; }
    // The fraction of the puck's width by which the travel rectangle keeps off the pad's edge.
    double puckInset() const { return puckInset_; }
    void setPuckInset(double inset);
    QSizeF puckSize() const { return puckSize_; }
    void setPuckSize(QSizeF size);
    QColor puckColor() const;
    void setPuckColor(QColor color);

    // The travel rectangle, its centre and radius, in the control's coordinates.
    QRectF computeRect() const;
    QPointF computeCenter() const { return computeRect().center(); }
    double computeRadius() const { return computeRect().width() / 2; }
    QPointF puckCenter() const { return puckCenter_; }

    // Reporting off and the repeats stopped; the puck stays where it is.
    void stop();

protected:
    void trackingBegan(QPointF location) override;
    void trackingEnded() override;
    void trackingCancelled() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutShapes();
    void placePuck(QPointF center);
    void updatePuck(QPointF point);

    RoundedShapeView* joystickPad_;
    RoundedShapeView* joystickPuck_;
    JoystickControlDelegate* delegate_ = nullptr;
    QPointer<QWidget> keyboardView_;
    JoystickReading reading_;
    QPointF joystickCenter_;
    QPointF puckCenter_;
    QSizeF puckSize_{56, 56};
    double scale_ = 0;
    double padding_ = 0;
    double puckInset_ = 0;
    bool sendJoystickEvents_ = false;
};

}  // namespace kuldar
