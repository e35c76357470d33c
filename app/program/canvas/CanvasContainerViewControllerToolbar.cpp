// The program screen's toolbar: its buttons and their states, the robot controls, the
// more-options menu, the tutorial hints, and where everything stands.
#include "app/program/canvas/CanvasContainerViewController.h"

#include "app/account/AccountManager.h"
#include "app/drive/DrivingViewController.h"
#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/program/canvas/CanvasContainerActivityMode.h"
#include "app/program/canvas/CanvasRobotControl.h"
#include "app/program/canvas/CanvasToolbarRules.h"
#include "app/program/canvas/ProgramLoadingView.h"
#include "app/program/editor/CanvasMoreOptionsProtocol.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/program/editor/ProgramRunningStatusView.h"
#include "app/program/editor/StartStopButton.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// The start and connect buttons are 44 high as well, so the three stacks come out equally tall and
// line up once centred in the header.
constexpr int iconButtonSize = 44;
constexpr int stackMargin = 16;
constexpr int runningBarHeight = 6;
constexpr int blockTrayWidth = 200;
// The two title sizes differ only in which toolbar asks for them: updateProgramToolbar picks one
// and gives it to both the start and connect titles, so the pair always match.
constexpr int titleSize = 16;
constexpr int smallTitleSize = 12;
// Less room than this and a name would be cut to a few letters: it is left out.
constexpr int programNameMinimumWidth = 60;
const QColor toolbarColor(0x25, 0x25, 0x25);

// Adding a button to the layout makes the stack its parent, so the header created as parent in
// makeIconButton is only a temporary one. A hidden button takes no room in the layout, which is
// why the stack's size hint shrinks and grows as buttons are hidden and shown;
// updateStackPositions depends on that.
QWidget* stackOf(QWidget* parent, std::initializer_list<QWidget*> buttons) {
    auto* stack = new QWidget(parent);
    auto* layout = new QHBoxLayout(stack);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    for (QWidget* button : buttons) layout->addWidget(button);
    return stack;
}

}  // namespace

// headerView_ must exist before this is called. The picture becomes a template so that the white
// tint colours it, and the button joins toolbarButtons_ along with the other controls collected
// there. The one text serves as both accessible name and tooltip.
Button* CanvasContainerViewController::makeIconButton(const QString& imageName, const QString& accessibility) {
    auto* button = new Button(headerView_);
    button->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(imageName)));
    button->setTintColor(QColor(Qt::white));
    button->setFixedSize(iconButtonSize, iconButtonSize);
    button->setAccessibleName(accessibility);
    button->setToolTip(accessibility);
    button->setCursor(Qt::PointingHandCursor);
    toolbarButtons_.append(button);
    return button;
}

