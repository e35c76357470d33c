/*
 * Checks the recorder screen from the tap to the stored file, with the tests playing the camera,
 * the clock and the photo folder by hand. A test opens the recorder, taps a button, then lets the
 * camera answer or moves the queue's time on, and reads what the screen, the library and the
 * delegate were left with. A capture starts as a capture file, moves into the library, and the
 * library's path then becomes the one to upload. The save ends later than the camera's answer, so
 * a test has to wait for it before it looks at the library.
 */
#include "tests/app/activities/media/recorder/RecorderFixture.h"

#include "app/activities/media/CameraRollViewController.h"
#include "app/platform/Animator.h"
#include "app/platform/UINavigationController.h"
#include "app/foundation/core/UserDefaultHelper.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/Button.h"
#include "tests/support/Screenshot.h"

#include <QFileInfo>
#include <QLabel>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

class VideoRecorderCaptureTest : public RecorderFixture {
protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        program = ownProgram(QStringLiteral("p1"));
    }
    ProgramModelPtr program;
};

TEST_F(VideoRecorderCaptureTest, OpensWithTheBestPresetTheLimitAndNoUploadWithoutAssets) {
    open(program);
    EXPECT_EQ(camera().preset(), RecorderCamera::Preset::Hd1280x720);
    EXPECT_TRUE(camera().isRunning());
    EXPECT_TRUE(recorder->isPresented());
    EXPECT_EQ(recorder->uploadLimitLabel()->text(), "Upload limit 2:00") << "no cloud configuration: 2 minutes";
    EXPECT_TRUE(recorder->uploadButtonsHidden());
    EXPECT_TRUE(recorder->cameraRollButton()->isHidden());
    EXPECT_TRUE(recorder->previewView()->message().isEmpty());
    EXPECT_EQ(recorder->analyticsScreenTitle(), "video_recorder");
    screenshot(*recorder->window(), "video-recorder");
}

TEST_F(VideoRecorderCaptureTest, WithoutACameraItSaysSo) {
    cameraPresent = false;
    open(program);
    EXPECT_EQ(recorder->previewView()->message(), "No camera was found on this computer.");
}

TEST_F(VideoRecorderCaptureTest, RecentPhotosShowTheNewestAndOlderOnesDoNot) {
    const QString old = photos.addPicture("old.png", Qt::red);
    // The editing period starts at the old picture's own creation date, so this also pins the
    // boundary: an asset made exactly at the start does not count.
    const QDateTime start = SessionAssets::creationDate(*PhotoAsset::ofFile(old));
    open(program, start);
    EXPECT_TRUE(recorder->uploadButtonsHidden()) << "only assets made after the editing period began count";

    photos.addPicture("new.png", Qt::blue);
    // The picture was added without the recorder taking part; coming back to the foreground is
    // what makes it look for new assets here.
    recorder->applicationDidBecomeActive();
    settleAll();
    EXPECT_FALSE(recorder->uploadButtonsHidden());
    EXPECT_EQ(recorder->latestCapturePath(), photos.filePath("new.png"));
    EXPECT_FALSE(recorder->isVideo());
    // The path is known before the picture is decoded, so the thumbnail is waited for separately.
    settleUntil([&] { return !recorder->thumbnail().isNull(); });
    // The colour tells the new blue picture from the old red one, which a mere check for a
    // thumbnail would not.
    EXPECT_EQ(recorder->thumbnail().pixelColor(2, 2), QColor(Qt::blue));

    // Back from the background with nothing new: the thumbnail stays.
    recorder->applicationDidEnterBackground();
    // Two pictures lie in the folder, but the red one is not newer than the start, which leaves 1.
    EXPECT_EQ(recorder->numberOfSessionAssets(), 1);
    recorder->applicationDidBecomeActive();
    EXPECT_EQ(recorder->latestCapturePath(), photos.filePath("new.png"));
}

