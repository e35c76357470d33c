#pragma once

#include "app/activities/steps/StepAnswerCell.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

#include <memory>

namespace kuldar {

class AdjustableFontLabel;
class AdjustableFontSolidButton;
class AdjustableFontTextField;
class AnimationRun;

// A free-text answer: the field, the submit button and, once an answer is stored, the line that
// says so in the button's place. Editing brings the button back. An answer is at most 255
// characters; the field refuses the change that would make it longer.
class StepAnswerTextEntryCell : public StepBaseCollectionViewCell, public StepAnswerCell {
    Q_OBJECT
public:
    static constexpr int cellHeight = 114;
    static constexpr int maximumAnswerLength = 255;
    static constexpr double stateChangeSeconds = 0.5;

    explicit StepAnswerTextEntryCell(QWidget* parent = nullptr);
    ~StepAnswerTextEntryCell() override;

    // Shows the stored answer (submitted) or an empty field (editing, nothing to submit yet).
    void setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) override;
    void configureForDisplayMode(CanvasActivityDisplayMode mode);
    void updateButtonState(bool enabled);
    // Animated: the button fades out and the submitted line in, or the other way round.
    void didSubmitAnswer(bool submitted);
    void submitButtonTapped();

    AdjustableFontTextField* textField() const { return textField_; }
    AdjustableFontSolidButton* submitAnswerButton() const { return submitAnswerButton_; }
    AdjustableFontLabel* answerSubmittedLabel() const { return answerSubmittedLabel_; }
    AdjustableFontLabel* errorMessageLabel() const { return errorMessageLabel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textEdited(const QString& text);

    AdjustableFontTextField* textField_;
    AdjustableFontSolidButton* submitAnswerButton_;
    AdjustableFontLabel* answerSubmittedLabel_;
    AdjustableFontLabel* errorMessageLabel_;
    std::shared_ptr<AnimationRun> stateRun_;
};

}  // namespace kuldar
