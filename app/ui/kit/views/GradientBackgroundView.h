#pragma once

#include "app/ui/kit/views/GradientLayer.h"

#include <QColor>
#include <QPointF>
#include <QWidget>

#include <optional>

namespace kuldar {

// A background of two colours running from the start point to the end point (unit coordinates
// of the view), and in dark style a flat overlay colour over it. Colours and points are set
// before the view is first laid out: the gradient keeps what it had then (no gradient unless
// both colours were there). The overlay is made with the overlay colour of the moment the view
// is first laid out in dark style, and goes at the first layout in another style.
class GradientBackgroundView : public QWidget {
    Q_OBJECT
public:
    explicit GradientBackgroundView(QWidget* parent = nullptr) : QWidget(parent) {}

    std::optional<QColor> startColor() const { return startColor_; }
    void setStartColor(std::optional<QColor> color) { startColor_ = std::move(color); }
    std::optional<QColor> endColor() const { return endColor_; }
    void setEndColor(std::optional<QColor> color) { endColor_ = std::move(color); }
    std::optional<QColor> overlayColor() const { return overlayColor_; }
    void setOverlayColor(std::optional<QColor> color) { overlayColor_ = std::move(color); }
    QPointF startPoint() const { return startPoint_; }
    void setStartPoint(QPointF point) { startPoint_ = point; }
    QPointF endPoint() const { return endPoint_; }
    void setEndPoint(QPointF point) { endPoint_ = point; }

    // What is drawn: the gradient as fixed at the first layout, and the overlay (none in light
    // style) with its frame.
    const GradientLayer& gradientLayer() const { return gradient_; }
    bool hasGradientLayer() const { return hasGradientLayer_; }
    std::optional<QColor> transparentLayerColor() const { return transparentLayer_; }
    QRectF transparentLayerFrame() const { return transparentFrame_; }

    // A layout pass: after every resize, on showing and after a change of the window's style.
    void layoutSubviews();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<QColor> startColor_;
    std::optional<QColor> endColor_;
    std::optional<QColor> overlayColor_;
    QPointF startPoint_{0, 0};
    QPointF endPoint_{1, 1};
    GradientLayer gradient_;
    bool hasGradientLayer_ = false;
    std::optional<QColor> transparentLayer_;
    QRectF transparentFrame_;
};

}  // namespace kuldar