TEST_F(VideoRecorderCaptureTest, APhotoIsSavedAndFliesToTheThumbnail) {
    open(program);
    // Emptied after opening, so that the requests read below come from the capture and not from
    // the screen's own appearance.
    Animator::clearRequests();
    recorder->cameraTapped();
    // Between the tap and the camera's answer these four buttons are disabled, so a second capture
    // or an upload cannot be started by a click meanwhile.
    for (Button* button : {recorder->cameraButton(), recorder->videoButton(), recorder->uploadButton(), recorder->cameraRollButton()})
        EXPECT_FALSE(button->isEnabled());
    // The camera answers here, but the save is still open. The checks up to waitForSaves describe
    // that state in between: thumbnail and upload buttons are already there, the camera button is
    // still disabled.
    camera().deliverPhoto(Qt::green);
    ASSERT_FALSE(Animator::requests().isEmpty());
    const AnimationOptions fly = Animator::requests().last();
    EXPECT_EQ(fly.duration, 0.6);
    EXPECT_EQ(fly.curve, AnimationCurve::Spring);
    EXPECT_EQ(fly.springDamping, 0.9);
    EXPECT_FALSE(recorder->uploadButtonsHidden());
    EXPECT_FALSE(recorder->isVideo());
    EXPECT_FALSE(recorder->thumbnail().isNull());
    EXPECT_FALSE(recorder->cameraButton()->isEnabled()) << "enabled once the save has ended";
    waitForSaves();
    EXPECT_TRUE(recorder->cameraButton()->isEnabled());
    ASSERT_EQ(libraryFiles().size(), 1);
    EXPECT_TRUE(libraryFiles().first().endsWith(".jpg"));
    EXPECT_TRUE(captureFiles().isEmpty()) << "the capture went into the library";
    EXPECT_EQ(recorder->latestCapturePath(), photos.filePath(libraryFiles().first()));
    EXPECT_EQ(eventNames(), QStringList{"cameraphototapped"});
    screenshot(*recorder->window(), "video-recorder-photo");
}

TEST_F(VideoRecorderCaptureTest, AFailedPhotoSaysWhyAndGivesTheButtonsBack) {
    open(program);
    recorder->cameraTapped();
    // A failure ends the capture without a save, so the buttons must come back right here; there
    // is no later step that would enable them.
    camera().failPhoto(Error("AVFoundationErrorDomain", -11800, "The operation could not be completed"));
    EXPECT_EQ(ProgressHud::status(), "The operation could not be completed");
    EXPECT_TRUE(recorder->cameraButton()->isEnabled());
    EXPECT_TRUE(recorder->uploadButtonsHidden());
    EXPECT_TRUE(libraryFiles().isEmpty());
}

TEST_F(VideoRecorderCaptureTest, TheTimerCountsWholeSecondsAndNeverStopsTheRecording) {
    open(program);
    recorder->videoTapped();
    EXPECT_TRUE(recorder->isRecordingShown());
    EXPECT_TRUE(recorder->controlsView()->isHidden());
    EXPECT_TRUE(recorder->dismissButton()->isHidden());
    EXPECT_EQ(recorder->recordTimeLabel()->text(), "00:00");
    queue.advance(10400ms);
    screenshot(*recorder->window(), "video-recorder-recording");
    recorder->stopVideoTapped(recorder->stopButton());
    // After 10.4 s the label shows the 10 whole seconds gone by, while recordTime is 11: the
    // counter stands one ahead of the label, which already showed 00:00 at the start.
    EXPECT_EQ(recorder->recordTime(), 11);
    EXPECT_EQ(recorder->recordTimeLabel()->text(), "00:10");
    EXPECT_FALSE(recorder->stopButton()->isEnabled());
    // 999 ms and then 1 ms pin the delay from both sides: still the recording screen just before a
    // full second, the controls back exactly at it.
    queue.advance(999ms);
    EXPECT_TRUE(recorder->isRecordingShown()) << "the controls come back after a second";
    queue.advance(1ms);
    EXPECT_FALSE(recorder->isRecordingShown());
    EXPECT_FALSE(recorder->controlsView()->isHidden());
    EXPECT_TRUE(recorder->stopButton()->isEnabled());

    recorder->videoTapped();
    // 3 min 5 s is well past the 2:00 upload limit. The label counts on through it: 185 s is 3 *
    // 60 + 5, shown as 03:05.
    queue.advance(3min + 5s);
    EXPECT_TRUE(camera().isRecording()) << "no automatic stop at the limit";
    EXPECT_EQ(recorder->recordTimeLabel()->text(), "03:05");
}

