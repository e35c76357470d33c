// Work for the activity: the upload-your-work popup (after the sign-in gate and, for work that is
// not for a teacher, the publishing permission), the media picker it opens, the check of the picked
// media and the upload form that takes it.
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/account/profile/PublishingPermissionChecker.h"
#include "app/activities/media/UploadMediaViewController.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/activities/upload/UploadYourWorkViewController.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "app/programs/editing/VideoLengthLimit.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"

#include <QToolButton>

namespace kuldar {

namespace {

// The screen that presents the popup: dismissing from there takes the popup away together with
// anything still over it (the picker on its way out), where the popup's own dismissal would only
// reach the picker.
ViewController* presenterOf(const QPointer<ViewController>& popup) { return popup ? popup->presentingViewController() : nullptr; }

// Read from the configuration at each call and not kept, so the check and the error message both
// use the limit in force at that moment.
unsigned videoLengthMinutes() { return VideoLengthLimit::minutes(ConfigManager::sharedInstance().cloudConfigModel()); }

}  // namespace

// Call it once per screen: each call creates another button and adds it to the bar.
void ActivityDetailViewController::addUploadWorkButton() {
    uploadWorkButton_ = new QToolButton;
    uploadWorkButton_->setObjectName(QStringLiteral("uploadWorkButton"));
    uploadWorkButton_->setText(localized(QStringLiteral("Upload Your Work")));
    uploadWorkButton_->setAutoRaise(true);
    uploadWorkButton_->setCursor(Qt::PointingHandCursor);
    QToolButton* button = uploadWorkButton_;
    // The screen is the context object, so the connection ends with it. The button is captured by
    // value and passed on as the sender, which gives the segue something to be anchored to.
    connect(button, &QToolButton::clicked, this, [this, button] { uploadYourWorkTappedFromSender(button); });
    // setRightItems takes the whole list, so the present items are read first and the button is
    // appended. Setting a list with the button alone would drop the others.
    QList<BarButtonItem*> items = navigationItem()->rightItems();
    items.append(BarButtonItem::widget(button));
    navigationItem()->setRightItems(items);
}

// The member is typed as the base class, so this narrows it. The result is null when the popup is
// gone as well as when it is of another type.
UploadYourWorkViewController* ActivityDetailViewController::uploadYourWorkViewController() const {
    return qobject_cast<UploadYourWorkViewController*>(uploadYourWorkViewController_.data());
}

// Work a teacher assigned goes to the teacher, not to the public.
bool ActivityDetailViewController::isWorkForTeacher() {
    const std::shared_ptr<ChallengeModel> started = challenge();
    // Without a started activity nobody has assigned anything, so the work counts as the learner's
    // own and the result is false.
    return started && !started->selfAssignedChallenge();
}

void ActivityDetailViewController::uploadYourWorkTappedFromSender(QObject* sender) {
    if (!userIsLoggedInFromSender(sender)) return;
    // The variant holds a bare pointer and does not keep the sender alive while the permission
    // check is pending.
    const QVariant anchor = QVariant::fromValue(sender);
    if (isWorkForTeacher()) {
        performSegue(uploadWorkSegue, anchor);
        return;
    }
    // The permission answer may come after the screen was closed. The QPointer is null by then,
    // and the callback does nothing.
    QPointer<ActivityDetailViewController> self(this);
    PublishingPermissionChecker::checkForPublishingPermissionInViewController(
        *this, sender,
        [self, anchor] {
            if (self) self->performSegue(uploadWorkSegue, anchor);
        },
        {}, localized(QStringLiteral("Sorry, uploading is only available for those thirteen years and older.")));
}

void ActivityDetailViewController::prepareUploadWork(Segue& segue) {
    auto* popup = qobject_cast<UploadYourWorkViewController*>(segue.destination());
    // A destination of another type is left untouched, and the popup member keeps its former
    // value.
    if (!popup) return;
    popup->setDelegate(this);
    // As a pop-out card it needs a ground of its own.
    popup->setAutoFillBackground(true);
    popup->setPalette(QPalette(Qt::white));
    // The popup is given only a raw pointer to this object, so the member has to keep it for as
    // long as the popup is on screen.
    uploadTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    popup->setModalPresentationStyle(PresentationStyle::Custom);
    popup->setTransitioningDelegate(uploadTransitioningDelegate_.get());
    // Remembered for two later uses: the media picker is presented from the popup on the tablet
    // idiom, and the popup's presenter is needed to dismiss it.
    uploadYourWorkViewController_ = popup;
}

// Two choices have an effect: a program closes the popup and opens the program list, while media
// leaves the popup standing and opens a picker over it. Any other string is ignored.
void ActivityDetailViewController::uploadSelected(QObject* sender, const QString& selected) {
    if (selected == UploadSelected::program) {
        isUploadingLinkedProgram_ = false;
        // The member is emptied before the dismissal starts, so code that runs during it no longer
        // finds the popup. It goes without animation because the next popup is shown in the very
        // next statement.
        if (ViewController* presenter = presenterOf(std::exchange(uploadYourWorkViewController_, nullptr))) presenter->dismiss(false);
        showUploadProgramPopup();
        return;
    }
    if (selected != UploadSelected::media || imagePicker_) return;
    // On the tablet idiom (the desktop's) the picker points at the popup's button.
    ViewController* presenting = Device::isPad() && uploadYourWorkViewController_ ? uploadYourWorkViewController_.data() : this;
    imagePicker_ = ImagePickerPresenting::make(presenting, qobject_cast<QWidget*>(sender), this,
                                               {UniformTypeIdentifiers::image, UniformTypeIdentifiers::movie});
    // When no picker could be made the member stays empty, so the next tap can try again.
    if (imagePicker_) imagePicker_->show();
}

// The picker reports from inside its own call: it goes once that call has returned.
static void letGo(std::unique_ptr<ImagePickerPresenting>& picker) {
    // release() empties the member at once, so another picker may be opened right away, while
    // deleteLater keeps the old object alive until control is back in the event loop.
    if (picker) picker.release()->deleteLater();
}

// The identifier doubles as a local file path here: the lookup takes it as it is, and the media's
// address is built from the same string.
void ActivityDetailViewController::imagePickerDidPickAssetWithLocalIdentifier(const QString& localIdentifier) {
    const std::shared_ptr<PHAssetInfo> found = PHAssetInfo::assetInfoFromIdentifier(localIdentifier);
    if (!found) {
        letGo(imagePicker_);
        showError(*this, std::nullopt, localized(QStringLiteral("This file cannot be opened as a picture or a video.")));
        return;
    }
    takePickedMedia(QUrl::fromLocalFile(localIdentifier), localIdentifier, found->mediaType());
}

// A platform picker's report: the picture's or movie's address, else the library item's file.
void ActivityDetailViewController::imagePickerDidPickMediaInfo(const QVariantMap& info) {
    const QString type = info.value(ProgramEditingViewController::mediaTypeInfoKey).toString();
    const bool movie = type == UniformTypeIdentifiers::movie;
    const bool image = type == UniformTypeIdentifiers::image;
    const QString identifier = info.value(ProgramEditingViewController::assetIdentifierInfoKey).toString();
    QUrl file = image ? info.value(ProgramEditingViewController::imageUrlInfoKey).toUrl()
                      : movie ? info.value(ProgramEditingViewController::mediaUrlInfoKey).toUrl() : QUrl();
    if (file.isEmpty() && !identifier.isEmpty()) file = QUrl::fromLocalFile(identifier);
    // A report of another type, or one with neither address nor identifier, is dropped without a
    // message, but the picker must still be released.
    if (file.isEmpty() || !(movie || image)) {
        letGo(imagePicker_);
        return;
    }
    takePickedMedia(file, identifier, movie ? PHAssetInfo::Video : PHAssetInfo::Image);
}

void ActivityDetailViewController::imagePickerDidPickMediaResults(const QList<QUrl>& results) {
    if (results.isEmpty()) {
        letGo(imagePicker_);
        return;
    }
    // Only the last of several results is used: from a.png and b.mov, b.mov is taken. A local
    // address is turned into a plain path because the asset lookup works on identifiers of that
    // form.
    const QUrl& last = results.last();
    imagePickerDidPickAssetWithLocalIdentifier(last.isLocalFile() ? last.toLocalFile() : last.toString());
}

void ActivityDetailViewController::imagePickerDidCancel() { letGo(imagePicker_); }

void ActivityDetailViewController::imagePickerDidOpenSettings() { letGo(imagePicker_); }

// Every pick carries its file as the media's address, and every video is measured: one that does
// not read, or runs over the limit, is refused.
void ActivityDetailViewController::takePickedMedia(const QUrl& file, const QString& localIdentifier, int mediaType) {
    // The picker goes before the length check starts, so the user can pick again while a reading
    // is under way. The numbering below exists for that case.
    letGo(imagePicker_);
    auto assetInfo = std::make_shared<PHAssetInfo>(file, localIdentifier, mediaType);
    // Pictures take a number too, so a picture picked later also cancels the pending reading of an
    // earlier video.
    const int check = ++mediaChecks_;
    if (mediaType != PHAssetInfo::Video) {
        mediaChecked(assetInfo);
        return;
    }
    QPointer<ActivityDetailViewController> self(this);
    VideoDurationReading::shared().durationOfVideoAtUrl(file, [self, check, assetInfo](std::optional<double> seconds) {
        // The screen is tested first, because the current number is read through it. The asset is
        // captured by shared_ptr and so outlives the wait.
        if (!self || check != self->mediaChecks_) return;
        if (!seconds) showError(*self, std::nullopt, localized(QStringLiteral("This file cannot be opened as a picture or a video.")));
        else if (VideoLengthLimit::isTooLong(seconds, videoLengthMinutes())) self->showLongVideoError();
        else self->mediaChecked(assetInfo);
    });
}

void ActivityDetailViewController::showLongVideoError() {
    showError(*this, std::nullopt, VideoLengthLimit::tooLongMessage(videoLengthMinutes()));
}

void ActivityDetailViewController::mediaChecked(const std::shared_ptr<PHAssetInfo>& assetInfo) {
    // A new model for each pick, so nothing entered for an earlier attempt is carried into this
    // one.
    program_ = std::make_shared<ProgramModel>();
    program_->setAssetInfo(assetInfo);
    // Only work that is not for a teacher is marked public; otherwise the model keeps the value it
    // was created with.
    if (!isWorkForTeacher()) program_->setIsPublic(true);
    // Section 0 is the header section of ActivityDetailsDataSource, whose first row is the media
    // preview card.
    collectionView()->reloadSections({0});
    openUploadMedia();
}

void ActivityDetailViewController::openUploadMedia() {
    // The bar button is the sender because the popup's own button disappears with the popup. The
    // cast makes the variant hold a QObject pointer, the same type that the other upload segue
    // sends.
    const QVariant sender = QVariant::fromValue(static_cast<QObject*>(uploadWorkButton_));
    ViewController* presenter = presenterOf(std::exchange(uploadYourWorkViewController_, nullptr));
    if (!presenter) {
        performSegue(uploadMediaSegue, sender);
        return;
    }
    QPointer<ActivityDetailViewController> self(this);
    // The form is opened from the completion of the dismissal, since this screen cannot start it
    // cleanly while the popup is still leaving. With no popup to close, the branch above opens it
    // at once.
    presenter->dismiss(true, [self, sender] {
        if (self) self->performSegue(uploadMediaSegue, sender);
    });
}

void ActivityDetailViewController::prepareUploadMedia(Segue& segue) {
    auto* form = qobject_cast<UploadMediaViewController*>(segue.destination());
    if (!form) return;
    const std::shared_ptr<ChallengeModel> started = challenge();
    form->setProgram(program_);
    form->setActivity(activity_);
    // No started activity counts as self-assigned, which agrees with isWorkForTeacher returning
    // false in that case.
    form->setIsSelfAssigned(started ? started->selfAssignedChallenge() : true);
    form->setDelegate(this);
    // Destroys the delegate object that the upload-your-work popup used, so this step relies on
    // openUploadMedia having dismissed that popup first.
    uploadTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    form->adoptPopoutDismissal(*uploadTransitioningDelegate_);
    // Computed from the screen's size at this moment; a later resize does not pass through here.
    form->setPreferredContentSize(UploadMediaViewController::preferredContentSizeFor(size()));
    form->setModalPresentationStyle(PresentationStyle::Custom);
    form->setTransitioningDelegate(uploadTransitioningDelegate_.get());
}

void ActivityDetailViewController::registerWorkUploadScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, UploadMediaViewController::sceneIdentifier, [] { return new UploadMediaViewController; });
    // Both segues start from this screen in the main storyboard but lead to scenes of the
    // activities storyboard, so the template has to name the destination's storyboard as well.
    registry.addSegue(Storyboard::mainName, sceneIdentifier,
                      SegueTemplate::modal(uploadWorkSegue, UploadYourWorkViewController::sceneIdentifier, std::nullopt, activities));
    registry.addSegue(Storyboard::mainName, sceneIdentifier,
                      SegueTemplate::modal(uploadMediaSegue, UploadMediaViewController::sceneIdentifier, std::nullopt, activities));
}

}  // namespace kuldar
