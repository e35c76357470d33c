/*
 * Turns a touch into a value and the value into the mask of the child fill view. A change of
 * value, range or size ends in updateMask(), which hands the fill a path for the current fraction;
 * touched() reports only after the new value is stored.
 */
#include "app/drive/controls/SpeedSlider.h"

#include "app/drive/controls/SpeedSliderFill.h"
#include "app/drive/controls/SpeedSliderGeometry.h"


namespace kuldar {

SpeedSlider::SpeedSlider(QWidget* parent) : TrackingControl(parent), fill_(new SpeedSliderFill(this)) { updateMask(); }

void SpeedSlider::setValue(double value)
{
    value_ = value;
    updateMask();
}

void SpeedSlider::setMinimumValue(double value)
{
    minimumValue_ = value;
    updateMask();
}

void SpeedSlider::setMaximumValue(double value)
{
    maximumValue_ = value;
    updateMask();
}

double SpeedSlider::fraction() const
{
    // An empty range has nothing to sweep.
    const double range = maximumValue_ - minimumValue_;
    return range != 0 ? (value_ - minimumValue_) / range : 0.0;
}

QWidget* SpeedSlider::fillImageView() const { return fill_; }

void SpeedSlider::touched(QPointF location)
{
    // A touch at (50, 50) lies at 45 degrees, a fraction of 0.5; in a range of 10 to 20 that gives
    // 15.
    const double value = minimumValue_ + SpeedSliderGeometry::fractionOfTouch(location) * (maximumValue_ - minimumValue_);
    // A drag along the same angle, or further past the same end, reports nothing.
    if (value == value_) return;
    setValue(value);
    sendEvents();
}

void SpeedSlider::resizeEvent(QResizeEvent*)
{
    fill_->setGeometry(rect());
    updateMask();
}

void SpeedSlider::updateMask() { fill_->setMask(SpeedSliderGeometry::maskPath(fill_->height(), fraction())); }

}  // namespace kuldar
