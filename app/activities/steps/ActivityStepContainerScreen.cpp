// The steps screen's life, host calls, folding, bottom bar and display modes; its cells are made in
// ActivityStepContainerScreenCells.cpp.
#include "app/activities/steps/ActivityStepContainerScreen.h"

#include "app/account/AccountManager.h"
#include "app/activities/steps/StepCodeSnippetCollectionViewCell.h"
#include "app/activities/steps/StepMediaViewer.h"
#include "app/activities/steps/StepHeaderCell.h"
#include "app/activities/steps/StepItemSizes.h"
#include "app/activities/steps/StepLinkOpener.h"
#include "app/activities/steps/StepMediaCollectionViewCell.h"
#include "app/activities/steps/StepTextMeasurer.h"
#include "app/activities/steps/StepsBottomBar.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/PageName.h"
#include "app/content/ActivityModel.h"
#include "app/platform/Animator.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/runtime/PausableSpeechSynthesizer.h"
#include "app/program/canvas/CanvasActivityRules.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewTraits.h"
#include "app/ui/popups/pickers/DocumentPicker.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/popups/special/ShareClipboard.h"
#include "link/platform/MainQueue.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace kuldar {

namespace {

// The two modes swap these values between splitPriority_ and fullPriority_, which the host reads
// through the width priority accessors.
constexpr int requiredPriority = 750;
constexpr int lowPriority = 250;

}  // namespace

ActivityStepContainerScreen::ActivityStepContainerScreen(QWidget* parent)
    : ViewController(parent), collectionView_(new CollectionView(this)), footerView_(new StepsBottomBar(this)) {
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    collectionView_->setFrameShape(QFrame::NoFrame);
    CollectionViewFlowLayout& flow = collectionView_->collectionViewLayout();
    flow.setMinimumLineSpacing(0);
    flow.setMinimumInteritemSpacing(0);
    // itemWidth() subtracts these side insets from the viewport's width, so they must stay equal
    // to the left and right that insetForSectionAtIndex returns, or the items would not fit their
    // cards.
    flow.setSectionInset({0, listSideInset, 0, listSideInset});
    collectionView_->setDataSource(this);
    collectionView_->setDelegate(this);
    // Wheel events arrive at the viewport, not at the scroll area around it, so the filter sits
    // there. Together with the scroll bar's press below it feeds beganDragging().
    collectionView_->viewport()->installEventFilter(this);
    connect(collectionView_->verticalScrollBar(), &QScrollBar::sliderPressed, this, [this] { beganDragging(); });
    connect(footerView_->actionButton(), &QAbstractButton::clicked, this, [this] { activityActionButtonPressed(); });
}

ActivityStepContainerScreen::~ActivityStepContainerScreen() = default;

std::optional<QString> ActivityStepContainerScreen::analyticsScreenTitle() const { return Analytics::word(&PageName::activitySteps); }

// Null without an activity, and also for an index outside the list, since value() gives a default
// there. Callers test the pointer instead of checking the range first.
std::shared_ptr<StepModel> ActivityStepContainerScreen::stepAt(int section) const {
    return activity_ ? activity_->steps().value(section) : nullptr;
}

const StepTextMeasurer& ActivityStepContainerScreen::measurer() const { return measurer_ ? *measurer_ : StepTextMeasurer::fonts(); }

// --- The host's calls ---

void ActivityStepContainerScreen::setActivity(const ActivityModelPtr& activity) {
    activity_ = activity;
    // The fold states must be rebuilt before the reload, because the item counts the list asks for
    // depend on them. Folding done by hand is lost here.
    updateCollapsedStates();
    if (isViewLoaded()) collectionView_->reloadData();
}

// Changes the id and the bar only; the challenge itself is read and its answers bound in
// loadChallenge().
void ActivityStepContainerScreen::setChallengeId(const std::optional<QString>& challengeId) {
    challengeId_ = challengeId;
    updateBottomActionButton();
}

// The order matters: loadChallenge() looks the challenge up by the id just set, and the fold
// states are worked out after the answers are bound to the steps. The reload comes last, to show
// both.
void ActivityStepContainerScreen::updateChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    setChallengeId(challenge ? challenge->identifier() : std::nullopt);
    loadChallenge();
    updateCollapsedStates();
    collectionView_->reloadData();
}

