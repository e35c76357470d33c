#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace kuldar {

// The driving screen, told when the user presses Auto Aim on the overlay.
class CompassNeedleView;

class AutoAimOverlayViewDelegate {
public:
    virtual ~AutoAimOverlayViewDelegate() = default;
    virtual void autoAimOverlayViewTapped() = 0;
    virtual void dismissAutoAimOverlayView() = 0;
};

// The Kest's auto-aim panel over the joystick area: two instructions, a hint, the Auto Aim button
// that turns into a spinning compass while the robot works (taking no clicks meanwhile), and an
// error line. Main thread only.
class AutoAimOverlayView : public QWidget {
public:
    explicit AutoAimOverlayView(QWidget* parent = nullptr);

    void setDelegate(AutoAimOverlayViewDelegate* delegate) { delegate_ = delegate; }

    void autoAimViewWillAppear();
    void autoAimViewWillDisappear() { cancelAutoAimAnimation(); }
    // The button's action.
    void autoAimTapped();
    // True: the compass and no title; false: the title "Auto Aim".
    void updateAutoAimButtonContent(bool compass);
    void startCompassAnimation();
    void stopCompassAnimation();
    void cancelAutoAimAnimation();
    void showErrorMessage();
    void hideErrorMessage();

    bool isCompassSpinning() const { return spinning_; }
    QPushButton* autoAimButton() const { return autoAimButton_; }
    QLabel* errorLabel() const { return errorLabel_; }
    QLabel* autoAimFirstLabel() const { return firstLabel_; }
    QLabel* autoAimSecondLabel() const { return secondLabel_; }
    QLabel* autoAimHintLabel() const { return hintLabel_; }
    CompassNeedleView* compassPointerImage() const { return needle_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AutoAimOverlayViewDelegate* delegate_ = nullptr;
    QLabel* firstLabel_;
    QLabel* secondLabel_;
    QLabel* hintLabel_;
    QLabel* errorLabel_;
    QPushButton* autoAimButton_;
    CompassNeedleView* needle_;
    QVariantAnimation* spin_;
    bool spinning_ = false;
};

}  // namespace kuldar
