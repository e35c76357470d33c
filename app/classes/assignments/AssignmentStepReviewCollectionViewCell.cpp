/*
 * Compares a student's answer with the step's correct one and shows the outcome by colour.
 * Configuring sets the card, title and question, then takes one of two routes: showAnswer for a
 * text that is not empty, showNoAnswer otherwise. Both set the answer label's text, font and
 * colour anew and clear the correct answer, because the same row can be configured again and must
 * not carry over what the last answer left.
 */
#include "app/classes/assignments/AssignmentStepReviewCollectionViewCell.h"

#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Nib.h"

#include <QLabel>

namespace kuldar {

void AssignmentStepReviewCollectionViewCell::registerNib() {
    Nib::registerNib(nibName, [](QObject*) { return QList<QObject*>{new AssignmentStepReviewCollectionViewCell}; });
}

// The label calls run in member order, which puts question, given answer and correct answer under
// one another in the column.
AssignmentStepReviewCollectionViewCell::AssignmentStepReviewCollectionViewCell(QWidget* parent)
    : AssignmentStepReviewCell(parent),
      questionLabel_(addMultiLineLabel(QStringLiteral("questionLabel"))),
      selectedAnswerLabel_(addMultiLineLabel(QStringLiteral("selectedAnswerLabel"))),
      correctAnswerLabel_(addMultiLineLabel(QStringLiteral("correctAnswerLabel"))) {
    questionLabel_->setFont(TrovFont::regularTrovFontOfSize(16));
    setInkLabel(questionLabel_);
    correctAnswerLabel_->setFont(TrovFont::mediumTrovFontOfSize(14));
    setTextColor(correctAnswerLabel_, QColor(TrovColor::quevGreen()));
    correctAnswerLabel_->hide();
}

void AssignmentStepReviewCollectionViewCell::configureForStepAnswer(const std::shared_ptr<StepAnswerModel>& stepAnswer, bool isFirstRow) {
    stepAnswer_ = stepAnswer;
    setFirstRow(isFirstRow);
    if (!stepAnswer) return;
    titleLabel()->setText(stepTitle(*stepAnswer));
    showQuestion(questionLabel_, stepAnswer->question().value_or(QString()));
    const std::shared_ptr<ChallengeAnswerModel> record = stepAnswer->challengeAnswer();
    // The optional is kept here instead of using answerText, because a missing text and an empty
    // one are treated differently below.
    const std::optional<QString> answer = record ? record->answer() : std::nullopt;
    // No record or no text reads as not answered; a text that is there but empty leaves the label
    // blank.
    if (answer && !answer->isEmpty()) showAnswer(*answer, stepAnswer->correctAnswer());
    else showNoAnswer(answer ? QString() : localized(QStringLiteral("This question hasn't been answered.")));
}

// A question without a correct answer (a text question) has nothing to be compared with: the
// answer shows as given, neither right nor wrong.
void AssignmentStepReviewCollectionViewCell::showAnswer(const QString& answer, const std::optional<QString>& correctAnswer) {
    selectedAnswerLabel_->setText(answer);
    selectedAnswerLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(answeredFontSize));
    correctAnswerLabel_->clear();
    correctAnswerLabel_->hide();
    if (!correctAnswer || correctAnswer->isEmpty()) {
        setAnswerColor(inkColor());
        return;
    }
    // Case and spaces count: "paris" against "Paris" falls through to red and brings up the
    // correct answer.
    if (answer == *correctAnswer) {
        setAnswerColor(QColor(TrovColor::quevGreen()));
        return;
    }
    setAnswerColor(QColor(TrovColor::quevRed()));
    correctAnswerLabel_->setText(localizedFormat(QStringLiteral("Correct Answer: %@"), {*correctAnswer}));
    correctAnswerLabel_->show();
}

// The light, smaller font has to be set on each call, as showAnswer leaves its bold one of size 16
// on the same label.
void AssignmentStepReviewCollectionViewCell::showNoAnswer(const QString& text) {
    selectedAnswerLabel_->setText(text);
    selectedAnswerLabel_->setFont(TrovFont::lightTrovFontOfSize(unansweredFontSize));
    setAnswerColor(QColor::fromRgbF(unansweredGrey, unansweredGrey, unansweredGrey, 1));
    correctAnswerLabel_->clear();
    correctAnswerLabel_->hide();
}

void AssignmentStepReviewCollectionViewCell::setAnswerColor(const QColor& color) { setTextColor(selectedAnswerLabel_, color); }

}  // namespace kuldar
