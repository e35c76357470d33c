#include "app/activities/media/PhotoGalleryViewController.h"

#include "app/activities/steps/AnimatedImageView.h"
#include "app/platform/Animator.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QLabel>
#include <QToolButton>

namespace kuldar {

namespace {

constexpr int margin = 8;
constexpr double zoomDuration = 0.3;

}  // namespace

PhotoGalleryViewController::PhotoGalleryViewController(const DisplayPhoto& initialPhoto, PhotoGalleryViewControllerDelegate* delegate,
                                                       QWidget* parent)
    : ViewController(parent),
      photo_(initialPhoto),
      imageView_(new AnimatedImageView(this)),
      closeButton_(new QToolButton(this)),
      titleLabel_(new QLabel(this)) {
    delegate_.set(delegate);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    closeButton_->setIcon(QIcon(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("close"))).pixmap(Qt::white)));
    closeButton_->setIconSize({24, 24});
    closeButton_->setAutoRaise(true);
    closeButton_->setAccessibleName(QStringLiteral("close"));
    closeButton_->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    titleLabel_->setFont(TrovFont::mediumTrovFontOfSize(17));
    titleLabel_->setStyleSheet(QStringLiteral("color: white;"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    connect(closeButton_, &QToolButton::clicked, this, &PhotoGalleryViewController::closeTapped);
    showPhoto();
}

void PhotoGalleryViewController::updatePhoto(const DisplayPhoto& photo) {
    photo_ = photo;
    showPhoto();
}

// The bytes of an animation play; anything else shows the picture (none leaves it empty).
void PhotoGalleryViewController::showPhoto() {
    if (!photo_.imageData().isEmpty() && imageView_->setAnimatedImageData(photo_.imageData())) return;
    imageView_->setStillImage(photo_.image().isNull() ? Image() : Image(photo_.image()));
    const QString title = delegate_.get() ? delegate_.get()->titleForPhoto(*this, photo_) : QString();
    titleLabel_->setText(title);
    titleLabel_->setVisible(!title.isEmpty());
}

QRect PhotoGalleryViewController::photoFrame() const { return rect(); }

void PhotoGalleryViewController::viewWillAppear(bool) {
    QWidget* reference = delegate_.get() ? delegate_.get()->referenceViewForPhoto(*this, photo_) : nullptr;
    if (reference && reference->isVisible())
        zoomStart_ = QRect(mapFromGlobal(reference->mapToGlobal(QPoint(0, 0))), reference->size());
    imageView_->setGeometry(zoomStart_.isEmpty() ? photoFrame() : zoomStart_);
}

void PhotoGalleryViewController::viewDidAppear(bool) {
    if (zoomed_) return;
    zoomed_ = true;
    Animator::animate({zoomDuration}, {{imageView_, "geometry", photoFrame()}});
}

void PhotoGalleryViewController::closeTapped() {
    if (PhotoGalleryViewControllerDelegate* target = delegate_.get()) target->photosViewControllerWillDismiss(*this);
    ViewController* presenter = navigationController() ? navigationController()->presentingViewController() : presentingViewController();
    if (presenter) presenter->dismiss(true);
}

void PhotoGalleryViewController::viewDidDisappear(bool) {
    if (PhotoGalleryViewControllerDelegate* target = delegate_.get()) target->photosViewControllerDidDismiss(*this);
}

void PhotoGalleryViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    if (zoomed_) imageView_->setGeometry(photoFrame());
    closeButton_->setGeometry(margin, margin, closeButtonSize, closeButtonSize);
    titleLabel_->setGeometry(closeButtonSize + 2 * margin, margin, std::max(0, width() - 2 * (closeButtonSize + 2 * margin)), closeButtonSize);
    closeButton_->raise();
    titleLabel_->raise();
}

}  // namespace kuldar
