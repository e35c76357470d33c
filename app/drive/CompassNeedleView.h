#pragma once

#include <QWidget>

namespace kuldar {

// The auto-aim compass's needle, drawn turned by `angle` radians about a point 3 points below
// its centre, over the compass rose of the button behind it.
class CompassNeedleView : public QWidget {
public:
    explicit CompassNeedleView(QWidget* parent = nullptr);

    double angle() const { return angle_; }
    void setAngle(double radians);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double angle_ = 0;
};

}  // namespace kuldar
