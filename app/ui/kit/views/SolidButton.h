#pragma once

#include "app/ui/kit/views/Button.h"

#include <optional>

namespace kuldar {

// The standard action button: filled with its fill colour (drawn as the normal and highlighted
// background images at the button's size, never as the widget's colour), with rounded corners
// and an optional border. Highlighted, the fill gets lighter: black at 20 % without a fill,
// quevLightGray for a white fill, else the fill at 0.6 of its alpha. Disabled, the whole button is
// drawn at half strength.
class SolidButton : public Button {
    Q_OBJECT
public:
    explicit SolidButton(QWidget* parent = nullptr);

    std::optional<QColor> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<QColor> color);

    // The layer's border and corners, so layouts can set them as properties.
    std::optional<QColor> borderColor() const;
    void setBorderColor(std::optional<QColor> color);
    double borderWidth() const;
    void setBorderWidth(double width);
    double cornerRadius() const;
    // Clips to the rounded shape exactly when the radius is above 0.
    void setCornerRadius(double radius);
    QColor titleColor() const { return titleColorForState(Normal); }

    // The highlighted fill for a fill colour (none: no fill).
    static QColor highlightColorFor(const std::optional<QColor>& fill);

protected:
    void boundsDidChange() override { applyBackground(); }
    void traitCollectionDidChange() override { applyBackground(); }
    void contentDidChange() override { adjustInsets(); }
    // Half strength while disabled, unless its screen already dims it (a layer's opacity below 1).
    double disabledOpacity() const override;

private:
    void prepareButton();
    void applyBackground();
    void adjustInsets();

    std::optional<QColor> fillColor_;
};

}  // namespace kuldar
