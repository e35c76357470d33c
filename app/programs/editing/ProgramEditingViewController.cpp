/*
 * Runs the shared part of a program editing form: choosing media, viewing it, making room for an
 * on-screen keyboard and leaving with or without a discard question. Media arrives from the
 * document picker or in the image picker's reports and becomes a PHAssetInfo. A movie first passes
 * an asynchronous length check, then reloadMediaRowWithAssetInfo() puts the record into program_
 * and redraws the form. The picker members double as the guard against a second picker, so the
 * picker callbacks reset them before anything else. Keyboard observers are held from appearing to
 * disappearing.
 */
#include "app/programs/editing/ProgramEditingViewController.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/browse/details/ProgramMediaPresenting.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "app/programs/editing/VideoLengthLimit.h"
#include "app/programs/form/EditProgramTextFieldCell.h"
#include "app/programs/form/EditProgramTextViewCell.h"
#include "app/programs/form/UploadContentValidator.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/foundation/util/TrovUrl.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "app/ui/popups/pickers/DocumentPicker.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"
#include "app/ui/popups/pickers/ViewControllerPickers.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// Holds what installServices() was given, gaps included. The static is created at the first call,
// so there is no dependence on the order in which other files initialise theirs.
ProgramEditingViewController::Services& installed() {
    static ProgramEditingViewController::Services services;
    return services;
}

// A movie from a platform picker is kept in the temporary folder under its own name, since the
// picker's file may go; when it cannot be copied the picked file itself is used.
QUrl temporaryCopyOf(const QUrl& movie) {
    const QString source = movie.toLocalFile();
    if (source.isEmpty()) return movie;
    const QString copy = QDir::temp().filePath(QFileInfo(source).fileName());
    // Canonical paths resolve links, so a movie that already lies in the temporary folder under
    // this name is recognised; otherwise the remove below would delete the picked movie itself.
    // Both paths are empty when neither file exists, and the picked URL is returned then too.
    if (QFileInfo(copy).canonicalFilePath() == QFileInfo(source).canonicalFilePath()) return movie;
    // QFile::copy() refuses to overwrite, so a leftover of the same name has to go first.
    QFile::remove(copy);
    return QFile::copy(source, copy) ? QUrl::fromLocalFile(copy) : movie;
}

// A URL that is not local counts as readable, since it cannot be probed from the disk here. For a
// local file the content decides, not the suffix.
bool isReadablePicture(const QUrl& url) {
    if (!url.isLocalFile()) return true;
    QImageReader reader(url.toLocalFile());
    return reader.canRead();
}

}  // namespace

const QList<int> ProgramEditingViewController::documentKinds{3, 4, 2};

void ProgramEditingViewController::installServices(Services services) { installed() = std::move(services); }

ProgramEditingViewController::Services ProgramEditingViewController::services() {
    // The gaps are filled in a copy, so the installed value keeps its empty members. With just
    // isOnline installed, for example, sign-in and configuration still come from the application,
    // and a later installServices() takes effect at the next call.
    Services made = installed();
    if (!made.isOnline) made.isOnline = [] { return ServerManager::sharedInstance().isOnline(); };
    if (!made.isLoggedIn) made.isLoggedIn = [] { return AccountManager::sharedInstance().isLoggedIn(); };
    if (!made.config) made.config = &ConfigManager::sharedInstance();
    return made;
}

ProgramEditingViewController::ProgramEditingViewController(QWidget* parent) : AppViewController(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    layout->addWidget(collectionView_);
}

// Covers a screen destroyed without having disappeared first: the observers capture a bare `this`
// and must not be called after it is gone.
ProgramEditingViewController::~ProgramEditingViewController() { forgetKeyboard(); }

CollectionView* ProgramEditingViewController::collectionView() const { return collectionView_; }

unsigned ProgramEditingViewController::videoLengthMinutes() const {
    return VideoLengthLimit::minutes(services().config->cloudConfigModel());
}

void ProgramEditingViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    adoptDrawerDismissal();
}

void ProgramEditingViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    // The navigation controller can still be null when the view loads, and the first attempt then
    // does nothing; this one catches a screen that has been put into its drawer since.
    adoptDrawerDismissal();
    observeKeyboard();
}

void ProgramEditingViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    forgetKeyboard();
}

// In a drawer, a tap beside it asks as the close item does rather than dropping the edits.
void ProgramEditingViewController::adoptDrawerDismissal() {
    auto* drawer = qobject_cast<DrawerNavigationController*>(navigationController());
    if (!drawer || !drawer->drawerDelegate()) return;
    // The drawer's delegate keeps the block and may outlive this screen, hence the guarded
    // pointer. closeSender() is asked at the tap, so a subclass can name an item it created after
    // this point.
    QPointer<ProgramEditingViewController> self(this);
    drawer->drawerDelegate()->setDismissBlock([self] {
        if (self) self->closeButtonTapped(self->closeSender());
    });
}

// --- Choosing media ---

void ProgramEditingViewController::mediaCellDidTapUploadMediaFromSender(QWidget*) {
    // A configuration download counts like an open picker: further taps are dropped until it ends,
    // so they cannot start a second download.
    if (imagePicker_ || documentPicker_ || loadingConfig_) return;
    const Services app = services();
    // Being offline stops a signed-in user here; somebody signed out goes on, as the editor then
    // saves on the device.
    if (!app.isOnline() && app.isLoggedIn()) {
        UploadContentValidator::showOfflineMediaErrorFromConroller(this);
        return;
    }
    // The configuration supplies the limit that videoLengthMinutes() reads for the length check,
    // so it is fetched before the first choice if it is not there yet.
    if (app.config->cloudConfigModel()) {
        openDocumentPicker();
        return;
    }
    loadingConfig_ = true;
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    Futures::handleToEnd(
        app.config->downloadConfig(), this,
        [this] {
            loadingConfig_ = false;
            stopActivity(*this);
            openDocumentPicker();
        },
        [this](const Error& error) {
            // The picker stays closed after a failure. With the flag cleared, the next tap tries
            // the download again.
            loadingConfig_ = false;
            showError(*this, error);
        });
}

void ProgramEditingViewController::openDocumentPicker() {
    // Checked again because this also runs at the end of the download, and setImagePicker() may
    // have stored a picker in the meantime.
    if (imagePicker_ || documentPicker_) return;
    documentPicker_ = std::make_unique<DocumentPicker>(this);
    openDocumentPickerWith(*this, documentKinds, documentPicker_.get());
}

void ProgramEditingViewController::didSelectDocumentWithURL(const std::optional<QString>& url) {
    // Dropped before the URL is looked at, since a cancelled choice also ends here and a picker
    // left in place would block further upload taps.
    documentPicker_.reset();
    if (!url) return;
    const QUrl file(*url);
    const bool movie = TrovUrl::isMovieFile(file);
    // Just pictures are probed at this point. A movie goes on to the duration reading, which
    // reports an unreadable one as having no duration.
    if (!movie && !isReadablePicture(file)) {
        mediaUnreadable();
        return;
    }
    auto assetInfo = std::make_shared<PHAssetInfo>(file, QString(), movie ? PHAssetInfo::Video : PHAssetInfo::Image);
    // The empty URL tells takeMediaChecked() that there is nothing to measure, so a picture is
    // taken at once.
    takeMediaChecked(assetInfo, movie ? file : QUrl());
}

