/*
 * Runs a free-text answer between two looks: editing, with the submit button, and submitted, with
 * a confirming label. setStepAnswer picks the look from the stored answer, and focus entering the
 * field returns to editing. Typing decides whether the button is enabled, and a tap hands the text
 * to the delegate. The looks cross-fade through didSubmitAnswer, whose single animation run is
 * kept in stateRun_ so that a new change or the destructor can end it.
 */
#include "app/activities/steps/StepAnswerTextEntryCell.h"

#include "app/activities/steps/StepAnswerButton.h"
#include "app/platform/Animator.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"
#include "app/ui/kit/inputs/AdjustableFontTextField.h"
#include "app/ui/kit/inputs/TextFieldPaddingView.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QValidator>

namespace kuldar {

namespace {

// Refuses, whole, any change that would make the answer longer than the service keeps.
class AnswerLengthValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The size counts UTF-16 units, so an emoji outside the basic plane takes two. At 255 the text
    // is accepted; at 256 the edit is refused.
    State validate(QString& input, int&) const override {
        return input.size() <= StepAnswerTextEntryCell::maximumAnswerLength ? Acceptable : Invalid;
    }
};

QString placeholderText() { return Macros::trovString(QStringLiteral("Type your answer here")); }

}  // namespace

StepAnswerTextEntryCell::StepAnswerTextEntryCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      textField_(new AdjustableFontTextField(backgroundCardView())),
      submitAnswerButton_(new AdjustableFontSolidButton(backgroundCardView())),
      answerSubmittedLabel_(new AdjustableFontLabel(backgroundCardView())),
      errorMessageLabel_(new AdjustableFontLabel(backgroundCardView())) {
    textField_->setFont(TrovFont::lightTrovFontOfSize(14));
    textField_->setFixedHeight(40);
    textField_->awakeFromNib();
    TextFieldPaddingView::addLeftPaddingViewWithWidth(textField_, 6);
    QColor border = ColorTable::shared().color(QStringLiteral("filterCellTitleColor"), ViewTraits::of(this).userInterfaceStyle).value_or(QColor(0x33, 0x33, 0x33));
    border.setAlphaF(0.5f);
    ViewQuadrilateral::makeBordered(textField_, 1, border);
    ViewQuadrilateral::makeRounded(textField_, 4);
    ViewLayer::of(textField_).setMasksToBounds(true);
    textField_->setValidator(new AnswerLengthValidator(textField_));
    textField_->installEventFilter(this);
    // Qt sends textEdited for the user's changes only, so the setText and clear calls in
    // setStepAnswer do not reach the button through here.
    connect(textField_, &QLineEdit::textEdited, this, &StepAnswerTextEntryCell::textEdited);
    // Return only leaves the field; sending the answer takes a tap on the button.
    connect(textField_, &QLineEdit::returnPressed, textField_, [this] { textField_->clearFocus(); });

    submitAnswerButton_->setTitle(Macros::trovString(QStringLiteral("Submit")));
    StepAnswerButton::style(*submitAnswerButton_, QSize(120, 36));
    submitAnswerButton_->awakeFromNib();
    connect(submitAnswerButton_, &QAbstractButton::clicked, this, &StepAnswerTextEntryCell::submitButtonTapped);

    answerSubmittedLabel_->setText(Macros::trovString(QStringLiteral("Answer submitted")));
    answerSubmittedLabel_->setFont(TrovFont::mediumTrovFontOfSize(15));
    answerSubmittedLabel_->awakeFromNib();
    errorMessageLabel_->setFont(TrovFont::regularTrovFontOfSize(12));
    errorMessageLabel_->awakeFromNib();
    QPalette red = errorMessageLabel_->palette();
    red.setColor(QPalette::WindowText, QColor(TrovColor::quevRed()));
    errorMessageLabel_->setPalette(red);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(answerSubmittedLabel_, 1);
    bottom->addWidget(submitAnswerButton_, 0, Qt::AlignRight);
    cardLayout()->addWidget(errorMessageLabel_);
    cardLayout()->addWidget(textField_);
    cardLayout()->addLayout(bottom);
    // A new cell starts in the editing look, with the label out of the row until an answer counts
    // as submitted.
    answerSubmittedLabel_->hide();
}

// Ends the run while the views and members it uses still exist.
StepAnswerTextEntryCell::~StepAnswerTextEntryCell() {
    // The run's steps reach into this cell's views.
    if (stateRun_) stateRun_->finish();
}