// Builds the widgets that the other methods here use without a null check, so it has to run once
// and before any of them. Only the header and the content container belong to the screen's own
// layout; what lies inside those two is positioned by hand in updateStackPositions and
// layoutOverlays.
void CanvasContainerViewController::buildToolbar() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    headerView_ = new QWidget(this);
    headerView_->setObjectName(QStringLiteral("headerView"));
    headerView_->setFixedHeight(toolbarHeight);
    // A plain child widget does not paint its palette's window colour by itself; without this flag
    // the dark toolbar colour set below would not show.
    headerView_->setAutoFillBackground(true);
    QPalette palette = headerView_->palette();
    palette.setColor(QPalette::Window, toolbarColor);
    headerView_->setPalette(palette);
    layout->addWidget(headerView_);

    closeButton_ = makeIconButton(QStringLiteral("back"), localized(QStringLiteral("Close")));
    startButton_ = new StartStopButton(QSize(120, 44), headerView_);
    startButton_->setFaces({localized(QStringLiteral("Start")), ImageColor::bundledImageNamed(QStringLiteral("start")), Qt::white},
                           {localized(QStringLiteral("Stop")), ImageColor::bundledImageNamed(QStringLiteral("stop")), Qt::white});
    startButton_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(titleSize));
    startButton_->setCornerRadius(22);
    startButton_->setFixedSize(120, 44);
    startButton_->setCursor(Qt::PointingHandCursor);
    // Made by hand because it carries a title instead of a picture, so it must be added to
    // toolbarButtons_ explicitly. It has a minimum width only, which leaves it free to grow with a
    // longer translated title.
    connectButton_ = new Button(headerView_);
    connectButton_->setTitleColor(QColor(Qt::white));
    connectButton_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(titleSize));
    connectButton_->setTitleAlignment(Qt::AlignCenter);
    connectButton_->setFixedHeight(44);
    connectButton_->setMinimumWidth(150);
    toolbarButtons_.append(connectButton_);
    aimButton_ = makeIconButton(QStringLiteral("canvas_aim"), localized(QStringLiteral("Aim")));
    driveButton_ = makeIconButton(QStringLiteral("icDrive"), localized(QStringLiteral("Drive")));
    moreButton_ = makeIconButton(QStringLiteral("canvas_more"), localized(QStringLiteral("More Options")));

    // The buttons must exist by now, and their order in each list is their order on screen from
    // left to right.
    leftButtonsStackView_ = stackOf(headerView_, {closeButton_});
    centerButtonsStackView_ = stackOf(headerView_, {startButton_, connectButton_});
    rightButtonsStackView_ = stackOf(headerView_, {aimButton_, driveButton_, moreButton_});
    programNameLabel_ = new QLabel(headerView_);
    programNameLabel_->setObjectName(QStringLiteral("programNameLabel"));
    programNameLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(titleSize));
    QPalette namePalette = programNameLabel_->palette();
    namePalette.setColor(QPalette::WindowText, Qt::white);
    programNameLabel_->setPalette(namePalette);
    // Stays hidden until placeProgramName finds both a name and enough room for it.
    programNameLabel_->hide();

    contentContainerView_ = new QWidget(this);
    contentContainerView_->setObjectName(QStringLiteral("contentContainerView"));
    layout->addWidget(contentContainerView_, 1);
    // No member keeps this holder. layoutOverlays finds it again by its object name, and the embed
    // segue in CanvasScenes uses the same name, so a change of name has to be made in all three
    // places.
    auto* canvasHolder = new QWidget(contentContainerView_);
    canvasHolder->setObjectName(QStringLiteral("canvasContainerView"));
    auto* canvasLayout = new QVBoxLayout(canvasHolder);
    canvasLayout->setContentsMargins(0, 0, 0, 0);
    // Where a Blocks canvas keeps its tray: the first hint points there.
    blockTrayPlaceholderView_ = new QWidget(contentContainerView_);
    // The placeholder lies above the canvas holder, being created after it, and would otherwise
    // swallow the clicks and drags meant for the blocks below.
    blockTrayPlaceholderView_->setAttribute(Qt::WA_TransparentForMouseEvents);
    programRunningBar_ = new ProgramRunningStatusView(contentContainerView_);
    programLoadingView_ = new ProgramLoadingView(contentContainerView_);

    // Passing the screen as context object ends each connection when the screen is destroyed, so
    // no lambda runs with a dangling pointer.
    connect(startButton_, &QAbstractButton::clicked, this, [this] { startButtonTapped(); });
    connect(closeButton_, &QAbstractButton::clicked, this, [this] { closeButtonTapped(); });
    connect(connectButton_, &QAbstractButton::clicked, this, [this] { connectButtonTapped(); });
    connect(aimButton_, &QAbstractButton::clicked, this, [this] { aimButtonTapped(); });
    connect(driveButton_, &QAbstractButton::clicked, this, [this] { driveButtonTapped(); });
    connect(moreButton_, &QAbstractButton::clicked, this, [this] { moreButtonTapped(); });
}

CanvasMoreOptionsProtocol* CanvasContainerViewController::canvasMoreOptions() const {
    // Gives null when there is no canvas yet or when the canvas does not offer these options, so
    // callers check the result.
    return dynamic_cast<CanvasMoreOptionsProtocol*>(canvas_);
}

// --- Button states ---

void CanvasContainerViewController::setupTopButtons() {
    // Refreshes what depends on the robot connection alone; which buttons are visible is left to
    // updateToolbar.
    const bool connected = services_.robot->isRobotConnected();
    startImageName_ = CanvasToolbarRules::startImage(programIsVirtual(), connected);
    startButton_->setImage(ImageColor::bundledImageNamed(startImageName_));
    connectButton_->setTitle(CanvasToolbarRules::connectTitle(connected));
    aimButton_->setAccessibleName(localized(QStringLiteral("Aim")));
    driveButton_->setAccessibleName(localized(QStringLiteral("Drive")));
    moreButton_->setAccessibleName(localized(QStringLiteral("More Options")));
}

