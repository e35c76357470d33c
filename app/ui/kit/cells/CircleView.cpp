#include "app/ui/kit/cells/CircleView.h"

#include "app/ui/kit/views/ViewLayer.h"

namespace kuldar {

CircleView::CircleView(QWidget* parent) : QWidget(parent) { ViewLayer::of(this).setMasksToBounds(true); }

// The layer reads the radius after the view has drawn, so the new one shows in this very frame;
// set only on a change, since a change repaints.
void CircleView::paintEvent(QPaintEvent*) {
    ViewLayer& layer = ViewLayer::of(this);
    const double radius = 0.5 * height();
    if (!layer.masksToBounds()) layer.setMasksToBounds(true);
    if (layer.cornerRadius() != radius) layer.setCornerRadius(radius);
}

}  // namespace kuldar