void ActivityStepContainerScreen::loadChallenge() {
    ObjectStore* store = this->store();
    std::shared_ptr<ChallengeModel> found;
    if (store && challengeId_ && !challengeId_->isEmpty()) found = store->objectForPrimaryKey<ChallengeModel>(*challengeId_);
    if (found) {
        if (activity_) found->setActivity(activity_);
        challenge_ = found;
    }
    // Runs with a null challenge too, so that answers bound earlier do not stay on the steps.
    if (activity_) CanvasActivityRules::bindAnswers(activity_->steps(), found.get());
}

// --- Folding ---

void ActivityStepContainerScreen::updateCollapsedStates() {
    const int count = activity_ ? int(activity_->steps().size()) : 0;
    // The list gets one entry per step before the loop, since updateCollapsedStateAtIndex ignores
    // an index beyond its size.
    collapsedState_ = QList<bool>(count, false);
    for (int i = 0; i < count; ++i) updateCollapsedStateAtIndex(i);
}

void ActivityStepContainerScreen::updateCollapsedStateAtIndex(int index) {
    const std::shared_ptr<StepModel> step = stepAt(index);
    if (index < 0 || index >= collapsedState_.size() || !step) return;
    collapsedState_[index] = StepItemLayout::isCompleted(*step);
}

// Flips the stored state, turns the header's arrow and reloads the section, whose item count
// follows from the new state. An index without a stored state is ignored.
void ActivityStepContainerScreen::toggleStep(int section) {
    if (section < 0 || section >= collapsedState_.size()) return;
    const bool collapsed = !collapsedState_.at(section);
    collapsedState_[section] = collapsed;
    // The reload below may destroy the header while the animation still runs, so the callbacks
    // hold it through a QPointer and check it each time.
    QPointer<StepHeaderCell> header = qobject_cast<StepHeaderCell*>(collectionView_->cellForItemAtIndexPath({section, 0}));
    // Starting from the arrow's present angle lets a second click during the animation turn it
    // back without a jump.
    const double from = header ? header->arrowRotation() : 0;
    const double to = collapsed ? StepHeaderCell::collapsedArrowAngle : 0;
    Animator::animate(
        AnimationOptions{foldSeconds},
        [header, from, to](double progress) {
            // Linear between the two angles: folding from 0, a progress of 0.5 gives half of
            // collapsedArrowAngle.
            if (header) header->setArrowRotation(from + (to - from) * progress);
        },
        [header, collapsed] {
            if (header) header->updateArrowWithState(collapsed);
        });
    collectionView_->reloadSections({section});
}

void ActivityStepContainerScreen::didSelectItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) {
    // Row 0 is the card's header, so a click there folds or unfolds the step and never reaches the
    // answer handling.
    if (indexPath.row == 0) return toggleStep(indexPath.section);
    // The list takes a cell's clicks for its selection: a picture's or a video's cell hears of
    // its tap from here.
    if (auto* media = qobject_cast<StepMediaCollectionViewCell*>(view.cellForItemAtIndexPath(indexPath))) return media->mediaCellTapped();
    selectAnswerItem(indexPath);
}

// --- The bottom bar ---

void ActivityStepContainerScreen::updateBottomActionButton() {
    // An empty id counts as not started, the same as no id, so the bar stays.
    const bool started = challengeId_ && !challengeId_->isEmpty();
    footerView_->setVisible(!started);
    AdjustableFontSolidButton* button = footerView_->actionButton();
    if (!started) {
        button->setImage(ImageColor::bundledImageNamed(QStringLiteral("activity_white")));
        button->setTitle(Macros::trovString(startActivityTitle));
    }
    button->adjustFontSizeFor(currentDisplayMode_);
    // The last card's room below changes with the bar.
    if (isViewLoaded()) collectionView_->collectionViewLayout().setSectionInset(collectionView_->collectionViewLayout().sectionInset());
}

bool ActivityStepContainerScreen::hasGradientLayer() const { return footerView_->hasGradientLayer(); }

