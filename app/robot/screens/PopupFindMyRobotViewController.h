#pragma once

#include "app/robot/FindMyRobotPopup.h"
#include "app/robot/screens/AnimationData.h"
#include "app/robot/screens/FindRobotAnimation.h"
#include "app/robot/screens/FindRobotColor.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/InterfaceOrientation.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include "app/ui/kit/views/Button.h"

#include <QColor>
#include <QJsonArray>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;

namespace kuldar {

class RobotManager;

// The find-my-robot popup: the connected robot identifies itself, by LED lights (a picture on a
// Kest's matrix, a colour cycle on other robots; the mode it opens in) or by spinning in place,
// and the popup shows what to look for. Robot management shows it over the window after a
// connection ("Popups" / "PopupFindMyRobotViewController"); the robot options sheet presents it.
// It reaches the robot only through the robot manager and its wrapper.
//
// However it goes (hidden over the window, dismissed, deleted), the active mode stops and the
// close handler runs, exactly once: the robot stops spinning or cycling and gets its user's
// colour back, and robot management forgets the popup.
class PopupFindMyRobotViewController : public AppViewController, public FindMyRobotPopup {
    Q_OBJECT
public:
    // Draws a whole number from 0 to bound - 1.
    using Random = std::function<int(int bound)>;
    static constexpr int cardWidth = 460;

    explicit PopupFindMyRobotViewController(RobotManager& robotManager, QWidget* parent = nullptr);
    ~PopupFindMyRobotViewController() override;

    // From its scene; none when the scene holds another class.
    static PopupFindMyRobotViewController* popupFindMyRobot();
    // Pops the popup out over the screen as a card; nothing without the scene or the screen.
    static PopupFindMyRobotViewController* showPopupFindMyRobotFrom(ViewController* screen);
    // Tests draw their own numbers; none puts the system's generator back.
    static void setRandomForTesting(Random random);

    void showFromWindow(std::function<void()> close) override;
    void hide() override;

    QWidget* backgroundView() const { return backgroundView_; }
    QLabel* lblTitle() const { return lblTitle_; }
    Button* findPhysicalButton() const { return findPhysicalButton_; }
    Button* closeButton() const { return closeButton_; }
    QWidget* containerView() const { return containerView_; }
    QWidget* frAnimationView() const { return frAnimationView_; }
    // The active mode's panel, none while the host is empty.
    QWidget* panel() const;
    bool isFindButtonSelected() const { return isFindButtonSelected_; }
    bool enableStabilization() const { return enableStabilization_; }
    bool isShownOverWindow() const { return shownOverWindow_; }

    void tappedAtFindPhysicalButton() { toggleFindMode(); }
    void tappedAtCloseButton() { closePopup(); }
    void toggleFindMode();
    void closePopup();

    // The robot list of the picture in the colour, after showing its first frame (see
    // FindRobotPatterns); none when the pattern cannot be read.
    std::optional<QJsonArray> makeMatrixAnimations(FindRobotAnimation animation, FindRobotColor color);
    void showMatrixFrames(const QList<AnimationData::Frame>& frames, const QColor& color);
    // The model's display name, or "Robot".
    QString robotName() const;

    StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::LightContent; }

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void setupUI();
    void startLedLights();
    void stopLedLights();
    void startPhysicalMotion();
    void stopPhysicalMotion();
    void showRandomMatrixPattern();
    void clearAnimationView();
    void putPanel(QWidget* panel);
    void restoreStabilization();
    // Stops the active mode and runs the close handler, once.
    void finishShowing();
    static int draw(int bound);

    RobotManager& robotManager_;
    QPointer<QWidget> backgroundView_;
    QPointer<QLabel> lblTitle_;
    QPointer<Button> findPhysicalButton_;
    QPointer<Button> closeButton_;
    QPointer<QWidget> containerView_;
    QPointer<QWidget> frAnimationView_;
    std::function<void()> close_;
    ModalTransitioningDelegate transitioning_;
    bool isFindButtonSelected_ = false;
    bool enableStabilization_ = false;
    bool shownOverWindow_ = false;
    bool finished_ = false;
};

}  // namespace kuldar
