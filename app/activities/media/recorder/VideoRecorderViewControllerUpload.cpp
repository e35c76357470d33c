// The recorder's run button, its upload sheet, the camera roll and the upload tutorial.
#include "app/activities/media/recorder/VideoRecorderViewController.h"

#include "app/account/AccountManager.h"
#include "app/activities/media/recorder/RecorderMediaUpload.h"
#include "app/activities/media/CameraRollViewController.h"
#include "app/activities/upload/UploadStepMediaViewController.h"
#include "app/analytics/Analytics.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/program/editor/VideoRecorderDelegate.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

namespace kuldar {

namespace {
// The size the upload sheet ends at; the transition starts from a square of `uploadSheetGrowth` on
// each side.
constexpr QSize uploadSheetSize{400, 350};
constexpr int uploadSheetGrowth = 50;
// A share of the upload button's width, not a length: a button 50 wide gets a margin of 10 around
// it in the tutorial.
constexpr double coachMarkMarginShare = 0.2;
}  // namespace

// A thumbnail alone counts as a capture, so a true result does not promise a file path;
// `latestCaptureInfo` still returns null in that case.
bool VideoRecorderViewController::hasCapture() const { return !latestPath_.isEmpty() || !thumbnail_.isNull(); }

// The run button's selected state decides the direction and is only read here: unselected asks the
// delegate to start, selected asks it to stop.
void VideoRecorderViewController::programStartStopTapped() {
    track(Analytics::word(&EventName::cameraProgramStarted));
    if (!runButton_->isSelected()) {
        if (delegate_) delegate_->videoRecorderStartProgram();
        return;
    }
    if (delegate_) delegate_->videoRecorderStopProgram();
    // The upload buttons come back only on the stop path, and only when there is something to
    // upload.
    if (hasCapture()) setUploadButtonsHidden(false);
}

// Both buttons change together. Showing them may also put up the tutorial, which points at the
// upload button and so must come after it is visible.
void VideoRecorderViewController::setUploadButtonsHidden(bool hidden) {
    cameraRollButton_->setHidden(hidden);
    uploadButton_->setHidden(hidden);
    if (!hidden) showUploadTutorialIfDue();
}

void VideoRecorderViewController::showUploadTutorialIfDue() {
    AccountManager& accounts = *upload_->services().accounts;
    // Three reasons to stay quiet: a coach mark already exists, this screen is not visible, or the
    // account manager says the tutorial is not due. Visibility is tested before asking the account
    // manager.
    if (coachMark_ || !isVisible() || !accounts.shouldStartTutorial(AccountManager::videoRecordTutorial)) return;
    accounts.startTutorial(AccountManager::videoRecordTutorial);
    // The limit is in whole minutes and fills the text before ":00", so 3 reads as "3:00".
    const QString body = localizedFormat(
        QStringLiteral("Tap this button to upload the last photo or video (%@:00 upload limit) you captured to this program."),
        {QString::number(upload_->videoLengthMinutes())});
    // The closing callback captures the account manager by reference and runs after this method
    // has returned, so the manager has to outlive the coach mark. It ends the tutorial that was
    // started above.
    coachMark_ = ShowcaseOverlayView::showcaseOverlayWithTitle(
        localized(QStringLiteral("Upload")), body, uploadButton_, coachMarkMarginShare * uploadButton_->width(),
        [&accounts] { accounts.endTutorial(AccountManager::videoRecordTutorial); }, this);
    if (coachMark_) coachMark_->showAnimated(false);
}

// --- The upload sheet ---

void VideoRecorderViewController::quickUploadTapped() {
    // In no-user-data mode the tap does nothing at all: the running program is not stopped either.
    if (ConfigHelper::isEnableNoUserDataMode()) return;
    if (delegate_) delegate_->videoRecorderStopProgram();
    // The program has been stopped by now even if there is no capture; just the tracking and the
    // sheet are skipped.
    if (!hasCapture()) return;
    track(Analytics::word(&EventName::cameraUploadTapped));
    presentUploadSheet();
}

void VideoRecorderViewController::presentUploadSheet() {
    auto* sheet = SceneRegistry::shared().instantiateAs<UploadStepMediaViewController>(Storyboard::activitiesName,
                                                                                       UploadStepMediaViewController::sceneIdentifier);
    if (!sheet) return;
    sheet->setDelegate(this);
    sheet->setImage(thumbnail_);
    sheet->setHeaderTitle(localized(QStringLiteral("Upload To Program")));
    sheet->setPhotoLibrary(&photoLibrary());
    // Only a video gets asset info here, with an empty library identifier; a photo is represented
    // on the sheet by its thumbnail.
    if (isVideo_) sheet->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(latestPath_), QString(), PHAssetInfo::Video));
    // The sheet is handed a raw pointer to this object, so a member owns it beyond this method.
    // Presenting again replaces it and destroys the earlier one.
    modalTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    modalTransitioningDelegate_->startingRect = QRect(rect().center(), QSize(uploadSheetGrowth, uploadSheetGrowth));
    modalTransitioningDelegate_->targetSize = uploadSheetSize;
    sheet->setModalPresentationStyle(PresentationStyle::Custom);
    sheet->setTransitioningDelegate(modalTransitioningDelegate_.get());
    present(sheet, true);
}

