// Activity mode of the program screen: set-up, steps and display modes, progress, completion and
// the sign-in reload. The activity's program is in CanvasContainerActivityProgram.cpp.
#include "app/program/canvas/CanvasContainerActivityMode.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/canvas/ActivityDisplayModeSlider.h"
#include "app/program/canvas/CanvasActivities.h"
#include "app/program/canvas/CanvasActivityRules.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasToolbarRules.h"
#include "app/program/canvas/CreateProgramTipView.h"
#include "app/program/canvas/ProgramLoadingView.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/program/editor/StartStopButton.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/VerticalButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace kuldar {

namespace {

// Between the progress bar and its percentage; the create-program card's room from the bottom.
constexpr int progressSpacing = 8;
constexpr int cardMargin = 24;

}  // namespace

using namespace CanvasActivityRules;

// Both references must outlive this object. Nothing is built here: setupWithActivity brings the
// data and the steps list, viewDidLoad the widgets.
CanvasContainerActivityMode::CanvasContainerActivityMode(CanvasContainerViewController& screen, CanvasActivities& activities)
    : screen_(screen), activities_(activities) {}

// The list holds a plain pointer to this object as its delegate and may live on after it, so the
// pointer is cleared here; otherwise the next finished step would call a destroyed object.
CanvasContainerActivityMode::~CanvasContainerActivityMode() {
    if (challengeProgramToken_) challengeProgramToken_->invalidate();
    if (ActivityStepContainerViewController* list = activityStepsViewController()) list->setDelegate(nullptr);
}

// The cast gives null both when there is no list and when the scene is of another type, so callers
// need just one check.
ActivityStepContainerViewController* CanvasContainerActivityMode::activityStepsViewController() const {
    return dynamic_cast<ActivityStepContainerViewController*>(steps_.data());
}

// The desktop runs as the tablet idiom unless told otherwise (tests of the phone's layout).
bool CanvasContainerActivityMode::tabletIdiom() { return Device::idiom() == InterfaceIdiom::Pad; }

// Before the screen has a host window the answer is false, so early calls take the regular-width
// path.
bool CanvasContainerActivityMode::isCompact() const { return screen_.hostWindow() && !isRegularWidth(&screen_); }

// --- Set-up ---

void CanvasContainerActivityMode::setupWithActivity(const ActivityModelPtr& activity, ActivityStepContainerViewControllerDelegate* stepDelegate,
                                                    const std::optional<QString>& challengeId) {
    // These fields are stored first because loadChallenge takes no arguments and reads the
    // activity and the identifier from them. The method can run again on the same object, as it
    // does after a sign-in change.
    activity_ = activity;
    stepDelegate_ = stepDelegate;
    challengeId_ = challengeId;
    loadChallenge();

    // The started activity's own program comes first. Failing that, the activity's default program
    // is used through a copy, so that the screen is not handed the activity's own record.
    ProgramModelPtr program = challenge_ ? activities_.challengeProgram(*challenge_) : nullptr;
    if (!program && activity_ && activity_->defaultProgram()) program = programShallowCopy(*activity_->defaultProgram());
    if (program) {
        // On the tablet idiom a started activity opens in Split (1). A default program without a
        // started activity still opens on the steps (2), as does any program on another idiom.
        screen_.setupWithProgram(program, openingDisplayMode(true, tabletIdiom(), challenge_ != nullptr));
    } else {
        screen_.displayMode_ = FullActivity;
    }

    // The list is made once. A later set-up keeps it and only hands it the new activity, delegate
    // and identifier.
    if (!steps_) {
        steps_ = SceneRegistry::shared().instantiate(ActivityStepContainerViewController::storyboardName,
                                                     ActivityStepContainerViewController::sceneIdentifier);
        // A scene of the wrong type is dropped at once, so from here on steps_ is either empty or
        // a real container, and the rest of the mode works without steps.
        if (steps_ && !activityStepsViewController()) {
            qWarning("The activity's steps list is not an activity step container; the steps are not shown");
            steps_->deleteLater();
            steps_.clear();
        }
    }
    if (ActivityStepContainerViewController* list = activityStepsViewController()) {
        list->setActivity(activity_);
        list->setDelegate(this);
        list->setChallengeId(challengeId_);
    }
}

