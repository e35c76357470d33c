#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>

class QLabel;

namespace kuldar {

class CalibrationOverlayViewDelegate;
class CircleView;
class DriveRobot;

// The aim ring laid over the driving screen's joystick area: the user drags the dot round the
// ring and the robot turns in place by the same angle; letting go makes the robot's direction
// its heading 0. Two numbered hints with pictures sit above the ring. Aiming runs while the
// overlay is attached to its host (attachTo ... removeFromSuperview). On the Kest the robot
// plays an aim animation on its matrix, and a release ends aiming only once that animation has
// played for 0.5 s and the user has touched the ring since.
//
// Coordinates are the host's: the overlay fills it. Main thread only.
class CalibrationOverlayView : public QWidget {
public:
    enum AnimationStatus { AnimationNone = 0, AnimationRequested = 1, AnimationPlaying = 2, AnimationTouched = 3 };
    static constexpr int dotSide = 36;
    static constexpr double ringBorder = 3;

    explicit CalibrationOverlayView(std::shared_ptr<DriveRobot> robot, QWidget* parent = nullptr);
    ~CalibrationOverlayView() override;

    // `owner` is the delegate's object: the overlay stops calling the delegate once it has gone.
    void setDelegate(CalibrationOverlayViewDelegate* delegate, QObject* owner);

    // The hints for the connected model.
    void displayForRobotType();
    void startCalibratingWithCalibrationFrame(const QRectF& frame);
    void beginDragging(QPointF point, const QRectF& frame);
    // How far (radians, counter-clockwise) the finger has turned about the centre since the drag
    // began; the dot follows onto the ring.
    double updateDragging(QPointF point, bool animated);
    // Keyboard aiming: moves the dot towards the heading (degrees).
    void updateCalibrationWithHeading(double heading);
    void endDragging();
    void endAimingManuallyForKestRobot();
    void endCalibrationInternal();
    void startAnimationForKestRobot();
    void setKestRobotAnimationStatusToPlaying();

    // Adds the overlay to `host`, filling it, and starts aiming.
    void attachTo(QWidget* host);
    // Takes the overlay off its host, which ends aiming; the overlay deletes itself (on the Kest
    // after the matrix reset's 0.5 s). Do not use it afterwards.
    void removeFromSuperview();
    // The screen left the window with the overlay on it: aiming ends.
    void windowDidGo();

    int calibrationMode() const { return calibrationMode_; }
    QRectF calibrationFrame() const { return calibrationFrame_; }
    QPointF referenceLocation() const { return referenceLocation_; }
    bool validLayout() const { return validLayout_; }
    bool isCalibrating() const { return isCalibrating_; }
    int animationStatus() const { return animationStatus_; }
    bool isAttached() const { return attached_; }
    CircleView* middleRing() const { return middleRing_; }
    QWidget* dot() const { return dot_; }
    QPointF dotCenter() const;
    QLabel* hintLabel1() const { return hintLabel1_; }
    QLabel* hintLabel2() const { return hintLabel2_; }
    QLabel* hintImage1() const { return hintImage1_; }
    QLabel* hintImage2() const { return hintImage2_; }

    // The mouse stands for the finger.
    void touchesBegan(QPointF location);
    void touchesMoved(QPointF location);
    void touchesEnded();
    void touchesCancelled();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointF centre() const { return calibrationFrame_.center(); }
    double radius() const;
    double updateWithRawLocationInternal(QPointF point);
    double computeAngle(QPointF point) const;
    void layoutSubviews();
    void fitHints();
    void moveDot(QPointF centre);
    CalibrationOverlayViewDelegate* liveDelegate() const;

    std::shared_ptr<DriveRobot> robot_;
    CalibrationOverlayViewDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateOwner_;
    QWidget* hints_;
    QLabel* hintLabel1_;
    QLabel* hintLabel2_;
    QLabel* hintImage1_;
    QLabel* hintImage2_;
    CircleView* middleRing_;
    QWidget* dot_;
    QRectF calibrationFrame_;
    QPointF referenceLocation_;
    int calibrationMode_ = 0;
    int animationStatus_ = AnimationNone;
    bool validLayout_ = false;
    bool isCalibrating_ = false;
    bool attached_ = false;
    bool tracking_ = false;
};

}  // namespace kuldar
