#pragma once

#include "app/activities/steps/StepAnswerCell.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

class AdjustableFontLabel;
class Button;

// A mark-as-complete step: the check box and the step's answer heading. The box is ticked only
// for the stored answer "on"; selecting the row is the steps screen's, which turns it on and off.
class StepAnswerCheckBoxCell : public StepBaseCollectionViewCell, public StepAnswerCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("checkboxAnswerIdentifier");
    static constexpr int cellHeight = 72;
    static inline const QString checkedAnswer = QStringLiteral("on");

    explicit StepAnswerCheckBoxCell(QWidget* parent = nullptr);

    void setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) override;
    void setupWithLabel(const QString& text, CanvasActivityDisplayMode mode);

    Button* checkboxButton() const { return checkboxButton_; }
    AdjustableFontLabel* checkboxLabel() const { return checkboxLabel_; }

private:
    Button* checkboxButton_;
    AdjustableFontLabel* checkboxLabel_;
};

}  // namespace kuldar
