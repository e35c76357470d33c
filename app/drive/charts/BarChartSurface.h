#pragma once

#include "app/drive/charts/SensorChartSurface.h"

class QHorizontalBarSeries;
class QValueAxis;

namespace kuldar {

// The horizontal bar chart library view: each sample of the run is a group of bars, one per
// shown data set, measured from 0 along the horizontal value axis; the samples follow each other
// up the vertical axis. The viewport's x is the sample's position, its y the value.
class BarChartSurface : public SensorChartSurface {
    Q_OBJECT
public:
    explicit BarChartSurface(QWidget* parent = nullptr);

    // Along the bars' bases (vertical).
    QValueAxis* xAxis() const { return xAxis_; }
    // The value axes above (switched off) and below the bars.
    QValueAxis* leftAxis() const { return leftAxis_; }
    QValueAxis* rightAxis() const { return rightAxis_; }
    QHorizontalBarSeries* bars() const { return bars_; }

    QPointF valueAt(QPointF point) const override;

protected:
    void syncSeries() override;
    void applyRanges() override;
    std::optional<ChartRange> contentX() const override;

private:
    QValueAxis* xAxis_;
    QValueAxis* leftAxis_;
    QValueAxis* rightAxis_;
    QHorizontalBarSeries* bars_;
};

}  // namespace kuldar
