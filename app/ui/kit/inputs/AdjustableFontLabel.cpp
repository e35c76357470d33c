#include "app/ui/kit/inputs/AdjustableFontLabel.h"

#include "app/ui/kit/views/ViewLayer.h"

#include <cmath>

namespace kuldar {

void AdjustableFontLabel::adjustFontSizeFor(CanvasActivityDisplayMode mode) { queueFontSize(this, mode); }

// The label's contents margins are its padding: QLabel draws inside them and adds them to the
// size it asks for, and wrapping text wraps within them.
void AdjustableFontLabel::setPadding(const EdgeInsets& padding) {
    padding_ = padding;
    const auto round = [](double value) { return int(std::lround(value)); };
    setContentsMargins(round(padding.left), round(padding.top), round(padding.right), round(padding.bottom));
}

void AdjustableFontLabel::paintEvent(QPaintEvent* event) {
    Label::paintEvent(event);
    if (!markCircle_) return;
    // Set only on a change: the layer repaints the label when its radius changes.
    const double radius = 0.5 * height();
    ViewLayer& layer = ViewLayer::of(this);
    if (layer.cornerRadius() != radius) layer.setCornerRadius(radius);
}

}  // namespace kuldar
