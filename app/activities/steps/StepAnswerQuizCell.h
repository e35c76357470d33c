#pragma once

#include "app/activities/steps/StepAnswerCell.h"
#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

class AdjustableFontLabel;
class Button;

// One choice of a multiple-choice step: a radio and the choice's text. The radio is selected
// when the learner's answer (else the wrong answer held back) is this choice; once a wrong answer
// was given it is drawn red. Selecting a row is the steps screen's business.
class StepAnswerQuizCell : public StepBaseCollectionViewCell, public StepAnswerCell {
    Q_OBJECT
public:
    static constexpr int cellHeight = 42;

    explicit StepAnswerQuizCell(QWidget* parent = nullptr);

    void setupWithStepAnswer(const std::shared_ptr<StepAnswerModel>& answer, qint64 quizIndex, CanvasActivityDisplayMode mode);

    Button* checkboxButton() const { return checkboxButton_; }
    AdjustableFontLabel* answerLabel() const { return answerLabel_; }
    qint64 quizIndex() const { return quizIndex_; }

private:
    Button* checkboxButton_;
    AdjustableFontLabel* answerLabel_;
    qint64 quizIndex_ = 0;
};

}  // namespace kuldar