TEST_F(VideoRecorderCaptureTest, TwoRecordingsInARowKeepBothFiles) {
    open(program);
    recorder->videoTapped();
    queue.advance(2s);
    recorder->stopVideoTapped(recorder->stopButton());
    // This second brings the controls back after the stop, so the next tap on the video button
    // meets a normal screen.
    queue.advance(1s);
    settleAll();
    recorder->videoTapped();  // the first one may still be saving
    queue.advance(3s);
    recorder->stopVideoTapped(recorder->stopButton());
    queue.advance(1s);
    waitForSaves();
    ASSERT_EQ(camera().paths.size(), 2);
    // Each recording needs a path of its own. With a shared one the second recording could write
    // over the first while that is still being saved.
    EXPECT_NE(camera().paths[0], camera().paths[1]);
    EXPECT_EQ(libraryFiles().size(), 2);
    EXPECT_TRUE(recorder->isVideo());
    EXPECT_FALSE(recorder->uploadButtonsHidden());
    EXPECT_TRUE(recorder->latestCapturePath().startsWith(photos.path()));
    EXPECT_EQ(eventNames(), (QStringList{"cameravideotapped", "cameravideotapped"}));
}

TEST_F(VideoRecorderCaptureTest, AFailedSaveKeepsTheRecordingAndSaysSo) {
    open(program);
    // The folder does not exist, so the save into the library fails. It must be set before the
    // recording ends and put back only after record has run, or the save would find a working
    // folder.
    library.setFolder(photos.filePath("unplugged"));  // the library's disk has gone
    record(2s);
    library.setFolder(photos.path());
    EXPECT_EQ(ProgressHud::status(), "There was a problem saving your video. Please check your disk space and try again.");
    ASSERT_EQ(captureFiles().size(), 1) << "nothing a user made is lost";
    EXPECT_EQ(QFileInfo(recorder->latestCapturePath()).fileName(), captureFiles().first()) << "and it is still the one to upload";
    EXPECT_FALSE(recorder->uploadButtonsHidden());
}

TEST_F(VideoRecorderCaptureTest, ARecordingErrorSaysWhyAndLeavesTheRecordingScreen) {
    open(program);
    // The error carries a description and a reason. The message shown joins the two with a line
    // break, which an error with a description alone would not reveal.
    camera().recordingError = Error("AVFoundationErrorDomain", -11807, "Recording stopped", "The disk is full.");
    recorder->videoTapped();
    queue.advance(1s);
    recorder->stopVideoTapped(recorder->stopButton());
    queue.advance(1s);
    settleAll();
    EXPECT_EQ(ProgressHud::status(), "Recording stopped\nThe disk is full.");
    EXPECT_FALSE(recorder->isRecordingShown());
    EXPECT_TRUE(recorder->uploadButtonsHidden());
}

TEST_F(VideoRecorderCaptureTest, TheCameraRollWaitsForPendingSavesAndPassesItsChoiceBack) {
    CameraRollViewController::registerScenes(SceneRegistry::shared());
    open(program);
    recorder->videoTapped();
    queue.advance(2s);
    recorder->stopVideoTapped(recorder->stopButton());
    queue.advance(1s);
    // Running just the queue leaves the save unfinished. Waiting for the saves here would take
    // away the very case the next tap is meant to meet.
    queue.runUntilIdle();  // the recording is reported; its save is queued
    recorder->cameraRollTapped();
    // Opening the camera roll stops the running program first, through the delegate.
    EXPECT_EQ(delegate.calls, QStringList{"stop"});
    EXPECT_TRUE(ProgressHud::isVisible());
    // The roll is presented once the pending save is done; until then the progress display stands
    // in front. Opened earlier, its list would lack the new recording.
    settleUntil([&] { return recorder->presentedViewController() != nullptr; });
    auto* stack = qobject_cast<UINavigationController*>(recorder->presentedViewController());
    ASSERT_TRUE(stack);
    auto* roll = qobject_cast<CameraRollViewController*>(stack->topViewController());
    ASSERT_TRUE(roll);
    ASSERT_EQ(roll->cameraRoll().size(), 1) << "the new recording is in the list";
    EXPECT_EQ(roll->cameraRoll().first().localIdentifier(), recorder->latestCapturePath());
    EXPECT_TRUE(recorder->latestCapturePath().endsWith(".mov"));
    EXPECT_EQ(roll->delegate(), recorder.data());
}

