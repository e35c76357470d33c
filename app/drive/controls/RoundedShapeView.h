#pragma once

#include <QColor>
#include <QMarginsF>
#include <QWidget>

#include <functional>

namespace kuldar {

// A filled shape over the view's bounds: a rectangle whose corner radius is half its width, so
// a square view shows a circle and a long one a pill (the radius never exceeds half the shorter
// side). The pads, pucks and discs of the drive controls. The fill is asked for at every paint,
// so a named colour follows the interface style; it lets every click through to its control.
class RoundedShapeView : public QWidget {
public:
    explicit RoundedShapeView(QWidget* parent = nullptr);

    void setFill(QColor color);
    void setFill(std::function<QColor()> fill);
    QColor fill() const;
    // Space left between the bounds and the shape; the radius stays half the view's width.
    void setInsets(QMarginsF insets);
    // An oval inscribed in the bounds instead of the rounded rectangle.
    void setOval(bool oval);
    // 0 (invisible) to 1.
    void setOpacity(double opacity);
    double opacity() const { return opacity_; }

protected:
    // A named fill follows the window's interface style.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QColor()> fill_;
    QMarginsF insets_;
    double opacity_ = 1;
    bool oval_ = false;
};

}  // namespace kuldar
