/*
 * Draws one choice of a multiple-choice step as a radio and its text. The constructor builds the
 * row once; setupWithStepAnswer then fills it from the stored answer and can run again for another
 * answer or index. Neither takes taps.
 */
#include "app/activities/steps/StepAnswerQuizCell.h"

#include "app/content/records/ChallengeAnswerModel.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QBoxLayout>

namespace kuldar {

StepAnswerQuizCell::StepAnswerQuizCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent), checkboxButton_(new Button(backgroundCardView())), answerLabel_(new AdjustableFontLabel(backgroundCardView())) {
    checkboxButton_->setFixedSize(24, 24);
    checkboxButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("radio_unselected")));
    // The row is the target: the steps screen selects it.
    checkboxButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
    answerLabel_->setFont(TrovFont::regularTrovFontOfSize(15));
    answerLabel_->setWordWrap(true);
    answerLabel_->awakeFromNib();
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(checkboxButton_, 0, Qt::AlignVCenter);
    row->addWidget(answerLabel_, 1);
    cardLayout()->addLayout(row);
}

void StepAnswerQuizCell::setupWithStepAnswer(const std::shared_ptr<StepAnswerModel>& answer, qint64 quizIndex, CanvasActivityDisplayMode mode) {
    setStepAnswer(answer);
    quizIndex_ = quizIndex;
    const std::shared_ptr<ChallengeAnswerModel> stored = answer ? answer->challengeAnswer() : nullptr;
    // Tests that a wrong answer is held, not what it says. The result is the same for every row of
    // the step, but shows only on the selected one.
    const bool wasWrong = answer && answer->stepAnswerType() == StepAnswerTypeMultipleChoice && stored && stored->wrongAnswer();
    checkboxButton_->setImage(wasWrong ? ImageColor::redRadioRelected() : ImageColor::radioSelected(), Button::Selected);
    QString compared = stored ? stored->answer().value_or(QString()) : QString();
    // The given answer wins; with choices "A" and "B", an empty answer and a held wrong answer
    // "B", row 1 is selected and red.
    if (compared.isEmpty() && stored) compared = stored->wrongAnswer().value_or(QString());
    const QStringList choices = answer ? answer->choices() : QStringList();
    const QString choice = quizIndex >= 0 && quizIndex < choices.size() ? choices.at(int(quizIndex)) : QString();
    // An index outside the choices leaves a null choice, which Qt would find equal to an empty
    // answer, so it is ruled out first.
    checkboxButton_->setSelected(stored && !choice.isNull() && compared == choice);
    answerLabel_->setText(choice);
    answerLabel_->adjustFontSizeFor(mode);
}

}  // namespace kuldar
