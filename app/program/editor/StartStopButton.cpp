/*
 * Dresses one button for two roles, told apart by its selected state. The backgrounds are made
 * once from the size given at construction, while the titles, images and colours come later
 * through setFaces. The insets depend on the window's width and the layout direction, so they are
 * compared and renewed just before each paint.
 */
#include "app/program/editor/StartStopButton.h"

#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"

namespace kuldar {

StartStopButton::StartStopButton(QSize size, QWidget* parent) : Button(parent) {
    resize(size);
    setBackgrounds(size);
}

void StartStopButton::setBackgrounds(QSize size) {
    setBackgroundImage(ImageColor::imageWithColor(TrovColor::quevStartGreen(), size), Normal);
    setBackgroundImage(ImageColor::imageWithColor(TrovColor::quevStartHighlightedGreen(), size), Highlighted);
    setBackgroundImage(ImageColor::imageWithColor(TrovColor::quevStopRed(), size), Selected);
    setBackgroundImage(ImageColor::imageWithColor(TrovColor::quevStopHighlightedRed(), size), State(Selected | Highlighted));
}

void StartStopButton::setFaces(const Face& start, const Face& stop) {
    setTitle(start.title, Normal);
    setImage(start.image, Normal);
    setTitleColor(start.titleColor, Normal);
    setTitle(stop.title, Selected);
    setImage(stop.image, Selected);
    setTitleColor(stop.titleColor, Selected);
    // Pressing a selected button is a state of its own. Its face is read back from the selected
    // state, so these lines have to follow the ones that set it.
    const State selectedHighlighted = State(Selected | Highlighted);
    setTitleColor(titleColorForState(Selected), selectedHighlighted);
    setImage(imageForState(Selected), selectedHighlighted);
    setTitle(titleForState(Selected), selectedHighlighted);
    // Copies the disabled colour as it stands now; one set afterwards does not reach this state.
    setTitleColor(titleColorForState(Disabled), State(Selected | Disabled));
}

void StartStopButton::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    ViewLayer& layer = ViewLayer::of(this);
    layer.setCornerRadius(radius);
    // The radius alone would not cut the solid background images, which fill the whole rectangle.
    layer.setMasksToBounds(true);
}

EdgeInsets StartStopButton::imageInsetsForLayout() const {
    // Negative, so the image moves outwards past the edge. Right-to-left layout puts the value on
    // the opposite side, which mirrors the button.
    const double inset = isRegularWidth(this) ? -32 : -12;
    if (layoutDirection() == Qt::RightToLeft) return EdgeInsets{0, 0, 0, inset};
    return EdgeInsets{0, inset, 0, 0};
}

EdgeInsets StartStopButton::contentInsetsForLayout() const {
    const double side = isRegularWidth(this) ? 20 : 10;
    return EdgeInsets{0, side, 0, side};
}

void StartStopButton::paintEvent(QPaintEvent* event) {
    // Only a change is set: setting the insets asks for another paint.
    if (imageEdgeInsets() != imageInsetsForLayout()) setImageEdgeInsets(imageInsetsForLayout());
    if (contentEdgeInsets() != contentInsetsForLayout()) setContentEdgeInsets(contentInsetsForLayout());
    // Comes last so that this very paint already uses the new insets.
    Button::paintEvent(event);
}

}  // namespace kuldar