void ProgramEditingViewController::imagePickerDidPickMediaInfo(const QVariantMap& info) {
    imagePicker_.reset();
    const QString type = info.value(mediaTypeInfoKey).toString();
    const bool movie = type == UniformTypeIdentifiers::movie;
    const bool image = type == UniformTypeIdentifiers::image;
    // The key to read depends on the type: pictures and movies report their files under different
    // ones. Any other type gets an empty URL and the Unknown kind.
    const QUrl picked = image ? info.value(imageUrlInfoKey).toUrl() : movie ? info.value(mediaUrlInfoKey).toUrl() : QUrl();
    const QString identifier = info.value(assetIdentifierInfoKey).toString();
    const int mediaType = movie ? PHAssetInfo::Video : image ? PHAssetInfo::Image : PHAssetInfo::Unknown;
    if (!movie) {
        reloadMediaRowWithAssetInfo(std::make_shared<PHAssetInfo>(picked, identifier, mediaType));
        return;
    }
    const QUrl copy = temporaryCopyOf(picked);
    // The copy is both the media and the file measured, because the check may end after the
    // picker's own file has gone.
    takeMediaChecked(std::make_shared<PHAssetInfo>(copy, identifier, mediaType), copy);
}

void ProgramEditingViewController::imagePickerDidPickMediaResults(const QList<QUrl>& results) {
    imagePicker_.reset();
    if (results.isEmpty()) return;
    const QUrl& last = results.last();
    // Of several results the last one counts. A local file is passed as a plain path, not a URL,
    // since the callee turns the identifier back into a file URL for a video.
    imagePickerDidPickAssetWithLocalIdentifier(last.isLocalFile() ? last.toLocalFile() : last.toString());
}

void ProgramEditingViewController::imagePickerDidPickAssetWithLocalIdentifier(const QString& localIdentifier) {
    // Already empty when the call comes from imagePickerDidPickMediaResults(); needed when the
    // picker reports an identifier directly.
    imagePicker_.reset();
    std::shared_ptr<PHAssetInfo> assetInfo = PHAssetInfo::assetInfoFromIdentifier(localIdentifier);
    // An item gone from the folder (or no picture or video at all) leaves the media as it was.
    if (!assetInfo) {
        mediaUnreadable();
        return;
    }
    takeMediaChecked(assetInfo, assetInfo->isVideo() ? QUrl::fromLocalFile(localIdentifier) : QUrl());
}

void ProgramEditingViewController::imagePickerDidCancel() { imagePicker_.reset(); }

void ProgramEditingViewController::imagePickerDidOpenSettings() { imagePicker_.reset(); }

void ProgramEditingViewController::setImagePicker(std::unique_ptr<ImagePickerPresenting> picker) { imagePicker_ = std::move(picker); }

void ProgramEditingViewController::takeMediaChecked(std::shared_ptr<PHAssetInfo> assetInfo, const QUrl& videoFile) {
    // A call for a picture takes a number too. If a video's check is number 1 and a picture is
    // then taken through here, the counter is 2 and the late answer for 1 is dropped instead of
    // replacing the picture.
    const int check = ++mediaChecks_;
    if (videoFile.isEmpty()) {
        reloadMediaRowWithAssetInfo(std::move(assetInfo));
        return;
    }
    QPointer<ProgramEditingViewController> self(this);
    // The answer may come long after this call, when the screen is closed, so it holds a guarded
    // pointer and its own share of assetInfo.
    VideoDurationReading::shared().durationOfVideoAtUrl(videoFile, [self, check, assetInfo](std::optional<double> seconds) {
        if (!self || check != self->mediaChecks_) return;
        // `seconds` is none when the duration could not be read. The limit is read when the answer
        // arrives, not when the check began.
        if (VideoLengthLimit::isTooLong(seconds, self->videoLengthMinutes())) self->videoTooLong();
        else self->reloadMediaRowWithAssetInfo(assetInfo);
    });
}

void ProgramEditingViewController::videoTooLong() {
    showError(*this, std::nullopt, VideoLengthLimit::tooLongMessage(videoLengthMinutes()));
}

void ProgramEditingViewController::mediaUnreadable() {
    showError(*this, std::nullopt, localized(QStringLiteral("This file cannot be opened as a picture or a video.")));
}

