#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/activities/steps/StepFileCellDelegate.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

namespace kuldar {

class AdjustableFontSolidButton;

// One file of a step: a button titled with the file's name (the last part of its address; none
// for an address that is not one). Fetching and showing the file is the steps screen's.
class StepOtherFileCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("fileCellIdentifier");

    explicit StepOtherFileCell(QWidget* parent = nullptr);

    void configureWithFileUrl(const QString& fileUrl, StepFileCellDelegate* delegate, CanvasActivityDisplayMode mode);
    void fileButtonTapped(QWidget* sender);
    // The name a file's address shows.
    static QString fileTitle(const QString& fileUrl);

    const QString& fileUrl() const { return fileUrl_; }
    AdjustableFontSolidButton* fileButton() const { return fileButton_; }

private:
    QString fileUrl_;
    WeakDelegate<StepFileCellDelegate> delegate_;
    AdjustableFontSolidButton* fileButton_;
};

}  // namespace kuldar
