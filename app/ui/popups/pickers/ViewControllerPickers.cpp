/*
 * Carries out the picker and toast requests of a screen by passing them to shared services. Image
 * picking goes to the registered presenter, documents to the shared file dialogs, and toasts to
 * the key window.
 */
#include "app/ui/popups/pickers/ViewControllerPickers.h"

#include "app/platform/FileDialogs.h"
#include "app/platform/UIDocumentPickerDelegate.h"
#include "app/platform/ViewController.h"
#include "app/foundation/core/Macros.h"
#include "app/foundation/core/MediaType.h"
#include "app/platform/Window.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/toast/Toast.h"
#include "app/ui/popups/pickers/ImagePickerPresenting.h"

namespace kuldar {

std::unique_ptr<ImagePickerPresenting> openImagePickerWithPresentingElement(ViewController& screen, QWidget* element,
                                                                            ImagePickerPresenterDelegate* delegate,
                                                                            const QStringList& mediaTypes) {
    std::unique_ptr<ImagePickerPresenting> presenter = ImagePickerPresenting::make(&screen, element, delegate, mediaTypes);
    if (presenter) presenter->show();
    // The caller has to keep the returned presenter, as dropping the pointer destroys it.
    return presenter;
}

QStringList documentPickerContentTypes(const QList<int>& kinds) {
    QStringList types;
    // A number MediaType does not know falls back to image instead of being skipped, so the list
    // stays as long as `kinds`.
    for (int kind : kinds) types.append(MediaType::initRawValue(kind).value_or(MediaType::image).utType());
    return types;
}

void openDocumentPickerWith(ViewController& screen, const QList<int>& kinds, UIDocumentPickerDelegate* delegate) {
    // The dialog answers through a callback, so the weak holder is shared with it and outlives
    // this call.
    auto held = std::make_shared<WeakDelegate<UIDocumentPickerDelegate>>();
    held->set(delegate);
    FileDialogs::shared().openFiles(&screen, documentPickerContentTypes(kinds), [held](const QList<QUrl>& files) {
        UIDocumentPickerDelegate* receiver = held->get();
        if (!receiver) return;
        // An empty choice is turned into a cancellation here, because DocumentPicker ignores an
        // empty list.
        if (files.isEmpty()) receiver->documentPickerWasCancelled();
        else receiver->documentPickerDidPickDocumentsAtURLs(files);
    });
}

void showToastWith(ViewController&, const QString& message) {
    if (Window* window = Macros::keyWindow()) Toast::makeToast(window, message);
}

void willLockPortraitOrientation(ViewController&) {}

}  // namespace kuldar