void CanvasContainerActivityMode::loadChallenge() {
    ObjectStore* store = ObjectStore::defaultStore();
    std::shared_ptr<ChallengeModel> found;
    if (store && challengeId_) found = store->objectForPrimaryKey<ChallengeModel>(*challengeId_);
    if (found) {
        // The stored record is linked to the activity in hand, so both the record and the steps
        // bound below refer to the same activity.
        found->setActivity(activity_);
        challenge_ = found;
        initializeChallengeProgramToken();
    }
    // This also runs when no record was found: the null then clears answers that an earlier set-up
    // left on the steps.
    if (activity_) bindAnswers(activity_->steps(), found.get());
}

// --- The screen's life ---

void CanvasContainerActivityMode::viewDidLoad() {
    // The views come first because the update calls below return quietly while their widgets do
    // not exist; run earlier, they would leave the new widgets in their initial state.
    buildHeaderViews();
    buildContentViews();
    if (steps_) screen_.addChildViewController(steps_, leftContentView_);
    // Input depends on a loaded program and a started activity. The next call sets the track
    // picture again from the mode and the program, so that later choice is the one shown.
    setDisplayModeSliderEnabled(screen_.programLoaded_ && challenge_);
    updateDisplayModeSlider();
    updateProgressViews();
    updateCreateProgramButton();
    updateCanvasOverlayView();
}

void CanvasContainerActivityMode::buildHeaderViews() {
    QWidget* header = screen_.headerView_;
    // The cast is unchecked, here and for the right stack below: both stack views must have a
    // QHBoxLayout.
    auto* stack = static_cast<QHBoxLayout*>(screen_.leftButtonsStackView_->layout());

    displayModeContainer_ = new QWidget(header);
    displayModeContainer_->setObjectName(QStringLiteral("activityDisplayModeContainerView"));
    auto* modeLayout = new QHBoxLayout(displayModeContainer_);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    slider_ = new ActivityDisplayModeSlider(displayModeContainer_);
    modeLayout->addWidget(slider_);
    // The slider belongs to the header, not to this object. Passing this as the context ends the
    // connection when the mode is destroyed, so a slider that outlives it cannot call into it.
    connect(slider_, &ActivityDisplayModeSlider::slid, this, [this](double value) { activityDisplayModeValueChanged(value); });
    connect(slider_, &ActivityDisplayModeSlider::tapped, this, [this](double value) { activityDisplayModeTapped(value); });

    completionContainer_ = new QWidget(header);
    completionContainer_->setObjectName(QStringLiteral("activityCompletionContainerView"));
    auto* progressLayout = new QHBoxLayout(completionContainer_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->setSpacing(progressSpacing);
    progressView_ = new QProgressBar(completionContainer_);
    progressView_->setRange(0, 100);
    progressView_->setTextVisible(false);
    progressView_->setFixedSize(120, 6);
    progressView_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 3px; }"
                                                "QProgressBar::chunk { background: %2; border-radius: 3px; }")
                                     .arg(QColor(TrovColor::quevLightGray()).name(), QColor(TrovColor::quevBlue()).name()));
    progressLabel_ = new QLabel(completionContainer_);
    progressLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(14));
    progressLabel_->setStyleSheet(QStringLiteral("color: white;"));
    // Room for the widest percentage from the start: the toolbar places its stacks by their size
    // when it lays out, not when the percentage changes.
    progressLabel_->setMinimumWidth(progressLabel_->fontMetrics().horizontalAdvance(progressText(100)));
    progressLayout->addWidget(progressView_);
    progressLayout->addWidget(progressLabel_);

    stepsCanvasButton_ = screen_.makeIconButton(QStringLiteral("canvas_block"), localized(QStringLiteral("Create Program")));
    connect(stepsCanvasButton_, &QAbstractButton::clicked, this, [this] { activityStepsCanvasButtonTapped(); });
    stack->addWidget(displayModeContainer_);
    stack->addWidget(completionContainer_);
    // Index 0 puts the button ahead of those already in the right stack.
    static_cast<QHBoxLayout*>(screen_.rightButtonsStackView_->layout())->insertWidget(0, stepsCanvasButton_);
}

