/*
 * Holds one optional text for each analytics event, generated from a single list.
 * KQ_EVENT_NAME_WORDS applies the macro it is given to each word: the class uses it to declare the
 * fields, and EventName.cpp passes the same list on for the definitions. A new event therefore
 * needs one new X entry here and an entry of the same name in the resource. Each list line but the
 * last must end in a backslash, or the macro stops there.
 */
#pragma once

#include "app/analytics/AnalyticsWord.h"

// The table's words, in their fixed order. One list makes the fields,
// the resource keys and the mapping, so they cannot drift apart.
#define KQ_EVENT_NAME_WORDS(X) \
    X(activityCanceled) X(activityCommentAdded) X(activityCommentFlagged) X(activityCommunityViewed) \
    X(activityCompleted) X(activityContinued) X(activityFilterApplied) X(activityPremiumViewed) \
    X(activityProgramAttached) X(activityProgramRemoved) X(activityProgramReplaced) X(activityProgramReset) \
    X(activitySortApplied) X(activityKuldarViewed) X(activityStarted) X(appLaunched) X(appUpdateTapped) \
    X(assignmentApproved) X(assignmentViewed) X(cameraPhotoTapped) X(cameraProgramStarted) \
    X(cameraUploadTapped) X(cameraVideoTapped) X(canvasTutorialFinished) X(classAssignmentCanceled) \
    X(classroomButtonClicked) X(classroomSharedProgram) X(connectRobotFailed) X(connectRobotSucceeded) \
    X(connectRobotTapped) X(communityProgramViewed) X(editProfileTapped) X(deleteProfileTapped) \
    X(efuseEnabled) X(efuseEnableCommandFail) X(efuseFaultOccurred) X(efuseStatusTripped) \
    X(enableMotorFaultNotifyFail) X(enableMotorStallNotifyFail) X(error) X(firmwareCriticalUpdateOffline) \
    X(firmwareUpdateChecked) X(firmwareUpdateFailed) X(firmwareUpdateStarted) X(firmwareUpdateSucceeded) \
    X(forgotPasswordTapped) X(homeButtonClicked) X(instructorRegistered) X(instructorRegistrationCompleted) \
    X(manageClassesTapped) X(mediaAttached) X(mediaCommentAdded) X(mediaCommentFlagged) \
    X(motorFaultOccurred) X(motorFaultStatusTripped) X(motorStallOccurred) X(motorThermalCriticalOccurred) \
    X(motorThermalWarningOccurred) X(myProgramViewed) X(newProgramCreated) X(parentRegistered) \
    X(parentRegistrationCompleted) X(previewUploadTapped) X(programCommentAdded) X(programCommentFlagged) \
    X(programDeleted) X(programDuplicated) X(programFilterApplied) X(programImported) X(programSaved) \
    X(programShared) X(programSortApplied) X(programStarted) X(promptReviewAppStoreAccepted) \
    X(promptReviewEmailAccepted) X(qrcodeHelpTapped) X(qrcodeScanFail) X(qrcodeScanSuccess) X(qrcodeTapped) \
    X(recordingUploaded) X(shareButtonTapped) X(signedIn) X(signedOut) X(signInTapped) X(signUpTapped) \
    X(kuldarProgramViewed) X(stepCompleted) X(studentRegistered) X(studentRegistrationCompleted) \
    X(tutorialProgramNamed) X(tutorialProgramOpened) X(tutorialProgramShown) X(tutorialProgramTapped) \
    X(virtualCloseClicked) X(virtualReloadClicked) X(workUploaded) X(activityCode) X(findMyRobotPopup) \
    X(findMyRobotSettingsToggle) X(activityTextToSpeechSettingsToggle) X(activityTextToSpeechButton) \
    X(noUserDataModeToggle) X(disableCommunityActivitiesTabToggle) X(multipleChoiceAssessment)

namespace kuldar {

// The analytics event names.
// Every word is absent until the resource's "eventName" object fills it; texts are kept exactly as
// the resource spells them.
class EventName {
public:
    // X(appLaunched) becomes the public field `std::optional<QString> appLaunched;`, so a word
    // listed twice does not compile. The name is both the C++ member and the resource key:
    // renaming it only here leaves the word absent after loading, with no failure to point at the
    // mismatch. Code that uses a word must allow for that; the manager, for example, sends no
    // error event while `error` is absent.
    KQ_EVENT_NAME_WORDS(KQ_ANALYTICS_WORD_MEMBER)
    KQ_ANALYTICS_TABLE_OPERATIONS(EventName)
};

}  // namespace kuldar