void ActivityStepContainerScreen::adjustGradientLayer() { footerView_->setGradientLayer(!ViewTraits::isDark(this)); }

// --- Display modes and layout ---

void ActivityStepContainerScreen::useSplitDisplayMode() {
    // Records the mode and priorities without asking for a new layout, unlike
    // useActivityStepsDisplayMode().
    splitPriority_ = requiredPriority;
    fullPriority_ = lowPriority;
    currentDisplayMode_ = CanvasActivityDisplayMode::Split;
}

void ActivityStepContainerScreen::useActivityStepsDisplayMode() {
    fullPriority_ = requiredPriority;
    splitPriority_ = lowPriority;
    // Compared before the assignment below, so that repeated calls in the same mode do not queue
    // another reload.
    const bool changed = currentDisplayMode_ != CanvasActivityDisplayMode::StepsOnly;
    currentDisplayMode_ = CanvasActivityDisplayMode::StepsOnly;
    if (changed) invalidateLayout();
}

// Writes the section inset back at once, but puts off the reload of the visible items to the main
// queue. Requests made meanwhile share that one reload: five resize events before the queue runs
// cause one, not five.
void ActivityStepContainerScreen::invalidateLayout() {
    CollectionViewFlowLayout& flow = collectionView_->collectionViewLayout();
    flow.setSectionInset(flow.sectionInset());
    if (reloadQueued_) return;
    reloadQueued_ = true;
    QPointer<ActivityStepContainerScreen> self(this);
    MainQueue::shared().post([self] {
        // The screen may be destroyed before the queued call runs.
        if (!self) return;
        // Cleared before the reload, so a request made during it queues a new one instead of being
        // dropped.
        self->reloadQueued_ = false;
        self->collectionView_->reloadItemsAtIndexPaths(self->collectionView_->visibleIndexPaths());
        self->updateBottomActionButton();
    });
}

void ActivityStepContainerScreen::setActivityStepsNeedDisplay() {
    for (const IndexPath& path : collectionView_->visibleIndexPaths())
        if (auto* header = qobject_cast<StepHeaderCell*>(collectionView_->cellForItemAtIndexPath(path))) header->drawRect();
    layoutViews();
}

// A viewport 400 wide with insets of 8 on each side gives 384. One narrower than the insets gives
// 0, not a negative width.
double ActivityStepContainerScreen::itemWidth() const {
    const EdgeInsets own = collectionView_->collectionViewLayout().sectionInset();
    return std::max(0.0, collectionView_->viewport()->width() - own.left - own.right);
}

// The item count and the item heights both come from this layout, so fold state, the read-aloud
// setting and the hints affect them alike.
StepItemLayout ActivityStepContainerScreen::layoutOfStep(int section) const {
    const std::shared_ptr<StepModel> step = stepAt(section);
    if (!step) return {};
    const bool hints = StepItemLayout::showsHints(*step, AccountManager::sharedInstance().currentUser());
    return StepItemLayout(*step, {isCollapsed(section), SettingConfigHelper::isDisplayTextToSpeechControlInActivityStep(), hints});
}

int ActivityStepContainerScreen::numberOfSectionsInCollectionView(CollectionView&) {
    return activity_ ? int(activity_->steps().size()) : 0;
}

int ActivityStepContainerScreen::numberOfItemsInSection(CollectionView&, int section) { return layoutOfStep(section).count(); }

std::optional<QSizeF> ActivityStepContainerScreen::sizeForItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    const std::shared_ptr<StepModel> step = stepAt(indexPath.section);
    if (!step) return QSizeF(itemWidth(), 0);
    const StepItemLayout layout = layoutOfStep(indexPath.section);
    const double width = itemWidth();
    return QSizeF(width, StepItemSizes(*step, layout, currentDisplayMode_, measurer()).heightOfItem(indexPath.row, width));
}