TEST_F(VideoRecorderCaptureTest, TheRunButtonStartsAndStopsThroughTheDelegate) {
    open(program);
    recorder->programStartStopTapped();
    // The argument runs opposite to the selection: false selects the button, true clears it.
    recorder->updateRunButtonState(false);
    EXPECT_TRUE(recorder->runButton()->isSelected());
    recorder->programStartStopTapped();
    recorder->updateRunButtonState(true);
    EXPECT_FALSE(recorder->runButton()->isSelected());
    // Both taps go through the same method. The state set between them is what turns the second
    // one from a start into a stop.
    EXPECT_EQ(delegate.calls, (QStringList{"start", "stop"}));
    // The event name is the same for both directions, so the events alone do not tell a start from
    // a stop.
    EXPECT_EQ(eventNames(), (QStringList{"cameraprogramstarted", "cameraprogramstarted"}));
    recorder->presentRobotConnectionHelp();
    EXPECT_EQ(ProgressHud::status(), "You need to connect a robot to run your program.");
}

TEST_F(VideoRecorderCaptureTest, TheUploadButtonOpensTheSheetOnlyWithACapture) {
    open(program);
    recorder->quickUploadTapped();
    // The program is stopped before the recorder looks for a capture, so the stop is reported even
    // though nothing can be uploaded.
    EXPECT_EQ(delegate.calls, QStringList{"stop"});
    EXPECT_FALSE(recorder->presentedViewController()) << "nothing to upload yet";

    record(2s);
    // The capture exists by now, so the setting is the one remaining reason for no sheet. It has
    // to be switched off again, for the last tap and because the value outlives this step.
    UserDefaultHelper::setBool(true, UserDefaultKey::enableNoUserDataMode);
    recorder->quickUploadTapped();
    EXPECT_FALSE(recorder->presentedViewController()) << "the no-user-data mode uploads nothing";
    UserDefaultHelper::setBool(false, UserDefaultKey::enableNoUserDataMode);

    recorder->quickUploadTapped();
    settleAll();
    auto* sheet = qobject_cast<UploadStepMediaViewController*>(recorder->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->headerTitle(), "Upload To Program");
    ASSERT_TRUE(sheet->assetInfo());
    EXPECT_TRUE(sheet->assetInfo()->isVideo());
    EXPECT_EQ(sheet->size(), QSize(400, 350));
    EXPECT_TRUE(eventNames().contains("camerauploadtapped"));
}

TEST_F(VideoRecorderCaptureTest, TheUploadCoachMarkShowsOnceForTheFirstCapture) {
    // Lowered before the screen opens, so the recorder finds a user who has not seen the coach
    // mark yet.
    tutorialSeen = false;
    open(program);
    recorder->cameraTapped();
    camera().deliverPhoto();
    auto* coach = recorder->window()->findChild<ShowcaseOverlayView*>();
    ASSERT_TRUE(coach);
    EXPECT_EQ(coach->titleLabel()->text(), "Upload");
    EXPECT_EQ(coach->bodyLabel()->text(), "Tap this button to upload the last photo or video (2:00 upload limit) you captured to this program.");
    // The tutorial state moves on while the overlay is still open, so closing it is not needed for
    // it to count as shown.
    EXPECT_EQ(accounts.tutorialState(), AccountManager::videoRecordTutorial);
    EXPECT_FALSE(recorder->shouldShowCloseButton(coach));
}

}  // namespace
}  // namespace kuldar::test
