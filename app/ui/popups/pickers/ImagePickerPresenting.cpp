/*
 * Holds one factory for the whole process and makes presenters through it, so callers need no
 * knowledge of the concrete class.
 */
#include "app/ui/popups/pickers/ImagePickerPresenting.h"

namespace kuldar {

namespace {
ImagePickerPresenting::Factory& registered() {
    // Built on first use, so a registration made during static initialisation already finds it.
    static ImagePickerPresenting::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<ImagePickerPresenting> ImagePickerPresenting::make(ViewController* presenting, QWidget* presentingElement,
                                                                   ImagePickerPresenterDelegate* delegate,
                                                                   const QStringList& mediaTypes) {
    // Calling an empty std::function would throw, hence the test.
    return registered() ? registered()(presenting, presentingElement, delegate, mediaTypes) : nullptr;
}

void ImagePickerPresenting::registerFactory(Factory factory) { registered() = std::move(factory); }

}  // namespace kuldar
