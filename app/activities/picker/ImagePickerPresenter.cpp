#include "app/activities/picker/ImagePickerPresenter.h"

#include "app/platform/FileDialogs.h"
#include "app/platform/PhotoLibrary.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/ViewController.h"
#include "app/ui/popups/pickers/AccessibleAssetPickerViewController.h"
#include "app/ui/popups/pickers/UniformTypeIdentifiers.h"

namespace kuldar {

ImagePickerPresenter::ImagePickerPresenter(ViewController* presenting, QWidget* presentingElement,
                                           ImagePickerPresenterDelegate* delegate, QStringList mediaTypes)
    : presenting_(presenting), presentingElement_(presentingElement), mediaTypes_(std::move(mediaTypes)) {
    delegate_.set(delegate);
}

// A grid still up stops reporting here: its delegate is gone with this presenter.
ImagePickerPresenter::~ImagePickerPresenter() = default;

void ImagePickerPresenter::registerPresenter() {
    registerFactory([](ViewController* presenting, QWidget* element, ImagePickerPresenterDelegate* delegate,
                       const QStringList& mediaTypes) -> std::unique_ptr<ImagePickerPresenting> {
        return std::make_unique<ImagePickerPresenter>(presenting, element, delegate, mediaTypes);
    });
}

void ImagePickerPresenter::show() {
    if (!presenting_) return;
    if (PhotoLibrary::shared().hasFolder()) showAssetPicker();
    else showFileDialog();
}

void ImagePickerPresenter::showAssetPicker() {
    assetPicker_ = AccessibleAssetPickerViewController::pickerWith(mediaTypes_, this);
    if (!assetPicker_) return;
    if (Device::isPad()) {
        assetPicker_->setModalPresentationStyle(PresentationStyle::Popover);
        assetPicker_->setPreferredContentSize(popoverSize);
        assetPicker_->setPopoverSource(presentingElement_ ? presentingElement_.data() : presenting_.data());
    } else {
        assetPicker_->setModalPresentationStyle(PresentationStyle::FullWindow);
    }
    presenting_->present(assetPicker_, true);
}

void ImagePickerPresenter::showFileDialog() {
    QPointer<ImagePickerPresenter> self(this);
    FileDialogs::shared().openFiles(presenting_, UniformTypeIdentifiers::mimeTypes(mediaTypes_), [self](const QList<QUrl>& files) {
        if (!self) return;
        self->accessibleAssetPickerDidPickAssetWithLocalIdentifier(
            files.isEmpty() ? std::nullopt : std::optional<QString>(files.first().toLocalFile()));
    });
}

void ImagePickerPresenter::accessibleAssetPickerDidPickAssetWithLocalIdentifier(const std::optional<QString>& localIdentifier) {
    ImagePickerPresenterDelegate* delegate = delegate_.get();
    if (!delegate) return;
    if (localIdentifier) delegate->imagePickerDidPickAssetWithLocalIdentifier(*localIdentifier);
    else delegate->imagePickerDidCancel();
}

}  // namespace kuldar
