#pragma once

#include <QColor>
#include <QFont>

namespace kuldar {

// The HUD's look: light (white box, dark marks), dark (black box, light marks), or custom (the
// colours below).
enum class HudStyle { Light, Dark, Custom };

// What lies between the HUD and the window. Every mask blocks input to the window; Clear dims
// nothing, Black dims with black at half opacity, Custom dims with `backgroundLayerColor`.
enum class HudMaskType { Clear, Black, Custom };

// What the HUD shows.
enum class HudDisplay { Indefinite, Progress, Success, Error };

struct HudAppearance {
    HudStyle style = HudStyle::Light;
    HudMaskType maskType = HudMaskType::Black;
    QFont font = defaultFont();
    QColor foregroundColor = QColor(Qt::black);  // Custom style: marks and text
    QColor backgroundColor = QColor(Qt::white);  // Custom style: the box
    QColor backgroundLayerColor = QColor(0, 0, 0, 102);  // Custom mask

    static QFont defaultFont();
};

// The colours one display is painted with, from the appearance.
struct HudColors {
    QColor box;
    QColor foreground;
    QColor mask;

    static HudColors of(const HudAppearance& appearance);
};

}  // namespace kuldar
