/*
 * Supplies the HUD's default font and resolves an appearance into concrete colours. The style
 * decides box and foreground, the mask type decides the mask, and neither affects the other.
 */
#include "app/ui/kit/hud/HudAppearance.h"

#include <QGuiApplication>

namespace kuldar {

QFont HudAppearance::defaultFont() {
    QFont font = QGuiApplication::font();
    font.setPointSize(15);
    return font;
}

HudColors HudColors::of(const HudAppearance& appearance) {
    HudColors colors;
    switch (appearance.style) {
    case HudStyle::Light:
        colors.box = QColor(Qt::white);
        colors.foreground = QColor(Qt::black);
        break;
    case HudStyle::Dark:
        colors.box = QColor(Qt::black);
        colors.foreground = QColor(Qt::white);
        break;
    // The appearance's own box and foreground colours count only here; under Light or Dark they
    // are ignored.
    case HudStyle::Custom:
        colors.box = appearance.backgroundColor;
        colors.foreground = appearance.foregroundColor;
        break;
    }
    // Neither switch has a default, so an enumerator added without a case would leave its colours
    // as invalid QColors.
    switch (appearance.maskType) {
    case HudMaskType::Clear: colors.mask = QColor(Qt::transparent); break;
    case HudMaskType::Black: colors.mask = QColor(0, 0, 0, 128); break;
    case HudMaskType::Custom: colors.mask = appearance.backgroundLayerColor; break;
    }
    return colors;
}

}  // namespace kuldar
