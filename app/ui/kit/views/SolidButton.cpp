/*
 * Paints a button's fill as background images rather than as a widget colour. The constructor sets
 * up the layer and the defaults. From then on a new fill colour, a new size or a trait change
 * leads to applyBackground(), which rebuilds both state images, while a content change only leads
 * to adjustInsets(). Border and corners live in the button's ViewLayer, not here.
 */
#include "app/ui/kit/views/SolidButton.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

SolidButton::SolidButton(QWidget* parent) : Button(parent) { prepareButton(); }

void SolidButton::prepareButton() {
    setExclusiveTouch(true);
    setCornerRadius(ViewQuadrilateral::defaultCornerRadius);
    setTitleAlignment(Qt::AlignCenter);
    ViewQuadrilateral::setBackgroundColor(this, std::nullopt);
    setAdjustsImageWhenHighlighted(false);
    applyBackground();
    adjustInsets();
}

void SolidButton::setFillColor(std::optional<QColor> color) {
    fillColor_ = std::move(color);
    applyBackground();
}

// The layer is made in the constructor (the corner radius), so it is always there to read.
std::optional<QColor> SolidButton::borderColor() const { return ViewLayer::find(this)->borderColor(); }
void SolidButton::setBorderColor(std::optional<QColor> color) { ViewLayer::of(this).setBorderColor(std::move(color)); }
double SolidButton::borderWidth() const { return ViewLayer::find(this)->borderWidth(); }
void SolidButton::setBorderWidth(double width) { ViewLayer::of(this).setBorderWidth(width); }
double SolidButton::cornerRadius() const { return ViewLayer::find(this)->cornerRadius(); }

void SolidButton::setCornerRadius(double radius) {
    ViewLayer& layer = ViewLayer::of(this);
    layer.setCornerRadius(radius);
    layer.setMasksToBounds(radius > 0);
}

QColor SolidButton::highlightColorFor(const std::optional<QColor>& fill) {
    const QColor base = fill ? *fill : QColor(0, 0, 0, 0);
    const double alpha = base.alphaF();
    // Example: a fill at alpha 0.5 highlights at 0.3. Alpha 0 would stay invisible when
    // multiplied, so it becomes 0.2 instead.
    QColor highlight = base;
    highlight.setAlphaF(static_cast<float>(alpha == 0 ? 0.2 : alpha * 0.6));
    // The comparison includes alpha, so only opaque white takes the grey; translucent white keeps
    // the 0.6 rule.
    if (fill && fill->toRgb() == QColor(Qt::white)) highlight = TrovColor::quevLightGray();
    return highlight;
}

double SolidButton::disabledOpacity() const {
    constexpr double halfStrength = 0.5;
    const ViewLayer* layer = ViewLayer::find(this);
    return layer && layer->opacity() < 1.0 ? 1.0 : halfStrength;
}

void SolidButton::applyBackground() {
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    // Without a fill the normal state gets an empty image, which replaces that of an earlier fill.
    setBackgroundImage(fillColor_ ? ImageColor::backgroundImageForSize(bounds, *fillColor_) : Image(), Normal);
    setBackgroundImage(ImageColor::backgroundImageForSize(bounds, highlightColorFor(fillColor_)), Highlighted);
}

void SolidButton::adjustInsets() {
    // The gap only matters between an icon and a title; with either missing the insets stay as
    // they are.
    if (currentImage().isNull() || currentTitle().isEmpty()) return;
    if (layoutDirection() == Qt::LeftToRight) setImageEdgeInsets({4, 0, 4, 10});
    else setImageEdgeInsets({4, 10, 4, 0});
}

}  // namespace kuldar
