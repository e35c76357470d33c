/*
 * Runs one of two ways to find the robot, lights or spinning, and swaps the panel in the card when
 * the user switches. Loading the view starts the lights; toggleFindMode() stops one mode, clears
 * its panel and starts the other. The popup can be presented by a screen or laid straight over the
 * key window, and both routes end in finishShowing(), which stops the running mode and runs the
 * close handler. Stop steps look up the current panel, so they must come before it is cleared.
 */
#include "app/robot/screens/PopupFindMyRobotViewController.h"

#include "app/account/SettingsModel.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/Window.h"
#include "app/robot/RobotManager.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/screens/FindRobotLedColorView.h"
#include "app/robot/screens/FindRobotPatterns.h"
#include "app/robot/screens/FindRobotRotatingSolution.h"
#include "app/robot/screens/FindRobotStyle.h"
#include "app/robot/screens/KestMatrixView.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// One function shared by all popups; while it is empty, draw() uses the global generator. Being a
// local static, it is made on first use.
PopupFindMyRobotViewController::Random& testRandom() {
    static PopupFindMyRobotViewController::Random random;
    return random;
}

constexpr int panelHeight = 300;

}  // namespace

PopupFindMyRobotViewController::PopupFindMyRobotViewController(RobotManager& robotManager, QWidget* parent)
    : AppViewController(parent), robotManager_(robotManager) {
    buildLayout();
}

PopupFindMyRobotViewController::~PopupFindMyRobotViewController() {
    // Deleted while up (its window went, say): the robot must not keep spinning or cycling.
    close_ = nullptr;
    // The handler was dropped just before, so destruction stops the robot without calling back
    // into its owner. If the popup had already finished, this does nothing.
    finishShowing();
}

PopupFindMyRobotViewController* PopupFindMyRobotViewController::popupFindMyRobot() {
    return SceneRegistry::shared().instantiateAs<PopupFindMyRobotViewController>(FindMyRobotPopup::storyboard,
                                                                                FindMyRobotPopup::scene);
}

PopupFindMyRobotViewController* PopupFindMyRobotViewController::showPopupFindMyRobotFrom(ViewController* screen) {
    if (!screen) return nullptr;
    PopupFindMyRobotViewController* popup = popupFindMyRobot();
    if (!popup) return nullptr;
    // Loading first fills in the titles and the first panel, so the size hint below counts them.
    // It also starts the lights before the popup is on screen.
    popup->loadViewIfNeeded();
    // A card of the popup's own size, out of the middle of the screen, over the presentation's
    // dimming; the popup's own backdrop stays clear.
    ViewQuadrilateral::setBackgroundColor(popup->backgroundView_, QColor(Qt::transparent));
    // The hint decides the height; the width is raised to cardWidth if the hint is narrower.
    popup->setPreferredContentSize(popup->containerView_->sizeHint().expandedTo(QSize(cardWidth, 0)));
    popup->transitioning_.startingRect = QRect();
    popup->transitioning_.targetSize = QSize(0, 0);
    popup->setModalPresentationStyle(PresentationStyle::Custom);
    popup->setTransitioningDelegate(&popup->transitioning_);
    screen->present(popup, true);
    return popup;
}

void PopupFindMyRobotViewController::setRandomForTesting(Random random) { testRandom() = std::move(random); }

// Gives 0 to bound - 1, which callers cast straight to an enum value. A replacement function has
// to keep to that range, as its result is not checked.
int PopupFindMyRobotViewController::draw(int bound) {
    if (const Random& random = testRandom()) return random(bound);
    return int(QRandomGenerator::global()->bounded(bound));
}

void PopupFindMyRobotViewController::buildLayout() {
    // The backdrop is in no layout; resizeEvent() gives it the full size and keeps it behind the
    // card.
    backgroundView_ = new QWidget(this);
    backgroundView_->setObjectName(QStringLiteral("backgroundView"));
    ViewQuadrilateral::setBackgroundColor(backgroundView_, QColor(0, 0, 0, 204));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    containerView_ = new QWidget(this);
    containerView_->setObjectName(QStringLiteral("containerView"));
    containerView_->setFixedWidth(cardWidth);
    ViewQuadrilateral::setBackgroundColor(containerView_, QColor(Qt::white));
    root->addWidget(containerView_, 0, Qt::AlignCenter);
    auto* card = new QVBoxLayout(containerView_);
    card->setContentsMargins(24, 24, 24, 24);
    card->setSpacing(16);
    lblTitle_ = new QLabel(containerView_);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    lblTitle_->setAlignment(Qt::AlignCenter);
    lblTitle_->setFont(TrovFont::boldTitleTrovFontOfSize(24));
    card->addWidget(lblTitle_);
    frAnimationView_ = new QWidget(containerView_);
    frAnimationView_->setObjectName(QStringLiteral("frAnimationView"));
    frAnimationView_->setMinimumHeight(panelHeight);
    // This layout takes the panels; putPanel() reaches it again through the host view.
    auto* host = new QVBoxLayout(frAnimationView_);
    host->setContentsMargins(0, 0, 0, 0);
    card->addWidget(frAnimationView_);
    findPhysicalButton_ = FindRobotStyle::makePillButton(containerView_, true);
    findPhysicalButton_->setObjectName(QStringLiteral("findPhysicalButton"));
    findPhysicalButton_->setMinimumWidth(260);
    card->addWidget(findPhysicalButton_, 0, Qt::AlignHCenter);
    closeButton_ = FindRobotStyle::makePillButton(containerView_, false);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setMinimumWidth(260);
    card->addWidget(closeButton_, 0, Qt::AlignHCenter);
    // The card reads dark on white whatever the window's style.
    QPalette palette = containerView_->palette();
    palette.setColor(QPalette::WindowText, TrovColor::quevMoreDarkGray());
    containerView_->setPalette(palette);
    connect(findPhysicalButton_, &Button::clicked, this, [this] { tappedAtFindPhysicalButton(); });
    connect(closeButton_, &Button::clicked, this, [this] { tappedAtCloseButton(); });
}

void PopupFindMyRobotViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupUI();
}

// The button names the mode it switches to, so it offers motion while the lights run.
void PopupFindMyRobotViewController::setupUI() {
    lblTitle_->setText(localized(QStringLiteral("Find My Robot")));
    closeButton_->setTitle(localized(QStringLiteral("Close")));
    findPhysicalButton_->setTitle(localized(QStringLiteral("Find with Physical Motion")));
    findPhysicalButton_->setTitleAlignment(Qt::AlignCenter);
    ViewQuadrilateral::makeRounded(containerView_, 9.0);
    startLedLights();
}

void PopupFindMyRobotViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    backgroundView_->setGeometry(rect());
    backgroundView_->lower();
}

// Without a key window nothing is shown and the handler is neither kept nor called. Otherwise the
// popup becomes a child of the window and goes through the appearance steps by hand, as no
// presenting screen does it.
void PopupFindMyRobotViewController::showFromWindow(std::function<void()> close) {
    Window* window = Macros::keyWindow();
    if (!window) return;
    close_ = std::move(close);
    shownOverWindow_ = true;
    // Changing the parent hides a widget, so show() has to come after this.
    setParent(window);
    setGeometry(window->rect());
    ViewQuadrilateral::makeFullSizeInView(this, window);
    loadViewIfNeeded();
    beginAppearanceTransition(true, false);
    QWidget::show();
    raise();
    endAppearanceTransition();
}

// A popup presented by a screen is just hidden here; its ending comes through viewWillDisappear().
// One laid over the window is also detached and deleted, so it can't be used again afterwards.
void PopupFindMyRobotViewController::hide() {
    if (!shownOverWindow_) {
        QWidget::hide();
        return;
    }
    // Cleared first, so a second hide() during the steps below takes the plain path and does not
    // tear down twice.
    shownOverWindow_ = false;
    // Taking the view off the window is a disappearance like any other: the mode stops and the
    // close handler runs (the platform this follows delivered neither).
    beginAppearanceTransition(false, false);
    QWidget::hide();
    endAppearanceTransition();
    finishShowing();
    setParent(nullptr);
    // Deletion waits for the event loop, because the call may come from a click on the popup's own
    // close button.
    deleteLater();
}

void PopupFindMyRobotViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    finishShowing();
}

// Reached from viewWillDisappear(), hide() and the destructor, often more than one of them for the
// same popup. The flag lets the first call do the work and makes the later ones harmless.
void PopupFindMyRobotViewController::finishShowing() {
    if (finished_) return;
    finished_ = true;
    if (isFindButtonSelected_) stopPhysicalMotion();
    else stopLedLights();
    // The handler is taken out of the member before it runs, so it can't run a second time even if
    // it closes or deletes something that leads back here.
    if (auto close = std::exchange(close_, nullptr)) close();
}

void PopupFindMyRobotViewController::closePopup() {
    if (shownOverWindow_) hide();
    else dismiss(true);
}

// Looks at direct children only, as a panel has child widgets of its own. The host holds one panel
// at a time, so the first is the current one; null means it is empty.
QWidget* PopupFindMyRobotViewController::panel() const {
    const QList<QWidget*> panels = frAnimationView_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return panels.isEmpty() ? nullptr : panels.first();
}

void PopupFindMyRobotViewController::putPanel(QWidget* panel) {
    panel->setParent(frAnimationView_);
    frAnimationView_->layout()->addWidget(panel);
    // A widget given a new parent stays hidden until it is shown.
    panel->show();
}

// Detaching takes effect at once, so panel() no longer finds the old panel although its deletion
// is still waiting for the event loop.
void PopupFindMyRobotViewController::clearAnimationView() {
    for (QWidget* panel : frAnimationView_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        panel->hide();
        panel->setParent(nullptr);
        panel->deleteLater();
    }
}

