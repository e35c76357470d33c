#pragma once

#include "app/drive/controls/TrackingControl.h"

namespace kuldar {

class SpeedSliderFill;

// A quarter-circle slider: its coloured fill sweeps from straight down to straight right of the
// top-left corner as the value grows from `minimumValue` to `maximumValue`. A touch sets the
// value from its angle about the corner and reports a change through valueChanged(); setValue
// stores any value, unlimited, and reports nothing.
class SpeedSlider : public TrackingControl {
public:
    explicit SpeedSlider(QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    double minimumValue() const { return minimumValue_; }
    void setMinimumValue(double value);
    double maximumValue() const { return maximumValue_; }
    void setMaximumValue(double value);
    // The share of the range the value covers, as the fill shows it.
    double fraction() const;
    QWidget* fillImageView() const;

    void touched(QPointF location);

    QSize sizeHint() const override { return {120, 120}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void trackingBegan(QPointF location) override { touched(location); }

private:
    void updateMask();

    SpeedSliderFill* fill_;
    double value_ = 0.5;
    double minimumValue_ = 0;
    double maximumValue_ = 1;
};

}  // namespace kuldar
