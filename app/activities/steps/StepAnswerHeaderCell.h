#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

class AdjustableFontLabel;

// The heading of a step's answer area and the line under it; the steps screen fills both.
class StepAnswerHeaderCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    explicit StepAnswerHeaderCell(QWidget* parent = nullptr);

    AdjustableFontLabel* headerLabel() const { return headerLabel_; }
    AdjustableFontLabel* subHeaderLabel() const { return subHeaderLabel_; }

    void configureForDisplayMode(CanvasActivityDisplayMode mode);

private:
    AdjustableFontLabel* headerLabel_;
    AdjustableFontLabel* subHeaderLabel_;
};

}  // namespace kuldar
