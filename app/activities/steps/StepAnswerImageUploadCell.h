#pragma once

#include "app/activities/steps/StepAnswerCell.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

class AdjustableFontSolidButton;

// A photo step without a photo yet: the button that asks the steps screen for one.
class StepAnswerImageUploadCell : public StepBaseCollectionViewCell, public StepAnswerCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("imageAnswerIdentifier");
    static constexpr int cellHeight = 50;

    explicit StepAnswerImageUploadCell(QWidget* parent = nullptr);

    void configureForDisplayMode(CanvasActivityDisplayMode mode);
    void imageUploadTapped();

    AdjustableFontSolidButton* imageUploadButton() const { return imageUploadButton_; }

private:
    AdjustableFontSolidButton* imageUploadButton_;
};

}  // namespace kuldar
