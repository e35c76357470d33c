/*
 * Keeps a list of photos and the place of the one on screen, and lets showPhoto redraw picture,
 * title and arrows when that place or the photo at it changes. Arrows and keys meet in
 * showPhotoAtIndex, and pictures that arrive later come in through updatePhoto. The opening zoom
 * is spread over two calls: viewWillAppear lays the picture over the delegate's reference view,
 * viewDidAppear animates it to the full frame, and from then on resizeEvent keeps it there. The
 * delegate is held weakly, so each use first checks that it is still there.
 */
#include "app/activities/media/PhotoGalleryViewController.h"

#include "app/activities/steps/AnimatedImageView.h"
#include "app/platform/Animator.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace kuldar {

namespace {

constexpr int margin = 8;
constexpr double zoomDuration = 0.3;

}  // namespace

// A list of one, so both arrows stay hidden.
PhotoGalleryViewController::PhotoGalleryViewController(const DisplayPhoto& initialPhoto, PhotoGalleryViewControllerDelegate* delegate,
                                                       QWidget* parent)
    : PhotoGalleryViewController(QList<DisplayPhoto>{initialPhoto}, 0, delegate, parent) {}

// An empty list becomes one blank photo, so photo() has something to return and the clamp's upper
// bound cannot fall below 0. With three photos, 7 opens the last (2) and -1 the first (0). The
// clamp reads photos_, so photos_ has to stay declared before currentIndex_.
PhotoGalleryViewController::PhotoGalleryViewController(const QList<DisplayPhoto>& photos, int initialIndex,
                                                       PhotoGalleryViewControllerDelegate* delegate, QWidget* parent)
    : ViewController(parent),
      photos_(photos.isEmpty() ? QList<DisplayPhoto>{DisplayPhoto()} : photos),
      currentIndex_(std::clamp(initialIndex, 0, int(photos_.size()) - 1)),
      imageView_(new AnimatedImageView(this)),
      closeButton_(new QToolButton(this)),
      previousButton_(arrowButton(false)),
      nextButton_(arrowButton(true)),
      titleLabel_(new QLabel(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Has to come before showPhoto below, which already asks the delegate for a title; the
    // delegate is thus called while the viewer is still being built.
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

QToolButton* PhotoGalleryViewController::arrowButton(bool next) {
    auto* button = new QToolButton(this);
    button->setText(next ? QStringLiteral("\u203A") : QStringLiteral("\u2039"));
    button->setFont(TrovFont::mediumTrovFontOfSize(40));
    button->setAutoRaise(true);
    button->setAccessibleName(next ? QStringLiteral("next") : QStringLiteral("previous"));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; color: white; }"));
    // The step counts from currentIndex_ at the time of the click, not from its value when the
    // button was made.
    connect(button, &QToolButton::clicked, this, [this, next] { showPhotoAtIndex(currentIndex_ + (next ? 1 : -1)); });
    return button;
}

// Matches by the photo's own index, not by its place in the list; an index that is not in the list
// changes nothing. A photo that is not on screen is just stored, and showPhoto draws it once the
// user gets there.
void PhotoGalleryViewController::updatePhoto(const DisplayPhoto& photo) {
    for (int i = 0; i < photos_.size(); ++i) {
        if (photos_.at(i).index() != photo.index()) continue;
        photos_[i] = photo;
        if (i == currentIndex_) showPhoto();
        return;
    }
}

// The range check lets arrows and keys pass currentIndex_ plus or minus 1 unchecked: at either end
// the call does nothing.
void PhotoGalleryViewController::showPhotoAtIndex(int index) {
    if (index < 0 || index >= photos_.size() || index == currentIndex_) return;
    currentIndex_ = index;
    showPhoto();
}

void PhotoGalleryViewController::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left) showPhotoAtIndex(currentIndex_ - 1);
    else if (event->key() == Qt::Key_Right) showPhotoAtIndex(currentIndex_ + 1);
    else if (event->key() == Qt::Key_Escape) closeTapped();
    else ViewController::keyPressEvent(event);
}

