#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace kuldar {

// An image as the application's views use it: pixels with a scale (pixels per point), the
// orientation in which its stored pixels are to be shown, and how it is rendered (as it is, or
// as a template tinted by the view that shows it). A default-made image is none (isNull).
// Copies share their pixels: isSameImage tells whether two images are the very same one.
class Image {
public:
    // The stored pixels turned or mirrored like this show the picture upright.
    enum class Orientation { Up = 0, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };
    enum class RenderingMode { Automatic = 0, AlwaysOriginal, AlwaysTemplate };

    Image() = default;
    explicit Image(QImage pixels, double scale = 1.0, Orientation orientation = Orientation::Up);
    // The picture of a file, its orientation read from the file's EXIF data; a name ending in
    // "@2x" or "@3x" gives that scale. None when the file cannot be read as an image.
    static Image fromFile(const QString& path);

    bool isNull() const { return pixels_.isNull(); }
    // The stored pixels, as the file held them (not turned upright).
    const QImage& pixels() const { return pixels_; }
    double scale() const { return scale_; }
    Orientation orientation() const { return orientation_; }
    RenderingMode renderingMode() const { return renderingMode_; }
    Image withRenderingMode(RenderingMode mode) const;
    // The size in points as shown: turned sides swap width and height.
    QSizeF size() const;
    bool isSameImage(const Image& other) const;

    // The stored pixels drawn upright onto a canvas of w by h pixels (stretched to fill it).
    QImage uprightPixels(int w, int h) const;
    // Upright pixels at the image's scale, for painting; a template image takes `tint`.
    QImage rendered(const QColor& tint = QColor()) const;
    QPixmap pixmap(const QColor& tint = QColor()) const { return QPixmap::fromImage(rendered(tint)); }

    // The orientation of an EXIF orientation tag (1 to 8); Up for any other value.
    static Orientation orientationFromExif(int tag);

private:
    QImage pixels_;
    double scale_ = 1.0;
    Orientation orientation_ = Orientation::Up;
    RenderingMode renderingMode_ = RenderingMode::Automatic;
};

}  // namespace kuldar
