#pragma once

#include <QColor>
#include <QString>

#include <vector>

namespace kuldar {

// One point of a sensor chart: x in milliseconds since the run's first sample, y in the sample
// kind's unit.
struct SensorChartEntry {
    double x = 0;
    double y = 0;
    friend bool operator==(const SensorChartEntry&, const SensorChartEntry&) = default;
};

// How a chart view draws one line. A new data set has the chart library's usual look (a thin line
// with a circle and a value at every point, highlighted when tapped); every sensor chart draws
// the styled look instead.
struct SensorLineStyle {
    double lineWidth = 1;
    bool drawCircles = true;
    bool drawValues = true;
    bool highlightEnabled = true;
    friend bool operator==(const SensorLineStyle&, const SensorLineStyle&) = default;
};

// One line of a sensor chart, independent of the chart library that draws it: the views turn it
// into their own series.
class SensorLineDataSet {
public:
    // An empty data set of width 2 with the default styling.
    static SensorLineDataSet styledLineDataSet();
    // No circles, no value texts, no highlighting.
    void applyDefaultStyling();

    QString label;
    QColor color;
    std::vector<SensorChartEntry> entries;
    bool visible = true;
    SensorLineStyle style;
};

// The data of one line chart: its data sets in series order.
struct SensorLineChartData {
    std::vector<SensorLineDataSet> dataSets;
};

}  // namespace kuldar
