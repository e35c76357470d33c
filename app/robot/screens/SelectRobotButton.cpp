/*
 * Draws a button whose look follows its state through solid background images and a rounded
 * border. Changes of colour or size rebuild the images, and changes of state recompute the border.
 * The setters remember whether the border is shown, so a new colour never reveals a hidden border.
 */
#include "app/robot/screens/SelectRobotButton.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

SelectRobotButton::SelectRobotButton(QWidget* parent)
    : Button(parent), backgroundColor_(TrovColor::fromBytes(255, 255, 255).toQColor()) {
    ViewQuadrilateral::makeRounded(this, cornerRadius);
    setupBackGroundImage();
    updateBorder(true);
}

void SelectRobotButton::setBorderColor(std::optional<QColor> color) {
    borderColor_ = std::move(color);
    updateBorder(borderShown_);
}

void SelectRobotButton::setDisabledBorderColor(std::optional<QColor> color) {
    disabledBorderColor_ = std::move(color);
    updateBorder(borderShown_);
}

void SelectRobotButton::setBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    setupBackGroundImage();
}

void SelectRobotButton::updateBorder(bool shown) {
    borderShown_ = shown;
    std::optional<QColor> colour = isEnabled() ? borderColor_ : disabledBorderColor_;
    // The grey stands in for the disabled state alone; an enabled button without a colour passes
    // the empty value on.
    if (!isEnabled() && !colour) colour = TrovColor::quevLightGray().toQColor();
    ViewQuadrilateral::makeBordered(this, shown ? 1 : 0, colour);
}

void SelectRobotButton::setupBackGroundImage() {
    const QRectF bounds(QPointF(0, 0), QSizeF(size()));
    const Image background = ImageColor::backgroundImageForSize(bounds, backgroundColor_);
    const Image tinted = ImageColor::backgroundImageForSize(bounds, tintColor());
    setBackgroundImage(background, Normal);
    setBackgroundImage(background, Disabled);
    setBackgroundImage(background, State(Selected | Highlighted));
    setBackgroundImage(tinted, Highlighted);
    setBackgroundImage(tinted, Selected);
}

// The base class goes first, because the border is decided from the states it reports. Pressing a
// selected button makes both true and gives width 1; releasing it leaves selected alone and gives
// width 0.
void SelectRobotButton::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    showBorderWhenStatesAgree();
}

void SelectRobotButton::setSelected(bool selected) {
    Button::setSelected(selected);
    showBorderWhenStatesAgree();
}

// The border colour depends on isEnabled(), so the base call must come before the border is
// redrawn.
void SelectRobotButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    updateBorder(true);
}

}  // namespace kuldar
