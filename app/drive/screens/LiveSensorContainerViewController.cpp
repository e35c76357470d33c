/*
 * Runs a drawer of live sensor charts that slides up from the bottom of a panel and dims what lies
 * behind it. An event filter feeds mouse events to gesture recognizers; their handlers move the
 * drawer through placeDrawer and the pager through setContentOffset, and layoutDrawer derives the
 * geometry from the two stored offsets. Slides and page turns each carry a generation number, so a
 * newer movement silences the callbacks of an older one. state_ changes when a slide ends, while
 * targetState_ changes when it starts. Streaming pauses when a page turn or a pull begins and
 * resumes on the page that is then on screen.
 */
#include "app/drive/screens/LiveSensorContainerViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/drive/screens/LivePagerGeometry.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "app/drive/screens/PanDirectionGestureRecognizer.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/platform/Animator.h"
#include "app/platform/StringTable.h"
#include "app/platform/TapGestureRecognizer.h"
#include "app/robot/RobotNotifications.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewTraits.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewTint.h"
#include "link/platform/MainQueue.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kuldar {

namespace {

using Rules = LiveSensorDrawerRules::Placement;
constexpr double titleHeight = LiveSensorDrawerRules::titleBarHeight;
constexpr double pageTurnSeconds = 0.3;
// A release faster than this turns the page even when less than half a page was dragged.
constexpr double swipeFlickSpeed = 300;  // points per second
constexpr int buttonSize = 32;

long long code(LiveSensorState state) { return static_cast<long long>(state); }

// Where the mouse is, in `to`'s coordinates.
QPointF mapped(const QWidget* from, const QWidget* to, QPointF point) { return to->mapFrom(from->window(), from->mapTo(from->window(), point)); }

}  // namespace

// Only the widgets are made here. The recognizers that setState, show and hide use come into being
// in viewDidLoad, so the view has to be loaded before any of those run.
LiveSensorContainerViewController::LiveSensorContainerViewController(QWidget* parent) : ViewController(parent) {
    setObjectName(sceneIdentifier);
    buildViews();
}

LiveSensorContainerViewController::~LiveSensorContainerViewController() {
    for (const auto token : std::as_const(observers_)) NotificationCenter::defaultCenter().removeObserver(token);
    // configureGraphs makes pages without a parent, and those that setupScrollView has not yet
    // added would have no other owner. The guarded pointers read null for pages that are already
    // gone, and deleting null does nothing.
    for (const QPointer<LiveSensorViewController>& page : std::as_const(sensorViewControllers_)) delete page.data();
}

// The dimming fills the panel; the drawer sits over it with its title bar, its page buttons and
// the pager, whose content slides under a fixed frame.
void LiveSensorContainerViewController::buildViews() {
    // Qt stacks siblings in the order they are made, so the dimming has to come before the drawer
    // to lie beneath it.
    dimmingView_ = new QWidget(this);
    containerView_ = new QWidget(this);
    containerView_->setAutoFillBackground(true);
    paintDrawer();
    titleContainer_ = new QWidget(containerView_);
    titleContainer_->setAutoFillBackground(true);
    QPalette titlePalette = titleContainer_->palette();
    titlePalette.setColor(QPalette::Window, TrovColor::quevBlue());
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    titleContainer_->setPalette(titlePalette);
    titleImageView_ = new ImageView({}, titleContainer_);
    titleImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    titleLabel_ = new QLabel(localized(QStringLiteral("Sensor Data")), titleContainer_);
    titleLabel_->setFont(TrovFont::mediumTrovFontOfSize(17));
    titleLabel_->setPalette(titlePalette);
    // Made before the page buttons for the same stacking reason: the buttons must stay above the
    // sliding pages.
    scrollView_ = new QWidget(containerView_);
    contentView_ = new QWidget(scrollView_);
    // The page buttons sit over the pager's sides: the title bar fades out while the drawer is open.
    previousButton_ = new SolidButton(containerView_);
    nextButton_ = new SolidButton(containerView_);
    for (SolidButton* button : {previousButton_, nextButton_}) {
        button->setFillColor(TrovColor::quevBlue());
        button->setCornerRadius(buttonSize / 2.0);
        button->setFixedSize(buttonSize, buttonSize);
    }
    // The arrows are drawn white on the buttons' blue, whatever colour the bundle's images have.
    const auto arrow = [](const char* name) {
        return ImageColor::bundledImageNamed(QString::fromLatin1(name)).withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    };
    previousButton_->setImage(arrow("icBackArrow"), Button::Normal);
    nextButton_->setImage(arrow("icNextArrow"), Button::Normal);
    previousButton_->setTintColor(QColor(Qt::white));
    nextButton_->setTintColor(QColor(Qt::white));
    previousButton_->setAccessibleName(localized(QStringLiteral("Previous")));
    nextButton_->setAccessibleName(localized(QStringLiteral("Next")));
    connect(previousButton_, &Button::clicked, this, [this] { previousButtonTapped(); });
    connect(nextButton_, &Button::clicked, this, [this] { nextButtonTapped(); });
}

void LiveSensorContainerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    observers_ << center.addObserver(RobotManagerRobotChangedNotification, this, [this](const Notification&) { robotChanged(); })
               << center.addObserver(ViewDidResizeNotification, this, [this](const Notification&) { viewDidResize(); });
    // Only creates the pages; viewWillAppear puts them into the pager through setupScrollView.
    configureGraphs();
    swipeUpDown_ = std::make_unique<PanDirectionGestureRecognizer>(
        1, [this](GestureRecognizer& r) { panUpDownRecognized(static_cast<PanDirectionGestureRecognizer&>(r)); });
    reveal_ = std::make_unique<TapGestureRecognizer>([this](GestureRecognizer& r) {
        if (r.state() == GestureState::Ended) revealRecognized();
    });
    dimmingTap_ = std::make_unique<TapGestureRecognizer>([this](GestureRecognizer& r) {
        if (r.state() == GestureState::Ended) dimmingViewTapped();
    });
    paging_ = std::make_unique<PanDirectionGestureRecognizer>(
        0, [this](GestureRecognizer& r) { pagingPanRecognized(static_cast<PanDirectionGestureRecognizer&>(r)); });
    // The swipe and the reveal tap share a group, while paging has its own. A touch on the pager
    // is fed to both groups, so one drag can be judged as vertical and as horizontal.
    drawerGestures_.add(*swipeUpDown_);
    drawerGestures_.add(*reveal_);
    dimmingGestures_.add(*dimmingTap_);
    pagerGestures_.add(*paging_);
    // Has to follow the creation of the recognizers, because setState switches them on and off. It
    // does not move the drawer, which layoutDrawer keeps at its hidden placement until the first
    // placeDrawer.
    setState(LiveSensorState::Hidden);
    watchTouches(containerView_);
    watchTouches(dimmingView_);
    // The button states for offset 0, where there is nothing to go back to; updatePageButtons
    // takes over with the first page turn.
    previousButton_->setVisible(false);
    nextButton_->setVisible(true);
    setUpTitleImageView();
}

// The first time the panel comes on screen the drawer opens; when it comes back (a screen shown
// over the program screen closed), the drawer returns to where it was going, so an idle program
// screen is not covered again. The pager is made afresh each time.
void LiveSensorContainerViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Uses targetState_ and not state_, which still holds the old state if the panel went away in
    // the middle of a slide.
    layoutScrollViewWithState(appearedOnce_ ? targetState_ : LiveSensorState::Visible);
    appearedOnce_ = true;
    setupScrollView();
}

// Robot changes and window sizes are followed only until the panel first goes off screen.
void LiveSensorContainerViewController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    for (const auto token : std::as_const(observers_)) NotificationCenter::defaultCenter().removeObserver(token);
    // Emptied so that the destructor does not remove the same tokens a second time.
    observers_.clear();
}

