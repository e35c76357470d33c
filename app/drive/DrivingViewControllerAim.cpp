// Aiming by hand: the aim button, the keyboard's left and right arrows and the aim ring.
#include "app/drive/DrivingViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/AimGeometry.h"
#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/DriveRobot.h"
#include "app/drive/controls/JoystickControl.h"

#include <QPushButton>

#include <cmath>

namespace kuldar {

// Runs hand aiming through a single ring overlay shared by the pointer and the keyboard. Whichever
// input comes first creates it, and the pointer from calibrationOverlayView_ tells the other
// methods whether aiming is under way. While it is up, each movement becomes a heading for the
// robot. Ending goes the long way round: endCalibration only asks the overlay to finish, and the
// overlay's report through its delegate then leads to dismissTapped. Nothing starts while the
// application is inactive, so callers must check for the overlay afterwards.
void DrivingViewController::startCalibration(std::optional<QPoint> location) {
    if (!isApplicationActive()) return;
    if (!calibrationOverlayView_) {
        auto* overlay = new CalibrationOverlayView(services_.robot);
        QWidget* host = joystickControl_->parentWidget();
        if (drivingMode_ == driveMode) {
            const QPointF start = location ? QPointF(host->mapFromGlobal(*location)) : QPointF();
            overlay->resize(host->size());
            overlay->beginDragging(start, joystickFrame());
        } else {
            // Applies any pending layout now, because the host's size and the joystick's frame are
            // read just below and would otherwise be stale when aiming starts before the first
            // layout pass.
            if (QLayout* own = layout()) own->activate();
            layoutDriveArea();
            overlay->resize(host->size());
            overlay->startCalibratingWithCalibrationFrame(joystickFrame());
        }
        overlay->setDelegate(this, this);
        overlay->attachTo(host);
        calibrationOverlayView_ = overlay;
        updateCloseButton();
        QVariantMap properties;
        const auto type = Analytics::word(&PropertyKey::type);
        const auto aimScreen = Analytics::word(&PropertyValue::aimScreen);
        if (type && aimScreen) properties.insert(*type, *aimScreen);
        services_.analytics.trackScreen(Analytics::word(&PageName::driving), properties);
    }
    // Also reached when the ring was already up, so a repeated start replays this on the existing
    // overlay.
    calibrationOverlayView_->startAnimationForKestRobot();
    dismissCalibrationHintAnimated(false);
}

void DrivingViewController::toggleCalibration(std::optional<QPoint> location) {
    if (calibrationOverlayView_)
        endCalibration();
    else
        startCalibration(location);
}

void DrivingViewController::updateCalibration(QPoint location) {
    if (!calibrationOverlayView_) return;
    // The ring's geometry is in its host's coordinates.
    const QPointF point = calibrationOverlayView_->mapFromGlobal(location);
    const double delta = calibrationOverlayView_->updateDragging(point, true);
    services_.robot->updateCalibrationHeading(AimGeometry::aimButtonHeading(delta));
}

void DrivingViewController::endCalibration() {
    if (calibrationOverlayView_) calibrationOverlayView_->endDragging();
}

void DrivingViewController::calibrationOverlayViewDidEnd(CalibrationOverlayView* /*overlay*/) { dismissTapped(); }

void DrivingViewController::keyboardAimWithHeading(double heading) {
    if (!calibrationOverlayView_) startCalibration();
    // Checked again because startCalibration can return without creating a ring; the heading is
    // still stored and sent.
    if (calibrationOverlayView_) calibrationOverlayView_->updateCalibrationWithHeading(heading);
    commands_.setLastDriveHeading(heading);
    // Truncation drops the fraction, so 359.9 goes out as 359 and not as 360.
    services_.robot->updateCalibrationHeading(static_cast<std::int64_t>(std::trunc(heading)));
}

void DrivingViewController::keyboardStopAimingWithHeading(double heading) {
    commands_.setLastDriveHeading(heading);
    if (calibrationOverlayView_) endCalibration();
}

}  // namespace kuldar
