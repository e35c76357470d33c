/*
 * Shows a step that is only marked as done, adding an instruction, a grey note and a tick picture
 * to the shared column. Configuring stores the step, sets the card, fills in title and
 * instruction, then shows either the note or the tick, depending on whether there is any answer
 * text.
 */
#include "app/classes/assignments/AssignmentStepReviewCheckboxCollectionViewCell.h"

#include "app/content/records/StepAnswerModel.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/Nib.h"

#include <QBoxLayout>
#include <QLabel>

namespace kuldar {

void AssignmentStepReviewCheckboxCollectionViewCell::registerNib() {
    Nib::registerNib(nibName, [](QObject*) { return QList<QObject*>{new AssignmentStepReviewCheckboxCollectionViewCell}; });
}

// The initialisers run in the order the members are declared, and the two label calls append to
// the column, so the instruction stands above the note; the picture gets its place only with
// addWidget below.
AssignmentStepReviewCheckboxCollectionViewCell::AssignmentStepReviewCheckboxCollectionViewCell(QWidget* parent)
    : AssignmentStepReviewCell(parent),
      questionLabel_(addMultiLineLabel(QStringLiteral("questionLabel"))),
      notAnsweredLabel_(addMultiLineLabel(QStringLiteral("notAnsweredLabel"))),
      checkboxImageView_(new ImageView(ImageColor::bundledImageNamed(QStringLiteral("answer_checked")), contentView())) {
    questionLabel_->setFont(TrovFont::regularTrovFontOfSize(16));
    setInkLabel(questionLabel_);
    notAnsweredLabel_->setFont(TrovFont::lightTrovFontOfSize(14));
    setTextColor(notAnsweredLabel_, QColor::fromRgbF(0.6, 0.6, 0.6, 1));
    checkboxImageView_->setObjectName(QStringLiteral("checkboxImageView"));
    checkboxImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    checkboxImageView_->setFixedSize(checkboxSide, checkboxSide);
    column()->addWidget(checkboxImageView_, 0, Qt::AlignLeft);
}

void AssignmentStepReviewCheckboxCollectionViewCell::configureForStepAnswer(const std::shared_ptr<StepAnswerModel>& stepAnswer, bool isFirstRow) {
    stepAnswer_ = stepAnswer;
    setFirstRow(isFirstRow);
    // Everything below reads the step, so a null one ends here with only the card chosen.
    if (!stepAnswer) return;
    titleLabel()->setText(stepTitle(*stepAnswer));
    showQuestion(questionLabel_, stepAnswer->question().value_or(QString()));
    const bool marked = !answerText(*stepAnswer).isEmpty();
    notAnsweredLabel_->setText(localized(QStringLiteral("This step is incomplete.")));
    notAnsweredLabel_->setHidden(marked);
    checkboxImageView_->setHidden(!marked);
}

}  // namespace kuldar
