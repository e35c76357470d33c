// Auto aim (the Kest): the compass, the permission and the auto-aim panel.
#include "app/drive/DrivingViewController.h"

#include "app/drive/AutoAimOverlayView.h"
#include "app/drive/DriveRobot.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/platform/StringTable.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerToast.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace kuldar {

namespace {

// The compass's orientation numbers: 1 portrait, 2 upside down, 3 landscape right, 4 left.
int interfaceOrientation(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    // A widget without a screen counts as portrait, as does any orientation outside the four
    // cases.
    if (!screen) return 1;
    switch (screen->orientation()) {
    case Qt::PortraitOrientation: return 1;
    case Qt::InvertedPortraitOrientation: return 2;
    case Qt::LandscapeOrientation: return 3;
    case Qt::InvertedLandscapeOrientation: return 4;
    default: return 1;
    }
}

}  // namespace

// Runs on the button's tap and again from headingSourceDidChangeAuthorization, so it has to cope
// with being repeated. The flag is set before the permission is looked at, because that callback
// comes back here only while the flag is true.
void DrivingViewController::autoAimIconTapped() {
    isAutoAiming_ = true;
    HeadingSource& compass = services_.headings;
    compass.setDelegate(this);
    switch (compass.authorizationStatus()) {
    case HeadingSource::Authorization::Restricted:
    case HeadingSource::Authorization::Denied: {
        // The alert's button can be pressed after this screen has been destroyed, so the action
        // holds a guarded pointer and does nothing once it is null.
        QPointer<DrivingViewController> self(this);
        GenericAlertViewController::singleButtonAlertControllerWithTitle(
            localized(QStringLiteral("Auto Aim Not Available")),
            localized(QStringLiteral("Kuldar needs access to your location so your robot can aim off of your device. Please enable "
                                     "location services.")),
            {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default, [self] {
                if (self) self->autoAimEnded();
            }))
            ->showFromViewController(this, autoAimButton_);
        return;
    }
    case HeadingSource::Authorization::NotDetermined:
        // The answer comes back through headingSourceDidChangeAuthorization.
        compass.requestWhenInUseAuthorization();
        return;
    case HeadingSource::Authorization::Granted: break;
    }
    if (!compass.headingAvailable()) {
        GenericAlertViewController::singleButtonAlertControllerWithTitle(
            localized(QStringLiteral("Magnetometer Not Available")),
            localized(QStringLiteral("Sorry, your device does not support auto aiming. A magnetometer is required for this feature to work.")),
            {}, AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default))
            ->showFromViewController(this, autoAimButton_);
        return;
    }
    // The orientation is set before updates start, so that the first reading is already relative
    // to the way the screen is turned.
    updateLocationManagerHeadingOrientation();
    compass.startUpdatingHeading();
    // A second pass with the panel still up refreshes the orientation and the updates but must not
    // stack another panel on top.
    if (autoAimOverlayView_) return;
    QWidget* host = joystickControl_->parentWidget();
    auto* overlay = new AutoAimOverlayView(host);
    overlay->setGeometry(host->rect());
    ViewQuadrilateral::makeFullSizeInView(overlay, host);
    overlay->setDelegate(this);
    overlay->show();
    overlay->raise();
    autoAimOverlayView_ = overlay;
    overlay->autoAimViewWillAppear();
    updateCloseButton();
}

void DrivingViewController::updateLocationManagerHeadingOrientation() {
    const int orientation = interfaceOrientation(*this);
    services_.headings.setHeadingOrientation(orientation < 5 ? orientation : 1);
}

void DrivingViewController::headingSourceDidChangeAuthorization() {
    // Permission changes that arrive when nobody asked for auto aim are ignored, so the panel
    // doesn't open by itself.
    if (isAutoAiming_) autoAimIconTapped();
}

void DrivingViewController::headingSourceDidUpdateHeading(double magneticHeading) {
    // Stored before the waiting check, since autoAimOverlayViewTapped tests this value to decide
    // whether it can go on.
    latestHeading_ = magneticHeading;
    if (isWaitingForHeading_) autoAimOverlayViewTapped();
}

void DrivingViewController::autoAimOverlayViewTapped() {
    // A tap before the first reading only raises the waiting flag. When a reading of, say, 87.6
    // arrives, headingSourceDidUpdateHeading calls this again, the flag drops and the robot
    // starts; later readings then just replace the stored heading without starting it again.
    isWaitingForHeading_ = !latestHeading_.has_value();
    if (isWaitingForHeading_) return;
    // Set before the request, so that the robot has somewhere to ask for the heading and report
    // the outcome.
    services_.robot->setAutoAimDelegate(this);
    services_.robot->autoAimRobot();
}

std::int64_t DrivingViewController::deviceHeading() {
    // Whole degrees with the fraction cut off: 87.6 gives 87. Without a reading the answer is 0,
    // which a caller can't tell from a true heading of 0.
    return latestHeading_ ? static_cast<std::int64_t>(std::trunc(*latestHeading_)) : 0;
}

void DrivingViewController::autoAimRobotSuccess() {
    showAutoAimSuccessToast();
    autoAimEnded();
}

void DrivingViewController::showAutoAimSuccessToast() {
    const Image check = ImageColor::bundledImageNamed(QStringLiteral("check_white"));
    showToast(*this, localized(QStringLiteral("Auto Aim Successful")), check.isNull() ? QImage() : check.rendered());
}

void DrivingViewController::autoAimRobotFailure() {
    // The panel stays up and the compass keeps running after a failure, so the next tap can use
    // the latest reading at once instead of waiting.
    if (autoAimOverlayView_) {
        autoAimOverlayView_->cancelAutoAimAnimation();
        autoAimOverlayView_->showErrorMessage();
    }
    isWaitingForHeading_ = false;
}

void DrivingViewController::autoAimEnded() {
    services_.headings.stopUpdatingHeading();
    if (autoAimOverlayView_) {
        AutoAimOverlayView* overlay = autoAimOverlayView_;
        // The member is cleared before the panel is told it is going, so a nested call to this
        // method finds no panel and can't tear it down twice.
        autoAimOverlayView_ = nullptr;
        overlay->autoAimViewWillDisappear();
        overlay->hide();
        // Deletion waits for the event loop because the panel itself can be the caller, through
        // dismissAutoAimOverlayView, and must outlive that call.
        overlay->deleteLater();
    }
    isWaitingForHeading_ = false;
    // Forgetting the reading makes the next auto aim wait for a new one rather than use a heading
    // from before the device was moved.
    latestHeading_.reset();
    isAutoAiming_ = false;
    // With the panel gone the close button closes the sheet again, whoever ended auto aim.
    updateCloseButton();
}

}  // namespace kuldar
