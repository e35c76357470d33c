/*
 * Builds a row with a check box and a wrapping label, and ticks the box from the stored answer.
 * The box takes no clicks itself and shows only the state that setStepAnswer gives it, while the
 * text and font size come separately through setupWithLabel.
 */
#include "app/activities/steps/StepAnswerCheckBoxCell.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QBoxLayout>

namespace kuldar {

StepAnswerCheckBoxCell::StepAnswerCheckBoxCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      checkboxButton_(new Button(backgroundCardView())),
      checkboxLabel_(new AdjustableFontLabel(backgroundCardView())) {
    checkboxButton_->setFixedSize(28, 28);
    checkboxButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("answer_unchecked")));
    checkboxButton_->setImage(ImageColor::bundledImageNamed(QStringLiteral("answer_checked")), Button::Selected);
    checkboxButton_->setAccessibleName(Macros::trovString(QStringLiteral("Mark Step Complete Checkbox")));
    // The row is the target: the steps screen selects it.
    checkboxButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
    checkboxLabel_->setFont(TrovFont::lightTrovFontOfSize(16));
    checkboxLabel_->setWordWrap(true);
    checkboxLabel_->awakeFromNib();
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(checkboxButton_, 0, Qt::AlignVCenter);
    // The label takes all the width the fixed 28-pixel box leaves, so long headings wrap there.
    row->addWidget(checkboxLabel_, 1);
    cardLayout()->addLayout(row);
}

void StepAnswerCheckBoxCell::setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) {
    StepAnswerCell::setStepAnswer(answer);
    // The base call has to come first, as storedAnswer reads the definition it stores. Only the
    // exact text "on" ticks the box; an empty or different answer unticks it, which also clears a
    // tick left from an earlier answer.
    checkboxButton_->setSelected(storedAnswer() == checkedAnswer);
}

void StepAnswerCheckBoxCell::setupWithLabel(const QString& text, CanvasActivityDisplayMode mode) {
    checkboxLabel_->setText(text);
    checkboxLabel_->adjustFontSizeFor(mode);
}

}  // namespace kuldar
