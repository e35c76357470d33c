/*
 * Reduces the platform picker's answers to one optional link text for the screen.
 */
#include "app/ui/popups/pickers/DocumentPicker.h"

namespace kuldar {

DocumentPicker::DocumentPicker(DocumentPickerDelegate* delegate) { delegate_.set(delegate); }

void DocumentPicker::documentPickerDidPickDocumentsAtURLs(const QList<QUrl>& urls) {
    // An empty list reports nothing at all; the nullopt answer comes from
    // documentPickerWasCancelled alone.
    if (urls.isEmpty()) return;
    if (DocumentPickerDelegate* delegate = delegate_.get()) delegate->didSelectDocumentWithURL(urls.first().toString(QUrl::FullyEncoded));
}

void DocumentPicker::documentPickerWasCancelled() {
    if (DocumentPickerDelegate* delegate = delegate_.get()) delegate->didSelectDocumentWithURL(std::nullopt);
}

}  // namespace kuldar
