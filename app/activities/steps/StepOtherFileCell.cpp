/*
 * Shows one file of a step as a button and passes its tap on. Configuring stores the address and
 * the delegate and derives the title; a tap then sends the whole stored address, not the title,
 * provided the delegate is still there.
 */
#include "app/activities/steps/StepOtherFileCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontSolidButton.h"

#include <QBoxLayout>
#include <QUrl>

namespace kuldar {

StepOtherFileCell::StepOtherFileCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent), fileButton_(new AdjustableFontSolidButton(backgroundCardView())) {
    fileButton_->setTitleFont(TrovFont::regularTrovFontOfSize(15));
    fileButton_->setFillColor(QColor(TrovColor::quevLightGray()));
    fileButton_->setTitleColor(QColor(TrovColor::quevBlue()));
    fileButton_->setCornerRadius(4);
    fileButton_->setFixedHeight(40);
    fileButton_->setContentHorizontalAlignment(Button::ContentHorizontalAlignment::Left);
    fileButton_->setContentEdgeInsets({0, 12, 0, 12});
    fileButton_->awakeFromNib();
    cardLayout()->addWidget(fileButton_);
    connect(fileButton_, &QAbstractButton::clicked, this, [this] { fileButtonTapped(fileButton_); });
}

QString StepOtherFileCell::fileTitle(const QString& fileUrl) {
    // Strict parsing rejects a malformed address where the tolerant mode would try to repair it.
    // An address ending in files/report.pdf gives report.pdf, while one ending in a slash is valid
    // but gives an empty title.
    const QUrl url(fileUrl, QUrl::StrictMode);
    if (fileUrl.isEmpty() || !url.isValid()) return {};
    return url.fileName();
}

void StepOtherFileCell::configureWithFileUrl(const QString& fileUrl, StepFileCellDelegate* delegate, CanvasActivityDisplayMode mode) {
    fileUrl_ = fileUrl;
    delegate_.set(delegate);
    fileButton_->setTitle(fileTitle(fileUrl));
    fileButton_->adjustFontSizeFor(mode);
}

void StepOtherFileCell::fileButtonTapped(QWidget* sender) {
    if (StepFileCellDelegate* target = delegate_.get()) target->stepFileCellDidSelectItem(fileUrl_, sender);
}

}  // namespace kuldar
