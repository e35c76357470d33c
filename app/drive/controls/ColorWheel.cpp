/*
 * Converts between points on a wheel, hue with saturation, and RGB colours. pick and colorOf lead
 * from a touch to a colour; hueSaturationOf and reticuleOffset lead back to the marker's place.
 * The wheel picture is drawn through pick and colorOf as well, so what is seen at a point matches
 * what a touch there returns.
 */
#include "app/drive/controls/ColorWheel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kuldar {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

QImage drawPicture()
{
    const int side = ColorWheel::pictureSide;
    const double radius = side / 2.0;
    const QPointF center(radius, radius);
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Each pixel is sampled at its middle, which keeps the disc symmetric about the
            // centre.
            const QPointF at(x + 0.5, y + 0.5);
            const double distance = std::hypot(at.x() - center.x(), at.y() - center.y());
            // One pixel of soft edge at the rim.
            const double coverage = std::clamp(radius - distance + 0.5, 0.0, 1.0);
            QColor color = ColorWheel::colorOf(ColorWheel::pick(at, center, radius));
            color.setAlphaF(static_cast<float>(coverage));
            image.setPixelColor(x, y, color);
        }
    }
    return image;
}

}  // namespace

ColorWheel::HueSaturation ColorWheel::pick(QPointF touch, QPointF center, double radius)
{
    const double dx = touch.x() - center.x();
    const double dy = touch.y() - center.y();
    const double distance = std::hypot(dx, dy);
    HueSaturation picked;
    // A wheel without size has only a middle and a rim.
    picked.saturation = radius > 0 ? std::min(distance / radius, 1.0) : (distance > 0 ? 1.0 : 0.0);
    // With dx passed first, atan2 measures from straight down, so a touch to the right gives pi/2
    // and hue 0. Straight up gives pi, hence (pi - pi/2) / 2pi = 0.25; straight down gives -0.25,
    // which wraps to 0.75. At the exact centre the hue is 0.75 too, but the zero saturation makes
    // the colour white.
    picked.hue = (std::atan2(dx, dy) - std::numbers::pi / 2) / twoPi;
    if (picked.hue < 0) picked.hue += 1;
    return picked;
}

QPointF ColorWheel::reticuleOffset(HueSaturation colour, double radius)
{
    const double distance = radius * colour.saturation;
    // Undoes the quarter turn in pick: hue 0.25 at full saturation and radius 80 gives the angle
    // pi, so the offset is (0, -80), straight up.
    const double angle = twoPi * colour.hue + std::numbers::pi / 2;
    // Rounded in single precision with halves to even, as the marker's frame is.
    return {std::nearbyint(static_cast<float>(distance * std::sin(angle))),
            std::nearbyint(static_cast<float>(distance * std::cos(angle)))};
}

QPointF ColorWheel::reticuleCenter(QPointF center, QPointF offset)
{
    return {std::round(center.x() + offset.x()), std::round(center.y() + offset.y())};
}

double ColorWheel::overlayAlpha(double brightness) { return std::min(1 - brightness, 0.9); }

TrovColor ColorWheel::colorOf(HueSaturation colour)
{
    // The wheel is split into six sectors, and fmod makes hue 1 the same red as hue 0. Hue 0.25
    // with saturation 1 gives sector 1.5, so part is 0.5, q is 0.5 and the colour is (0.5, 1, 0).
    const double sector = std::fmod(colour.hue, 1.0) * 6;
    const double whole = std::floor(sector);
    const double part = sector - whole;
    const double s = colour.saturation;
    const double p = 1 - s;
    const double q = 1 - s * part;
    const double t = 1 - s * (1 - part);
    switch (static_cast<int>(whole) % 6) {
    case 0: return {1, t, p};
    case 1: return {q, 1, p};
    case 2: return {p, 1, t};
    case 3: return {p, q, 1};
    case 4: return {t, p, 1};
    default: return {1, p, q};
    }
}

ColorWheel::HueSaturation ColorWheel::hueSaturationOf(const TrovColor& color)
{
    const double r = color.red();
    const double g = color.green();
    const double b = color.blue();
    const double max = std::max({r, g, b});
    const double delta = max - std::min({r, g, b});
    HueSaturation result;
    // Black and greys have no hue; returning zeros here also avoids dividing by zero below.
    if (max <= 0 || delta <= 0) return result;
    result.saturation = delta / max;
    double sector = 0;
    if (max == r) {
        sector = (g - b) / delta;
    } else if (max == g) {
        sector = 2 + (b - r) / delta;
    } else {
        sector = 4 + (r - g) / delta;
    }
    result.hue = sector / 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083, which
    // wraps to about 0.917.
    if (result.hue < 0) result.hue += 1;
    return result;
}

const QImage& ColorWheel::picture()
{
    static const QImage image = drawPicture();
    return image;
}

}  // namespace kuldar