void CanvasContainerActivityMode::buildContentViews() {
    QWidget* content = screen_.contentContainerView_;
    leftContentView_ = new QWidget(content);
    leftContentView_->setObjectName(QStringLiteral("leftContentView"));
    // Opaque: the steps' list leaves room its cards do not fill, and the screen the program screen
    // was opened over must not show through it.
    NamedColorRole::follow(leftContentView_, QPalette::Window, QStringLiteral("collectionBackgroundColor"));

    canvasOverlayView_ = new QWidget(content);
    canvasOverlayView_->setObjectName(QStringLiteral("canvasOverlayView"));
    canvasOverlayView_->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the dimming colour on this widget, so it would not spread to children
    // added later.
    canvasOverlayView_->setStyleSheet(QStringLiteral("#canvasOverlayView { background: rgba(37, 37, 37, 0.6); }"));

    auto* tip = new CreateProgramTipView(localized(QStringLiteral("Create a Program for this Activity")), content);
    createProgramView_ = tip;
    createProgramButton_ = tip->button();
    connect(createProgramButton_, &QAbstractButton::clicked, this, [this] { createActivityProgramButtonTapped(); });
}

// The steps take the left of the content, the canvas the editor's width on the right.
QRect CanvasContainerActivityMode::layoutContent(const QRect& content) {
    // Refreshes editorWidth_ for the current mode first, since the split below is computed from
    // it; a resize would otherwise be laid out with the previous width.
    updateContentLayout();
    const int editor = int(std::lround(editorWidth_ < 0 ? content.width() : editorWidth_));
    const QRect stepsRect(content.left(), content.top(), content.width() - editor, content.height());
    // QRect::right() is the last column inside the rectangle, so the extra 1 starts the canvas
    // just past the steps. With content 1000 wide from 0 in Split, the steps take columns 0 to 339
    // and the canvas 340 to 999.
    const QRect canvasRect(stepsRect.right() + 1, content.top(), editor, content.height());
    if (leftContentView_) {
        leftContentView_->setGeometry(stepsRect);
        // In FullCanvas the steps' width is 0, and the whole left side is hidden instead of being
        // kept as an empty strip.
        leftContentView_->setVisible(stepsRect.width() > 0);
        // The list is a child of leftContentView_, so its rectangle starts at the origin and not
        // at the content's offset.
        if (steps_) steps_->setGeometry(QRect(QPoint(0, 0), stepsRect.size()));
    }
    if (canvasOverlayView_) canvasOverlayView_->setGeometry(canvasRect);
    if (createProgramView_) {
        // Above the list's own bottom bar ("Start Activity"), which it would otherwise cover.
        const ActivityStepContainerViewController* list = activityStepsViewController();
        const int bar = list ? list->bottomBarHeight() : 0;
        // The card is 360 wide at most and otherwise leaves 32 free: steps 340 wide give a card of
        // 308. Below 32 the width stays at 0 instead of turning negative.
        const QSize size(std::min(360, std::max(0, stepsRect.width() - 32)), 120);
        // With the steps' last row at 799 and a bar of 60, the card's top is 799 - 60 - 120 - 24 =
        // 595.
        createProgramView_->setGeometry(
            QRect(QPoint(stepsRect.center().x() - size.width() / 2, stepsRect.bottom() - bar - size.height() - cardMargin), size));
        createProgramView_->raise();
        // The inset is measured from the card's geometry, so it has to be worked out again after
        // each move.
        updateStepsBottomInset();
    }
    if (canvasOverlayView_) canvasOverlayView_->raise();
    return canvasRect;
}

void CanvasContainerActivityMode::viewWillAppear() {
    // The prompt concerns the program on the canvas, so it is skipped in the steps-only mode, in
    // compact layouts and while there is no canvas.
    if (screen_.displayMode_ == FullActivity || isCompact() || !screen_.canvas_) return;
    if (const ProgramModelPtr program = screen_.canvas_->program(); program && shouldShowPublicPromptForProgram(*program))
        showPublicPromptForProgram(*program);
}

// A failed load leaves the steps on their own.
void CanvasContainerActivityMode::programLoadFailed() {
    if (screen_.canvas_) screen_.canvas_->setProgram(nullptr);
    screen_.fadeLoadingView(false, [this] {
        // The flags and the mode change inside the callback, and before the layout call: that call
        // reads them for the slider, the toolbar, the card and the overlay, and would otherwise
        // still show a program.
        screen_.hasProgram_ = false;
        screen_.programLoaded_ = false;
        screen_.displayMode_ = FullActivity;
        screen_.programLoadingView_->stopLoadingAnimation();
        animateContentLayoutChanges(true);
    });
}

// Returns true when it used the close to go back from a compact full canvas to the steps, and
// false when it changed no mode. Speech and video are stopped in both cases.
bool CanvasContainerActivityMode::closeGoesBackToSteps() {
    pauseTextToSpeechOnActivityStepScreen();
    dismissVideoMediaPresenter();
    if (!isCompact() || screen_.displayMode_ != FullCanvas) return false;
    screen_.displayMode_ = FullActivity;
    animateContentLayoutChanges(true);
    return true;
}