// The bytes of an animation play; anything else shows the picture (none leaves it empty).
void PhotoGalleryViewController::showPhoto() {
    const DisplayPhoto& shown = photo();
    previousButton_->setVisible(currentIndex_ > 0);
    nextButton_->setVisible(currentIndex_ + 1 < photos_.size());
    const QString title = delegate_.get() ? delegate_.get()->titleForPhoto(*this, shown) : QString();
    titleLabel_->setText(title);
    titleLabel_->setVisible(!title.isEmpty());
    // Bytes that do not play as an animation fall through to the still picture.
    if (!shown.imageData().isEmpty() && imageView_->setAnimatedImageData(shown.imageData())) return;
    const QImage& picture = shown.image().isNull() ? shown.placeholderImage() : shown.image();
    imageView_->setStillImage(picture.isNull() ? Image() : Image(picture));
}

QRect PhotoGalleryViewController::photoFrame() const { return rect(); }

void PhotoGalleryViewController::viewWillAppear(bool) {
    QWidget* reference = delegate_.get() ? delegate_.get()->referenceViewForPhoto(*this, photo()) : nullptr;
    // A hidden or missing reference view leaves zoomStart_ as it is; while that is empty, the
    // picture starts at full size and no zoom is seen.
    if (reference && reference->isVisible())
        zoomStart_ = QRect(mapFromGlobal(reference->mapToGlobal(QPoint(0, 0))), reference->size());
    imageView_->setGeometry(zoomStart_.isEmpty() ? photoFrame() : zoomStart_);
}

void PhotoGalleryViewController::viewDidAppear(bool) {
    if (zoomed_) return;
    // Until this is set, resizeEvent leaves the picture at its starting place, so that a layout
    // before the zoom does not undo it.
    zoomed_ = true;
    Animator::animate({zoomDuration}, {{imageView_, "geometry", photoFrame()}});
}

void PhotoGalleryViewController::closeTapped() {
    if (PhotoGalleryViewControllerDelegate* target = delegate_.get()) target->photosViewControllerWillDismiss(*this);
    // Inside a navigation stack it is the stack that was presented, so its presenter is the one to
    // ask.
    ViewController* presenter = navigationController() ? navigationController()->presentingViewController() : presentingViewController();
    if (presenter) presenter->dismiss(true);
}

// Told from the disappearance and not from closeTapped, so the delegate also hears when the screen
// goes away by another route.
void PhotoGalleryViewController::viewDidDisappear(bool) {
    if (PhotoGalleryViewControllerDelegate* target = delegate_.get()) target->photosViewControllerDidDismiss(*this);
}

void PhotoGalleryViewController::resizeEvent(QResizeEvent* event) {
    ViewController::resizeEvent(event);
    if (zoomed_) imageView_->setGeometry(photoFrame());
    closeButton_->setGeometry(margin, margin, closeButtonSize, closeButtonSize);
    // Leaves the same room on the right as the close button takes on the left, which keeps the
    // title centred: at a width of 800 it starts at 60 and is 680 wide. Below 120 the width stops
    // at 0.
    titleLabel_->setGeometry(closeButtonSize + 2 * margin, margin, std::max(0, width() - 2 * (closeButtonSize + 2 * margin)), closeButtonSize);
    const int arrowTop = (height() - closeButtonSize) / 2;
    previousButton_->setGeometry(margin, arrowTop, closeButtonSize, closeButtonSize);
    nextButton_->setGeometry(width() - margin - closeButtonSize, arrowTop, closeButtonSize, closeButtonSize);
    // The picture covers the whole screen, so the controls must lie above it to be seen and
    // clicked.
    closeButton_->raise();
    titleLabel_->raise();
    previousButton_->raise();
    nextButton_->raise();
}

}  // namespace kuldar
