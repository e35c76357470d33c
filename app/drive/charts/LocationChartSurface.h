#pragma once

#include "app/drive/charts/LineChartSurface.h"

namespace kuldar {

// The chart library view of the location chart: a line chart whose x axis is in cm like its y
// axes, labelled in round steps, a border round the plot, and axes drawn whenever the chart has
// data, since the invisible spacing data set alone marks out the area a path is drawn in.
class LocationChartSurface : public LineChartSurface {
    Q_OBJECT
public:
    // Centimetres of room beyond the area on each axis.
    static constexpr double axisRoom = 5;

    explicit LocationChartSurface(QWidget* parent = nullptr);

    // The look of a live or a recorded location chart.
    void styleForMode(bool live);
    bool drawsAxes() const override;

protected:
    void applyRanges() override;
    void showXRange(const ChartRange& range) override;
};

}  // namespace kuldar