// The title icon's rendering mode and the drawer's ground both depend on the light or dark style,
// so both are worked out again.
void LiveSensorContainerViewController::traitCollectionDidChange(const TraitCollection& previous) {
    ViewController::traitCollectionDidChange(previous);
    setUpTitleImageView();
    paintDrawer();
}

// The drawer's ground around the cards: light grey, or the dark lists' ground in the dark style.
void LiveSensorContainerViewController::paintDrawer() {
    QPalette drawerPalette = containerView_->palette();
    const bool dark = ViewTraits::isDark(this);
    drawerPalette.setColor(QPalette::Window, dark ? TrovColor::collectionBackgroundColor().value_or(TrovColor::quevBlack()).toQColor()
                                                  : QColor(0xF2, 0xF2, 0xF2));
    containerView_->setPalette(drawerPalette);
}

void LiveSensorContainerViewController::setUpTitleImageView() {
    Image image = ImageColor::bundledImageNamed(QStringLiteral("icData"));
    if (traitCollection().userInterfaceStyle == InterfaceStyle::Dark)
        image = image.withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    titleImageView_->setImage(image);
    ViewTint::set(titleImageView_, QColor(Qt::white));
}

// --- Pages ---

void LiveSensorContainerViewController::configureGraphs() {
    for (const QPointer<LiveSensorViewController>& page : std::as_const(sensorViewControllers_)) {
        if (!page) continue;
        // The old pages are detached now but deleted from the event loop, so a page that is still
        // handling an event is not destroyed underneath it. Clearing the list afterwards keeps the
        // rest of the class from reaching them in the meantime.
        page->removeFromParentViewController();
        page->deleteLater();
    }
    sensorViewControllers_.clear();
    liveGraphModels_ = RobotSensorData::liveGraphModels();
    const int count = int(liveGraphModels_.size());
    const bool rightToLeft = isRightToLeft();
    for (int i = 0; i < count; ++i) {
        const RobotSensorDisplayModel& model = liveGraphModels_[std::size_t(i)];
        auto* page = new LiveSensorViewController;
        // The number handed to a page is its final place in the list. Right to left with 3 models,
        // model 0 gets number 2, and the reversal after the loop moves it to index 2.
        page->configureForRobotData(model.storeClass(), model.chartStyle(), model.title(), rightToLeft ? count - 1 - i : i, count);
        // Pages start paused; setState and setupScrollView resume only the one on screen.
        page->pauseLiveData();
        sensorViewControllers_.append(page);
    }
    if (rightToLeft) std::reverse(sensorViewControllers_.begin(), sensorViewControllers_.end());
}

void LiveSensorContainerViewController::setupScrollView() {
    // Walks a copy of the list, because removing a child changes the original.
    for (ViewController* child : QList<ViewController*>(childViewControllers())) child->removeFromParentViewController();
    for (const QPointer<LiveSensorViewController>& page : std::as_const(sensorViewControllers_)) {
        if (!page) continue;
        addChildViewController(page, contentView_);
        page->show();
        watchTouches(page);
    }
    // Comes before the offset is set, because pageWidth is read off scrollView_, which gets its
    // size here.
    layoutDrawer();
    // Right to left the first model sits on the last page, so the pager starts at its far end:
    // with 5 pages of width 300 that is offset 1200.
    if (isRightToLeft()) setContentOffset(LivePagerGeometry::maximumOffset(pageWidth(), int(sensorViewControllers_.size())));
    animateItems();
    // A drawer that opened before its pages were made still streams the page it shows.
    if (state_ == LiveSensorState::Visible)
        if (LiveSensorViewController* page = pageOnScreen()) page->resumeLiveData();
}

double LiveSensorContainerViewController::pageWidth() const { return scrollView_->width(); }

// Worked out from the live offset and not from currentIndex_, so it is also right in the middle of
// a drag, when it names the nearest page.
int LiveSensorContainerViewController::currentPage() const {
    return LivePagerGeometry::currentPage(contentOffset_, pageWidth(), int(sensorViewControllers_.size()));
}

