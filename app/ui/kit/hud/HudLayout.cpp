/*
 * Computes the rectangles of the HUD's box, indicator and status text. The text is measured first
 * because it can enlarge the box, and the box then fixes where the rest goes.
 */
#include "app/ui/kit/hud/HudLayout.h"

#include <QFontMetrics>

namespace kuldar {

HudLayout HudLayout::compute(QSize overlay, const QString& status, const QFont& font) {
    // Starts as an invalid size (-1 by -1), which isEmpty() reports as empty, so without a status
    // only the indicator counts.
    QSize textSize;
    if (!status.isEmpty())
        textSize = QFontMetrics(font)
                       .boundingRect(QRect(0, 0, maxTextWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, status)
                       .size();
    const int contentWidth = std::max(indicatorSize, textSize.width());
    const int contentHeight = indicatorSize + (textSize.isEmpty() ? 0 : spacing + textSize.height());
    // Without text, 36 + 32 = 68 is raised to 100. A text of 200 by 40 gives 232 by 118.
    const QSize boxSize(std::max(minBoxSize, contentWidth + 2 * padding), std::max(minBoxSize, contentHeight + 2 * padding));

    HudLayout layout;
    layout.box = QRect(QPoint((overlay.width() - boxSize.width()) / 2, (overlay.height() - boxSize.height()) / 2), boxSize);
    const int top = layout.box.top() + (boxSize.height() - contentHeight) / 2;
    const int centerX = layout.box.left() + boxSize.width() / 2;
    layout.indicator = QRect(centerX - indicatorSize / 2, top, indicatorSize, indicatorSize);
    // QRect::bottom() is top + height - 1, hence the + 1: an indicator at top 32 ends at 67, and
    // the text starts at 78.
    if (!textSize.isEmpty())
        layout.text = QRect(centerX - textSize.width() / 2, layout.indicator.bottom() + 1 + spacing, textSize.width(),
                            textSize.height());
    return layout;
}

}  // namespace kuldar
