#pragma once

#include "app/drive/controls/RepeatingTimer.h"

#include <QWidget>

#include <chrono>
#include <optional>

namespace kuldar {

class BrightnessControlViewDelegate;
class KeyboardLabel;

// Steps the light's brightness with Shift and the up or down arrow: 0.05 every 0.15 s while the
// keys are held, the first step at once, in 32-bit float arithmetic, never past 0 or 1 (a step
// that would leave the range ends the stepping without a report). Keys come as the detector's
// codes (KeyPressesDetector). Shows the keys' caps; the down arrow is the up arrow turned.
//
// Main thread; the steps run on MainQueue.
class BrightnessControlView : public QWidget {
public:
    static constexpr std::chrono::milliseconds stepInterval{150};
    static constexpr float step = 0.05f;
    // Shift+up and Shift+down as key codes.
    static constexpr int shiftUpMask = 8 + 32;
    static constexpr int shiftDownMask = 16 + 32;

    explicit BrightnessControlView(QWidget* parent = nullptr);

    void setDelegate(BrightnessControlViewDelegate* delegate) { delegate_ = delegate; }
    BrightnessControlViewDelegate* delegate() const { return delegate_; }
    KeyboardLabel* upArrow() const { return upArrow_; }
    KeyboardLabel* downArrow() const { return downArrow_; }

    // Whether the codes hold Shift+up or Shift+down; other keys may be held as well.
    static bool shouldHandleKeyPresses(int keys);
    // The value after one step from `current`, none when it would leave 0...1.
    static std::optional<float> nextValue(float current, bool isUp);

    // Starts stepping from `brightness` in the keys' direction; a running timer keeps running,
    // only the direction changes.
    void pressesBegan(int keys, float brightness);
    void pressesEnded();
    void stop() { pressesEnded(); }

    bool isUp() const { return isUp_; }
    float current() const { return current_; }
    bool isStepping() const { return timer_.isRunning(); }

    QSize sizeHint() const override { return {90, 70}; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void timerFired();

    KeyboardLabel* shiftLabel_;
    KeyboardLabel* upArrow_;
    KeyboardLabel* downArrow_;
    BrightnessControlViewDelegate* delegate_ = nullptr;
    RepeatingTimer timer_;
    bool isUp_ = false;
    float current_ = 0;
};

}  // namespace kuldar
