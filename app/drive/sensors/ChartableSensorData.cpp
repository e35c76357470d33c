/*
 * Turns one charted sample into chart points and value texts, taking the numbers from the kind's
 * seriesValues and currentValues and the format and unit from its class's chart layout.
 */
#include "app/drive/sensors/ChartableSensorData.h"

#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/drive/sensors/SensorChartLayout.h"
#include "app/drive/sensors/SensorValueText.h"
#include "app/platform/StringTable.h"

#include <QTextDocument>

namespace kuldar {

std::vector<SensorChartEntry> ChartableSensorData::dataEntriesForRun(qint64 run) const {
    const double x = relativeTimeStampForRun(run);
    std::vector<SensorChartEntry> entries;
    // All entries share one x, so entry i belongs to the layout's series i.
    for (double y : seriesValues()) entries.push_back({x, y});
    return entries;
}

std::unique_ptr<QTextDocument> ChartableSensorData::currentValueForDataSet(const SensorChartDataSet& dataSet) const {
    const std::vector<double> values = currentValues();
    const qint64 index = dataSet.datasetIndex();
    // An index outside the kind's values gives no text; the negative check must precede the cast
    // to size_t.
    if (index < 0 || index >= qint64(values.size())) return nullptr;
    return displayStringForValue(values[size_t(index)]);
}

std::unique_ptr<QTextDocument> ChartableSensorData::displayStringForValue(double value) const {
    const SensorChartLayout* spec = sensorClass().chartLayout();
    if (!spec) return nullptr;
    return SensorValueText::numberWithUnit(value, localized(QString::fromUtf8(spec->valueFormat)),
                                           localized(QString::fromUtf8(spec->unit)));
}

}  // namespace kuldar
