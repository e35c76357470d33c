#include "app/drive/charts/LiveTimeAxis.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Above the plot's lines, like the library's axes.
constexpr qreal axisZ = 11;
// Room beside the plot for the labels of the outermost ticks.
constexpr qreal labelOverhang = 40;
// A cache of laid-out labels stays small: labels of a few spans.
constexpr qsizetype keptTexts = 64;

}  // namespace

LiveTimeAxis::LiveTimeAxis(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setZValue(axisZ);
    setAcceptedMouseButtons(Qt::NoButton);
}

void LiveTimeAxis::setLook(const Look& look) {
    prepareGeometryChange();
    look_ = look;
    texts_.clear();
    update();
}

void LiveTimeAxis::setScale(const QRectF& plot, const ChartRange& range, double interval, int decimals) {
    if (plot == plot_ && range.min == range_.min && range.max == range_.max && interval == interval_ && decimals == decimals_) return;
    if (plot != plot_) prepareGeometryChange();
    plot_ = plot;
    range_ = range;
    interval_ = interval;
    decimals_ = decimals;
    update();
}

std::vector<std::pair<qreal, QString>> LiveTimeAxis::labels() const {
    std::vector<std::pair<qreal, QString>> shown;
    const double span = range_.span();
    if (!(interval_ > 0) || !(span > 0) || plot_.isEmpty()) return shown;
    const QLocale locale;
    // Counted from 0, so that a scrolled axis keeps round labels; a hair of slack keeps the last.
    const double slack = interval_ * 1e-9;
    for (double step = std::ceil((range_.min - slack) / interval_);; ++step) {
        const double value = step * interval_;
        if (value > range_.max + slack) break;
        const qreal x = plot_.left() + (value - range_.min) / span * plot_.width();
        shown.emplace_back(x, locale.toString(std::abs(value) < slack ? 0.0 : value, 'f', decimals_));
    }
    return shown;
}

QRectF LiveTimeAxis::boundingRect() const {
    if (plot_.isEmpty()) return {};
    const qreal height = 1 + tickLength + 1 + QFontMetricsF(look_.font).height() + 1;
    return QRectF(plot_.left() - labelOverhang, plot_.bottom() - 1, plot_.width() + 2 * labelOverhang, height);
}

QStaticText& LiveTimeAxis::textFor(const QString& label) {
    auto found = texts_.find(label);
    if (found != texts_.end()) return *found;
    if (texts_.size() >= keptTexts) texts_.clear();
    QStaticText text(label);
    text.setTextFormat(Qt::PlainText);
    text.prepare(QTransform(), look_.font);
    return *texts_.insert(label, text);
}

void LiveTimeAxis::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (plot_.isEmpty()) return;
    painter->save();
    // Straight across or down, a line is the rectangle its pen covers: filled, it takes the same
    // antialiased edges as stroked, at a small part of the cost.
    const qreal bottom = plot_.bottom();
    const qreal half = std::max<qreal>(look_.line.widthF(), 0.5) / 2;
    const QBrush ink = look_.line.brush();
    painter->fillRect(QRectF(QPointF(plot_.left() - half, bottom - half), QPointF(plot_.right() + half, bottom + half)), ink);
    const std::vector<std::pair<qreal, QString>> shown = labels();
    for (const auto& [x, label] : shown) painter->fillRect(QRectF(QPointF(x - half, bottom), QPointF(x + half, bottom + tickLength + half)), ink);
    painter->setFont(look_.font);
    painter->setPen(look_.text);
    for (const auto& [x, label] : shown) {
        QStaticText& text = textFor(label);
        painter->drawStaticText(QPointF(x - text.size().width() / 2, bottom + tickLength + 1), text);
    }
    painter->restore();
}

}  // namespace kuldar
