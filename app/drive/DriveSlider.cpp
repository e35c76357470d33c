/*
 * Keeps an exact double beside an integer QSlider whose position is only the nearest of 1000
 * steps. A drag runs from valueChanged through positionChanged into value_ and out as valueEdited.
 * setValue and setRange go the other way, with setting_ raised so that the rounded position is not
 * read back.
 */
#include "app/drive/DriveSlider.h"

#include "app/ui/kit/base/TrovColor.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

DriveSlider::DriveSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    // The base class's range is named outright, because DriveSlider::setRange sets the limits of
    // the value, not the steps.
    QSlider::setRange(0, steps);
    setFocusPolicy(Qt::NoFocus);
    // The thumb: a 25-point disc in the brand's blue on a thin grey track.
    const QString blue = TrovColor::quevBlue().toQColor().name();
    setStyleSheet(QStringLiteral("QSlider::groove:horizontal { height: 4px; background: #c8c8c8; border-radius: 2px; }"
                                 "QSlider::groove:vertical { width: 4px; background: #c8c8c8; border-radius: 2px; }"
                                 "QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                                 "QSlider::add-page:vertical { background: %1; border-radius: 2px; }"
                                 "QSlider::handle:horizontal { background: %1; width: 25px; height: 25px; margin: -11px 0; border-radius: 12px; }"
                                 "QSlider::handle:vertical { background: %1; width: 25px; height: 25px; margin: 0 -11px; border-radius: 12px; }")
                      .arg(blue));
    connect(this, &QSlider::valueChanged, this, &DriveSlider::positionChanged);
}

// The 4-point track and 11 points on both sides make 26, which is thumbSide + 1.
QSize DriveSlider::thickEnough(QSize size) const {
    // The thumb stands out of the 4-point track by 11 points on each side.
    constexpr int thickness = thumbSide + 1;
    if (orientation() == Qt::Horizontal) size.setHeight(std::max(size.height(), thickness));
    else size.setWidth(std::max(size.width(), thickness));
    return size;
}

QSize DriveSlider::sizeHint() const { return thickEnough(QSlider::sizeHint()); }

QSize DriveSlider::minimumSizeHint() const { return thickEnough(QSlider::minimumSizeHint()); }

int DriveSlider::position(double value) const {
    if (maximum_ <= minimum_) return 0;
    // In a range of 0.3 to 1, 0.5 gives 285.7 and so step 286; reading that back would give
    // 0.5002.
    return static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * steps));
}

void DriveSlider::setValue(double value) {
    // std::clamp needs ordered limits; a reversed range therefore yields its minimum.
    value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    setting_ = true;
    QSlider::setValue(position(value_));
    setting_ = false;
}

void DriveSlider::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    setValue(value_);
}

void DriveSlider::positionChanged(int position) {
    if (setting_) return;
    value_ = minimum_ + (maximum_ - minimum_) * position / steps;
    emit valueEdited();
}

}  // namespace kuldar
