#pragma once

#include <QSlider>

namespace kuldar {

// A plain slider of double values between a minimum and a maximum, as the driving screen's
// brightness and speed sliders are: the user's drags report through valueEdited(), while
// setValue keeps the exact value given (brought into the range) and reports nothing.
class DriveSlider : public QSlider {
    Q_OBJECT
public:
    static constexpr int steps = 1000;
    static constexpr int thumbSide = 25;

    explicit DriveSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    double value() const { return value_; }
    void setValue(double value);
    double minimumValue() const { return minimum_; }
    double maximumValue() const { return maximum_; }
    // A new range brings the value into it, without a report.
    void setRange(double minimum, double maximum);

    // Across its track the slider is never thinner than its thumb, which would otherwise be cut
    // to the style's narrower default.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueEdited();

private:
    QSize thickEnough(QSize size) const;
    int position(double value) const;
    void positionChanged(int position);

    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 1;
    bool setting_ = false;
};

}  // namespace kuldar