void CanvasContainerViewController::robotChanged() {
    // The order matters for the start picture. setupTopButtons always sets one, whereas
    // updateProgramToolbar changes it only for a virtual program without a robot. When a robot
    // connects to a virtual program, the first call is what brings back "start" in place of
    // "light-VW-32".
    setupTopButtons();
    updateToolbar(false);
}

void CanvasContainerViewController::updateToolbar(bool animated) {
    // Activity mode has its own toolbar code and is the only one to use the animated flag. Both
    // branches end in layoutOverlays, because showing or hiding a button changes the width of its
    // stack.
    if (activityMode_) {
        activityMode_->updateActivityToolbar(animated);
        layoutOverlays();
    } else {
        updateProgramToolbar();
    }
}

void CanvasContainerViewController::updateProgramToolbar() {
    const CanvasToolbarRules::ProgramToolbar toolbar =
        CanvasToolbarRules::programToolbar(programIsVirtual(), services_.robot->isRobotConnected());
    closeButton_->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(toolbar.closeImage)));
    startButton_->setEnabled(toolbar.startEnabled);
    moreButton_->setVisible(toolbar.moreShown);
    // The rules are not the last word here: a virtual program shows the button only while
    // startButtonTag_ is 0. With any other tag the start button stands alone and the centre stack
    // narrows to its 120.
    connectButton_->setVisible(toolbar.connectShown && startButtonTag_ == 0);
    const int size = toolbar.smallTitles ? smallTitleSize : titleSize;
    startButton_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(size));
    connectButton_->setTitleFont(TrovFont::boldTitleTrovFontOfSize(size));
    // An empty name means no change, so the picture chosen by setupTopButtons stays in place.
    if (!toolbar.startImage.isEmpty()) {
        startImageName_ = toolbar.startImage;
        startButton_->setImage(ImageColor::bundledImageNamed(startImageName_));
    }
    driveButton_->setVisible(toolbar.driveShown);
    // Comes last because the size hints it reads depend on the visibility and fonts set above.
    layoutOverlays();
}

// --- Layout ---

void CanvasContainerViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    // The hand-placed widgets do not follow the layout, so each resize has to position them again.
    layoutOverlays();
}

// Places the left stack, then the centre, then the right, and finally fits the program name into
// the gap that remains. The centre needs the left stack's width and the name needs the final
// geometry of its neighbours, so the order cannot be changed freely.
void CanvasContainerViewController::updateStackPositions() {
    const bool compact = !isRegularWidth(this);
    const int h = headerView_->height();
    // Gives a stack exactly its hinted size and centres it vertically in the header.
    const auto place = [h](QWidget* stack, int x) {
        const QSize size = stack->sizeHint();
        stack->setGeometry(x, (h - size.height()) / 2, size.width(), size.height());
    };
    const int w = headerView_->width();
    const QSize left = leftButtonsStackView_->sizeHint();
    place(leftButtonsStackView_, CanvasToolbarRules::leftStackCentered(compact, displayMode_) ? (w - left.width()) / 2 : stackMargin);
    centerPinnedLeft_ = CanvasToolbarRules::centerStackPinnedLeft(compact, width(), displayMode_);
    // Centring ignores the side stacks. With a header 1024 wide and only the 120 wide start button
    // showing, the stack starts at (1024 - 120) / 2 = 452; pinned, it starts at 16 + 44 + 16 = 76,
    // just past the close button.
    const int centreWidth = centerButtonsStackView_->sizeHint().width();
    place(centerButtonsStackView_, centerPinnedLeft_ ? stackMargin + left.width() + stackMargin : (w - centreWidth) / 2);
    // Three visible buttons of 44 with two gaps of 12 make 156, so in a header 1024 wide the stack
    // starts at 1024 - 16 - 156 = 852.
    const int rightStart = w - stackMargin - rightButtonsStackView_->sizeHint().width();
    place(rightButtonsStackView_, rightStart);
    // QRect::right() is the last column inside the rectangle, hence the + 1. A pinned centre
    // leaves the gap on its right, otherwise the name goes between the left and centre stacks.
    // With a pinned 120 wide centre at 76 and a header of 375, the gap runs from 212 to 187; that
    // negative width makes placeProgramName hide the label.
    if (centerPinnedLeft_) placeProgramName(centerButtonsStackView_->geometry().right() + 1 + stackMargin, rightStart - stackMargin);
    else placeProgramName(leftButtonsStackView_->geometry().right() + 1 + stackMargin, centerButtonsStackView_->x() - stackMargin);
}

