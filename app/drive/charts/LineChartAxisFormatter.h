#pragma once

#include <QLocale>
#include <QString>

namespace kuldar {

// The x axis's label of a sensor line chart: a time in milliseconds shown as seconds with one
// decimal, in the user's number format ("1.5", "1,5").
class LineChartAxisFormatter {
public:
    static constexpr double millisecondsPerUnit = 1000;
    // The same text as a printf format of the value in seconds (the chart's axis labels).
    static constexpr const char* labelFormat = "%.1f";

    QString stringForValue(double milliseconds, int axis = 0, const QLocale& locale = QLocale()) const;
};

}  // namespace kuldar
