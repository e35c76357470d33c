#pragma once

#include "app/platform/UIDocumentPickerDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/pickers/DocumentPickerDelegate.h"

#include <QObject>

namespace kuldar {

// The go-between of the document picker and a screen: it reports the first chosen file as its
// absolute link text (percent-encoded, "file:///home/me/My%20Photo.png"), or none when the user
// cancelled. The screen makes one with itself as delegate, keeps it while the picker is up and
// hands it to openDocumentPickerWith. The delegate is held weakly: an answer that comes after
// the screen has gone is dropped.
class DocumentPicker : public QObject, public UIDocumentPickerDelegate {
    Q_OBJECT
public:
    explicit DocumentPicker(DocumentPickerDelegate* delegate);

    DocumentPickerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(DocumentPickerDelegate* delegate) { delegate_.set(delegate); }

    void documentPickerDidPickDocumentsAtURLs(const QList<QUrl>& urls) override;
    void documentPickerWasCancelled() override;

private:
    WeakDelegate<DocumentPickerDelegate> delegate_;
};

}  // namespace kuldar