// The empty check comes first because currentPage answers 0 even without pages, and at(0) needs an
// element. The result can also be null if the page itself has been deleted.
LiveSensorViewController* LiveSensorContainerViewController::pageOnScreen() const {
    if (sensorViewControllers_.isEmpty()) return nullptr;
    return sensorViewControllers_.at(currentPage()).data();
}

QRect LiveSensorContainerViewController::pageFrame(int index) const {
    const double s = LivePagerGeometry::spacing(isRegularWidth(this));
    // Half the spacing goes on either side of a page. With a width of 400 and a spacing of 20,
    // page 0 covers 10 to 390 and page 1 covers 410 to 790, a gap of 20, while the pages still
    // repeat every 400. The max stops a pager narrower than the spacing from giving a negative
    // width.
    const double width = pageWidth();
    return QRectF(index * width + s / 2, 0, std::max(0.0, width - s), scrollView_->height()).toRect();
}

// Moves the content left by the offset and redraws the fades. It neither limits the offset nor
// touches currentIndex_ or the page buttons; callers see to those.
void LiveSensorContainerViewController::setContentOffset(double offset) {
    contentOffset_ = offset;
    contentView_->move(int(std::lround(-offset)), 0);
    animateItems();
}

// The pages next to the middle of the pager fade and shrink with their distance from it.
void LiveSensorContainerViewController::animateItems() {
    const int current = currentPage();
    const double centre = contentOffset_ + pageWidth() / 2;
    for (int i = 0; i < sensorViewControllers_.size(); ++i) {
        LiveSensorViewController* page = sensorViewControllers_.at(i);
        if (!page) continue;
        const QRectF frame = pageFrame(i);
        // Pages further than one step away just get their full frame. A frame without width is
        // skipped before the division below.
        if (std::abs(i - current) > 1 || frame.width() <= 0) {
            if (std::abs(i - current) > 1) page->setGeometry(frame.toRect());
            continue;
        }
        // With a width of 400, a spacing of 20 and the pager halfway at offset 200, page 0 is 200
        // / 380 = 0.53 away. It is drawn at about 0.95 opacity and 0.89 of its size, 340 wide
        // instead of 380.
        const double distance = std::abs(frame.center().x() - centre) / frame.width();
        const LivePagerGeometry::PageLook look = LivePagerGeometry::pageLook(distance);
        const QSizeF size = frame.size() * look.scale;
        page->setGeometry(QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size).toRect());
        const double alpha = std::clamp(look.alpha, 0.0, 1.0);
        if (alpha >= 1) {
            // Qt deletes the effect when it is replaced, so a fully opaque page is painted
            // directly and gets a new effect the next time it fades.
            page->setGraphicsEffect(nullptr);
        } else {
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(page);
                page->setGraphicsEffect(effect);
            }
            effect->setOpacity(alpha);
        }
    }
}

// Takes the offset as an argument so that a step can set the buttons for where the pager is going
// before the animation gets there.
void LiveSensorContainerViewController::updatePageButtons(double offset) {
    previousButton_->setVisible(!LivePagerGeometry::previousHidden(offset));
    nextButton_->setVisible(!LivePagerGeometry::nextHidden(offset, pageWidth(), int(sensorViewControllers_.size())));
}

void LiveSensorContainerViewController::scrollTo(double offset, std::function<void()> completion) {
    // Raising the number disowns any page turn still running: its steps no longer move the pager
    // and its completion is not called. pagingPanRecognized raises it too, so that a finger takes
    // over from an animation.
    const quint64 generation = ++pagerAnimation_;
    const double from = contentOffset_;
    QPointer<LiveSensorContainerViewController> self = this;
    AnimationOptions options;
    options.duration = pageTurnSeconds;
    options.curve = AnimationCurve::EaseOut;
    pagerRun_ = Animator::animate(
        options,
        [self, generation, from, offset](double progress) {
            if (self && self->pagerAnimation_ == generation) self->setContentOffset(from + (offset - from) * progress);
        },
        [self, generation, completion = std::move(completion)] {
            if (self && self->pagerAnimation_ == generation && completion) completion();
        });
}

