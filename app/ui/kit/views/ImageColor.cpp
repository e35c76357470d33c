/*
 * Makes images by painting on a canvas at the screen's scale, by reading bundled files through a
 * cache, and by decoding local photos and videos. The painted ones share canvasOf and fillShape
 * and give a none image when there is no canvas. Local items take one of three paths by file type:
 * videos go to VideoFirstFrame, photos to a pool thread and back through the main queue, and
 * anything else is answered at once.
 */
#include "app/ui/kit/views/ImageColor.h"

#include "app/platform/ResourceBundle.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/MainScreen.h"
#include "app/ui/kit/views/VideoFirstFrame.h"
#include "link/platform/MainQueue.h"

#include <QCache>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kuldar {

namespace {

// A transparent canvas of `size` points at `scale`; null when the size is empty.
QImage canvasOf(const QSizeF& size, double scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    // Below, part pixels round up: 10.3 points at scale 2 need 21 pixels.
    if (!(size.width() > 0) || !(size.height() > 0)) return {};
    QImage canvas(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)),
                  QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(scale);
    canvas.fill(Qt::transparent);
    return canvas;
}

void fillShape(QPainter& painter, const QColor& color, const QSizeF& size, bool ellipse) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (ellipse) painter.drawEllipse(QRectF(QPointF(0, 0), size));
    else painter.fillRect(QRectF(QPointF(0, 0), size), color);
}

