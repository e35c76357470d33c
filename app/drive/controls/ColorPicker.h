#pragma once

#include "app/drive/controls/TrackingControl.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QPointF>

class QLabel;

namespace kuldar {

class ReticuleView;
class RoundedShapeView;

// The round colour wheel for the robot's main light: the angle about the middle picks the hue,
// the distance the saturation (see ColorWheel); a ring around the wheel shows the picked colour
// and a dark disc over it the brightness. A touch that picks a new colour moves the marker and
// reports through valueChanged(); setValue() moves the marker and reports nothing.
class ColorPicker : public TrackingControl {
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    // Opaque white until set; colours picked on the wheel have brightness 1.
    const TrovColor& value() const { return value_; }
    void setValue(const TrovColor& color);
    double brightness() const { return brightness_; }
    void setBrightness(double brightness);

    RoundedShapeView* background() const { return background_; }
    QLabel* wheel() const { return wheel_; }
    RoundedShapeView* brightnessImage() const { return brightnessImage_; }
    ReticuleView* reticule() const { return reticule_; }
    // The wheel's centre in the picker's coordinates and its radius.
    QPointF computeCenter() const;
    double computeRadius() const;

    void touched(QPointF location);

    QSize sizeHint() const override { return {200, 200}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void trackingBegan(QPointF location) override { touched(location); }

private:
    bool setValueInternal(const TrovColor& color);
    void updateReticule();

    RoundedShapeView* background_;
    QLabel* wheel_;
    RoundedShapeView* brightnessImage_;
    ReticuleView* reticule_;
    TrovColor value_{1, 1, 1, 1};
    double brightness_ = 0;
};

}  // namespace kuldar
