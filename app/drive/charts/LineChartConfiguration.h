#pragma once

#include "app/drive/charts/LineChartConfigurable.h"

class QValueAxis;

namespace kuldar {

// The look both modes share: labelled time and value axes in the charts' text colour, value
// grid lines in quevGray, a zero line, no second value axis, no legend, description or
// highlighting, and nothing written on an empty chart.
class LineChartConfiguration : public LineChartConfigurable {
public:
    void styleLineChart(LineChartSurface& chart) override;
    void setChartInteractionsForFullScreen(bool, LineChartSurface&) override {}
    bool shouldDrawAxis(int, bool) const override { return false; }

    // The value axis that is drawn: the left one, or the right one in a right-to-left layout.
    static QValueAxis* mainYAxisForLineChart(const LineChartSurface& chart);
    static QValueAxis* secondaryYAxisForLineChart(const LineChartSurface& chart);
};

}  // namespace kuldar