QImage fittedInto(QImage picture, int target) {
    // The target counts pixels. A picture of 4000 by 3000 fitted into 2048 becomes 2048 by 1536,
    // and one that already fits is returned unscaled.
    if (picture.width() > target || picture.height() > target)
        picture = picture.scaled(target, target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

Image loadPhoto(const QString& path, int target) {
    QImageReader reader(path);
    // The reader turns the photo itself, so the Image made below can keep its default orientation,
    // Up.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull()) return {};
    return Image(fittedInto(std::move(picture), target));
}

}  // namespace

Image ImageColor::imageWithColor(const QColor& color, const QSizeF& size, bool ellipse) {
    const double scale = MainScreen::scale();
    QImage canvas = canvasOf(size, scale);
    if (canvas.isNull()) return {};
    QPainter painter(&canvas);
    fillShape(painter, color, size, ellipse);
    // The painter has to finish with the canvas before the canvas is moved into the Image.
    painter.end();
    return Image(std::move(canvas), scale);
}

Image ImageColor::imageWithBackgroundColor(const Image& image, const QColor& color, const QSizeF& size, bool ellipse) {
    const double scale = MainScreen::scale();
    QImage canvas = canvasOf(size, scale);
    if (canvas.isNull()) return {};
    QPainter painter(&canvas);
    fillShape(painter, color, size, ellipse);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The ellipse shapes only the colour: the image is drawn over the whole rectangle, unclipped,
    // and the colour shows where the image is transparent.
    if (!image.isNull()) painter.drawImage(QRectF(QPointF(0, 0), size), image.rendered());
    painter.end();
    return Image(std::move(canvas), scale);
}

Image ImageColor::backgroundImageForSize(const QRectF& rect, const QColor& color) {
    const double scale = MainScreen::scale();
    QImage canvas = canvasOf(rect.size(), scale);
    if (canvas.isNull()) return {};
    QPainter painter(&canvas);
    // The canvas starts at 0, 0 whatever the origin of the rectangle. A 10 by 10 rectangle at x =
    // 2 leaves the first 2 points transparent, and its last 2 fall outside the canvas.
    painter.fillRect(rect, color);
    painter.end();
    return Image(std::move(canvas), scale);
}

Image ImageColor::bundledImageNamed(const QString& name) {
    const std::optional<ResourceBundle> bundle = ResourceBundle::nativeResourceBundle();
    if (!bundle || name.isEmpty()) return {};
    const QString folder = QStringLiteral("images");
    // The order is the preference: the drawing first, then the double-size picture on screens of
    // scale 2 or more, then the plain one. A file that cannot be read falls through to the next
    // candidate.
    QStringList candidates{bundle->pathForResource(name, QStringLiteral("svg"), folder)};
    if (MainScreen::scale() >= 2) candidates.append(bundle->pathForResource(name + QStringLiteral("@2x"), QStringLiteral("png"), folder));
    candidates.append(bundle->pathForResource(name, QStringLiteral("png"), folder));
    for (const QString& path : candidates) {
        if (path.isEmpty()) continue;
        if (Image image = bundledImageAt(path); !image.isNull()) return image;
    }
    return {};
}

// A list's cards ask for the same few drawings for every card they show: each file is read and
// drawn once for a screen scale (a drawing is drawn at the scale), not again for every card.
Image ImageColor::bundledImageAt(const QString& path) {
    constexpr int mostKilobytes = 8 * 1024;
    static QCache<QString, Image> read(mostKilobytes);
    const QString key = path + QLatin1Char('@') + QString::number(MainScreen::scale());
    if (const Image* kept = read.object(key)) return *kept;
    Image image = Image::fromFile(path);
    // The cache owns the copy it is given and may delete it, at once if it costs too much, so the
    // caller gets the local image instead. Costs are in kilobytes: 48 by 48 pixels of 4 bytes cost
    // 9, and a picture under 1 kilobyte still costs 1 so that it counts towards the limit. A
    // failed read is not kept, so the next request tries the file again.
    if (!image.isNull()) read.insert(key, new Image(image), std::max(1, int(image.pixels().sizeInBytes() / 1024)));
    return image;
}

Image ImageColor::backImage() { return bundledImageNamed(QStringLiteral("back")); }
Image ImageColor::radioSelected() { return bundledImageNamed(QStringLiteral("radio_selected")); }
Image ImageColor::redRadioRelected() { return bundledImageNamed(QStringLiteral("red_radio_selected")); }
Image ImageColor::defaultProgram() { return bundledImageNamed(QStringLiteral("defaultProgram")); }

Image ImageColor::contentPlaceHolderImage() {
    // The colour and the screen scale of the first call stay with the placeholder from then on.
    static std::optional<Image> placeholder;
    if (!placeholder) placeholder = imageWithColor(TrovColor::quevGray(), QSizeF(1, 1));
    return *placeholder;
}

void ImageColor::imageFirstFrameFromVideoFile(const QUrl& file, Completion completion) {
    imageFirstFrameFromVideoAssetURL(file, std::move(completion));
}

void ImageColor::imageFirstFrameFromVideoAssetURL(const QUrl& asset, Completion completion) {
    VideoFirstFrame::start(asset, std::move(completion));
}

void ImageColor::imageFromLocalAssetId(const QString& localIdentifier, int targetSize, Completion completion) {
    const QFileInfo file(localIdentifier);
    if (localIdentifier.isEmpty() || !file.isFile()) {
        completion({});
        return;
    }
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    if (type.startsWith(QLatin1String("video/"))) {
        imageFirstFrameFromVideoFile(QUrl::fromLocalFile(file.absoluteFilePath()),
                                     [targetSize, completion = std::move(completion)](const Image& frame) {
                                         completion(frame.isNull() ? frame : Image(fittedInto(frame.pixels(), targetSize), frame.scale()));
                                     });
    } else if (type.startsWith(QLatin1String("image/"))) {
        // Photos are large: they are decoded away from the main thread and handed back on it.
        QThreadPool::globalInstance()->start([path = file.absoluteFilePath(), targetSize, completion = std::move(completion)]() mutable {
            // Runs on a pool thread, so it works only on its own captures and leaves the static
            // image cache alone.
            Image photo = loadPhoto(path, targetSize);
            // The application may have ended meanwhile: then nobody waits for the picture.
            if (!MainQueue::isInstalled()) return;
            MainQueue::shared().post([completion = std::move(completion), photo = std::move(photo)] { completion(photo); });
        });
    } else {
        completion({});
    }
}

Image ImageColor::imageWithOrientationUp(const Image& image) {
    if (image.isNull() || image.orientation() == Image::Orientation::Up) return image;
    const QSizeF size = image.size();
    // Points are passed where pixels are expected, which is why the copy has scale 1. A sideways
    // image of 4000 by 3000 pixels at scale 2 becomes 1500 by 2000 pixels. Fractions are cut off,
    // and a side cut to 0 gives a none image.
    QImage upright = image.uprightPixels(static_cast<int>(size.width()), static_cast<int>(size.height()));
    if (upright.isNull()) return {};
    return Image(std::move(upright), 1.0);
}

}  // namespace kuldar
