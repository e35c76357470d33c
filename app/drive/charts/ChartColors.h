#pragma once

#include <QColor>

class QWidget;

namespace kuldar {

// The colours the sensor charts share.
class ChartColors {
public:
    // Axes, axis labels and titles, the legend's texts: the named "filterCellTitleColor", or
    // quevBlack without the colour table.
    static QColor textColor();
    // The card the charts lie on, which their text is made for: the named
    // "cardViewBackgroundColor" (white, dark grey in the dark style), or white without the table.
    static QColor cardColor();
    // The texts laid on such a card take the charts' text colour (those that set none of their own).
    static void inkCard(QWidget& card);
};

}  // namespace kuldar
