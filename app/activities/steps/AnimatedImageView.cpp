/*
 * Plays multi-frame pictures by passing each frame of a QMovie to the base image view. New
 * animated data or a still image first tears down the running movie and its buffer, while
 * single-frame data changes nothing.
 */
#include "app/activities/steps/AnimatedImageView.h"

#include <QBuffer>
#include <QImageReader>
#include <QMovie>

namespace kuldar {

AnimatedImageView::AnimatedImageView(QWidget* parent) : ImageView(Image(), parent) {}

bool AnimatedImageView::isAnimatedImageData(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format alone is not enough: a GIF with one frame supports animation but counts 1.
    return reader.supportsAnimation() && reader.imageCount() > 1;
}

bool AnimatedImageView::setAnimatedImageData(const QByteArray& data) {
    if (!isAnimatedImageData(data)) return false;
    stopAnimation();
    buffer_ = new QBuffer(this);
    buffer_->setData(data);
    buffer_->open(QIODevice::ReadOnly);
    movie_ = new QMovie(buffer_, QByteArray(), this);
    connect(movie_, &QMovie::frameChanged, this, [this] {
        if (movie_) ImageView::setImage(Image(movie_->currentImage()));
    });
    movie_->start();
    return true;
}

void AnimatedImageView::setStillImage(const Image& image) {
    stopAnimation();
    ImageView::setImage(image);
}

void AnimatedImageView::stopAnimation() {
    // The movie goes before the buffer it reads from. Deleting clears both QPointers, which makes
    // isAnimating false.
    if (movie_) {
        movie_->stop();
        delete movie_.data();
    }
    delete buffer_.data();
}

}  // namespace kuldar