// A step starts from the page actually shown, so that the counter never drifts from the pager.
void LiveSensorContainerViewController::scrollToNextOrPreviousItem(bool next) {
    const int count = int(sensorViewControllers_.size());
    if (count == 0) return;
    if (LiveSensorViewController* page = pageOnScreen()) page->pauseLiveData();
    // At either end the clamp keeps the page where it is. The early return for no pages matters
    // here, as the upper bound would otherwise be -1.
    currentIndex_ = std::clamp(currentPage() + (next ? 1 : -1), 0, count - 1);
    const double target = pageWidth() * currentIndex_;
    updatePageButtons(target);
    scrollTo(target, {});
    QPointer<LiveSensorContainerViewController> self = this;
    MainQueue::shared().postAfter(stepResumeDelay, [self] {
        if (!self) return;
        // Asks again which page is on screen, since further steps or a drag may have moved the
        // pager during the delay.
        if (LiveSensorViewController* page = self->pageOnScreen()) page->resumeLiveData();
    });
}

bool LiveSensorContainerViewController::pressesBegan(int keys) {
    if (keys == 2) {
        // Both keys count as handled even when their button is hidden at the end of the pager.
        // isHidden looks at the button's own flag, whereas isVisible would also depend on its
        // parents being shown.
        if (!previousButton_->isHidden()) previousButtonTapped();
        return true;
    }
    if (keys == 4) {
        if (!nextButton_->isHidden()) nextButtonTapped();
        return true;
    }
    return false;
}

void LiveSensorContainerViewController::pagingPanRecognized(PanDirectionGestureRecognizer& recognizer) {
    const int count = int(sensorViewControllers_.size());
    switch (recognizer.state()) {
    case GestureState::Began:
        // Stops a page turn in progress, so that the drag starts from where the pager is now. The
        // fall-through then applies the first movement at once.
        ++pagerAnimation_;
        panStartOffset_ = contentOffset_;
        [[fallthrough]];
    case GestureState::Changed: {
        if (LiveSensorViewController* page = pageOnScreen()) page->pauseLiveData();
        const double max = LivePagerGeometry::maximumOffset(pageWidth(), count);
        // Dragging left gives a negative x and moves on through the pages: from 400, a translation
        // of -150 leads to 550. The clamp allows no pull past the first or last page.
        setContentOffset(std::clamp(panStartOffset_ - recognizer.translation().x(), 0.0, max));
        return;
    }
    case GestureState::Ended:
    case GestureState::Cancelled: {
        int target = currentPage();
        const double speed = recognizer.velocity().x();
        const int startPage = LivePagerGeometry::currentPage(panStartOffset_, pageWidth(), count);
        // A quick flick turns the page even if the drag did not reach the halfway point. Starting
        // and ending on page 1 with a speed of -500 goes to page 2, and with +500 to page 0.
        if (target == startPage && std::abs(speed) > swipeFlickSpeed) target = std::clamp(startPage + (speed < 0 ? 1 : -1), 0, count - 1);
        const double offset = pageWidth() * target;
        QPointer<LiveSensorContainerViewController> self = this;
        // self is used unchecked in here because scrollTo calls the completion only after testing
        // its own guarded pointer.
        scrollTo(offset, [self, offset, target] {
            self->currentIndex_ = target;
            self->updatePageButtons(offset);
            if (LiveSensorViewController* page = self->pageOnScreen()) page->resumeLiveData();
        });
        return;
    }
    default: return;
    }
}

// --- Drawer ---

double LiveSensorContainerViewController::drawerHeight() const { return std::round(height() * drawerHeightFraction); }