// --- Toolbar ---

void CanvasContainerActivityMode::updateActivityToolbar(bool animated) {
    // Gathers the screen's state into a plain struct and leaves the decisions to
    // CanvasToolbarRules; what follows mostly applies the answer. A new condition belongs in those
    // rules, with its input added to the struct here.
    CanvasToolbarRules::ActivityState state;
    state.compact = isCompact();
    state.displayMode = screen_.displayMode_;
    state.hasProgram = screen_.hasProgram_;
    state.programLoaded = screen_.programLoaded_;
    state.hasChallenge = challenge_ != nullptr;
    const CanvasToolbarRules::ActivityToolbar toolbar = CanvasToolbarRules::activityToolbar(state);
    screen_.connectButton_->hide();
    screen_.closeButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(toolbar.closeImage)));
    if (completionContainer_) completionContainer_->setVisible(toolbar.completionShown);
    if (displayModeContainer_) displayModeContainer_->setVisible(toolbar.displayModeShown);
    // Compact layouts refresh the button that opens the canvas, while regular ones switch the
    // slider's input instead.
    if (state.compact) updateActivityStepsCanvasButton(screen_.canvas_ ? screen_.canvas_->program() : nullptr);
    else setDisplayModeSliderEnabled(state.programLoaded && state.hasChallenge);
    screen_.startButton_->setEnabled(toolbar.startEnabled);
    // startShown may be empty. A compact layout then leaves the start button as it is, and a
    // regular one shows it.
    if (toolbar.startShown) screen_.startButton_->setVisible(*toolbar.startShown);
    else if (!state.compact) screen_.startButton_->show();
    if (animated) {
        if (stepsCanvasButton_) stepsCanvasButton_->setVisible(toolbar.stepsCanvasShown);
        // An empty value leaves both buttons as they are, which is different from false, which
        // hides them.
        if (toolbar.aimDriveShown) {
            screen_.aimButton_->setVisible(*toolbar.aimDriveShown);
            screen_.driveButton_->setVisible(*toolbar.aimDriveShown);
        }
        screen_.moreButton_->setVisible(toolbar.moreShown);
    }
}

void CanvasContainerActivityMode::updateActivityStepsCanvasButton(const ProgramModelPtr& program) {
    if (!stepsCanvasButton_) return;
    static const QStringList icons{QStringLiteral("canvas_block"), QStringLiteral("canvas_draw"), QStringLiteral("canvas_text")};
    const int type = program ? program->programTypeValue() : 0;
    // The program's type is the index into the icons: 1 gives the draw icon. A type outside the
    // list falls back to the block icon, as does a missing program, which counts as type 0.
    stepsCanvasButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(icons.value(type, icons.first()))));
    stepsCanvasButton_->setAccessibleName(program ? localized(QStringLiteral("Open Program")) : localized(QStringLiteral("Create Program")));
}

// --- Display modes ---

void CanvasContainerActivityMode::updateContentLayout() {
    const int mode = screen_.displayMode_;
    const double width = editorWidthFactor(mode) * screen_.contentContainerView_->width();
    ActivityStepContainerViewController* list = activityStepsViewController();
    // FullCanvas sends the list no mode, since the list has no width there; it keeps its last one
    // until it is shown again.
    if (list && mode == Split) list->useSplitDisplayMode();
    if (list && mode == FullActivity) list->useActivityStepsDisplayMode();
    // Unchanged widths stop here, so repeated layout passes do not invalidate the list each time.
    // Comparing doubles exactly works because the same mode and container width give the same
    // product.
    if (width == editorWidth_) return;
    editorWidth_ = width;
    if (list) list->invalidateLayout();
}

// Call this after changing displayMode_ or hasProgram_: it brings the editor's width, slider,
// toolbar, card and overlay back in step with them. Setting the fields alone updates none of
// these.
void CanvasContainerActivityMode::animateContentLayoutChanges(bool animated) {
    updateContentLayout();
    updateDisplayModeSlider();
    // updateContentLayout returns early when the width has not changed, so the list is invalidated
    // here whatever the width did.
    if (ActivityStepContainerViewController* list = activityStepsViewController()) list->invalidateLayout();
    updateActivityToolbar(true);
    // In this method the argument only decides whether the screen's own toolbar is updated as
    // well. The activity toolbar gets true in both cases, so that the visibility of its buttons is
    // applied.
    if (!animated) screen_.updateToolbar(true);
    screen_.layoutOverlays();
    updateCreateProgramButton();
    updateCanvasOverlayView();
    if (ActivityStepContainerViewController* list = activityStepsViewController()) list->setActivityStepsNeedDisplay();
}

