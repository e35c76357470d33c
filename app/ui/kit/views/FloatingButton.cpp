#include "app/ui/kit/views/FloatingButton.h"

#include "app/ui/kit/views/MainScreen.h"
#include "app/ui/kit/views/ViewLayer.h"

namespace kuldar {

FloatingButton::FloatingButton(QWidget* parent) : Button(parent) { applyShadow(); }

// Colour and radius stay the layer's own (black, 3).
void FloatingButton::applyShadow() {
    ViewLayer& layer = ViewLayer::of(this);
    layer.setShadowOpacity(0.3);
    layer.setShadowOffset(QPointF(0, 2));
    layer.setShouldRasterize(true);
    layer.setRasterizationScale(MainScreen::scale());
}

}  // namespace kuldar