void LiveSensorContainerViewController::show() {
    // Loading comes first because swipeUpDown_ is made in viewDidLoad.
    loadViewIfNeeded();
    swipeUpDown_->setEnabled(true);
    const std::shared_ptr<SettingsModel> settings = AccountManager::sharedInstance().settings();
    const bool minimized = settings && settings->prefersSensorDataMinimized();
    // Without settings the drawer opens fully.
    animateToState(minimized ? LiveSensorState::Minimized : LiveSensorState::Visible, 0);
}

void LiveSensorContainerViewController::hide() {
    // Before the view is loaded there are no recognizers to switch off and no drawer to slide
    // away.
    if (!isViewLoaded()) return;
    swipeUpDown_->setEnabled(false);
    if (LiveSensorViewController* page = pageOnScreen()) page->pauseLiveData();
    for (const QPointer<LiveSensorViewController>& page : std::as_const(sensorViewControllers_))
        if (page) page->resetLiveData();
    AccountManager& accounts = AccountManager::sharedInstance();
    if (const std::shared_ptr<SettingsModel> settings = accounts.settings()) {
        // Read before the slide below, whose end sets state_ to Hidden and would lose whether the
        // drawer was minimized.
        settings->setPrefersSensorDataMinimized(state_ == LiveSensorState::Minimized);
        accounts.saveSettings(settings);
    }
    animateToState(LiveSensorState::Hidden, 0);
}

void LiveSensorContainerViewController::layoutScrollViewWithState(LiveSensorState state) {
    animateToState(state, 0);
    if (isRightToLeft()) setContentOffset(LivePagerGeometry::maximumOffset(pageWidth(), int(sensorViewControllers_.size())));
}

// A later animation takes over from one under way: the earlier one's steps and end are dropped.
void LiveSensorContainerViewController::animateToState(LiveSensorState state, double startingVelocity) {
    targetState_ = state;
    // The panel ignores the mouse while it slides. Only the completion of the latest slide lifts
    // this, as an overtaken one returns before reaching that line.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const Rules target = LiveSensorDrawerRules::placementFor(code(state), height(), drawerHeight());
    // Starts from the present placement and not from that of state_, so a slide that interrupts
    // another or follows a pull goes on without a jump.
    const Rules from{drawerOffset_, dimmingAlpha_};
    const quint64 generation = ++drawerAnimation_;
    QPointer<LiveSensorContainerViewController> self = this;
    AnimationOptions options;
    options.duration = 0.4;
    options.curve = AnimationCurve::Spring;
    options.springDamping = 0.85;
    options.springVelocity = startingVelocity / 100;
    drawerRun_ = Animator::animate(
        options,
        [self, generation, from, target](double p) {
            if (self && self->drawerAnimation_ == generation)
                self->placeDrawer(from.offset + (target.offset - from.offset) * p, from.dimming + (target.dimming - from.dimming) * p);
        },
        [self, generation, state] {
            if (!self || self->drawerAnimation_ != generation) return;
            self->setState(state);
            self->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        });
}

// Decides which gestures work in a state, without moving the drawer. Tapping to reveal is for the
// minimized drawer and paging is switched on only for the open one, where the page on screen also
// resumes after a pull has paused it.
void LiveSensorContainerViewController::setState(LiveSensorState state) {
    state_ = state;
    switch (state) {
    case LiveSensorState::Visible:
        pagingEnabled_ = true;
        reveal_->setEnabled(false);
        swipeUpDown_->setEnabled(true);
        if (LiveSensorViewController* page = pageOnScreen()) page->resumeLiveData();
        break;
    case LiveSensorState::Minimized:
        swipeUpDown_->setEnabled(true);
        reveal_->setEnabled(true);
        pagingEnabled_ = false;
        break;
    case LiveSensorState::Hidden:
        swipeUpDown_->setEnabled(false);
        reveal_->setEnabled(false);
        // A drawer that slid away from its title bar under the panel's mask leaves its picture over
        // the web editor beneath, which a repaint of the vacated area alone does not clear; the
        // whole window is repainted once, when the drawer comes to rest.
        window()->update();
        break;
    }
    paging_->setEnabled(pagingEnabled_);
    updateInputRegion();
}