void CanvasContainerActivityMode::updateDisplayModeSlider() {
    if (!slider_) return;
    slider_->setThumbImageName(thumbImage(screen_.displayMode_, screen_.hasProgram_));
    slider_->setTrackImageName(trackImage(!(screen_.displayMode_ == FullActivity && !screen_.hasProgram_)));
    // Setting the value repaints but emits neither slid nor tapped, so this cannot loop back into
    // a mode change.
    slider_->setValue(screen_.displayMode_);
}

void CanvasContainerActivityMode::setDisplayModeSliderEnabled(bool enabled) {
    if (!slider_) return;
    slider_->setTakesInput(enabled);
    slider_->setTrackImageName(trackImage(enabled));
}

void CanvasContainerActivityMode::setDisplayModeSliderValue(double value) {
    const int mode = settleDisplayMode(value, slider_ ? slider_->lowerLimit() : 0, slider_ ? slider_->upperLimit() : FullActivity);
    // The thumb is set before the early return on purpose: a drag from 1 to 1.3 settles on 1 and
    // leaves the mode alone, but the thumb still has to go back from 1.3 to 1.
    if (slider_) slider_->setValue(mode);
    if (mode == screen_.displayMode_) return;
    // The steps disappear in FullCanvas, so their speech is paused; Split keeps them in view and
    // lets it go on.
    if (mode == FullCanvas) pauseTextToSpeechOnActivityStepScreen();
    screen_.displayMode_ = mode;
    dismissVideoMediaPresenter();
    animateContentLayoutChanges(false);
}

void CanvasContainerActivityMode::updateCreateProgramButton() {
    if (!createProgramView_) return;
    createProgramView_->setVisible(!screen_.hasProgram_ && !isCompact() && screen_.displayMode_ == FullActivity);
    // Showing or hiding the card changes how much of the list is covered, so the inset follows
    // each time.
    updateStepsBottomInset();
}

void CanvasContainerActivityMode::updateStepsBottomInset() {
    ActivityStepContainerViewController* list = activityStepsViewController();
    if (!list || !createProgramView_ || !leftContentView_) return;
    // The card floats over the list from its top to the list's bottom.
    const int covered = leftContentView_->geometry().bottom() - createProgramView_->geometry().top() + 1;
    // Both rectangles are in the content's coordinates and can be subtracted directly: a list
    // ending at row 799 and a card from row 595 give 205. isHidden() reads the card's own flag,
    // whereas isVisible() would also be false while the window is not yet shown and would lose the
    // inset.
    list->setBottomContentInset(createProgramView_->isHidden() ? 0 : std::max(0, covered));
}

void CanvasContainerActivityMode::updateCanvasOverlayView() {
    if (!canvasOverlayView_) return;
    canvasOverlayView_->setVisible(!isCompact() && !screen_.hasProgram_);
}

// --- Progress and completion ---

void CanvasContainerActivityMode::updateProgressViews() {
    const qint64 progression = challenge_ ? challenge_->progression() : 0;
    if (progressLabel_) progressLabel_->setText(progressText(progression));
    // The bar is held to its range while the label shows the number as it is: 120 fills the bar
    // but is still written as 120.
    if (progressView_) progressView_->setValue(int(std::clamp<qint64>(progression, 0, 100)));
}

void CanvasContainerActivityMode::activityStepContainerDidFinishStep() {
    // This object stands between the list and the outer delegate. It refreshes the percentage and
    // checks for completion first, then passes the event on, so the outer delegate is called with
    // this mode already up to date.
    updateProgressViews();
    checkForCompletion();
    if (stepDelegate_) stepDelegate_->activityStepContainerDidFinishStep();
}

void CanvasContainerActivityMode::activityStepContainerDidBeginDragging() { screen_.setFocus(); }

