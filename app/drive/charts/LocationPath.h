#pragma once

#include "app/drive/sensors/SensorLineDataSet.h"

#include <QPointF>

#include <vector>

namespace kuldar {

// The path the location chart draws, in cm, kept apart from the chart library so that it can be
// checked point by point.
//
// A line data set is drawn in order of x, so the path is cut into segments that each run one way
// in x; at every turn a new segment starts with the point before the turn. Ahead of the segments
// stands the spacing data set, invisible, whose two corners are the area to show: the drawn
// extent, at least 2m each way while live (m = 100 × the drawing area's width ÷ height), and
// then widened on one axis so that the area has the drawing area's proportions (one cm as long
// on x as on y). The origin is always inside; a live path with no position yet shows the smallest
// live area. Live, the path keeps about the newest 1800 positions by trimming the oldest segment
// at its old end.
class LocationPath {
public:
    // Positions a live path shows.
    static constexpr qint64 livePositionLimit = 1800;

    // A new path segment, in quevBlue.
    static SensorLineDataSet newLineChartDataSet();

    // Starts afresh for a chart in one mode: no data, last position and all bounds at the
    // origin, drawing toward larger x, no drawing area yet.
    void setUp(bool live);
    bool isLive() const { return live_; }

    // The drawing area's width ÷ height; 0 until it is laid out. A new ratio re-applies the
    // equal scale; answers whether it changed.
    bool setAspectRatio(double ratio);
    double aspectRatio() const { return aspectRatio_; }
    // Corners of the smallest live area: (-m, -m) and (m, m).
    QPointF calculatedMinPoint() const;
    QPointF calculatedMaxPoint() const;

    // The path of `positions` (the newest 1800 while live) becomes the data, from a fresh
    // spacing data set of the smallest live area.
    void setPositions(const std::vector<QPointF>& positions);
    // A new live position: when the stored positions are more than 1800, the oldest segment
    // first loses its oldest point (and goes when emptied).
    void addLivePosition(QPointF position, qint64 storedCount);
    // Adds a position to the path in `segments`, whose last one is the segment drawn into. While
    // the path is being built (`building`), a segment the turn leaves is kept only if it has
    // points, and the first segment after an empty start does not begin with the start.
    void addPositionEntry(QPointF position, std::vector<SensorLineDataSet>& segments, bool building);
    // Live: the path starts again from the origin.
    void restartFromOrigin();
    // Live, when the chart starts following the store: from the origin, the path of the
    // positions stored so far, trimmed from the old end of the segment it begins with.
    void startFollowing(const std::vector<QPointF>& positions);
    // The data goes; last position, drawn bounds and the trim point back to the origin.
    void clear();
    // Makes the spacing area as proportioned as the drawing area (none before layout).
    void updateMinMaxPoints();

    // The chart's data: the spacing data set, then the segments; none before the first build.
    bool hasData() const { return hasData_; }
    SensorLineChartData chartData() const;
    const std::vector<SensorLineDataSet>& segments() const { return segments_; }
    QPointF spacingMinPoint() const { return spacingMin_; }
    QPointF spacingMaxPoint() const { return spacingMax_; }

    QPointF minDrawnPoint() const { return minDrawn_; }
    QPointF maxDrawnPoint() const { return maxDrawn_; }
    QPointF currentMinPoint() const { return currentMin_; }
    QPointF currentMaxPoint() const { return currentMax_; }
    bool drawDirection() const { return drawDirection_; }
    float lastX() const { return lastX_; }
    float lastY() const { return lastY_; }
    double oldestVisibleDatasetXPosition() const { return oldestVisibleDatasetXPosition_; }

private:
    double m() const { return 100 * aspectRatio_; }
    void insertInXOrder(SensorLineDataSet& segment, const SensorChartEntry& entry, bool towardLargerX) const;
    void chooseArea(QPointF position);
    void setSpacing(QPointF min, QPointF max);
    void trimOldestSegment();
    void findOldestVisibleX();

    bool live_ = false;
    bool hasData_ = false;
    std::vector<SensorLineDataSet> segments_;
    QPointF spacingMin_;
    QPointF spacingMax_;
    bool drawDirection_ = true;
    float lastX_ = 0;
    float lastY_ = 0;
    QPointF minDrawn_;
    QPointF maxDrawn_;
    double aspectRatio_ = 0;
    QPointF currentMin_;
    QPointF currentMax_;
    // A position has chosen the current area since the path last started from the origin.
    bool areaChosen_ = false;
    double oldestVisibleDatasetXPosition_ = 0;
};

}  // namespace kuldar