void ProgramEditingViewController::reloadMediaRowWithAssetInfo(std::shared_ptr<PHAssetInfo> assetInfo) {
    if (!program_) return;
    program_->setAssetInfo(std::move(assetInfo));
    // Cleared for a null record too, so that nothing of the old media remains.
    // mediaCellDidTapContentFromSender() takes a non-empty youtubeId for a video, so one left
    // behind would make a new picture need a connection. It has to go before the section is
    // redrawn.
    program_->setValue(QStringLiteral("youtubeId"), QVariant());
    reloadMediaSection();
    QVariantMap properties;
    const std::optional<QString> key = Analytics::word(&PropertyKey::programId);
    const std::optional<QString> identifier = program_->identifier();
    // A program without an identifier, or with an empty one, is reported under the word for new
    // media.
    const std::optional<QString> value = identifier && !identifier->isEmpty() ? identifier : Analytics::word(&PropertyValue::newMedia);
    // When either word is missing the event is still tracked, without this property.
    if (key && value) properties.insert(*key, *value);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::mediaAttached), properties);
}

void ProgramEditingViewController::reloadMediaSection() {
    if (collectionView_) collectionView_->reloadSections({0});
}

// --- Viewing the media ---

void ProgramEditingViewController::mediaCellDidTapContentFromSender(QWidget* sender) {
    if (!program_) return;
    // Either sign is enough: a non-empty youtubeId or a program that says it is a video. Pictures
    // skip the connection test and open offline.
    const bool video = !program_->youtubeId().value_or(QString()).isEmpty() || program_->isVideo();
    if (video && !services().isOnline()) {
        showNoInternetConnectionWithMessage(*this, localized(QStringLiteral("You need an internet connection to watch videos.")), nullptr);
        return;
    }
    // The member owns what is being shown, so assigning the result of a new tap destroys the
    // previous one.
    mediaPresenter_ = ProgramMediaPresenting::show(program_, this, sender);
}

// --- Text rows and the keyboard ---

void ProgramEditingViewController::textFieldCellDidBeginEditing(EditProgramTextFieldCell* cell) {
    // Kept for keyboardWillShow(), which scrolls this row into view.
    if (collectionView_) editingIndexPath_ = collectionView_->indexPathForCell(cell);
}

void ProgramEditingViewController::textViewCellDidBeginEditing(EditProgramTextViewCell* cell) {
    if (collectionView_) editingIndexPath_ = collectionView_->indexPathForCell(cell);
}

// The description row is measured again: setting the layout's inset lays the grid out anew, asking
// every size again, while the rows keep their cells (and the focus).
void ProgramEditingViewController::textViewCellDidFinishEditing(EditProgramTextViewCell*) {
    if (!collectionView_) return;
    CollectionViewFlowLayout& layout = collectionView_->collectionViewLayout();
    layout.setSectionInset(layout.sectionInset());
}

void ProgramEditingViewController::observeKeyboard() {
    // Appearing again without having disappeared must not register twice, or each notice would be
    // handled twice.
    if (!keyboardObservers_.isEmpty()) return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    keyboardObservers_.append(center.addObserver(KeyboardShift::keyboardWillShowNotification, this,
                                                 [this](const Notification& notice) { keyboardWillShow(notice.userInfo); }));
    keyboardObservers_.append(
        center.addObserver(KeyboardShift::keyboardWillHideNotification, this, [this](const Notification&) { keyboardWillHide(); }));
}

void ProgramEditingViewController::forgetKeyboard() {
    for (quint64 token : std::as_const(keyboardObservers_)) NotificationCenter::defaultCenter().removeObserver(token);
    // With the list empty, a second call, such as the destructor's after viewWillDisappear(), does
    // nothing, and observeKeyboard() registers anew at the next appearance.
    keyboardObservers_.clear();
}