QString PopupFindMyRobotViewController::robotName() const {
    return RobotTypeDictionary::robotNameForType(robotManager_.robotType()).value_or(localized(QStringLiteral("Robot")));
}

// The flag is flipped first and then names the mode to start. The old mode is stopped while its
// panel is still in place, since stopping needs that panel; then it is cleared and the new one put
// in.
void PopupFindMyRobotViewController::toggleFindMode() {
    isFindButtonSelected_ = !isFindButtonSelected_;
    findPhysicalButton_->setTitle(isFindButtonSelected_ ? localized(QStringLiteral("Find with LED lights"))
                                                        : localized(QStringLiteral("Find with Physical Motion")));
    if (isFindButtonSelected_) {
        stopLedLights();
        clearAnimationView();
        startPhysicalMotion();
    } else {
        stopPhysicalMotion();
        clearAnimationView();
        startLedLights();
    }
}

// A Kest shows a picture on its matrix; other robots get a panel of colours. Those colours are
// drawn independently, so the same one can come up more than once.
void PopupFindMyRobotViewController::startLedLights() {
    const int type = robotManager_.robotType();
    if (type != RobotTypeKest) {
        QList<FindRobotColor> colors;
        for (int index = 0; index < FindRobotLedColorView::swatchCount; ++index)
            colors.append(FindRobotColor(draw(int(FindRobotColor::count))));
        putPanel(new FindRobotLedColorView(robotManager_, robotName(), colors));
        return;
    }
    if (const auto& robot = robotManager_.robot()) robot->setStabilization(false);
    // Remembers that stabilization was switched off for the picture. Both stop paths read this, so
    // it is switched on again whichever mode ends the popup.
    enableStabilization_ = true;
    showRandomMatrixPattern();
}

// Puts the robot back as it was before the lights: stabilization on if it had been switched off,
// the matrix reset, the main LED in the account's colour and brightness. In toggleFindMode() this
// happens before the spin starts.
void PopupFindMyRobotViewController::stopLedLights() {
    // Comes before the connection test, so the panel is paused even when the robot has gone. A
    // Kest's picture panel fails the cast and is left alone.
    if (auto* colors = qobject_cast<FindRobotLedColorView*>(panel())) colors->setIsPause(true);
    if (!robotManager_.isRobotConnected()) return;
    const auto& robot = robotManager_.robot();
    if (robot) {
        if (enableStabilization_) robot->setStabilization(true);
        robot->resetLedMatrix();
    }
    if (const std::shared_ptr<SettingsModel> settings = robotManager_.accountSettings())
        robotManager_.setRobotMainLED(settings->robotColor().colorFromBrightness(settings->robotBrightness()), true);
}

// Making the panel is enough to start the spin, so no separate start call is needed.
void PopupFindMyRobotViewController::startPhysicalMotion() {
    putPanel(new FindRobotRotatingSolution(robotManager_, robotName(), robotManager_.robotType()));
}

// The panel is told to stop even without a connection, which ends its repeating command;
// stabilization is restored only on a connected robot.
void PopupFindMyRobotViewController::stopPhysicalMotion() {
    if (auto* spinning = qobject_cast<FindRobotRotatingSolution*>(panel())) spinning->stopRotating();
    if (robotManager_.isRobotConnected()) restoreStabilization();
}

void PopupFindMyRobotViewController::restoreStabilization() {
    if (!enableStabilization_) return;
    if (const auto& robot = robotManager_.robot()) robot->setStabilization(true);
}

// The picture is drawn before the colour, an order that a replacement random function sees. If no
// animations can be made, nothing is sent to the robot.
void PopupFindMyRobotViewController::showRandomMatrixPattern() {
    const auto animation = FindRobotAnimation(draw(int(FindRobotAnimation::count)));
    const auto color = FindRobotColor(draw(int(FindRobotColor::count)));
    const std::optional<QJsonArray> animations = makeMatrixAnimations(animation, color);
    if (!animations) return;
    if (const auto& robot = robotManager_.robot()) robot->saveLedMatrixAnimations(*animations);
}

// The lambda brings the frames back to this popup, so the picture on screen comes from the same
// pattern and colour as the data for the robot.
std::optional<QJsonArray> PopupFindMyRobotViewController::makeMatrixAnimations(FindRobotAnimation animation,
                                                                               FindRobotColor color) {
    return FindRobotPatterns::makeMatrixAnimations(
        animation, color, [this](const QList<AnimationData::Frame>& frames, const QColor& shown) {
            showMatrixFrames(frames, shown);
        });
}

// The screen shows a still picture: of several frames, the first stands for the whole animation.
// Without frames or a model name no panel is put up.
void PopupFindMyRobotViewController::showMatrixFrames(const QList<AnimationData::Frame>& frames, const QColor& color) {
    const std::optional<QString> model = RobotTypeDictionary::robotNameForType(RobotTypeKest);
    if (frames.isEmpty() || !model) return;
    putPanel(new KestMatrixView(*model, frames.first(), color));
}

}  // namespace kuldar
