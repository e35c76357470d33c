/*
 * Adds a picture to the alert card by way of the layout the base card offers for extras. The
 * constructors place an empty image view there, and viewDidLoad later fills and sizes it from the
 * stored image. The two factories differ only in the kind of message they take; both then give the
 * card its primary action and its style.
 */
#include "app/ui/alerts/GenericAlertViewControllerImage.h"

#include "app/ui/kit/views/ImageView.h"

#include <QVBoxLayout>

#include <cmath>

namespace kuldar {

GenericAlertViewControllerImage* GenericAlertViewControllerImage::singleButtonAlertControllerWithTitle(
    const QString& title, const QString& message, const Image& image, DismissBlock dismissBlock, AlertActionPtr primaryAction) {
    auto* alert = new GenericAlertViewControllerImage(title, message, image, std::move(dismissBlock));
    alert->setPrimaryAction(std::move(primaryAction));
    // No cancel action is given here, and in this style that makes no cancel button; the stacked
    // style would add a text button without a title.
    alert->setAlertStyle(GenericAlertStyleSideBySide);
    return alert;
}

GenericAlertViewControllerImage* GenericAlertViewControllerImage::singleButtonAlertControllerWithTitle(
    const QString& title, const QTextDocument* attributedMessage, const Image& image, DismissBlock dismissBlock,
    AlertActionPtr primaryAction) {
    auto* alert = new GenericAlertViewControllerImage(title, attributedMessage, image, std::move(dismissBlock));
    alert->setPrimaryAction(std::move(primaryAction));
    alert->setAlertStyle(GenericAlertStyleSideBySide);
    return alert;
}

GenericAlertViewControllerImage::GenericAlertViewControllerImage(const QString& title, const QString& message,
                                                                 const Image& image, DismissBlock dismissBlock, QWidget* parent)
    : GenericAlertViewController(title, message, std::move(dismissBlock), parent), image_(image) {
    // The base part is complete at this point, and a derived class's constructor body has not run
    // yet, so whatever that adds to the extras layout comes after the picture.
    addImageView();
}

GenericAlertViewControllerImage::GenericAlertViewControllerImage(const QString& title, const QTextDocument* attributedMessage,
                                                                 const Image& image, DismissBlock dismissBlock, QWidget* parent)
    : GenericAlertViewController(title, attributedMessage, std::move(dismissBlock), parent), image_(image) {
    addImageView();
}

void GenericAlertViewControllerImage::addImageView() {
    imageView_ = new ImageView({}, this);
    imageView_->setObjectName(QStringLiteral("imageView"));
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    extrasLayout()->addWidget(imageView_, 0, Qt::AlignHCenter);
}

// The picture at its own size in points.
void GenericAlertViewControllerImage::viewDidLoad() {
    GenericAlertViewController::viewDidLoad();
    imageView_->setImage(image_);
    const QSizeF size = image_.size();
    // Widget sizes are whole numbers, so each side is rounded to the nearest: 120.5 x 80.4 becomes
    // 121 x 80.
    imageView_->setFixedSize(static_cast<int>(std::round(size.width())), static_cast<int>(std::round(size.height())));
}

}  // namespace kuldar
