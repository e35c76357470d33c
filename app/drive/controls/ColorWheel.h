#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <QImage>
#include <QPointF>

namespace kuldar {

// The colour wheel's maths, free of widgets. The angle about the centre gives the hue (red to
// the right, growing counter-clockwise: yellow-green up, cyan left, violet down), the distance
// the saturation (white in the middle, full at the rim); the brightness is always 1.
class ColorWheel {
public:
    struct HueSaturation {
        double hue = 0;         // 0 up to 1
        double saturation = 0;  // 0 to 1
    };

    // The side of the wheel picture, in pixels.
    static constexpr int pictureSide = 312;

    // What a touch picks on a wheel of `radius` about `center` (y downwards); touches beyond
    // the rim pick full saturation.
    static HueSaturation pick(QPointF touch, QPointF center, double radius);
    // Where the marker of a colour sits: the offset from the centre, the exact inverse of pick,
    // each coordinate rounded to a whole point.
    static QPointF reticuleOffset(HueSaturation colour, double radius);
    // The marker's centre: centre plus offset, rounded to whole points (halves away from zero).
    static QPointF reticuleCenter(QPointF center, QPointF offset);
    // The opacity of the black disc over the wheel that shows the brightness: 1 - brightness,
    // never above 0.9, so the wheel stays visible in the dark.
    static double overlayAlpha(double brightness);

    // The opaque colour of a hue and saturation at full brightness, and back.
    static TrovColor colorOf(HueSaturation colour);
    static HueSaturation hueSaturationOf(const TrovColor& color);

    // The wheel picture, made once: transparent outside the disc.
    static const QImage& picture();
};

}  // namespace kuldar
