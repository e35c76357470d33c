/*
 * Supplies the charts' colours, asking TrovColor afresh on each call, so nothing is cached here
 * that a change of style could leave stale.
 */
#include "app/drive/charts/ChartColors.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPalette>
#include <QWidget>

namespace kuldar {

QColor ChartColors::textColor() {
    if (const auto color = TrovColor::filterCellTitleColor()) return color->toQColor();
    return TrovColor::quevBlack().toQColor();
}

QColor ChartColors::cardColor() {
    if (const auto color = TrovColor::cardViewBackgroundColor()) return color->toQColor();
    return QColor(Qt::white);
}

void ChartColors::inkCard(QWidget& card) {
    // Starts from the card's own palette, so its other colour roles stay as they are.
    QPalette colours = card.palette();
    colours.setColor(QPalette::WindowText, textColor());
    card.setPalette(colours);
}

}  // namespace kuldar