// Clears what the previous answer left behind, including its error line, so the cell can be given
// one answer after another. A null or empty stored answer leads to the empty field.
void StepAnswerTextEntryCell::setStepAnswer(const std::shared_ptr<StepAnswerModel>& answer) {
    StepAnswerCell::setStepAnswer(answer);
    errorMessageLabel_->setText(QString());
    errorMessageLabel_->hide();
    const QString stored = storedAnswer();
    if (!stored.isEmpty()) {
        textField_->setText(stored);
        didSubmitAnswer(true);
        return;
    }
    textField_->clear();
    textField_->setAttributedPlaceholder(placeholderText(), QColor(TrovColor::quevLightGray()));
    didSubmitAnswer(false);
    updateButtonState(false);
}

void StepAnswerTextEntryCell::configureForDisplayMode(CanvasActivityDisplayMode mode) {
    errorMessageLabel_->adjustFontSizeFor(mode);
    textField_->adjustFontSizeFor(mode);
    answerSubmittedLabel_->adjustFontSizeFor(mode);
    submitAnswerButton_->adjustFontSizeFor(mode);
    // Sets the same wording again to change its colour alone; a later setStepAnswer with nothing
    // stored brings back the light gray.
    textField_->setAttributedPlaceholder(textField_->placeholderText(), QColor(TrovColor::quevMediumGray()));
}

// Changes only whether the button reacts and how strongly it is drawn; showing and hiding it
// belongs to didSubmitAnswer.
void StepAnswerTextEntryCell::updateButtonState(bool enabled) {
    submitAnswerButton_->setEnabled(enabled);
    ViewQuadrilateral::setAlpha(submitAnswerButton_, enabled ? 1.0 : 0.25);
}

// Changes the look only and sends nothing.
void StepAnswerTextEntryCell::didSubmitAnswer(bool submitted) {
    // Must come before the opacities are read: two runs would write to the same views, and the
    // older one's ending could hide the view this one shows.
    if (stateRun_) stateRun_->finish();
    // Starting from the present opacities avoids a jump. With the button at 1 and the label at 0,
    // a submit a quarter of the way through has them at 0.75 and 0.25.
    const double buttonFrom = ViewQuadrilateral::alpha(submitAnswerButton_);
    const double labelFrom = ViewQuadrilateral::alpha(answerSubmittedLabel_);
    const double buttonTo = submitted ? 0 : 1;
    const double labelTo = submitted ? 1 : 0;
    // The one fading in shows from the start; the one fading out hides at the end.
    if (submitted)
        answerSubmittedLabel_->show();
    else
        submitAnswerButton_->show();
    // The callbacks hold a guarded pointer, so a step that comes after the cell is gone does
    // nothing.
    QPointer<StepAnswerTextEntryCell> self(this);
    stateRun_ = Animator::animate(
        {stateChangeSeconds},
        [self, buttonFrom, labelFrom, buttonTo, labelTo](double progress) {
            if (!self) return;
            ViewQuadrilateral::setAlpha(self->submitAnswerButton_, buttonFrom + (buttonTo - buttonFrom) * progress);
            ViewQuadrilateral::setAlpha(self->answerSubmittedLabel_, labelFrom + (labelTo - labelFrom) * progress);
        },
        [self, submitted] {
            if (!self) return;
            self->submitAnswerButton_->setHidden(submitted);
            self->answerSubmittedLabel_->setHidden(!submitted);
        });
}

// The cell does not switch to the submitted look here. Without a delegate the tap only takes focus
// from the field.
void StepAnswerTextEntryCell::submitButtonTapped() {
    textField_->clearFocus();
    if (StepAnswerCellDelegate* target = delegate()) target->stepAnswerCellDidFinishWithAnswer(textField_->text(), textField_);
}

// Watches without consuming: the event goes on to the base class, so the field still gets its
// focus.
bool StepAnswerTextEntryCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textField_ && event->type() == QEvent::FocusIn) didSubmitAnswer(false);
    return StepBaseCollectionViewCell::eventFilter(watched, event);
}

// With an answer already stored, even an emptied field may be submitted; otherwise at least one
// character is needed, and a space counts.
void StepAnswerTextEntryCell::textEdited(const QString& text) { updateButtonState(!storedAnswer().isEmpty() || !text.isEmpty()); }

}  // namespace kuldar
