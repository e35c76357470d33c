#pragma once

#include "app/program/canvas/ActivityStepContainerViewController.h"
#include "app/content/ActivityModel.h"
#include "app/platform/store/NotificationToken.h"
#include "app/program/canvas/ActivityDisplayModeSlider.h"
#include "app/ui/kit/views/Button.h"

#include <QFuture>
#include <QObject>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>


namespace kuldar {

class CanvasActivities;
class CanvasContainerViewController;
class CanvasContainerViewControllerDelegate;
class VerticalButton;
class ViewController;

// The program screen in activity mode: the activity's steps beside the canvas, the three display
// modes and their control, the started activity's progress and completion, the reload after a
// sign-in change, and the activity's program found, copied or made. The screen owns it from
// setupWithActivity on; main thread.
class CanvasContainerActivityMode : public QObject, public ActivityStepContainerViewControllerDelegate {
    Q_OBJECT
public:
    CanvasContainerActivityMode(CanvasContainerViewController& screen, CanvasActivities& activities);
    ~CanvasContainerActivityMode() override;

    // Set-up, before the screen is shown and again after a sign-in change.
    void setupWithActivity(const ActivityModelPtr& activity, ActivityStepContainerViewControllerDelegate* stepDelegate,
                           const std::optional<QString>& challengeId);
    void loadChallenge();

    // The screen's life.
    void viewDidLoad();
    // Lays out the steps, the create-program card and the overlay; answers where the canvas goes.
    QRect layoutContent(const QRect& content);
    void updateActivityToolbar(bool animated);
    void updateActivityStepsCanvasButton(const ProgramModelPtr& program);
    void viewWillAppear();
    void programLoadFailed();
    // The close button in a compact layout on the canvas goes back to the steps.
    bool closeGoesBackToSteps();
    void loginChanged();

    // Display modes.
    void updateContentLayout();
    void animateContentLayoutChanges(bool animated);
    void updateDisplayModeSlider();
    void setDisplayModeSliderEnabled(bool enabled);
    void setDisplayModeSliderValue(double value);
    void activityDisplayModeValueChanged(double value) { setDisplayModeSliderValue(value); }
    void activityDisplayModeTapped(double value) { setDisplayModeSliderValue(value); }
    void updateCreateProgramButton();
    // Tells the steps list how much of its bottom the floating card covers.
    void updateStepsBottomInset();
    void updateCanvasOverlayView();
    void updateProgressViews();
    void checkForCompletion();
    void pauseTextToSpeechOnActivityStepScreen();
    void pauseVideoPlayer();
    void dismissVideoMediaPresenter();

    // The activity's program.
    ProgramModelPtr programShallowCopy(const ProgramModel& program) const;
    QFuture<ProgramModelPtr> programForActivity();
    void initializeProgramForActivity();
    void activityStepsCanvasButtonTapped();
    void createActivityProgramButtonTapped() { activityStepsCanvasButtonTapped(); }
    void initializeChallengeProgramToken();
    static bool shouldShowPublicPromptForProgram(const ProgramModel& program);
    void showPublicPromptForProgram(const ProgramModel& program);

    // ActivityStepContainerViewControllerDelegate
    QFuture<std::shared_ptr<ChallengeModel>> activityStepContainerStartChallenge() override;
    void activityStepContainerDidFinishStep() override;
    void activityStepContainerDidBeginDragging() override;

    // What the screen, the layout and tests read.
    ActivityModelPtr activity() const { return activity_; }
    std::optional<QString> challengeId() const { return challengeId_; }
    std::shared_ptr<ChallengeModel> challenge() const { return challenge_; }
    ActivityStepContainerViewController* activityStepsViewController() const;
    ViewController* activityStepsScreen() const { return steps_; }
    ActivityDisplayModeSlider* displayModeSlider() const { return slider_; }
    QLabel* activityProgressLabel() const { return progressLabel_; }
    QProgressBar* activityProgressView() const { return progressView_; }
    QWidget* activityCompletionContainerView() const { return completionContainer_; }
    QWidget* activityDisplayModeContainerView() const { return displayModeContainer_; }
    QWidget* createProgramView() const { return createProgramView_; }
    QWidget* canvasOverlayView() const { return canvasOverlayView_; }
    Button* activityStepsCanvasButton() const { return stepsCanvasButton_; }
    bool hasChallengeProgramToken() const { return challengeProgramToken_.has_value(); }
    double editorWidth() const { return editorWidth_; }
    void setDelegate(CanvasContainerViewControllerDelegate* delegate) { delegate_ = delegate; }

private:
    bool isCompact() const;
    static bool tabletIdiom();
    QFuture<ProgramModelPtr> askForNewProgram();
    QFuture<ProgramModelPtr> attachNewProgram(const ProgramModelPtr& program);
    void finishProgramSetUp(const ProgramModelPtr& program);
    void startActivityFromButton();
    void closeAfterCompletion();
    void buildHeaderViews();
    void buildContentViews();

    CanvasContainerViewController& screen_;
    CanvasActivities& activities_;
    ActivityModelPtr activity_;
    ActivityStepContainerViewControllerDelegate* stepDelegate_ = nullptr;
    CanvasContainerViewControllerDelegate* delegate_ = nullptr;
    std::optional<QString> challengeId_;
    std::shared_ptr<ChallengeModel> challenge_;
    QPointer<ViewController> steps_;
    std::optional<NotificationToken> challengeProgramToken_;
    // One program set-up at a time: a second one while the first is under way would store a
    // second copy of the activity's default program.
    bool programSetUpUnderWay_ = false;
    bool programSetUpDone_ = false;
    bool closing_ = false;
    double editorWidth_ = -1;

    QPointer<QWidget> leftContentView_;
    QPointer<QWidget> createProgramView_;
    QPointer<VerticalButton> createProgramButton_;
    QPointer<QWidget> canvasOverlayView_;
    QPointer<QWidget> displayModeContainer_;
    QPointer<ActivityDisplayModeSlider> slider_;
    QPointer<QWidget> completionContainer_;
    QPointer<QLabel> progressLabel_;
    QPointer<QProgressBar> progressView_;
    QPointer<Button> stepsCanvasButton_;
};

}  // namespace kuldar
