#include "app/activities/steps/StepAnswerImageUploadCell.h"

#include "app/shell/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

#include <QBoxLayout>

namespace kuldar {

StepAnswerImageUploadCell::StepAnswerImageUploadCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent), imageUploadButton_(new AdjustableFontSolidButton(backgroundCardView())) {
    imageUploadButton_->setTitle(Macros::trovString(QStringLiteral("Upload Photo")));
    imageUploadButton_->setTitleFont(TrovFont::mediumTrovFontOfSize(15));
    imageUploadButton_->setFillColor(QColor(TrovColor::quevBlue()));
    imageUploadButton_->setTitleColor(QColor(Qt::white));
    imageUploadButton_->setCornerRadius(4);
    imageUploadButton_->setFixedHeight(34);
    imageUploadButton_->setMinimumWidth(150);
    imageUploadButton_->awakeFromNib();
    cardLayout()->addWidget(imageUploadButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    connect(imageUploadButton_, &QAbstractButton::clicked, this, [this] { imageUploadTapped(); });
}

void StepAnswerImageUploadCell::configureForDisplayMode(CanvasActivityDisplayMode mode) { imageUploadButton_->adjustFontSizeFor(mode); }

void StepAnswerImageUploadCell::imageUploadTapped() {
    if (StepAnswerCellDelegate* target = delegate()) target->stepAnswerCellDidTapUploadImage(this);
}

}  // namespace kuldar
