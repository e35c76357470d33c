/*
 * Gives the answer review's rows their common frame: a card picture behind a vertical column that
 * starts with the step title and to which derived rows append their own views. Choosing the card
 * with setFirstRow and a change of light or dark style both end in showLook, which redraws the
 * card and recolours the registered ink labels. Sizing is a separate path: the row is laid out at
 * the asked width for a moment and the column's height is returned.
 */
#include "app/classes/assignments/AssignmentStepReviewCell.h"

#include "app/classes/assignments/CardBackgroundImageView.h"
#include "app/classes/assignments/TeacherClassesLook.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepAnswerModel.h"
#include "app/platform/StringFormat.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QLabel>

namespace kuldar {

namespace {

// Layouts remember the height they gave for a width: the one sizing row a list keeps would
// otherwise answer the earlier answer's height for the next one at the same width.
void forgetMeasuredHeights(QWidget* root) {
    // findChildren searches the whole subtree but leaves out the root itself, so the root is added
    // by hand.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : std::as_const(widgets)) {
        if (QLayout* layout = widget->layout()) layout->invalidate();
        widget->updateGeometry();
    }
}

}  // namespace

AssignmentStepReviewCell::AssignmentStepReviewCell(QWidget* parent)
    : CollectionViewCell(parent),
      backgroundImageView_(new CardBackgroundImageView(contentView())),
      titleLabel_(new QLabel(contentView())),
      column_(new QVBoxLayout(contentView())) {
    backgroundImageView_->setObjectName(QStringLiteral("backgroundImageView"));
    backgroundImageView_->lower();
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleLabel_->setFont(TrovFont::boldTitleTrovFontOfSize(15));
    setTextColor(titleLabel_, QColor(TrovColor::quevBlue()));
    column_->setContentsMargins(sideMargin, verticalMargin, sideMargin, verticalMargin);
    column_->setSpacing(spacing);
    column_->addWidget(titleLabel_);
}

// Step numbers are stored from 0: stepNumber 0 with the heading "Text" gives "Step 1 - Text".
QString AssignmentStepReviewCell::stepTitle(const StepAnswerModel& stepAnswer) {
    return localizedFormat(QStringLiteral("Step %@ - %@"), {QString::number(stepAnswer.stepNumber() + 1), stepAnswer.answerHeader()});
}

// A missing answer record and a record without text both come out empty, so a caller that must
// tell an absent text from an empty one has to read the record itself.
QString AssignmentStepReviewCell::answerText(const StepAnswerModel& stepAnswer) {
    const std::shared_ptr<ChallengeAnswerModel> answer = stepAnswer.challengeAnswer();
    return answer ? answer->answer().value_or(QString()) : QString();
}

void AssignmentStepReviewCell::setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void AssignmentStepReviewCell::setFirstRow(bool isFirstRow) {
    backgroundName_ = isFirstRow ? topCardBackground : middleCardBackground;
    showLook();
}

QColor AssignmentStepReviewCell::inkColor() const {
    return ViewTraits::isDark(this) ? TeacherClassesLook::text() : QColor(TrovColor::quevBlack());
}

// Remembering the label is what lets showLook recolour it later; a colour given with setTextColor
// alone stays as set.
void AssignmentStepReviewCell::setInkLabel(QLabel* label) {
    inkLabels_.append(label);
    setTextColor(label, inkColor());
}

// The bundle's cards come in a light and a dark picture, as the learners' rows use them.
void AssignmentStepReviewCell::showLook() {
    // Until setFirstRow has run there is no name and the background is left alone; after it,
    // "middleCardBG" becomes "middleCardBGDark" in the dark style.
    if (!backgroundName_.isEmpty()) {
        const QString name = backgroundName_ + (ViewTraits::isDark(this) ? QStringLiteral("Dark") : QString());
        backgroundImageView_->setImage(ImageColor::bundledImageNamed(name));
    }
    for (QLabel* label : inkLabels_) setTextColor(label, inkColor());
}

bool AssignmentStepReviewCell::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) showLook();
    return CollectionViewCell::event(event);
}

void AssignmentStepReviewCell::showQuestion(QLabel* label, const QString& question) {
    label->setText(question);
    label->setHidden(question.isEmpty());
}

QLabel* AssignmentStepReviewCell::addMultiLineLabel(const QString& objectName) {
    auto* label = new QLabel(contentView());
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Questions and answers are shown as typed; QLabel's automatic format would render text that
    // looks like HTML.
    label->setTextFormat(Qt::PlainText);
    column_->addWidget(label);
    return label;
}

// The card is not an item of the column, so it has to be stretched over the content here.
void AssignmentStepReviewCell::layoutSubviews() { backgroundImageView_->setGeometry(contentView()->rect()); }

// Word-wrapped labels answer their height for a width, so the column's height for the width is
// the height of the row with its labels wrapped there.
QSizeF AssignmentStepReviewCell::preferredLayoutSizeFittingWidth(double width) {
    // The geometry is saved here and put back after measuring. In between the row stands at the
    // asked width cut to whole pixels, so 320.7 is measured at 320, while the returned width stays
    // 320.7.
    const QRect frame = geometry();
    const int fitted = int(width);
    resize(fitted, measuringHeight);
    forgetMeasuredHeights(contentView());
    column_->activate();
    const int height = column_->hasHeightForWidth() ? column_->totalHeightForWidth(fitted) : column_->totalMinimumSize().height();
    setGeometry(frame);
    return {width, double(std::max(0, height))};
}

}  // namespace kuldar
