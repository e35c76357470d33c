/*
 * Shows the robot's firmware details as one text, copies that text on a long press, and leads from
 * a button press to a firmware update. configureWithMainVersion writes the text and settles which
 * buttons show and how wide the label may be. The optional update asks twice, by one popup and
 * then another, before forceFirmwareUpdate runs and the sheet is asked to close. Those handlers
 * run well after the click, when the cell or sheet may be gone, so they hold guarded pointers to
 * these and a plain one to the manager, which must outlive them.
 */
#include "app/robot/screens/RobotOptionsUpdateRobotVersionInfoTableViewCell.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/ViewController.h"
#include "app/robot/RobotManager.h"
#include "app/robot/screens/FindRobotStyle.h"
#include "app/robot/screens/RobotOptionsTableViewControllerDelegate.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/ApplicationToast.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/CircleView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "app/ui/popups/factory/PopupFactory.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace kuldar {

namespace {

constexpr int updateButtonSize = 72;
// The label's width while the update buttons stand beside it.
constexpr int constrainedLabelWidth = 320;

// The returned circle is what callers show and hide; the button fills it and goes out through the
// reference, for its title and clicks. Hiding the circle hides the button with it.
CircleView* makeButtonView(QWidget* parent, QPointer<Button>& button, const QString& name) {
    auto* view = new CircleView(parent);
    view->setObjectName(name);
    view->setFixedSize(updateButtonSize, updateButtonSize);
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    button = FindRobotStyle::makePillButton(view, true);
    button->setFixedSize(updateButtonSize, updateButtonSize);
    // setFixedSize sets both the smallest and the largest width to 72; this takes the lower bound
    // away again, and so has to follow it.
    button->setMinimumWidth(0);
    button->setTitleFont(TrovFont::boldTrovFontOfSize(13));
    button->setMinimumScaleFactor(0.5);
    layout->addWidget(button);
    return view;
}

// Over the key window; the popup deletes itself once gone (nothing shows without a window).
void showOverWindow(PopupViewControllerAnimation* popup) {
    if (!popup) return;
    // The closure runs while the popup is still busy with its own dismissal, so the deletion waits
    // for the event loop. It is set before showing, so that no dismissal is missed.
    popup->setDismissClosure([gone = QPointer<PopupViewControllerAnimation>(popup)] {
        if (gone) gone->deleteLater();
    });
    popup->showFromWindowAnimated(true);
    // A popup that did not come up gets no dismissal to delete it, so it goes at once. The
    // caller's plain pointer may be dead from then on; only a QPointer can be looked at after
    // showOverWindow.
    if (!popup->isVisible()) delete popup;
}

}  // namespace

RobotOptionsUpdateRobotVersionInfoTableViewCell::RobotOptionsUpdateRobotVersionInfoTableViewCell(
    RobotManager& robotManager, QWidget* parent)
    : RobotOptionsTableViewCell(robotManager, parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    firmwareVersionLabel_ = new QLabel(cardContent());
    firmwareVersionLabel_->setObjectName(QStringLiteral("firmwareVersionLabel"));
    firmwareVersionLabel_->setFont(TrovFont::regularTrovFontOfSize(14));
    firmwareVersionLabel_->setAlignment(Qt::AlignCenter);
    firmwareVersionLabel_->setWordWrap(true);
    // The label is a plain QLabel, so its mouse events are caught in eventFilter and fed to
    // gestures_, which holds longPress_.
    firmwareVersionLabel_->installEventFilter(this);
    row->addWidget(firmwareVersionLabel_, 1);
    buttonsContainerView_ = new QWidget(cardContent());
    buttonsContainerView_->setObjectName(QStringLiteral("buttonsContainerView"));
    auto* buttons = new QHBoxLayout(buttonsContainerView_);
    buttons->setContentsMargins(0, 0, 0, 0);
    updateFirmwareButtonView_ = makeButtonView(buttonsContainerView_, updateFirmwareButton_, "updateFirmwareButtonView");
    updateFirmwareButton_->setTitle(localized(QStringLiteral("Update")));
    buttons->addWidget(updateFirmwareButtonView_);
    optionalUpdateFirmwareButtonView_ =
        makeButtonView(buttonsContainerView_, optionalFirmwareUpdateButton_, "optionalUpdateFirmwareButtonView");
    optionalFirmwareUpdateButton_->setTitle(localized(QStringLiteral("Update")));
    // One line that shrinks to fit the round button.
    optionalFirmwareUpdateButton_->setAdjustsFontSizeToFitWidth(true);
    buttons->addWidget(optionalUpdateFirmwareButtonView_);
    row->addWidget(buttonsContainerView_);
    cardLayout()->addLayout(row);
    longPress_.setAction([this](GestureRecognizer& recognizer) { longPressedAtRobotInfoLabel(recognizer); });
    gestures_.add(longPress_);
    connect(updateFirmwareButton_, &Button::clicked, this, [this] { updateFirmwareButtonPressed(); });
    connect(optionalFirmwareUpdateButton_, &Button::clicked, this, [this] { optionalUpdatedFirmwareButtonPressed(); });
}

