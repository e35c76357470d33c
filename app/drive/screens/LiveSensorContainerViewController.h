/*
 * Declares a drawer that is both a view controller and the LiveSensorPanel the program screen
 * drives. Button taps and tap gestures enter through small public methods that forward to two
 * private ones, scrollToNextOrPreviousItem for paging and animateToState for moving the drawer.
 * The resting places and the outcome of a pull are plain arithmetic in LiveSensorDrawerRules, and
 * the chart pages are separate LiveSensorViewController objects. Drawer and pager each have their
 * own recognizers, offset and animation run, so the two movements are tracked apart.
 */
#pragma once

#include "app/drive/screens/LiveSensorDrawerRules.h"
#include "app/drive/screens/LiveSensorPanel.h"
#include "app/drive/sensors/RobotSensorDisplayModel.h"
#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/ViewController.h"

#include <QPointer>
#include <memory>
#include <vector>

class QLabel;

namespace kuldar {

class AnimationRun;
class ImageView;
class LiveSensorViewController;
class PanDirectionGestureRecognizer;
class SolidButton;
class TapGestureRecognizer;

// The drawer at the bottom of the program screen that pages through live charts of the running
// program. It rests hidden, minimized to its title bar, or open over a dimmed canvas; the user
// pulls it, taps its title bar to open it, taps the dimming to minimize it, and pages with the
// buttons, a swipe or the arrow keys. Only the page on screen streams. Main thread.
class LiveSensorContainerViewController : public ViewController, public LiveSensorPanel {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("liveSensorController");
    // The Hidden case of placementFor repeats this 0.6, so the two must change together. A drawer
    // of this fraction in a panel 1000 points high is 600 high and hides at offset 640, which
    // leaves 40 points between it and the bottom edge.
    static constexpr double drawerHeightFraction = 0.6;
    static constexpr auto stepResumeDelay = std::chrono::milliseconds(500);

    explicit LiveSensorContainerViewController(QWidget* parent = nullptr);
    // Defined out of line because the unique_ptr members hold types that are only forward-declared
    // here; deleting them needs the full types, which the source file must include.
    ~LiveSensorContainerViewController() override;

    // LiveSensorPanel
    void show() override;
    void hide() override;
    // True only in the fully open state. A drawer minimized to its title bar answers false
    // although part of it is still on screen, as does a hidden one.
    bool isVisible() const override { return state_ == LiveSensorState::Visible; }
    bool pressesBegan(int keys) override;

    void previousButtonTapped() { scrollToNextOrPreviousItem(false); }
    void nextButtonTapped() { scrollToNextOrPreviousItem(true); }
    // A tap has no speed to carry into the animation, so this and dimmingViewTapped start it at
    // velocity 0.
    void revealRecognized() { animateToState(LiveSensorState::Visible, 0); }
    void dimmingViewTapped() { animateToState(LiveSensorState::Minimized, 0); }
    void robotChanged();
    void viewDidResize();

    LiveSensorState state() const { return state_; }
    int currentIndex() const { return currentIndex_; }
    int currentPage() const;
    double contentOffset() const { return contentOffset_; }
    double pageWidth() const;
    double drawerOffset() const { return drawerOffset_; }
    double dimmingAlpha() const { return dimmingAlpha_; }
    const std::vector<RobotSensorDisplayModel>& liveGraphModels() const { return liveGraphModels_; }
    const QList<QPointer<LiveSensorViewController>>& sensorViewControllers() const { return sensorViewControllers_; }
    QWidget* containerView() const { return containerView_; }
    QWidget* titleContainer() const { return titleContainer_; }
    QWidget* scrollView() const { return scrollView_; }
    QWidget* dimmingView() const { return dimmingView_; }
    SolidButton* previousButton() const { return previousButton_; }
    SolidButton* nextButton() const { return nextButton_; }
    // This and the next two accessors dereference their unique_ptr, so they must not be called
    // before the recognizers are created.
    PanDirectionGestureRecognizer& swipeUpDownPanGestureRecognizer() const { return *swipeUpDown_; }
    PanDirectionGestureRecognizer& pagingPanGestureRecognizer() const { return *paging_; }
    TapGestureRecognizer& revealGestureRecognizer() const { return *reveal_; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    double drawerHeight() const;
    // The page at `index` of the pager, as its neighbours' fading and shrinking leave it.
    QRect pageFrame(int index) const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintDrawer();
    void buildViews();
    void configureGraphs();
    void setupScrollView();
    void layoutScrollViewWithState(LiveSensorState state);
    void animateToState(LiveSensorState state, double startingVelocity);
    void setState(LiveSensorState state);
    void placeDrawer(double offset, double dimming);
    void layoutDrawer();
    void updateInputRegion();
    void setContentOffset(double offset);
    void animateItems();
    void scrollTo(double offset, std::function<void()> completion);
    void scrollToNextOrPreviousItem(bool next);
    void updatePageButtons(double offset);
    void panUpDownRecognized(PanDirectionGestureRecognizer& recognizer);
    void pagingPanRecognized(PanDirectionGestureRecognizer& recognizer);
    void setUpTitleImageView();
    bool isRightToLeft() const { return layoutDirection() == Qt::RightToLeft; }
    LiveSensorViewController* pageOnScreen() const;
    void watchTouches(QObject* object);

    // These view pointers have no default value, and the accessors above return them unchecked, so
    // they must be assigned before anything reads them.
    QWidget* dimmingView_;
    QWidget* containerView_;
    QWidget* titleContainer_;
    ImageView* titleImageView_;
    QLabel* titleLabel_;
    SolidButton* previousButton_;
    SolidButton* nextButton_;
    QWidget* scrollView_;
    QWidget* contentView_;

    std::vector<RobotSensorDisplayModel> liveGraphModels_;
    // A QPointer turns null when its page is destroyed elsewhere, so the list can hold null
    // entries; check one before using it.
    QList<QPointer<LiveSensorViewController>> sensorViewControllers_;
    std::unique_ptr<PanDirectionGestureRecognizer> swipeUpDown_;
    std::unique_ptr<TapGestureRecognizer> reveal_;
    std::unique_ptr<TapGestureRecognizer> dimmingTap_;
    std::unique_ptr<PanDirectionGestureRecognizer> paging_;
    // The groups are declared after the recognizers and so are destroyed before them; keep that
    // order if a group refers to its recognizers.
    GestureRecognizerGroup drawerGestures_;
    GestureRecognizerGroup dimmingGestures_;
    GestureRecognizerGroup pagerGestures_;
    QList<NotificationCenter::Token> observers_;

    LiveSensorState state_ = LiveSensorState::Hidden;
    LiveSensorState targetState_ = LiveSensorState::Hidden;
    bool appearedOnce_ = false;
    double lastTranslation_ = 0;
    double currentYOffset_ = 0;
    int currentIndex_ = 0;
    // Measured as in LiveSensorDrawerRules: 0 is fully open and larger values lie further down.
    // The resting dimming is 1 when open and 0 otherwise.
    double drawerOffset_ = 0;
    double dimmingAlpha_ = 0;
    double contentOffset_ = 0;
    double panStartOffset_ = 0;
    bool pagingEnabled_ = false;
    bool placedOnce_ = false;
    quint64 drawerAnimation_ = 0;
    quint64 pagerAnimation_ = 0;
    // Unlike the unique_ptr members, a shared_ptr needs the full type only where it is first given
    // its object.
    std::shared_ptr<AnimationRun> drawerRun_;
    std::shared_ptr<AnimationRun> pagerRun_;
};

}  // namespace kuldar
