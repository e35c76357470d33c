#include "app/drive/charts/KeptStrokeLayer.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Above the chart library's series, grid and axes, as the series it stands in for are.
constexpr qreal layerZ = 10;

bool isFinite(QPointF point) { return std::isfinite(point.x()) && std::isfinite(point.y()); }

bool nearlyEqual(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b)); }

// Lines in one pen that share an end are one path cut at its turns (the location chart keeps
// each run along x in x order, so every other one runs backwards): kept as one, in the path's
// order, its pictures hold hundreds of segments each rather than a half turn, so that a path
// going round over itself is not composed from dozens of pictures at every paint. The same
// segments are stroked, none added; only the order of strokes in one colour may differ.
std::vector<KeptStrokeLayer::Line> joined(const std::vector<KeptStrokeLayer::Line>& lines) {
    std::vector<KeptStrokeLayer::Line> paths;
    bool single = false;
    for (const KeptStrokeLayer::Line& line : lines) {
        if (line.values.empty()) continue;
        if (!paths.empty() && paths.back().pen == line.pen) {
            std::vector<QPointF>& path = paths.back().values;
            if (single && line.values.size() > 1 && path.front() != path.back() &&
                (path.front() == line.values.front() || path.front() == line.values.back()))
                std::reverse(path.begin(), path.end());
            const bool forward = path.back() == line.values.front();
            if (forward || path.back() == line.values.back()) {
                if (forward) path.insert(path.end(), line.values.begin() + 1, line.values.end());
                else path.insert(path.end(), line.values.rbegin() + 1, line.values.rend());
                single = false;
                continue;
            }
        }
        paths.push_back(line);
        single = true;
    }
    return paths;
}

}  // namespace

bool KeptStrokeLayer::Scale::isAlike(const Scale& other) const {
    return nearlyEqual(x, other.x) && nearlyEqual(y, other.y) && plot == other.plot && top == other.top &&
           yMax == other.yMax && devicePixelRatio == other.devicePixelRatio;
}

KeptStrokeLayer::KeptStrokeLayer(QGraphicsItem* parent) : QGraphicsItem(parent) {
    setZValue(layerZ);
    setAcceptedMouseButtons(Qt::NoButton);
    setFlag(ItemUsesExtendedStyleOption);
}

qreal KeptStrokeLayer::devicePixelRatio() const {
    if (!scene() || scene()->views().isEmpty()) return 1;
    return scene()->views().constFirst()->devicePixelRatioF();
}

void KeptStrokeLayer::setPlot(const QRectF& plot, const ChartRange& x, const ChartRange& y) {
    const QPointF before = offset();
    if (plot != plot_) prepareGeometryChange();
    plot_ = plot;
    x_ = x;
    y_ = y;
    if (!(x.span() > 0) || !(y.span() > 0) || plot.isEmpty()) {
        scale_ = {};
        update();
        return;
    }
    const Scale scale{plot.width() / x.span(), plot.height() / y.span(), plot.size(), plot.top(), y.max, devicePixelRatio()};
    if (scale.isAlike(scale_)) {
        if (offset() != before) update();
        return;
    }
    scale_ = scale;
    pictureX_ = x.min;
    pictureLeft_ = plot.left();
    pictureOrigin_ = QPointF(std::floor(plot.left()), std::floor(plot.top()));
    restroke();
    update();
}

QPointF KeptStrokeLayer::offset() const {
    if (scale_.plot.isEmpty()) return pictureOrigin_;
    const qreal moved = (pictureX_ - x_.min) * scale_.x + plot_.left() - pictureLeft_;
    return {pictureOrigin_.x() + std::round(moved), pictureOrigin_.y()};
}

// Relative to the picture space's origin, which lies on a whole pixel: the fraction of the plot's
// position is part of every point, so that a kept picture is drawn where the line would be.
std::vector<QPointF> KeptStrokeLayer::picturePoints(const std::vector<QPointF>& values) const {
    std::vector<QPointF> points;
    points.reserve(values.size());
    const QPointF start(pictureLeft_ - pictureOrigin_.x(), scale_.top - pictureOrigin_.y());
    for (const QPointF& value : values) {
        const QPointF point = start + QPointF((value.x() - pictureX_) * scale_.x, (scale_.yMax - value.y()) * scale_.y);
        if (isFinite(point)) points.push_back(point);
    }
    return points;
}

void KeptStrokeLayer::restroke() {
    for (const KeptLine& line : lines_) goneStrokes_ += line.strokedSegments();
    lines_.clear();
    setLines(std::vector<Line>(shown_));
}

void KeptStrokeLayer::setJoinsPaths(bool join) {
    if (join == joinsPaths_) return;
    joinsPaths_ = join;
    restroke();
    update();
}

// A kept line takes the line that follows from it; those between that no line follows from went
// (a live path losing its oldest segment).
void KeptStrokeLayer::setLines(const std::vector<Line>& lines) {
    shown_ = joinsPaths_ ? joined(lines) : lines;
    if (scale_.plot.isEmpty()) return;
    const auto drop = [this](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            changed(lines_[i].area());
            goneStrokes_ += lines_[i].strokedSegments();
        }
        lines_.erase(lines_.begin() + qsizetype(from), lines_.begin() + qsizetype(to));
    };
    size_t kept = 0;
    for (const Line& line : shown_) {
        const std::vector<QPointF> points = picturePoints(line.values);
        const auto takes = [&line, &points](const KeptLine& candidate) {
            return candidate.pen() == line.pen && candidate.follows(points);
        };
        if (kept < lines_.size() && !takes(lines_[kept])) {
            const auto later = std::find_if(lines_.begin() + qsizetype(kept) + 1, lines_.end(), takes);
            if (later != lines_.end()) drop(kept, size_t(later - lines_.begin()));
            else if (lines_[kept].pen() != line.pen) drop(kept, kept + 1);
        }
        if (kept == lines_.size() || lines_[kept].pen() != line.pen)
            lines_.insert(lines_.begin() + qsizetype(kept), KeptLine(line.pen, scale_.devicePixelRatio, joinsPaths_ ? KeptLine::pathChunkSegments : KeptLine::chunkSegments));
        changed(lines_[kept].update(points));
        if (kept > 0) lines_[kept - 1].settle();
        ++kept;
    }
    drop(kept, lines_.size());
}

// Place by place: the view repaints only what they cover, not the rectangle around them all.
void KeptStrokeLayer::changed(const KeptArea& pictureArea) {
    const QPointF at = offset();
    for (const QRectF& place : pictureArea.rects()) {
        const QRectF shown = place.translated(at).intersected(plot_);
        if (!shown.isEmpty()) update(shown.adjusted(-1, -1, 1, 1));
    }
}

qint64 KeptStrokeLayer::strokedSegments() const {
    qint64 strokes = goneStrokes_;
    for (const KeptLine& line : lines_) strokes += line.strokedSegments();
    return strokes;
}

void KeptStrokeLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    if (scale_.plot.isEmpty()) return;
    if (scale_.devicePixelRatio != devicePixelRatio()) setPlot(plot_, x_, y_);
    painter->save();
    painter->setClipRect(plot_, Qt::IntersectClip);
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF exposed = option->exposedRect.intersected(plot_);
    const QPointF at = offset();
    for (const KeptLine& line : lines_) line.paint(*painter, at, exposed);
    painter->restore();
}

}  // namespace kuldar
