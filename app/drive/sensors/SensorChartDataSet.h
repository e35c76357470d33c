#pragma once

#include <QColor>
#include <QString>

#include <atomic>

namespace kuldar {

// One legend entry of a sensor chart: the title and colour of one data set and its index in the
// chart's data. The legend flips `toggled`; the chart shows the data set while it is set. The
// sample kinds keep their entries in shared caches, so an entry is held by shared pointer.
class SensorChartDataSet {
public:
    SensorChartDataSet(QString title, QColor color, qint64 index)
        : datasetTitle_(std::move(title)), datasetColor_(std::move(color)), datasetIndex_(index) {}
    SensorChartDataSet(const SensorChartDataSet&) = delete;
    SensorChartDataSet& operator=(const SensorChartDataSet&) = delete;

    const QString& datasetTitle() const { return datasetTitle_; }
    const QColor& datasetColor() const { return datasetColor_; }
    qint64 datasetIndex() const { return datasetIndex_; }
    // Shown from creation until the legend turns it off.
    bool toggled() const { return toggled_.load(); }
    void setToggled(bool toggled) { toggled_.store(toggled); }

private:
    QString datasetTitle_;
    QColor datasetColor_;
    qint64 datasetIndex_;
    std::atomic<bool> toggled_{true};
};

}  // namespace kuldar