void ProgramEditingViewController::keyboardWillShow(const QVariantMap& userInfo) {
    const std::optional<QRectF> frame = KeyboardShift::keyboardEndFrame(userInfo);
    if (!frame || !collectionView_) return;
    // Saved at the first notice alone, because a keyboard can announce a new height while it is
    // up. With a bottom inset of 10 and heights of 300 and then 340, the inset goes 10, 300, 340
    // and back to 10 on hiding; saving again at the second notice would bring back 300. The height
    // replaces the form's own bottom inset and is not added to it.
    if (!insetBeforeKeyboard_) insetBeforeKeyboard_ = collectionView_->contentInset();
    EdgeInsets inset = *insetBeforeKeyboard_;
    inset.bottom = frame->height();
    collectionView_->setContentInset(inset);
    // Comes after the inset, which gives the grid the room to move a low row up above the
    // keyboard.
    if (editingIndexPath_) collectionView_->scrollToItemAtIndexPath(*editingIndexPath_, CollectionView::ScrollPosition::Bottom, true);
}

// The form's own insets come back (the keyboard's room goes).
void ProgramEditingViewController::keyboardWillHide() {
    // A hide notice with no show before it finds nothing saved and leaves the insets alone.
    if (!insetBeforeKeyboard_ || !collectionView_) return;
    collectionView_->setContentInset(*insetBeforeKeyboard_);
    // Emptied so that the next keyboard saves the insets as they are then.
    insetBeforeKeyboard_.reset();
}

// --- Leaving ---

void ProgramEditingViewController::closeButtonTapped(QObject* sender) {
    QPointer<ProgramEditingViewController> self(this);
    leaveWithoutSaving(sender, [self] {
        if (!self) return;
        // The presenter does the dismissing. A screen that was pushed may have none, and then
        // nothing closes here: a subclass used that way overrides this method and passes its own
        // way out to leaveWithoutSaving().
        if (ViewController* presenter = self->presentingViewController()) presenter->dismiss(true);
    });
}

void ProgramEditingViewController::leaveWithoutSaving(QObject* sender, std::function<void()> leave) {
    ProgramModelPtr stored;
    // The comparison also hands out the stored program, which the confirmation below needs for
    // putting the old media back. Without a program there is nothing to lose, so `leave` runs
    // straight away.
    if (!program_ || !ProgramEdits::hasLocalChanges(*program_, &stored)) {
        leave();
        return;
    }
    QPointer<ProgramEditingViewController> self(this);
    showConfirmDiscardChangesFromSender(sender, [self, stored, leave] {
        if (!self) return;
        if (self->program_) {
            // Done before `leave` runs, while the program is still at hand. If no stored program
            // was found, the record and the youtubeId are both cleared.
            self->program_->setAssetInfo(stored ? stored->assetInfo() : nullptr);
            self->program_->setValue(QStringLiteral("youtubeId"), stored && stored->youtubeId() ? QVariant(*stored->youtubeId()) : QVariant());
        }
        leave();
    });
}

void ProgramEditingViewController::showConfirmDiscardChangesFromSender(QObject* sender, std::function<void()> action) {
    showDestructiveAlertWithTitle(QString(), localized(QStringLiteral("Are you sure you want to discard your changes?")),
                                  localized(QStringLiteral("Discard Changes")), sender, std::move(action));
}

void ProgramEditingViewController::showDestructiveAlertWithTitle(const QString& title, const QString& message,
                                                                 const QString& destructiveTitle, QObject* sender,
                                                                 std::function<void()> action) {
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(title, message, UIAlertController::Style::ActionSheet);
    sheet->addAction(UIAlertAction::actionWithTitle(destructiveTitle, UIAlertAction::Style::Destructive, [action](const UIAlertAction&) {
        // An empty function is accepted and the button then just closes the sheet; calling it
        // would throw std::bad_function_call.
        if (action) action();
    }));
    // Has no handler: after Cancel the screen stays open with its edits, and `action` is not run.
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, sender, true);
}

}  // namespace kuldar