void CanvasContainerActivityMode::checkForCompletion() {
    // Runs after each finished step and goes on only at exactly 100, so a step finished while the
    // progress stands at 100 brings the alert up again.
    if (!challenge_ || !isComplete(challenge_->progression())) return;
    pauseTextToSpeechOnActivityStepScreen();
    if (AnalyticsManager* analytics = screen_.services_.analytics) {
        QVariantMap properties;
        // When the key has no word the event is still sent, only without the activity's
        // identifier.
        if (const std::optional<QString> key = Analytics::word(&PropertyKey::activityId))
            properties.insert(*key, challenge_->identifier().value_or(QString()));
        analytics->trackEvent(Analytics::word(&EventName::activityCompleted), properties);
    }
    // The alert can outlive this object, so the closure holds a guarded pointer, which turns null
    // on destruction, instead of a plain this.
    QPointer<CanvasContainerActivityMode> self = this;
    const auto close = [self] {
        if (self) self->closeAfterCompletion();
    };
    screen_.genericAlert_ = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        completionTitle(activities_.currentUserGreetingName()), completionMessage(challenge_->selfAssignedChallenge()), close,
        AlertAction::actionWithTitle(localized(QStringLiteral("Close")), AlertAction::Default, close));
    screen_.genericAlert_->showFromViewController(&screen_, screen_.closeButton_);
}

// The screen leaves as the close button leaves it: the canvas told, the robot's program delegate
// cleared and the page's ping stopped. The alert's action and its dismissal both come here.
void CanvasContainerActivityMode::closeAfterCompletion() {
    // The same closure is given to the alert and to its button, so it can run twice. Only the
    // first call gets through; a second one would exit the canvas and dismiss the screen again.
    if (closing_) return;
    closing_ = true;
    if (screen_.canvas_)
        screen_.canvas_->exitCanvas();
    else
        screen_.exitCanvas();
    screen_.dismissCanvasContainer();
}

void CanvasContainerActivityMode::pauseTextToSpeechOnActivityStepScreen() {
    if (ActivityStepContainerViewController* list = activityStepsViewController()) list->pauseCurrentSynthesizer();
}

void CanvasContainerActivityMode::pauseVideoPlayer() {
    if (ActivityStepContainerViewController* list = activityStepsViewController()) list->pauseVideoPlayer();
}

void CanvasContainerActivityMode::dismissVideoMediaPresenter() {
    if (ActivityStepContainerViewController* list = activityStepsViewController()) list->dismissVideoMediaPresenter();
}

// --- Sign-in change ---

void CanvasContainerActivityMode::loginChanged() {
    // Without an identifier there is nothing to load again, so the method returns before the
    // loading message is put up.
    const std::optional<QString> identifier = activity_ ? activity_->identifier() : std::nullopt;
    if (!identifier) return;
    startActivityWithText(screen_, localized(QStringLiteral("Loading...")));
    // The callbacks run later and test this guarded pointer before touching anything. The test
    // stands in for this as well, so the mode must live as long as its screen.
    QPointer<CanvasContainerViewController> screen = &screen_;
    Futures::handleToEnd(
        activities_.loadActivityDetailsForId(*identifier), &screen_,
        [this, screen](const CanvasActivities::Details& details) {
            if (!screen) return;
            const std::shared_ptr<ChallengeModel> challenge = details.challenge;
            // The activity on the started record comes first, then the one loaded alone, then the
            // current one. The last fallback matters because defaultProgram() is called on the
            // result below without a null check.
            ActivityModelPtr activity = challenge && challenge->activity() ? challenge->activity() : details.activity;
            if (!activity) activity = activity_;
            // Goes through the whole set-up again for the new user, keeping the same outer
            // delegate; a missing started activity passes no identifier, which clears the steps'
            // answers.
            setupWithActivity(activity, stepDelegate_, challenge ? challenge->identifier() : std::nullopt);
            const bool hasProgram = (challenge && activities_.challengeProgram(*challenge)) || activity->defaultProgram();
            // A program from either source that set-up uses is enough here, but compact layouts do
            // not initialise the canvas at this point.
            if (!isCompact() && hasProgram) screen_.initializeCanvas();
            // The list is kept from before, so it has to be told of the new record, and also of
            // null when the user has not started the activity.
            if (ActivityStepContainerViewController* list = activityStepsViewController()) list->updateChallenge(challenge);
            updateCanvasOverlayView();
            updateProgressViews();
            animateContentLayoutChanges(true);
            dismissHud(screen_);
        },
        [screen](const Error&) {
            // The loading message has to go on failure too, or it would stay over the screen; the
            // steps and the program stay as they were.
            if (screen) dismissHud(*screen);
        });
}

}  // namespace kuldar
