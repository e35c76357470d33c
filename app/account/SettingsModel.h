#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <QString>
#include <QVariantMap>

namespace kuldar {

// The preferences of one user of the device (or of the guest): how the robot drives, its light
// and volume, the robot model last chosen and last connected, and one-time hints. Every field
// has a default; callers change a field and hand the record to AccountManager::saveSettings.
//
// Stored as a dictionary keyed by the snake-case field names; a stored dictionary that lacks a
// field, or holds a value of the wrong kind, keeps that field's default.
class SettingsModel {
public:
    double robotSpeed() const { return robotSpeed_; }
    void setRobotSpeed(double speed) { robotSpeed_ = speed; }
    // The colour of the robot's main light.
    TrovColor robotColor() const { return robotColor_; }
    void setRobotColor(const TrovColor& color) { robotColor_ = color; }
    // 0 to 1: the brightness of that light.
    double robotBrightness() const { return robotBrightness_; }
    void setRobotBrightness(double brightness) { robotBrightness_ = brightness; }
    unsigned robotVolume() const { return robotVolume_; }
    void setRobotVolume(unsigned volume) { robotVolume_ = volume; }
    // The robot model (RobotType) the user last chose to look for.
    int robotType() const { return robotType_; }
    void setRobotType(int type) { robotType_ = type; }
    // The robot model (RobotType) last connected.
    int latestRobotConnected() const { return latestRobotConnected_; }
    void setLatestRobotConnected(int type) { latestRobotConnected_ = type; }
    // How often the application was started with this record current.
    unsigned appLaunchCount() const { return appLaunchCount_; }
    void setAppLaunchCount(unsigned count) { appLaunchCount_ = count; }
    // The application's first-run tutorial was completed.
    bool completedTutorial() const { return completedTutorial_; }
    void setCompletedTutorial(bool completed) { completedTutorial_ = completed; }
    // The user answered the review prompt; it is not offered again.
    bool completedReview() const { return completedReview_; }
    void setCompletedReview(bool completed) { completedReview_ = completed; }
    // The program tutorial (shown to a user without programs of their own) was completed.
    bool completedProgramTutorial() const { return completedProgramTutorial_; }
    void setCompletedProgramTutorial(bool completed) { completedProgramTutorial_ = completed; }
    // Kept by earlier versions; now one flag of the device (AccountManager moves it there).
    bool completedTextProgramTutorial() const { return completedTextProgramTutorial_; }
    void setCompletedTextProgramTutorial(bool completed) { completedTextProgramTutorial_ = completed; }
    bool completedVideoRecordTutorial() const { return completedVideoRecordTutorial_; }
    void setCompletedVideoRecordTutorial(bool completed) { completedVideoRecordTutorial_ = completed; }
    // The one-time popups of the program list (no internet) and of the QR reader (help).
    bool seenNoInternetPopup() const { return seenNoInternetPopup_; }
    void setSeenNoInternetPopup(bool seen) { seenNoInternetPopup_ = seen; }
    bool seenQRHelpPopup() const { return seenQRHelpPopup_; }
    void setSeenQRHelpPopup(bool seen) { seenQRHelpPopup_ = seen; }
    bool completedAimHint() const { return completedAimHint_; }
    void setCompletedAimHint(bool completed) { completedAimHint_ = completed; }
    bool prefersSensorDataMinimized() const { return prefersSensorDataMinimized_; }
    void setPrefersSensorDataMinimized(bool minimized) { prefersSensorDataMinimized_ = minimized; }

    QVariantMap dictionary() const;
    static SettingsModel fromDictionary(const QVariantMap& dictionary);

    friend bool operator==(const SettingsModel&, const SettingsModel&) = default;

private:
    double robotSpeed_ = 0.65;
    TrovColor robotColor_ = TrovColor::quevBlue();
    double robotBrightness_ = 1.0;
    unsigned robotVolume_ = 255;
    int robotType_ = 0;
    unsigned appLaunchCount_ = 0;
    int latestRobotConnected_ = 0;
    bool completedTutorial_ = false;
    bool completedReview_ = false;
    bool completedProgramTutorial_ = false;
    bool completedTextProgramTutorial_ = false;
    bool completedVideoRecordTutorial_ = false;
    bool completedAimHint_ = false;
    bool seenNoInternetPopup_ = false;
    bool seenQRHelpPopup_ = false;
    bool prefersSensorDataMinimized_ = false;
};

}  // namespace kuldar