void LiveSensorContainerViewController::placeDrawer(double offset, double dimming) {
    drawerOffset_ = offset;
    dimmingAlpha_ = dimming;
    // Set before layoutDrawer, which would otherwise replace the offset just stored with the
    // hidden one.
    placedOnce_ = true;
    layoutDrawer();
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(titleContainer_->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(titleContainer_);
        titleContainer_->setGraphicsEffect(effect);
    }
    // The title bar fades as the dimming grows: at a dimming of 0.25 it is 0.75 opaque, and at 1
    // it is gone.
    effect->setOpacity(std::clamp(1 - dimming, 0.0, 1.0));
    titleContainer_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    update();
}

// The drawer's bottom sits `drawerOffset_` below the panel's bottom; before anything has placed
// it, it rests hidden.
void LiveSensorContainerViewController::layoutDrawer() {
    if (!placedOnce_) drawerOffset_ = LiveSensorDrawerRules::placementFor(code(LiveSensorState::Hidden), height(), drawerHeight()).offset;
    const int drawer = int(drawerHeight());
    dimmingView_->setGeometry(rect());
    // In a panel 800 high with a drawer of 400, offset 0 puts the drawer's top at 400, flush with
    // the bottom edge, and offset 400 puts it at 800, wholly outside the panel.
    containerView_->setGeometry(0, int(std::lround(height() - drawer + drawerOffset_)), width(), drawer);
    titleContainer_->setGeometry(0, 0, width(), int(titleHeight));
    // Icon and title side by side, centred together.
    const int textWidth = titleLabel_->fontMetrics().horizontalAdvance(titleLabel_->text()) + 2;
    // 24 is the icon and 8 the gap to the text. With a width of 400 and a text width of 88 the
    // pair is 120 wide, so the icon starts at 140 and the title at 172.
    const int titleLeft = (width() - 24 - 8 - textWidth) / 2;
    titleImageView_->setGeometry(titleLeft, 10, 24, 24);
    titleLabel_->setGeometry(titleLeft + 32, 0, textWidth, int(titleHeight));
    scrollView_->setGeometry(0, int(titleHeight), width(), std::max(0, drawer - int(titleHeight)));
    const int middle = scrollView_->geometry().center().y() - buttonSize / 2;
    // Right to left the buttons trade sides, in step with the reversed page order.
    previousButton_->move(isRightToLeft() ? width() - buttonSize - 4 : 4, middle);
    nextButton_->move(isRightToLeft() ? 4 : width() - buttonSize - 4, middle);
    const int count = int(sensorViewControllers_.size());
    // At least one page wide, so the content keeps a valid size when there are no pages.
    contentView_->setGeometry(int(std::lround(-contentOffset_)), 0, scrollView_->width() * std::max(1, count), scrollView_->height());
    animateItems();
    updateInputRegion();
}

// Undimmed, the panel takes the pointer only over its drawer: the canvas around stays usable.
void LiveSensorContainerViewController::updateInputRegion() {
    if (dimmingAlpha_ > 0) {
        clearMask();
        return;
    }
    const QRect drawer = containerView_->geometry().intersected(rect());
    // An empty region would take the mask away, just as clearMask does, and the hidden panel would
    // then catch the pointer everywhere. One pixel in the corner stands in for it.
    setMask(drawer.isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(drawer));
}

void LiveSensorContainerViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    // A drawer at rest follows the new size at once; one moving is carried by its animation.
    if (placedOnce_ && drawerRun_ && drawerRun_->isFinished())
        drawerOffset_ = LiveSensorDrawerRules::placementFor(code(state_), height(), drawerHeight()).offset;
    layoutDrawer();
    setContentOffset(pageWidth() * currentPage());
}

void LiveSensorContainerViewController::paintEvent(QPaintEvent*) {
    if (dimmingAlpha_ <= 0) return;
    QPainter painter(this);
    // Full dimming is black at 0.4 * 255 = 102 of 255, and a dimming of 0.5 gives 51.
    painter.fillRect(rect(), QColor(0, 0, 0, int(std::lround(0.4 * 255 * std::clamp(dimmingAlpha_, 0.0, 1.0)))));
}

