#pragma once

#include "app/analytics/AnalyticsWord.h"

// The table's words, in their fixed order. One list makes the fields,
// the resource keys and the mapping, so they cannot drift apart.
#define KQ_PAGE_NAME_WORDS(X) \
    X(about) X(acknowledgements) X(activityDetails) X(activitySteps) X(addMedia) X(assignmentAnswers) \
    X(assignmentNoProgramUploaded) X(assignments) X(autoAim) X(blank) X(blockCanvas) X(blog) X(camera) \
    X(cameraRoll) X(cameraRollPreview) X(chooseAccountProvider) X(chooseRobot) X(chooseType) X(classList) \
    X(classroomClassmates) X(classroomMyActivities) X(classroomMyPrograms) X(classroomResources) \
    X(cleverLogin) X(communityActivities) X(connectRobotHelp) X(dashboard) X(drawCanvas) X(driving) \
    X(editDetails) X(editProgram) X(enterParentEmail) X(gallery) X(googleSSOAboveAgeOfConsent) \
    X(instructorDetails) X(instructorVerify) X(javascriptWiki) X(locationRequirementExplanation) \
    X(mediaDetails) X(myFeed) X(myPrograms) X(onboarding) X(over13Verify) X(page) X(parentDetails) \
    X(parentVerify) X(premiumActivities) X(profile) X(programDetails) X(qrcode) X(reveal) X(robotOptions) \
    X(robotScanning) X(robotSensorData) X(sensorAccelerometer) X(sensorColor) X(sensorDistance) \
    X(sensorGyroscope) X(sensorLocation) X(sensorOrientation) X(sensorVelocity) X(settings) X(signIn) \
    X(kuldarActivities) X(kuldarPrograms) X(splashScreen) X(studentAgeCheck) X(studentDetails) \
    X(studentList) X(subscribeToEmailUpdates) X(textCanvas) X(threeDModels) X(troubleshooting) \
    X(under13Details) X(under13Verify) X(updateFirmware) X(videoRecorder) X(viewed) X(virtualCanvas) \
    X(webBrowser) X(workbookActivities) X(writeComment)

namespace kuldar {

// The analytics names of the application's screens, and the two words (`page`, `viewed`) that
// wrap a screen name into the name of its screen-view event.
// Every word is absent until the resource's "pageName" object fills it; texts are kept exactly as
// the resource spells them.
class PageName {
public:
    KQ_PAGE_NAME_WORDS(KQ_ANALYTICS_WORD_MEMBER)
    KQ_ANALYTICS_TABLE_OPERATIONS(PageName)
};

}  // namespace kuldar