// Describes the last capture as it stands at the time of the call. The library identifier is the
// file path once the capture is saved and empty before that; without a path the result is null.
std::shared_ptr<PHAssetInfo> VideoRecorderViewController::latestCaptureInfo() const {
    if (latestPath_.isEmpty()) return nullptr;
    return std::make_shared<PHAssetInfo>(QUrl::fromLocalFile(latestPath_), latestSaved_ ? latestPath_ : QString(),
                                         isVideo_ ? PHAssetInfo::Video : PHAssetInfo::Image);
}

// The asset passed in is ignored: what gets uploaded is the recorder's own last capture. The sheet
// serves as the presenter for the upload.
void VideoRecorderViewController::uploadStepMediaViewControllerDidChooseMediaWithAsset(const std::shared_ptr<PHAssetInfo>&,
                                                                                       UploadStepMediaViewController* controller) {
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    const QPointer<ViewController> sheet(controller);
    // The last capture may still be saving: its library file is what goes up.
    afterPendingSaves([this, sheet] {
        // The sheet may be closed while the saves finish. Then nothing is uploaded, and the
        // loading indicator started above has to be taken down here.
        if (!sheet) return stopActivity(*this);
        // The capture info is built inside the callback, not before the wait, so it reflects the
        // saved state. A photo passes length 0.
        upload_->validateContentAndUploadMediaWithAssetInfo(latestCaptureInfo(), isVideo_ ? double(recordTime_) : 0, sheet);
    });
}

// The length also picks the media type: 12.5 makes a video, 0 an image. The text is parsed as a
// URL, not converted from a local path as the recorder's own captures are.
void VideoRecorderViewController::validateContentAndUploadMediaWithUrl(const QString& url, double videoLength, ViewController* presenter) {
    const int type = videoLength != 0 ? PHAssetInfo::Video : PHAssetInfo::Image;
    upload_->validateContentAndUploadMediaWithAssetInfo(std::make_shared<PHAssetInfo>(QUrl(url), QString(), type), videoLength, presenter);
}

// The same rule for the type, but the asset is named by its library identifier and the URL stays
// empty.
void VideoRecorderViewController::validateContentAndUploadMediaWithAssetId(const QString& assetId, double videoLength,
                                                                          ViewController* presenter) {
    const int type = videoLength != 0 ? PHAssetInfo::Video : PHAssetInfo::Image;
    upload_->validateContentAndUploadMediaWithAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), assetId, type), videoLength, presenter);
}

// --- The camera roll ---

void VideoRecorderViewController::cameraRollTapped() {
    if (delegate_) delegate_->videoRecorderStopProgram();
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    // The list is made once every capture is in the library, so that the newest is there.
    const QPointer<VideoRecorderViewController> self(this);
    // The recorder can be gone when the saves finish, hence the guarded pointer. The indicator is
    // stopped before the assets are counted, so an empty session just ends the loading and opens
    // nothing.
    afterPendingSaves([self] {
        if (!self) return;
        stopActivity(*self);
        const PhotoFetchResult assets = self->sessionAssets();
        if (assets.count() > 0) self->openCameraRoll(assets);
    });
}

// The "cameraRoll" segue: the grid in its stack, over the recorder, with the recent assets.
void VideoRecorderViewController::openCameraRoll(const PhotoFetchResult& assets) {
    ViewController* screen = SceneRegistry::shared().instantiate(CameraRollViewController::storyboardName, CameraRollViewController::navigationScene);
    auto* stack = qobject_cast<UINavigationController*>(screen);
    auto* roll = stack ? qobject_cast<CameraRollViewController*>(stack->topViewController()) : nullptr;
    // Covers a scene that was not made, one that is no navigation stack, and a stack whose top is
    // another screen. The unused scene was never presented, so it is deleted here; deleting null
    // is harmless.
    if (!roll) {
        delete screen;
        return;
    }
    // The assets and the delegate are set before the stack is presented, so the grid has both when
    // it appears.
    roll->setCameraRoll(assets.assets());
    roll->setDelegate(this);
    present(stack, true);
}

}  // namespace kuldar