void CanvasContainerViewController::placeProgramName(int left, int right) {
    const ProgramModelPtr program = currentProgram();
    // simplified() turns line breaks and runs of spaces into single spaces, so the title fits one
    // line and a title of blanks counts as empty.
    const QString name = program ? program->title().value_or(QString()).simplified() : QString();
    const int width = right - left;
    // The width test also catches a negative width, which arises when the stacks meet or overlap.
    if (activityMode_ || name.isEmpty() || width < programNameMinimumWidth) {
        programNameLabel_->hide();
        return;
    }
    // The label holds the shortened text, so the tooltip is where the full name can still be read.
    programNameLabel_->setText(programNameLabel_->fontMetrics().elidedText(name, Qt::ElideRight, width));
    programNameLabel_->setToolTip(name);
    programNameLabel_->setGeometry(left, 0, width, headerView_->height());
    programNameLabel_->show();
}

// The one place that positions everything below the header, and the header's stacks too. In
// activity mode the activity code receives the whole area and answers with the part left for the
// canvas; the overlays then follow that part.
void CanvasContainerViewController::layoutOverlays() {
    updateStackPositions();
    const QRect whole = contentContainerView_->rect();
    const QRect content = activityMode_ ? activityMode_->layoutContent(whole) : whole;
    // Searching direct children only keeps a widget of the same name deeper inside the embedded
    // canvas from being picked up.
    if (QWidget* holder = contentContainerView_->findChild<QWidget*>(QStringLiteral("canvasContainerView"), Qt::FindDirectChildrenOnly))
        holder->setGeometry(content);
    // The tray width is capped by the content, so a content area 150 wide gives a placeholder of
    // 150 instead of 200.
    blockTrayPlaceholderView_->setGeometry(content.x(), 0, std::min(blockTrayWidth, content.width()), content.height());
    programRunningBar_->setGeometry(content.x(), 0, content.width(), runningBarHeight);
    if (didAddLiveSensorContainer_ && liveSensorController_) liveSensorController_->setGeometry(content);
    programLoadingView_->setGeometry(content);
    // Raised in this order so that the running bar lies above the canvas and the live sensors, and
    // the loading view covers the bar as well.
    programRunningBar_->raise();
    programLoadingView_->raise();
}

// --- Robot controls ---

void CanvasContainerViewController::connectButtonTapped() {
    if (activityMode_) activityMode_->pauseTextToSpeechOnActivityStepScreen();
    // The tap only starts the change. The button's title is set from the connection state in
    // setupTopButtons, not here.
    if (services_.robot->isRobotConnected())
        services_.robot->disconnectFromRobot();
    else
        performSegue(connectionSegue);
}

void CanvasContainerViewController::aimButtonTapped() { presentRobotDriving(false, aimMode); }

void CanvasContainerViewController::driveButtonTapped() { presentRobotDriving(false, driveMode); }

// Shared by the aim and drive buttons, which differ only in the mode they pass. Speech is paused
// and editing cancelled before the checks, so both happen even when no driving screen is opened.
void CanvasContainerViewController::presentRobotDriving(bool alwaysShowAimHint, int drivingMode) {
    if (activityMode_) activityMode_->pauseTextToSpeechOnActivityStepScreen();
    if (canvas_) canvas_->cancelEditing();
    Window* window = hostWindow();
    // Opens nothing while the screen has no window, while another window is the key window, or
    // while a driving screen is already recorded, so a second quick tap does not stack another
    // one.
    if (!window || window != Window::keyWindow() || drivingScreen_) return;
    ViewController* screen = SceneRegistry::shared().instantiate(QStringLiteral("Main"), drivingScene);
    auto* driving = dynamic_cast<DrivingViewController*>(screen);
    // A scene of the wrong type is not presented by anyone, so it is deleted here; deleting null,
    // if no scene came back, does nothing.
    if (!driving) {
        qWarning("The driving scene is not a driving screen; nothing is opened");
        delete screen;
        return;
    }
    drivingScreen_ = driving;
    // Mode, delegate and hint setting are all given before the screen is presented.
    driving->setDrivingMode(drivingMode);
    driving->setDelegate(this, this);
    driving->setAlwaysShowAimHint(alwaysShowAimHint);
    driving->presentInWindowBy(*this);
}

// The screen passed in is not needed; both forms of the callback end in the same step.
void CanvasContainerViewController::drivingViewControllerDidDismiss(DrivingViewController*) { drivingViewControllerDidDismiss(); }

