#pragma once

#include "app/ui/kit/views/ImageView.h"

#include <QBuffer>
#include <QMovie>
#include <QPointer>

namespace kuldar {

// An image view that also plays animated pictures (GIF and the like) from their bytes, looping
// as the file says; a still image set afterwards stops the animation.
class AnimatedImageView : public ImageView {
    Q_OBJECT
public:
    explicit AnimatedImageView(QWidget* parent = nullptr);

    // Plays the bytes when they hold more than one frame and answers true; else leaves the view
    // as it is and answers false.
    bool setAnimatedImageData(const QByteArray& data);
    void setStillImage(const Image& image);
    bool isAnimating() const { return movie_ != nullptr; }

    // Whether the bytes are a picture of more than one frame. Any thread.
    static bool isAnimatedImageData(const QByteArray& data);

private:
    void stopAnimation();

    QPointer<QMovie> movie_;
    QPointer<QBuffer> buffer_;
};

}  // namespace kuldar
