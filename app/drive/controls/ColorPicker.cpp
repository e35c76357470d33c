/*
 * Lets the user pick a hue and saturation by touching a wheel, and shows the result as a ring and
 * a marker. A touch is converted to a colour by ColorWheel, and the marker is then placed from
 * that stored colour rather than from the touch itself. Brightness is kept apart from the colour
 * and only changes the opacity of the disc over the wheel.
 */
#include "app/drive/controls/ColorPicker.h"

#include "app/drive/controls/CentredRect.h"
#include "app/drive/controls/ColorWheel.h"
#include "app/drive/controls/ReticuleView.h"
#include "app/drive/controls/RoundedShapeView.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace kuldar {

namespace {

// The ring of the picked colour around the wheel, as a share of the picker's side.
constexpr double ringShare = 0.1;
constexpr int reticuleSide = 26;

}  // namespace

ColorPicker::ColorPicker(QWidget* parent)
    : TrackingControl(parent),
      background_(new RoundedShapeView(this)),
      wheel_(new QLabel(this)),
      brightnessImage_(new RoundedShapeView(this)),
      reticule_(new ReticuleView(this))
{
    wheel_->setPixmap(QPixmap::fromImage(ColorWheel::picture()));
    wheel_->setScaledContents(true);
    // Without this the label would take the mouse events meant for the picker beneath it.
    wheel_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The ring is filled directly because setValueInternal ignores a colour equal to the current
    // one.
    background_->setFill(value_.toQColor());
    brightnessImage_->setFill(QColor(Qt::black));
    setBrightness(0);
    reticule_->resize(reticuleSide, reticuleSide);
}

void ColorPicker::setValue(const TrovColor& color)
{
    if (setValueInternal(color)) updateReticule();
}

bool ColorPicker::setValueInternal(const TrovColor& color)
{
    // An unchanged colour stops here, so touches that pick the same colour again neither move the
    // marker nor report.
    if (color == value_) return false;
    value_ = color;
    background_->setFill(value_.toQColor());
    return true;
}

void ColorPicker::setBrightness(double brightness)
{
    brightness_ = brightness;
    brightnessImage_->setOpacity(ColorWheel::overlayAlpha(brightness));
}

QPointF ColorPicker::computeCenter() const { return QRectF(wheel_->geometry()).center(); }

// resizeEvent keeps the wheel square, so half its width is the radius.
double ColorPicker::computeRadius() const { return wheel_->width() / 2.0; }

void ColorPicker::touched(QPointF location)
{
    const TrovColor picked = ColorWheel::colorOf(ColorWheel::pick(location, computeCenter(), computeRadius()));
    if (!setValueInternal(picked)) return;
    updateReticule();
    sendEvents();
}

void ColorPicker::updateReticule()
{
    // Only hue and saturation place the marker: a darker shade of a colour lands on the same spot,
    // and white, greys and black land in the middle.
    const QPointF offset = ColorWheel::reticuleOffset(ColorWheel::hueSaturationOf(value_), computeRadius());
    reticule_->setGeometry(centredRect(ColorWheel::reticuleCenter(computeCenter(), offset), reticule_->size()));
}

// A square in the middle: the ring of the picked colour, the wheel inside it with the dark disc
// over it, and the marker on top.
void ColorPicker::resizeEvent(QResizeEvent*)
{
    const int side = std::min(width(), height());
    const QRect square((width() - side) / 2, (height() - side) / 2, side, side);
    // A picker 200 wide gets a ring of 20 on each side, which leaves a wheel of 160 with a radius
    // of 80.
    const int ring = qRound(side * ringShare);
    background_->setGeometry(square);
    wheel_->setGeometry(square.adjusted(ring, ring, -ring, -ring));
    brightnessImage_->setGeometry(wheel_->geometry());
    // This comes last because the marker's place depends on the wheel's new geometry.
    updateReticule();
}

}  // namespace kuldar