// --- Notifications ---

void LiveSensorContainerViewController::robotChanged() {
    // The new pages have to be in the list first, as the steps below use their number for the
    // right-to-left offset and the content width.
    configureGraphs();
    layoutScrollViewWithState(LiveSensorState::Hidden);
    setupScrollView();
    updateGeometry();
}

void LiveSensorContainerViewController::viewDidResize() {
    // The drawer stays out of sight until the main queue runs the block below, which shows it
    // again and slides it to the placement of state_ for the panel's height at that moment.
    containerView_->setVisible(false);
    QPointer<LiveSensorContainerViewController> self = this;
    MainQueue::shared().post([self] {
        if (!self) return;
        self->containerView_->setVisible(true);
        self->animateToState(self->state_, 0);
    });
}

// --- Pull ---

void LiveSensorContainerViewController::panUpDownRecognized(PanDirectionGestureRecognizer& recognizer) {
    const double y = recognizer.location().y();
    const double h = drawerHeight();
    switch (recognizer.state()) {
    case GestureState::Began:
        lastTranslation_ = y;
        currentYOffset_ = 0;
        // The stream stays paused for the whole pull. If the drawer settles open, setState resumes
        // it.
        if (LiveSensorViewController* page = pageOnScreen()) page->pauseLiveData();
        return;
    case GestureState::Changed: {
        currentYOffset_ += y - lastTranslation_;
        const std::optional<Rules> placement = LiveSensorDrawerRules::pullPlacement(code(state_), currentYOffset_, h);
        if (!placement) return;
        // Disowns a slide still running, which would otherwise keep overwriting the placement the
        // pull sets.
        ++drawerAnimation_;
        placeDrawer(placement->offset, placement->dimming);
        lastTranslation_ = y;
        return;
    }
    case GestureState::Ended: {
        const double v = recognizer.velocity().y();
        // The signed speed helps choose the state to settle in, while the spring is given only its
        // size.
        animateToState(LiveSensorDrawerRules::pullTarget(code(state_), currentYOffset_, v, h), std::abs(v));
        return;
    }
    default: return;
    }
}

// The drawer's and the dimming's descendants hand their mouse to the panel's gestures; the
// events still go on to the views themselves.
void LiveSensorContainerViewController::watchTouches(QObject* object) {
    // Installing the same filter again only moves it to the front of the object's filters, so a
    // view reached both here and through ChildAdded does not run it twice for one delivery.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType()) watchTouches(child);
}

bool LiveSensorContainerViewController::eventFilter(QObject* watched, QEvent* event) {
    // Views added later are picked up here. The child may still be under construction when this
    // event arrives, so it is asked only whether it is a widget.
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) watchTouches(child);
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Moves count only while the left button is held. That is read from buttons(), because
    // button() reports no button for a move; presses and releases are checked with button() on the
    // next line.
    if (!widget || (type == QEvent::MouseMove && !(mouse->buttons() & Qt::LeftButton))) return false;
    if (type != QEvent::MouseMove && mouse->button() != Qt::LeftButton) return false;
    // Converted to the panel's coordinates so that points from different views can be compared,
    // even while the page under the pointer is itself moving.
    const QPointF inPanel = mapped(widget, this, mouse->position());
    const bool onDimming = widget == dimmingView_;
    const bool onPager = widget == scrollView_ || scrollView_->isAncestorOf(widget);
    const auto feed = [type, inPanel](GestureRecognizerGroup& group) {
        if (type == QEvent::MouseButtonPress) group.touchesBegan(inPanel);
        else if (type == QEvent::MouseMove) group.touchesMoved(inPanel);
        else group.touchesEnded(inPanel);
    };
    if (onDimming) {
        feed(dimmingGestures_);
        return false;
    }
    feed(drawerGestures_);
    if (onPager) feed(pagerGestures_);
    return false;
}

}  // namespace kuldar
