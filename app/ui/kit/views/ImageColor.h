#pragma once

#include "app/ui/kit/views/Image.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>

namespace kuldar {

// The images the application makes in code: solid rectangles and ellipses of a colour, a colour
// behind an image, button backgrounds, the resource bundle's images, the placeholder shown while
// content images load, the first frame of a video, the picture of a local photo or video, an
// upright copy of a turned photo and a template copy for tinting. A none image stands for "no
// image". Main thread only, apart from the completions' own rules below.
class ImageColor {
public:
    using Completion = std::function<void(const Image&)>;

    // The colour filling the size (in points), drawn at the main screen's scale, transparent
    // outside the ellipse when `ellipse`. None for an empty size.
    static Image imageWithColor(const QColor& color, const QSizeF& size, bool ellipse = false);
    // `image` stretched over the size, on top of a rectangle or ellipse of the colour.
    static Image imageWithBackgroundColor(const Image& image, const QColor& color, const QSizeF& size, bool ellipse);
    // An image of the rectangle's size in which the rectangle itself (origin included) is filled;
    // none when its width or height is not above 0.
    static Image backgroundImageForSize(const QRectF& rect, const QColor& color);

    // The resource bundle's image of that name (images/<name>.svg, <name>@2x.png or <name>.png),
    // or none. Each file is read once for a screen scale and its image shared after.
    static Image bundledImageNamed(const QString& name);
    static Image backImage();
    static Image radioSelected();
    static Image redRadioRelected();
    static Image defaultProgram();
    // A 1 by 1 point image of quevGray, made on the first call; the very same image afterwards.
    static Image contentPlaceHolderImage();

    // The first frame of a video, upright: the completion runs on the main queue, never before
    // the call returns, with none when no frame can be made.
    static void imageFirstFrameFromVideoFile(const QUrl& file, Completion completion);
    static void imageFirstFrameFromVideoAssetURL(const QUrl& asset, Completion completion);
    // The picture of a local item. Linux has no photo library: the identifier is the item's file
    // path. A photo comes upright and fitted into 2048 by 2048 (never enlarged), on the main
    // queue; a video gives its first frame; a missing file or any other kind gives none at once.
    static void imageFromLocalAssetId(const QString& localIdentifier, Completion completion) {
        imageFromLocalAssetId(localIdentifier, localPhotoTargetSize, std::move(completion));
    }
    // The same fitted into `targetSize` by `targetSize` points (a video's first frame too).
    static void imageFromLocalAssetId(const QString& localIdentifier, int targetSize, Completion completion);

    // `image` itself when it is upright, else an upright copy of scale 1 whose pixel size is
    // the image's size in points.
    static Image imageWithOrientationUp(const Image& image);
    static Image templateImage(const Image& image) { return image.withRenderingMode(Image::RenderingMode::AlwaysTemplate); }

    static constexpr int localPhotoTargetSize = 2048;

private:
    static Image bundledImageAt(const QString& path);
};

}  // namespace kuldar
