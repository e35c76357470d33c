#pragma once

#include "app/classes/assignments/AssignmentStepReviewCell.h"

#include <memory>

namespace kuldar {

// The answer review's row of a question (multiple choice, text, any kind but a photo or a mark):
// the step's title, the question, and the student's answer, in green when it is exactly the
// correct answer, in red with the correct answer under it when it is not, in light grey when there
// is none. Its layout is "AssignmentStepAnswerReviewCell". Main thread only.
class AssignmentStepReviewCollectionViewCell : public AssignmentStepReviewCell {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("AssignmentStepAnswerReviewCell");
    static constexpr double answeredFontSize = 16;
    static constexpr double unansweredFontSize = 14;
    static constexpr double unansweredGrey = 0.6;

    static void registerNib();
    explicit AssignmentStepReviewCollectionViewCell(QWidget* parent = nullptr);

    void configureForStepAnswer(const std::shared_ptr<StepAnswerModel>& stepAnswer, bool isFirstRow);

    const std::shared_ptr<StepAnswerModel>& stepAnswer() const { return stepAnswer_; }
    QLabel* questionLabel() const { return questionLabel_; }
    QLabel* selectedAnswerLabel() const { return selectedAnswerLabel_; }
    QLabel* correctAnswerLabel() const { return correctAnswerLabel_; }

private:
    void showAnswer(const QString& answer, const std::optional<QString>& correctAnswer);
    void showNoAnswer(const QString& text);
    void setAnswerColor(const QColor& color);

    std::shared_ptr<StepAnswerModel> stepAnswer_;
    QLabel* questionLabel_;
    QLabel* selectedAnswerLabel_;
    QLabel* correctAnswerLabel_;
};

}  // namespace kuldar