void CanvasContainerViewController::drivingViewControllerDidDismiss() {
    // Moves the tutorial on to the start button once the user is back from aiming or driving.
    // shouldShowHint refuses if hint 3 or a later one has been recorded already.
    if (shouldShowHint(3)) showHint(3);
}

// --- More options ---

void CanvasContainerViewController::moreButtonTapped() {
    if (activityMode_) activityMode_->pauseTextToSpeechOnActivityStepScreen();
    // The menu is built anew for each tap, since its entries depend on the program type and the
    // help title comes from the current canvas.
    CanvasMoreOptionsProtocol* options = canvasMoreOptions();
    const QString help = options ? options->helpScreenTitle().value_or(QString()) : QString();
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle({}, {}, UIAlertController::Style::ActionSheet);
    // A choice may arrive after this screen is gone; the guarded pointer is then null and the
    // choice is dropped.
    QPointer<CanvasContainerViewController> self = this;
    for (const CanvasToolbarRules::MenuEntry& entry : CanvasToolbarRules::menuEntries(programType(), help)) {
        const bool cancel = entry.action == CanvasToolbarRules::MenuAction::Cancel;
        const int action = int(entry.action);
        sheet->addAction(UIAlertAction::actionWithTitle(entry.title, cancel ? UIAlertAction::Style::Cancel : UIAlertAction::Style::Default,
                                                        [self, action](const UIAlertAction&) {
                                                            if (self) self->runMenuAction(action);
                                                        }));
    }
    NotificationCenter::defaultCenter().post(showMoreOptionsNotification);
    showFromViewController(*sheet, *this, moreButton_, true);
}

// Every entry but Cancel stops a requested run first.
void CanvasContainerViewController::runMenuAction(int action) {
    using CanvasToolbarRules::MenuAction;
    // Returns before stopProgram, so backing out of the menu leaves a running program alone.
    if (MenuAction(action) == MenuAction::Cancel) {
        NotificationCenter::defaultCenter().post(hideMoreOptionsNotification);
        return;
    }
    // Comes before the canvas is asked for its options, so the run stops even when the canvas
    // offers none.
    stopProgram();
    CanvasMoreOptionsProtocol* options = canvasMoreOptions();
    if (!options) return;
    switch (MenuAction(action)) {
    case MenuAction::Camera: options->cameraOptionSelected(); break;
    case MenuAction::SensorData: options->sensorDataOptionSelected(); break;
    case MenuAction::TextCode: options->textCodeOptionSelected(); break;
    case MenuAction::Help: options->helpOptionSelected(); break;
    case MenuAction::Reformat: options->reformatCodeOptionSelected(); break;
    case MenuAction::ResetView: options->resetViewOptionSelected(); break;
    // Already dealt with above; listed so that the switch names every action.
    case MenuAction::Cancel: break;
    }
}

// --- Tutorial hints ---

bool CanvasContainerViewController::shouldShowHint(int number) const {
    // Collects the flags from the screen, the configuration and the account into one plain value
    // and leaves the decision to CanvasToolbarRules.
    CanvasToolbarRules::HintState state;
    state.isTutorialProgram = isTutorialProgram_;
    state.isFirstProgram = isFirstProgram_;
    state.firstTimeOfFirstProgram = ConfigHelper::isfirstTimeOfFirstProgram();
    state.tutorialState = AccountManager::sharedInstance().tutorialState();
    state.activeTutorialHint = activeTutorialHint_;
    return CanvasToolbarRules::shouldShowHint(state, number);
}

void CanvasContainerViewController::showHint(int number) {
    const CanvasToolbarRules::Hint hint = CanvasToolbarRules::hint(number);
    // The order follows the hint numbers: 1 points at the block tray, 2 at aim, 3 at start and 4
    // at more options. A number above 4 is clamped to the last target, which matches hint()
    // falling back to the fourth text.
    QWidget* targets[] = {blockTrayPlaceholderView_, aimButton_, startButton_, moreButton_};
    hint_ = ShowcaseOverlayView::showcaseOverlayWithTitle(hint.title, hint.body, targets[std::clamp(number, 1, 4) - 1],
                                                          hint.highlightType, hint.margin, {}, this);
    if (hint_) hint_->showAnimated(true);
    // Recorded even if no overlay was returned, so shouldShowHint will not offer this hint or an
    // earlier one again while the number stands.
    activeTutorialHint_ = number;
}

bool CanvasContainerViewController::shouldShowCloseButton(ShowcaseOverlayView*) { return false; }

}  // namespace kuldar
