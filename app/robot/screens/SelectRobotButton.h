#pragma once

#include "app/ui/kit/views/Button.h"

#include <QColor>

#include <optional>

namespace kuldar {

// A bordered toggle of the robot lists of other screens: its background is the button's own
// colour at rest, disabled, and when selected and held; the tint colour when only held or only
// selected. The border shows while held and selected agree (both or neither) and whenever the
// button is enabled or disabled.
class SelectRobotButton : public Button {
    Q_OBJECT
public:
    static constexpr double cornerRadius = 5;

    explicit SelectRobotButton(QWidget* parent = nullptr);

    // The layouts that use the button give these.
    std::optional<QColor> borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<QColor> color);
    std::optional<QColor> disabledBorderColor() const { return disabledBorderColor_; }
    void setDisabledBorderColor(std::optional<QColor> color);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);

    // Border width 1 when shown, 0 when not; enabled: borderColor, disabled: disabledBorderColor
    // or quevLightGray.
    void updateBorder(bool shown);
    bool isBorderShown() const { return borderShown_; }
    // Solid images of the button's size for each state.
    void setupBackGroundImage();

    void setHighlighted(bool highlighted) override;
    void setSelected(bool selected) override;
    void setEnabled(bool enabled) override;

protected:
    void boundsDidChange() override { setupBackGroundImage(); }

private:
    void showBorderWhenStatesAgree() { updateBorder(isHighlighted() == isSelected()); }

    std::optional<QColor> borderColor_;
    std::optional<QColor> disabledBorderColor_;
    QColor backgroundColor_;
    bool borderShown_ = false;
};

}  // namespace kuldar
