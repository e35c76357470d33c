#pragma once

#include "app/ui/kit/inputs/KeyPress.h"
#include "app/drive/controls/RepeatingTimer.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

namespace kuldar {

class ArrowView;
class KeyboardControlDelegate;
class KeyboardLabel;
class RoundedShapeView;

// Driving with a hardware keyboard, and the picture of its keys. w, a, s and d roll the robot
// (held together they combine, the later of two opposite keys winning); the left and right
// arrows turn the heading for aiming, 3 degrees a tick (not on the rover); the up and down
// arrows step the speed by 0.05; shift boosts and control slows. While a key is held its request
// repeats on a timer, the first at the press; the release reports the stop. The drive screen
// forwards its key presses and releases and is the delegate.
//
// Main thread; the repeats run on MainQueue.
class KeyboardControl : public QWidget {
public:
    static constexpr std::chrono::milliseconds driveInterval{150};
    static constexpr std::chrono::milliseconds aimInterval{50};
    static constexpr std::chrono::milliseconds speedInterval{150};

    explicit KeyboardControl(QWidget* parent = nullptr);
    ~KeyboardControl() override;

    // Whether the connected robot is the rover, asked afresh at every press and release and
    // at every robot change; none connected until the screen says how to tell.
    void setRoverQuery(std::function<bool()> isRover);
    void setDelegate(KeyboardControlDelegate* delegate) { delegate_ = delegate; }
    KeyboardControlDelegate* delegate() const { return delegate_; }

    // The heading (unless the rover is connected) and speed the next presses start from.
    void setupWithHeading(double heading, double speed);
    // Each answers whether any press is a key the control knows; the others are the caller's.
    // Presses the system repeats while a key is held are known but change nothing.
    bool pressesBegan(const QList<KeyPress>& presses);
    bool pressesEnded(const QList<KeyPress>& presses);
    // Ends rolling, aiming and speed changes, if a letter key is held; otherwise nothing.
    void stop();
    // The left and right arrow caps show only where they do something: not on the rover.
    void robotChanged();

    double keyboardHeading() const { return keyboardHeading_; }
    double keyboardSpeed() const { return keyboardSpeed_; }
    const QList<QPointF>& headingValues() const { return headingValues_; }
    bool isBoosted() const { return isBoosted_; }
    bool isSlowed() const { return isSlowed_; }
    bool leftShiftDown() const { return leftShiftDown_; }
    bool rightShiftDown() const { return rightShiftDown_; }
    bool leftControlDown() const { return leftControlDown_; }
    bool rightControlDown() const { return rightControlDown_; }
    bool isRolling() const { return driveTimer_.isRunning(); }
    bool isAiming() const { return aimTimer_.isRunning(); }
    bool isChangingSpeed() const { return speedTimer_.isRunning(); }

    RoundedShapeView* backgroundView() const { return backgroundView_; }
    KeyboardLabel* w() const { return w_; }
    KeyboardLabel* a() const { return a_; }
    KeyboardLabel* s() const { return s_; }
    KeyboardLabel* d() const { return d_; }
    KeyboardLabel* leftLabel() const { return leftLabel_; }
    KeyboardLabel* rightLabel() const { return rightLabel_; }
    KeyboardLabel* upLabel() const { return upLabel_; }
    KeyboardLabel* downLabel() const { return downLabel_; }
    ArrowView* upArrow() const { return upArrow_; }
    ArrowView* leftArrow() const { return leftArrow_; }
    ArrowView* downArrow() const { return downArrow_; }
    ArrowView* rightArrow() const { return rightArrow_; }

    QSize sizeHint() const override { return {320, 150}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Key { None, W, D, S, A, Left, Right, Up, Down, LeftShift, RightShift, LeftControl, RightControl };
    static Key keyOf(const KeyPress& press);
    // The table's keys among the presses, repeats left out; `handled` becomes true when any
    // press, repeats included, is a key of the table.
    static QList<Key> keysOf(const QList<KeyPress>& presses, bool& handled);
    static QPointF driveVector(Key key);
    bool isRover() const;
    void setModifier(Key key, bool down);
    // The cap of a key of the picture, with its arrow (none for the modifiers).
    KeyboardLabel* capOf(Key key) const;
    ArrowView* arrowOf(Key key) const;
    void light(Key key, bool lit);

    void removeVectorFromActiveDriveHeadings(QPointF vector);
    void driveTimerFired();
    void aimTimerFired(int direction);
    void speedTimerFired(int direction);
    void stopRolling();
    void stopAiming();
    void stopSpeeding();
    void layoutKeys();

    RoundedShapeView* backgroundView_;
    KeyboardLabel* w_;
    KeyboardLabel* a_;
    KeyboardLabel* s_;
    KeyboardLabel* d_;
    KeyboardLabel* leftLabel_;
    KeyboardLabel* rightLabel_;
    KeyboardLabel* upLabel_;
    KeyboardLabel* downLabel_;
    ArrowView* upArrow_;
    ArrowView* leftArrow_;
    ArrowView* downArrow_;
    ArrowView* rightArrow_;

    KeyboardControlDelegate* delegate_ = nullptr;
    std::function<bool()> isRover_;
    QColor arrowColor_;
    double keyboardHeading_ = 0;
    double keyboardSpeed_ = 0;
    QList<QPointF> headingValues_;
    bool leftShiftDown_ = false;
    bool rightShiftDown_ = false;
    bool leftControlDown_ = false;
    bool rightControlDown_ = false;
    bool isBoosted_ = false;
    bool isSlowed_ = false;
    RepeatingTimer driveTimer_;
    RepeatingTimer aimTimer_;
    RepeatingTimer speedTimer_;
};

}  // namespace kuldar
