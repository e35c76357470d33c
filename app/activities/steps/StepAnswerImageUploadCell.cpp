/*
 * Shows a single upload button and forwards its click to the answer delegate, passing the cell
 * itself so that the receiver can work out which step was tapped.
 */
#include "app/activities/steps/StepAnswerImageUploadCell.h"

#include "app/activities/steps/StepAnswerButton.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

#include <QBoxLayout>

namespace kuldar {

StepAnswerImageUploadCell::StepAnswerImageUploadCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent), imageUploadButton_(new AdjustableFontSolidButton(backgroundCardView())) {
    imageUploadButton_->setTitle(Macros::trovString(QStringLiteral("Upload Photo")));
    StepAnswerButton::style(*imageUploadButton_, QSize(150, 34));
    imageUploadButton_->awakeFromNib();
    // Aligned left so that the button keeps its own size instead of filling the card's width.
    cardLayout()->addWidget(imageUploadButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(imageUploadButton_, &QAbstractButton::clicked, this, [this] { imageUploadTapped(); });
}

void StepAnswerImageUploadCell::configureForDisplayMode(CanvasActivityDisplayMode mode) { imageUploadButton_->adjustFontSizeFor(mode); }

void StepAnswerImageUploadCell::imageUploadTapped() {
    // The delegate is not owned and may be unset, in which case the tap does nothing.
    if (StepAnswerCellDelegate* target = delegate()) target->stepAnswerCellDidTapUploadImage(this);
}

}  // namespace kuldar
