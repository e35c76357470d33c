/*
 * Restyles a given button through its public setters. All but the last method measure the button
 * as it is now, so its title, image and size have to be set before.
 */
#include "app/ui/kit/views/ButtonTrov.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"

namespace kuldar {

// With an image of 20 and a title of 60 in a centred, left-to-right button, the title moves 25
// left and the image 65 right, which swaps them with a gap of 10.
void ButtonTrov::rightAlignImageWithText(Button* button) {
    const double iw = button->imageRect().width() + 5;
    const double tw = button->titleRect().width() + 5;
    button->setTitleEdgeInsets({0, -iw, 0, iw});
    button->setImageEdgeInsets({0, tw, 0, -tw});
    button->layoutIfNeeded();
}

void ButtonTrov::leftAlignImageWithText(Button* button) {
    const double iw = button->imageRect().width() + 5;
    const double tw = button->titleRect().width() + 5;
    // The opposite moves, which swap the two where the layout runs right to left.
    button->setTitleEdgeInsets({0, iw, 0, -iw});
    button->setImageEdgeInsets({0, -tw, 0, tw});
    button->layoutIfNeeded();
}

void ButtonTrov::centerVerticallyWithPadding(Button* button, float padding) {
    const QRectF image = button->imageRect();
    const QRectF title = button->titleRect();
    const double iw = image.width(), ih = image.height(), tw = title.width(), th = title.height();
    const double p = padding;
    button->setImageEdgeInsets({-(th + p), tw / 2, 0, -tw / 2});
    const double margin = (button->width() - tw) / 2;
    // The margin cancels out of the move and only gives the title more room. The image rises by
    // (th + p) / 2 and the title sinks by (ih + p) / 2, leaving p between them.
    button->setTitleEdgeInsets({0, -(iw / 2 + margin), -(ih + p), iw / 2 - margin});
}

void ButtonTrov::styleForStatelessRobotButton(Button* button) {
    ViewLayer::of(button).setCornerRadius(5);
    const QRectF bounds(QPointF(0, 0), QSizeF(button->size()));
    button->setBackgroundImage(ImageColor::backgroundImageForSize(bounds, TrovColor::quevLightGray()), Button::Normal);
    button->setBackgroundImage(ImageColor::backgroundImageForSize(bounds, TrovColor::quevGray()), Button::Highlighted);
}

void ButtonTrov::allowFontSizeAdjustmentAndCenterBaselines(Button* button) {
    button->setAdjustsFontSizeToFitWidth(true);
    button->setBaselineAdjustment(Button::BaselineAdjustment::AlignCenters);
}

}  // namespace kuldar
