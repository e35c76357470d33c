#pragma once

#include <QRect>
#include <QString>

class QFont;

namespace kuldar {

// Where the parts of the HUD stand in an overlay of the given size: the box centred, the
// indicator at the top of the box, the status text (wrapped) below it.
struct HudLayout {
    static constexpr int padding = 16;
    static constexpr int indicatorSize = 36;
    static constexpr int spacing = 10;
    static constexpr int maxTextWidth = 240;
    static constexpr int minBoxSize = 100;
    static constexpr int cornerRadius = 14;

    QRect box;
    QRect indicator;
    QRect text;  // empty when there is no status

    static HudLayout compute(QSize overlay, const QString& status, const QFont& font);
};

}  // namespace kuldar
