#pragma once

#include <QColor>

namespace kuldar {

// The colours the sensor charts share.
class ChartColors {
public:
    // Axes, axis labels and titles, the legend's texts: the named "filterCellTitleColor", or
    // quevBlack without the colour table.
    static QColor textColor();
};

}  // namespace kuldar
