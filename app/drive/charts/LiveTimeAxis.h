#pragma once

#include "app/drive/charts/ChartViewport.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QHash>
#include <QPen>
#include <QStaticText>

#include <utility>
#include <vector>

namespace kuldar {

// The time axis of a live line chart, drawn by the chart itself. The chart library lays its axis
// out anew at every change of range (each label measured and set again, ticks rebuilt), and a
// live chart scrolls at every frame: its library axis keeps a fixed range and the room it takes
// under the plot, drawn clear, while this item draws the axis line, the ticks and the labels
// where the range shown puts them.
class LiveTimeAxis : public QGraphicsItem {
public:
    struct Look {
        QPen line;
        QFont font;
        QColor text;
    };
    // The ticks' length below the line, as the library draws them.
    static constexpr qreal tickLength = 5;

    explicit LiveTimeAxis(QGraphicsItem* parent = nullptr);

    void setLook(const Look& look);
    const Look& look() const { return look_; }
    // The plot (in the item's coordinates), the range it shows in label units, and the step
    // between labels (counted from 0) with the decimals each label shows.
    void setScale(const QRectF& plot, const ChartRange& range, double interval, int decimals);

    // The labels drawn, left to right, each with the x of its tick.
    std::vector<std::pair<qreal, QString>> labels() const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QStaticText& textFor(const QString& label);

    Look look_;
    QRectF plot_;
    ChartRange range_;
    double interval_ = 0;
    int decimals_ = 1;
    // Laid out once per text: the same few labels come back as the axis scrolls.
    QHash<QString, QStaticText> texts_;
};

}  // namespace kuldar
