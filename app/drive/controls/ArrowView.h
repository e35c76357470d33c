#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

namespace kuldar {

// An arrow drawn pointing up and turned by `rotation` (radians, clockwise on screen), so one
// picture serves the four directions of the key caps and throttle tracks. Clicks go through it.
class ArrowView : public QWidget {
public:
    explicit ArrowView(QWidget* parent = nullptr);

    double rotation() const { return rotation_; }
    void setRotation(double radians);
    QColor color() const { return color_; }
    void setColor(QColor color);

    // The picture: an upward arrow in a unit square around the origin.
    static QPainterPath arrowPath();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double rotation_ = 0;
    QColor color_;
};

}  // namespace kuldar
