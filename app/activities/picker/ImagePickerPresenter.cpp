/*
 * Asks the user for a photo library asset and tells a delegate how it ended. `show()` puts up the
 * asset grid when the library has a folder, and otherwise an alert offering the settings or a
 * cancel. A pick, a cancel and the settings choice each have to pass `takeReport()` first, so one
 * `show()` leads to at most one outcome for the delegate. The presenter itself is the grid's
 * delegate, while the alert reaches it through guarded callbacks.
 */
#include "app/activities/picker/ImagePickerPresenter.h"

#include "app/platform/PhotoLibrary.h"
#include "app/platform/StringTable.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/ViewController.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"

namespace kuldar {

ImagePickerPresenter::ImagePickerPresenter(ViewController* presenting, QWidget* presentingElement,
                                           ImagePickerPresenterDelegate* delegate, QStringList mediaTypes)
    : presenting_(presenting), presentingElement_(presentingElement), mediaTypes_(std::move(mediaTypes)) {
    delegate_.set(delegate);
}

// A grid still up stops reporting here: its delegate is gone with this presenter.
ImagePickerPresenter::~ImagePickerPresenter() = default;

GenericAlertViewController* ImagePickerPresenter::accessAlert() const { return accessAlert_; }

// Installs a factory that builds this class behind the `ImagePickerPresenting` interface, so code
// using the factory need not know the concrete type.
void ImagePickerPresenter::registerPresenter() {
    registerFactory([](ViewController* presenting, QWidget* element, ImagePickerPresenterDelegate* delegate,
                       const QStringList& mediaTypes) -> std::unique_ptr<ImagePickerPresenting> {
        return std::make_unique<ImagePickerPresenter>(presenting, element, delegate, mediaTypes);
    });
}

void ImagePickerPresenter::show() {
    if (!presenting_) return;
    // Arms the report again. Without this a presenter shown a second time would swallow its
    // outcome, as the flag stays set after the first.
    reported_ = false;
    if (PhotoLibrary::shared().hasFolder())
        showAssetPicker();
    else
        showAccessAlert();
}

void ImagePickerPresenter::showAssetPicker() {
    assetPicker_ = AccessibleAssetPickerViewController::pickerWith(mediaTypes_, this);
    // With no grid made, the method ends without reporting anything to the delegate.
    if (!assetPicker_) return;
    if (Device::isPad()) {
        assetPicker_->setModalPresentationStyle(PresentationStyle::Popover);
        assetPicker_->setPreferredContentSize(popoverSize);
        // The popover is anchored to the element that was given, or to the presenting controller
        // when that element is null or gone.
        assetPicker_->setPopoverSource(presentingElement_ ? presentingElement_.data() : presenting_.data());
    } else {
        assetPicker_->setModalPresentationStyle(PresentationStyle::FullWindow);
    }
    presenting_->present(assetPicker_, true);
}

// Cancel, and a click outside the card (which takes the card away first), each report one cancel.
void ImagePickerPresenter::showAccessAlert() {
    // The alert's callbacks can outlive this presenter, so each tests the guarded pointer before
    // using it.
    QPointer<ImagePickerPresenter> self(this);
    auto openSettings = AlertAction::actionWithTitle(localized(QStringLiteral("Open Settings")), AlertAction::Default, [self] {
        if (self) self->openSettings();
    });
    auto cancel = AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), AlertAction::Cancel, [self] {
        if (self) self->reportCancel();
    });
    auto dismissed = [self] {
        if (!self || !self->presenting_) return;
        // The cancel is reported from the dismissal's completion, so the delegate hears of it
        // after the screen is gone. The presenter is tested again because it may be destroyed in
        // between.
        self->presenting_->dismiss(true, [self] {
            if (self) self->reportCancel();
        });
    };
    accessAlert_ = GenericAlertViewController::genericAlertControllerWithTitle(
        localized(QStringLiteral("This app does not have access to your photo library.")),
        localized(QStringLiteral("You can enable access in Privacy Settings.")), dismissed, openSettings, cancel);
    accessAlert_->showFromViewController(presenting_, presentingElement_.data());
}

// The desktop's privacy setting for photos is the folder the application may see.
void ImagePickerPresenter::openSettings() {
    // Taking the report first means a dismissal that follows the settings choice no longer counts
    // as a cancel.
    if (!takeReport()) return;
    PhotoLibrary::shared().presentLimitedLibraryPickerFromViewController(presenting_);
    if (ImagePickerPresenterDelegate* delegate = delegate_.get()) delegate->imagePickerDidOpenSettings();
}

// True for the first caller since `show()`, false for later ones: if Cancel and the dismissal both
// arrive, the first reports and the second is dropped.
bool ImagePickerPresenter::takeReport() {
    if (reported_) return false;
    reported_ = true;
    return true;
}

void ImagePickerPresenter::reportCancel() {
    if (!takeReport()) return;
    if (ImagePickerPresenterDelegate* delegate = delegate_.get()) delegate->imagePickerDidCancel();
}

// No identifier means the grid was left without a pick and is passed on as a cancel. The report is
// used up even when the delegate is gone.
void ImagePickerPresenter::accessibleAssetPickerDidPickAssetWithLocalIdentifier(const std::optional<QString>& localIdentifier) {
    if (!takeReport()) return;
    ImagePickerPresenterDelegate* delegate = delegate_.get();
    if (!delegate) return;
    if (localIdentifier)
        delegate->imagePickerDidPickAssetWithLocalIdentifier(*localIdentifier);
    else
        delegate->imagePickerDidCancel();
}

}  // namespace kuldar
