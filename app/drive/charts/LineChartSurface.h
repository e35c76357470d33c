#pragma once

#include "app/drive/charts/SensorChartSurface.h"

#include <QList>
#include <QPen>
#include <QPointF>

#include <vector>

class QLineSeries;
class QValueAxis;

namespace kuldar {

// The line chart library view: one line per data set over time, x in milliseconds (labelled in
// seconds), a y axis on each side of which the configuration keeps the main one, and an optional
// zero line across the plot.
class KeptStrokeLayer;
class LiveTimeAxis;

class LineChartSurface : public SensorChartSurface {
    Q_OBJECT
public:
    explicit LineChartSurface(QWidget* parent = nullptr);
    // With an x axis labelled in units of `xPerLabelUnit` data units.
    LineChartSurface(double xPerLabelUnit, QWidget* parent);

    QValueAxis* xAxis() const { return xAxis_; }
    QValueAxis* leftAxis() const { return leftAxis_; }
    QValueAxis* rightAxis() const { return rightAxis_; }
    // A line at y = 0 across the plot, drawn with the pen when enabled.
    void setZeroLine(bool enabled, const QPen& pen);

    // The series drawing the data sets, in data set order; none while the strokes are kept.
    const std::vector<QLineSeries*>& lines() const { return lines_; }
    // A live chart draws its shown data sets from kept pictures (KeptStrokeLayer) in place of the
    // series: each change strokes only the new points and repaints only what changed.
    void setKeepsStrokes(bool keep);
    KeptStrokeLayer* keptStrokes() const { return keptStrokes_; }
    // While the strokes are kept, the time axis is drawn by the chart (see LiveTimeAxis).
    LiveTimeAxis* liveTimeAxis() const { return timeAxis_; }

    QPointF valueAt(QPointF point) const override;

protected:
    void syncSeries() override;
    void applyRanges() override;
    bool repaintsWholeView() const override { return keptStrokes_ == nullptr; }
    // Sets the x axis to `range`, in label units, with its label steps.
    virtual void showXRange(const ChartRange& range);

private:
    QLineSeries* addLine();
    void removeLine(size_t index);
    QLineSeries* takeLine();
    QList<QPointF> pointsOf(const SensorLineDataSet& set) const;
    static void drawDataSet(QLineSeries& line, const SensorLineDataSet& set, const QList<QPointF>& points);
    static QPen penOf(const SensorLineDataSet& set);
    void keepStrokes();
    void placeKeptStrokes();
    void keepLibraryLines();
    void showLiveTimeAxis(const ChartRange& range);
    // The library's axis, drawn clear, hands its look to the chart's own.
    void adoptAxisLook();
    void dropLiveTimeAxis();

    QValueAxis* xAxis_;
    QValueAxis* leftAxis_;
    QValueAxis* rightAxis_;
    QLineSeries* zeroLine_;
    double xPerLabelUnit_;
    bool zeroLineEnabled_ = false;
    std::vector<QLineSeries*> lines_;
    // Series no data set needs now, in the chart but empty.
    std::vector<QLineSeries*> spareLines_;
    KeptStrokeLayer* keptStrokes_ = nullptr;
    LiveTimeAxis* timeAxis_ = nullptr;
    // The range the live time axis shows, in label units, and its label step.
    ChartRange liveX_;
    double liveInterval_ = 0;
};

}  // namespace kuldar
