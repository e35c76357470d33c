/*
 * Declares the footer cell of the upload sheet, whose owner reaches the buttons through accessors
 * and sets a delegate that the cell does not own.
 */
#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/activities/steps/StepUploadButtonFooterDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

namespace kuldar {

class SolidButton;

// The foot of the media upload sheet's card: "Cancel" and "Upload".
class StepUploadButtonFooterCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("uploadButtonFooterCellIdentifier");

    explicit StepUploadButtonFooterCell(QWidget* parent = nullptr);

    StepUploadButtonFooterDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(StepUploadButtonFooterDelegate* delegate) { delegate_.set(delegate); }
    SolidButton* cancelButton() const { return cancelButton_; }
    SolidButton* uploadButton() const { return uploadButton_; }

private:
    // Neither button pointer has a default value, so the constructor has to set both before an
    // accessor is called.
    SolidButton* cancelButton_;
    SolidButton* uploadButton_;
    WeakDelegate<StepUploadButtonFooterDelegate> delegate_;
};

}  // namespace kuldar