// Builds the text line by line, leaving out what is not known. With main version "1.2", secondary
// "3.4", no MAC address, a date and revision 0, the untranslated result has two lines: "Current
// firmware version: 1.2, 3.4" and the manufacturing date. An empty secondary version drops the
// comma as well, and a revision below 1 gets no line.
QString RobotOptionsUpdateRobotVersionInfoTableViewCell::robotInformation(const QString& mainVersion,
                                                                         const QString& secondaryVersion,
                                                                         const std::optional<QString>& macAddress,
                                                                         qint64 boardRevision,
                                                                         const std::optional<QString>& manufacturingDate) {
    QString version = mainVersion;
    if (!secondaryVersion.isEmpty()) version += localizedFormat(QStringLiteral(", %@"), {secondaryVersion});
    QStringList lines{localizedFormat(QStringLiteral("Current firmware version: %@"), {version})};
    // A detail the robot does not give leaves no empty line in the middle of the card.
    if (macAddress) lines.append(localizedFormat(QStringLiteral("MAC Address: %@"), {*macAddress}));
    if (manufacturingDate) lines.append(localizedFormat(QStringLiteral("Manufacturing Date: %@"), {*manufacturingDate}));
    if (boardRevision >= 1) lines.append(localizedFormat(QStringLiteral("Board Revision: %@"), {QString::number(boardRevision)}));
    return lines.join(QLatin1Char('\n'));
}

// The order matters: the hidden flags of both button views, the optional one from the manager and
// the other from performAdditionalLayoutOperations, must be set before anyShown reads them. The
// manager is asked at each call, so a reused cell does not keep an old answer.
void RobotOptionsUpdateRobotVersionInfoTableViewCell::configureWithMainVersion(
    const QString& mainVersion, const QString& secondaryVersion, const std::optional<QString>& macAddress,
    qint64 boardRevision, const std::optional<QString>& manufacturingDate) {
    firmwareVersionLabel_->setText(
        robotInformation(mainVersion, secondaryVersion, macAddress, boardRevision, manufacturingDate));
    optionalUpdateFirmwareButtonView_->setHidden(!robotManager().hasOptionalFirmwareUpdate());
    performAdditionalLayoutOperations();
    // Only on iPad does the label's width limit apply; elsewhere the label keeps its full width
    // and the container is left as it is.
    if (!Macros::isIpad()) {
        setWidthConstraintActive(false);
        return;
    }
    // isHidden tells the flag set on the view itself, whereas isVisible would be false for both as
    // long as the card is not on screen.
    const bool anyShown = !updateFirmwareButtonView_->isHidden() || !optionalUpdateFirmwareButtonView_->isHidden();
    setWidthConstraintActive(anyShown);
    buttonsContainerView_->setHidden(!anyShown);
}

void RobotOptionsUpdateRobotVersionInfoTableViewCell::performAdditionalLayoutOperations() {
    RobotOptionsTableViewCell::performAdditionalLayoutOperations();
    updateFirmwareButtonView_->setHidden(true);
}

void RobotOptionsUpdateRobotVersionInfoTableViewCell::setWidthConstraintActive(bool active) {
    widthConstraintActive_ = active;
    firmwareVersionLabel_->setMaximumWidth(active ? constrainedLabelWidth : QWIDGETSIZE_MAX);
}

