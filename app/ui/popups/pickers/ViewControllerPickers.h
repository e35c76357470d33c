#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace kuldar {

class ImagePickerPresenterDelegate;
class ImagePickerPresenting;
class UIDocumentPickerDelegate;
class ViewController;

// The pickers, the toast and the portrait return of every screen: what a screen calls on itself
// (`showToastWith(*this, text)`).

// Makes the registered image picker presenter for the screen, the element (may be none), the
// delegate and the kinds (type identifiers), shows it and hands it over; none when no presenter
// is registered.
std::unique_ptr<ImagePickerPresenting> openImagePickerWithPresentingElement(ViewController& screen, QWidget* element,
                                                                            ImagePickerPresenterDelegate* delegate,
                                                                            const QStringList& mediaTypes);

// Opens the document picker (a file dialog over the screen's window) for the kinds of media
// (MediaType numbers; any other number counts as an image, repeats stay), filtered by their
// content types; the files are used where they lie. The chosen files or the cancellation go to
// the delegate alone, held weakly.
void openDocumentPickerWith(ViewController& screen, const QList<int>& kinds, UIDocumentPickerDelegate* delegate);
// The content types openDocumentPickerWith filters by, one per kind, in order.
QStringList documentPickerContentTypes(const QList<int>& kinds);

// Shows the message as a toast on the key window (the toasts' own duration, place and look);
// nothing without a key window.
void showToastWith(ViewController& screen, const QString& message);

// The return to portrait after the driving screen: the desktop window never turns, so there is
// nothing to turn back.
void willLockPortraitOrientation(ViewController& screen);

}  // namespace kuldar
