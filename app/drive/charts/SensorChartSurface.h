#pragma once

#include "app/drive/charts/ChartInteractions.h"
#include "app/drive/charts/ChartViewport.h"
#include "app/drive/sensors/SensorLineDataSet.h"
#include "app/platform/GestureRecognizerGroup.h"

#include <QChartView>

#include <initializer_list>
#include <optional>
#include <vector>

class QAbstractAxis;
class QGraphicsSimpleTextItem;
class QValueAxis;

namespace kuldar {

class GestureRecognizer;

// The chart library view of a sensor chart, on QtCharts: it holds the chart's data in the
// sensor store's own form, draws it when told that the data changed, keeps the visible part in
// a ChartViewport, and has the switches the sensor charts set (description line, no-data text,
// interactions, gesture recognizers). Its background is clear; the owner paints behind it.
// The line and bar charts derive from it and turn the data into their series and axes.
class SensorChartSurface : public QChartView {
    Q_OBJECT
public:
    explicit SensorChartSurface(QWidget* parent = nullptr);
    ~SensorChartSurface() override;

    const std::optional<SensorLineChartData>& data() const { return data_; }
    // Takes the data; the view is brought up to date by notifyDataSetChanged.
    void setData(std::optional<SensorLineChartData> data);
    // Drops the data and redraws.
    void clear();
    // The data set at `index`, or none.
    SensorLineDataSet* dataSetAt(qint64 index);
    // Takes the data's extent into the viewport and redraws.
    void notifyDataSetChanged();
    // Whether any shown data set has an entry (an empty chart draws no axes).
    bool hasVisibleEntries() const;
    // Whether the axes are drawn (when switched on): while a shown data set has entries.
    virtual bool drawsAxes() const;

    void setDescriptionText(const QString& text);
    QString descriptionText() const;
    void setDescriptionEnabled(bool enabled);
    bool isDescriptionEnabled() const { return descriptionEnabled_; }
    // Shown in the middle while there is no data.
    void setNoDataText(const QString& text);
    QString noDataText() const;

    // A switched-off axis is never drawn; the others are drawn while the chart has entries.
    void setAxisEnabled(QAbstractAxis* axis, bool enabled);
    bool isAxisEnabled(const QAbstractAxis* axis) const;

    ChartInteractions& interactions() { return interactions_; }
    const ChartInteractions& interactions() const { return interactions_; }
    ChartViewport& chartViewport() { return viewport_; }
    const ChartViewport& chartViewport() const { return viewport_; }
    // Brings the axes up to date with the viewport (after changing it directly).
    void applyViewport();

    // Recognizers that follow the mouse on this view; not owned.
    void addGestureRecognizer(GestureRecognizer& recognizer) { gestures_.add(recognizer); }
    void removeGestureRecognizer(GestureRecognizer& recognizer) { gestures_.remove(recognizer); }
    bool hasGestureRecognizer(const GestureRecognizer& recognizer) const;

    // The chart values (x, y) under a point of the view.
    virtual QPointF valueAt(QPointF point) const = 0;

protected:
    // Builds or updates the chart library's series from the data.
    virtual void syncSeries() = 0;
    // Sets the axes to the viewport's visible ranges.
    virtual void applyRanges() = 0;
    // The data's extent on each axis; none without data.
    virtual std::optional<ChartRange> contentX() const;
    virtual std::optional<ChartRange> contentY() const;

    // A value axis added to the chart at that side.
    QValueAxis* addValueAxis(Qt::Alignment alignment);
    // Shows `range` with round label steps.
    static void showValueRange(QValueAxis* axis, const ChartRange& range);
    // Labels `axis` at a round step (1, 2 or 5 times a power of ten) giving about `count` steps
    // over `span`, and never finer than `finest`; answers the step, 0 for an empty span.
    static double setRoundTicks(QValueAxis* axis, double span, int count, double finest = 0);
    // Shows `range`, unless the axis already shows it but for an unseen fraction.
    static void setAxisRange(QValueAxis* axis, const ChartRange& range);
    // Shows each axis when it is switched on and the chart has entries to draw.
    void showAxes(std::initializer_list<QAbstractAxis*> axes);
    // Whether a change of the data or the viewport repaints the whole view; otherwise the parts
    // that changed mark themselves.
    virtual bool repaintsWholeView() const { return true; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeTexts();
    void zoomAt(QPointF point, double factor, bool xAxis, bool yAxis);

    std::optional<SensorLineChartData> data_;
    QGraphicsSimpleTextItem* description_ = nullptr;
    bool descriptionEnabled_ = true;
    QGraphicsSimpleTextItem* noData_ = nullptr;
    ChartInteractions interactions_;
    ChartViewport viewport_;
    GestureRecognizerGroup gestures_;
    std::optional<QPointF> dragFrom_;
    std::vector<const QAbstractAxis*> disabledAxes_;
};

}  // namespace kuldar