std::optional<EdgeInsets> ActivityStepContainerScreen::insetForSectionAtIndex(CollectionView& collectionView, int section) {
    // The sides repeat the flow layout's own inset; the first card has 8 above it and later ones
    // 4.
    EdgeInsets inset{section == 0 ? firstSectionTop : sectionTop, listSideInset, sectionBottom, listSideInset};
    if (section != numberOfSectionsInCollectionView(collectionView) - 1) return inset;
    // The last card scrolls clear of the bar and of whatever the host floats over the list (the
    // desktop has no bottom layout guide).
    if (!footerView_->isHidden()) inset.bottom = StepsBottomBar::barHeight + 8;
    // The larger room wins; the two are not added. A content inset of 100 asks for 108, which
    // replaces the bar's room only if that is smaller.
    if (bottomContentInset_ > 0) inset.bottom = std::max(inset.bottom, double(bottomContentInset_ + 8));
    return inset;
}

void ActivityStepContainerScreen::setBottomContentInset(int height) {
    // A negative height counts as 0, and an unchanged value returns below without a new layout.
    const int inset = std::max(0, height);
    if (inset == bottomContentInset_) return;
    bottomContentInset_ = inset;
    if (isViewLoaded()) collectionView_->collectionViewLayout().setSectionInset(collectionView_->collectionViewLayout().sectionInset());
}

// isHidden() tells whether the bar itself was hidden, so the answer is right even before the
// screen is shown, when isVisible() would be false.
int ActivityStepContainerScreen::bottomBarHeight() const { return footerView_->isHidden() ? 0 : StepsBottomBar::barHeight; }

// --- The screen's life ---

void ActivityStepContainerScreen::viewDidLoad() {
    ViewController::viewDidLoad();
    // The cells must be registered before reloadData() makes the list ask for them.
    registerCells();
    uploadMediaStepIndex_ = -1;
    updateBottomActionButton();
    collectionView_->reloadData();
}

void ActivityStepContainerScreen::layoutViews() {
    // The list takes the whole screen and the bar lies over its lower edge, hence raise() here and
    // the extra room under the last card.
    collectionView_->setGeometry(rect());
    footerView_->setGeometry(0, height() - StepsBottomBar::barHeight, width(), StepsBottomBar::barHeight);
    footerView_->raise();
    footerView_->roundButton();
}

void ActivityStepContainerScreen::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    // The views get their new geometry first, as the items are then measured against the list's
    // new width.
    layoutViews();
    adjustGradientLayer();
    invalidateLayout();
}

void ActivityStepContainerScreen::traitCollectionDidChange(const TraitCollection& previous) {
    ViewController::traitCollectionDidChange(previous);
    adjustGradientLayer();
    invalidateLayout();
}

// --- Links and scrolling ---

void ActivityStepContainerScreen::linkTapped(const QUrl& url) {
    // Reading aloud is paused before the link can take the user elsewhere.
    pauseCurrentSynthesizer();
    StepLinkOpener::openStepTextLink(url);
}

void ActivityStepContainerScreen::beganDragging() {
    if (delegate_) delegate_->activityStepContainerDidBeginDragging();
}

bool ActivityStepContainerScreen::eventFilter(QObject* watched, QEvent* event) {
    if (collectionView_ && watched == collectionView_->viewport() && event->type() == QEvent::Wheel) {
        const Qt::ScrollPhase phase = static_cast<QWheelEvent*>(event)->phase();
        // A touchpad gesture sends many wheel events but one ScrollBegin, so it is reported once.
        // A plain mouse wheel has no phases, and each of its events is reported.
        if (phase == Qt::ScrollBegin || phase == Qt::NoScrollPhase) beganDragging();
    }
    // The event is only observed; passing it to the base class leaves the scrolling itself to the
    // list.
    return ViewController::eventFilter(watched, event);
}

void ActivityStepContainerScreen::codeSnippetCellProgramLoadedForCell(StepCodeSnippetCollectionViewCell* cell) {
    if (cell) cell->checkProgramCompatibility();
}

void ActivityStepContainerScreen::codeSnippetCellDidTapCopyForCodeSnippet(const QString& snippet) {
    ShareClipboard::shared().setText(snippet);
    showToast(*this, Macros::trovString(codeCopiedMessage), ImageColor::bundledImageNamed(QStringLiteral("canvas_toast_copy_paste")).rendered());
}

}  // namespace kuldar
