#include "app/ui/kit/controller/KuldarIconView.h"

#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include "link/platform/MainQueue.h"

#include <QEvent>
#include <QMouseEvent>

namespace kuldar {

KuldarIconView::KuldarIconView(std::function<void()> action, QWidget* parent)
    : QWidget(parent), image_(new ImageView(ImageColor::bundledImageNamed(imageName), this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    image_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    image_->setAttribute(Qt::WA_TransparentForMouseEvents);
    tap_.setNumberOfTapsRequired(tapsRequired);
    // The action runs on the next turn of the main queue: it may take the icon away (it starts
    // another flow), and the recognizer still has the click to finish.
    tap_.setAction([action = std::move(action)](GestureRecognizer&) {
        if (action) MainQueue::shared().post(action);
    });
    touches_.add(tap_);
    resize(side, side);
    placeImage();
}

// Vertically centred, against the trailing edge.
void KuldarIconView::placeImage() {
    const int x = isRightToLeft() ? 0 : width() - imageSide;
    image_->setGeometry(x, (height() - imageSide) / 2, imageSide, imageSide);
}

void KuldarIconView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeImage();
}

void KuldarIconView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) placeImage();
}

void KuldarIconView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) touches_.touchesBegan(event->position());
}

void KuldarIconView::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) touches_.touchesMoved(event->position());
}

void KuldarIconView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) touches_.touchesEnded(event->position());
}

void KuldarIconView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    touches_.touchesCancelled();
}

}  // namespace kuldar
