#pragma once

#include "app/drive/charts/ChartViewport.h"
#include "app/drive/charts/KeptLine.h"

#include <QGraphicsItem>
#include <QPen>

#include <vector>

namespace kuldar {

// The lines of a live chart, drawn over the plot from kept pictures (KeptLine) in place of the
// chart library's series, which restroke every point at every change. Each frame strokes only
// what was added and marks for repainting only what changed. The pictures are in pixels of a
// picture space fixed while the scale stays: a chart scrolling along x moves them whole, and any
// other change of the plot or its ranges strokes the lines anew.
class KeptStrokeLayer : public QGraphicsItem {
public:
    struct Line {
        QPen pen;
        // In the axes' units.
        std::vector<QPointF> values;
    };

    explicit KeptStrokeLayer(QGraphicsItem* parent = nullptr);

    // The plot in the layer's coordinates and the ranges its axes show.
    void setPlot(const QRectF& plot, const ChartRange& x, const ChartRange& y);
    // The lines shown, in drawing order.
    void setLines(const std::vector<Line>& lines);
    // Lines in one pen that share an end are kept as one path in long chunks (the location
    // chart's path, cut at its turns).
    void setJoinsPaths(bool join);

    const std::vector<KeptLine>& keptLines() const { return lines_; }
    // Segments stroked so far by every line, kept or gone.
    qint64 strokedSegments() const;

    QRectF boundingRect() const override { return plot_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    struct Scale {
        qreal x = 0;
        qreal y = 0;
        QSizeF plot;
        qreal top = 0;
        double yMax = 0;
        qreal devicePixelRatio = 1;
        // The same but for rounding: a scrolled range's span differs from the last in its last bits.
        bool isAlike(const Scale& other) const;
    };

    std::vector<QPointF> picturePoints(const std::vector<QPointF>& values) const;
    // The picture space's origin in the layer for the current plot and ranges.
    QPointF offset() const;
    qreal devicePixelRatio() const;
    void restroke();
    void changed(const KeptArea& pictureArea);

    QRectF plot_;
    ChartRange x_;
    ChartRange y_;
    Scale scale_;
    // The x value at the picture space's left edge, and where that edge was in the layer.
    double pictureX_ = 0;
    qreal pictureLeft_ = 0;
    QPointF pictureOrigin_;
    std::vector<Line> shown_;
    std::vector<KeptLine> lines_;
    qint64 goneStrokes_ = 0;
    bool joinsPaths_ = false;
};

}  // namespace kuldar