bool RobotOptionsUpdateRobotVersionInfoTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == firmwareVersionLabel_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        // Returning true ends the event here, so neither the label nor the widgets behind it act
        // on the press.
        case QEvent::MouseButtonPress: gestures_.touchesBegan(mouse->position()); return true;
        case QEvent::MouseMove: gestures_.touchesMoved(mouse->position()); return true;
        case QEvent::MouseButtonRelease: gestures_.touchesEnded(mouse->position()); return true;
        // A label hidden during a press would get no release, so the press is cancelled before it
        // can grow into a long press. The event still goes on to the base.
        case QEvent::Hide: gestures_.touchesCancelled(); break;
        default: break;
        }
    }
    return RobotOptionsTableViewCell::eventFilter(watched, event);
}

void RobotOptionsUpdateRobotVersionInfoTableViewCell::longPressedAtRobotInfoLabel(GestureRecognizer& recognizer) {
    // The recognizer passes through several states in one press; acting on Began alone copies
    // once, while the press is still held.
    if (recognizer.state() != GestureState::Began) return;
    QGuiApplication::clipboard()->setText(firmwareVersionLabel_->text());
    ApplicationToast::showToast(localized(QStringLiteral("Robot Information Copied")), QImage(), copiedToastSeconds);
}

void RobotOptionsUpdateRobotVersionInfoTableViewCell::optionalUpdatedFirmwareButtonPressed() {
    // The popup stands over the window and can outlive this cell; once the cell is gone,
    // confirming leads nowhere.
    const QPointer<RobotOptionsUpdateRobotVersionInfoTableViewCell> self(this);
    PopupViewControllerAnimation* popup = PopupFactory::optionalFirmwareUpdatePopupWithTitle(
        localized(QStringLiteral("Optional Firmware Update")),
        localized(QStringLiteral(
            "Your robot is eligable for an optional firmware update.\n\nFirmware updates require a stable Bluetooth "
            "connection between your robot and your device. Your robot should be fully charged before starting an "
            "update.\n\nBefore you proceed, please visit the link below for additional information about firmware "
            "updates.")),
        [self] {
            if (self) self->showUpdateConfirmationAlert();
        });
    showOverWindow(popup);
}

void RobotOptionsUpdateRobotVersionInfoTableViewCell::showUpdateConfirmationAlert() {
    RobotOptionsTableViewControllerDelegate* controller = robotOptionsTableViewControllerDelegate();
    // Without a delegate the sheet pointer is null: the update can still be confirmed, and
    // dismissSheet then does nothing.
    const QPointer<ViewController> sheet = controller ? controller->viewController() : nullptr;
    RobotManager* manager = &robotManager();
    // The popup and its action share it: the action dismisses that very popup.
    auto popup = std::make_shared<QPointer<PopupViewControllerAnimation>>();
    *popup = PopupFactory::updateConfirmationPopupWithTitle(
        localized(QStringLiteral("Update Confirmation")),
        localized(QStringLiteral(
            "Are you REALLY sure you want to update your firmware?\n\nIf you proceed, you will be unable to cancel "
            "the update while it's in progress. Leave your robot and device powered on and close to each other until "
            "the update has finished.")),
        [popup, manager, sheet] {
            // The popup goes first, then the update is asked for, and last the sheet is told to
            // close. If a robot change has closed the sheet by then, dismissSheet has no further
            // effect.
            if (*popup) (*popup)->dismiss();
            manager->forceFirmwareUpdate(true);
            dismissSheet(sheet);
        });
    showOverWindow(*popup);
}

void RobotOptionsUpdateRobotVersionInfoTableViewCell::updateFirmwareButtonPressed() {
    RobotOptionsTableViewControllerDelegate* controller = robotOptionsTableViewControllerDelegate();
    // Unlike the popups of the optional update, this alert is presented from the sheet, so without
    // a delegate nothing happens.
    if (!controller) return;
    RobotManager* manager = &robotManager();
    const QPointer<ViewController> sheet = controller->viewController();
    auto update = AlertAction::actionWithTitle(localized(QStringLiteral("Update Firmware")), AlertAction::Destructive,
                                               [manager, sheet] {
                                                   // Reached only through the destructive action;
                                                   // Cancel has no handler and leaves robot and sheet
                                                   // alone.
                                                   manager->forceFirmwareUpdate(true);
                                                   dismissSheet(sheet);
                                               });
    auto cancel = AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), AlertAction::Cancel);
    auto* alert = GenericAlertViewController::genericAlertControllerWithTitle(
        localized(QStringLiteral("Firmware Update")), localized(QStringLiteral("Are you sure you want to force a firmware update?")),
        {}, update, cancel);
    alert->showFromViewController(sheet, this);
}

}  // namespace kuldar
