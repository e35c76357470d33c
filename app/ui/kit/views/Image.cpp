/*
 * Keeps pixels in their stored order beside a scale and an orientation, and turns them only in a
 * copy made for painting. fromFile reads pixels and orientation separately, and rendered makes the
 * upright, tinted copy through uprightPixels anew on each call. Two units meet here: size answers
 * in points as shown, while uprightPixels takes its canvas size in pixels.
 */
#include "app/ui/kit/views/Image.h"

#include "app/ui/kit/views/MainScreen.h"

#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace kuldar {

namespace {

// Goes through the EXIF tag so that orientationFromExif can serve as the one table of
// orientations. A picture that needs no turn gives 1, which becomes Up.
int exifTagOf(QImageIOHandler::Transformations transformation) {
    switch (transformation) {
    case QImageIOHandler::TransformationMirror: return 2;
    case QImageIOHandler::TransformationRotate180: return 3;
    case QImageIOHandler::TransformationFlip: return 4;
    case QImageIOHandler::TransformationFlipAndRotate90: return 5;
    case QImageIOHandler::TransformationRotate90: return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90: return 7;
    case QImageIOHandler::TransformationRotate270: return 8;
    default: return 1;
    }
}

bool isSideways(Image::Orientation orientation) {
    using enum Image::Orientation;
    return orientation == Left || orientation == Right || orientation == LeftMirrored || orientation == RightMirrored;
}

}  // namespace

// The steps are worked out in coordinates whose y axis points up (the way such tables are
// written); the canvas flip and the picture drawn bottom row first give the same result in Qt's
// y-down painting.
QImage Image::uprightPixels(int w, int h) const {
    using enum Image::Orientation;
    if (isNull() || w <= 0 || h <= 0) return {};
    const Orientation orientation = orientation_;
    // QTransform applies the step added last to a point first, so the picture is mirrored before
    // it is turned. Take Right with 4 by 3 stored pixels, where w is 3 and h is 4. The stored
    // top-left corner is drawn at (0, 3), the steps take it to (3, 4) and the canvas flip to (3,
    // 0), the top right: a clockwise quarter turn.
    QTransform steps;
    switch (orientation) {
    case Down:
    case DownMirrored:
        steps.translate(w, h);
        steps.rotateRadians(std::numbers::pi);
        break;
    case Left:
    case LeftMirrored:
        steps.translate(w, 0);
        steps.rotateRadians(std::numbers::pi / 2);
        break;
    case Right:
    case RightMirrored:
        steps.translate(0, h);
        steps.rotateRadians(-std::numbers::pi / 2);
        break;
    default:
        break;
    }
    switch (orientation) {
    case UpMirrored:
    case DownMirrored:
        steps.translate(w, 0);
        steps.scale(-1, 1);
        break;
    case LeftMirrored:
    // The mirroring happens before the turn, when a sideways picture is still h wide, so the shift
    // that brings it back is h and not w.
    case RightMirrored:
        steps.translate(h, 0);
        steps.scale(-1, 1);
        break;
    default:
        break;
    }
    QImage canvas(w, h, pixels_.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    canvas.fill(Qt::transparent);
    QImage pixels = pixels_;
    pixels.setDevicePixelRatio(1);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(steps * QTransform(1, 0, 0, -1, 0, h));
    const QRectF rect = isSideways(orientation) ? QRectF(0, 0, h, w) : QRectF(0, 0, w, h);
    painter.drawImage(rect, pixels.mirrored(false, true));
    return canvas;
}

Image::Image(QImage pixels, double scale, Orientation orientation)
    : pixels_(std::move(pixels)), scale_(scale > 0 ? scale : 1.0), orientation_(orientation) {
    pixels_.setDevicePixelRatio(scale_);
}

Image Image::fromFile(const QString& path) {
    QImageReader reader(path);
    // The reader must leave the pixels unturned, because the orientation is kept beside them and
    // rendered would otherwise turn them a second time.
    reader.setAutoTransform(false);
    double scale = 1.0;
    const QString base = QFileInfo(path).completeBaseName();
    if (base.endsWith(QLatin1String("@2x"))) scale = 2.0;
    else if (base.endsWith(QLatin1String("@3x"))) scale = 3.0;
    if (reader.format() == "svg") {
        // Drawings have no pixels of their own: they are drawn at the screen's scale.
        scale = MainScreen::scale();
        reader.setScaledSize((QSizeF(reader.size()) * scale).toSize());
    }
    const Orientation orientation = orientationFromExif(exifTagOf(reader.transformation()));
    QImage pixels = reader.read();
    if (pixels.isNull()) return {};
    return Image(std::move(pixels), scale, orientation);
}

Image::Orientation Image::orientationFromExif(int tag) {
    switch (tag) {
    case 2: return Orientation::UpMirrored;
    case 3: return Orientation::Down;
    case 4: return Orientation::DownMirrored;
    case 5: return Orientation::LeftMirrored;
    case 6: return Orientation::Right;
    case 7: return Orientation::RightMirrored;
    case 8: return Orientation::Left;
    default: return Orientation::Up;
    }
}

Image Image::withRenderingMode(RenderingMode mode) const {
    Image copy = *this;
    copy.renderingMode_ = mode;
    return copy;
}

QSizeF Image::size() const {
    if (isNull()) return {0, 0};
    // Stored pixels of 4000 by 3000 at scale 2 are 2000 by 1500 points, shown as 1500 by 2000 when
    // the orientation is sideways.
    const QSizeF stored = QSizeF(pixels_.size()) / scale_;
    return isSideways(orientation_) ? stored.transposed() : stored;
}

bool Image::isSameImage(const Image& other) const {
    // The cache key is shared by copies of one QImage, so the same file read twice gives two
    // different images here.
    return pixels_.cacheKey() == other.pixels_.cacheKey() && scale_ == other.scale_ && orientation_ == other.orientation_ &&
           renderingMode_ == other.renderingMode_;
}

QImage Image::rendered(const QColor& tint) const {
    if (isNull()) return {};
    QImage upright = pixels_;
    if (orientation_ != Orientation::Up) {
        const QSize shown = isSideways(orientation_) ? pixels_.size().transposed() : pixels_.size();
        upright = uprightPixels(shown.width(), shown.height());
    }
    if (renderingMode_ == RenderingMode::AlwaysTemplate && tint.isValid()) {
        upright = upright.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        upright.setDevicePixelRatio(1);
        QPainter painter(&upright);
        // SourceIn keeps the alpha of the picture and takes the colour from the tint, so an opaque
        // template becomes a plain rectangle of the tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(upright.rect(), tint);
    }
    // Set again because the upright canvas and the tinting both work at ratio 1.
    upright.setDevicePixelRatio(scale_);
    return upright;
}

}  // namespace kuldar
