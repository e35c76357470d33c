#pragma once

#include <QColor>
#include <QImage>

namespace kuldar {

// The soft shadow of a picture: its opaque parts in one colour, blurred.
class ShadowBlur {
public:
    struct Shadow {
        QImage image;  // larger than the picture by `padding` device pixels on every side
        int padding = 0;
    };
    // `radius` is the blur radius in device pixels; the picture's pixel ratio is kept.
    static Shadow of(const QImage& picture, const QColor& color, double radius);
    // How far a shadow of the radius (in points) reaches beyond its picture, in points.
    static double reach(double radius) { return 2 * radius + 1; }

private:
    static void boxBlur(QImage& alpha, int boxRadius);
};

}  // namespace kuldar
