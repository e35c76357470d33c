#pragma once

#include "app/classes/assignments/AssignmentStepReviewCell.h"

#include <memory>

namespace kuldar {

class ImageView;

// The answer review's row of a mark-as-complete step: the step's title, its instruction, and
// either the ticked box (the student marked it; any answer text counts) or "This step is
// incomplete.". Its layout is "AssignmentStepAnswerCheckboxCell". Main thread only.
class AssignmentStepReviewCheckboxCollectionViewCell : public AssignmentStepReviewCell {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("AssignmentStepAnswerCheckboxCell");
    static constexpr int checkboxSide = 28;

    static void registerNib();
    explicit AssignmentStepReviewCheckboxCollectionViewCell(QWidget* parent = nullptr);

    void configureForStepAnswer(const std::shared_ptr<StepAnswerModel>& stepAnswer, bool isFirstRow);

    const std::shared_ptr<StepAnswerModel>& stepAnswer() const { return stepAnswer_; }
    QLabel* questionLabel() const { return questionLabel_; }
    QLabel* notAnsweredLabel() const { return notAnsweredLabel_; }
    ImageView* checkboxImageView() const { return checkboxImageView_; }

private:
    std::shared_ptr<StepAnswerModel> stepAnswer_;
    QLabel* questionLabel_;
    QLabel* notAnsweredLabel_;
    ImageView* checkboxImageView_;
};

}  // namespace kuldar
