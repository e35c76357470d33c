#include "app/drive/charts/KeptLine.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// Room a grown picture keeps on each side, so that a line drawn on does not make it anew at
// every point.
constexpr qreal pictureSlack = 32;

// A point kept is the very point mapped again from the same value, so points are compared
// exactly: a fuzzy comparison of every point shown, twice a frame, cost more than stroking it.
bool samePoint(const QPointF& a, const QPointF& b) { return a.x() == b.x() && a.y() == b.y(); }

std::vector<QPointF>::const_iterator findPoint(const std::vector<QPointF>& points, const QPointF& point) {
    return std::find_if(points.begin(), points.end(), [&point](const QPointF& each) { return samePoint(each, point); });
}

// Points of `a` from `from` on and of `b` from the start that are equal, one after the other.
qsizetype commonRun(const std::vector<QPointF>& a, size_t from, const std::vector<QPointF>& b, size_t bFrom = 0) {
    qsizetype run = 0;
    while (from + size_t(run) < a.size() && bFrom + size_t(run) < b.size() && samePoint(a[from + size_t(run)], b[bFrom + size_t(run)]))
        ++run;
    return run;
}

// Far out or large, a chunk is stroked at each paint rather than kept.
bool fitsPicture(const QRectF& room, qreal devicePixelRatio) {
    constexpr qreal farthest = 1e6;
    return std::abs(room.left()) < farthest && std::abs(room.top()) < farthest &&
           room.width() * devicePixelRatio <= KeptLine::largestPicture &&
           room.height() * devicePixelRatio <= KeptLine::largestPicture;
}

QRectF united(const QRectF& a, const QRectF& b) {
    if (a.isNull()) return b;
    if (b.isNull()) return a;
    return a.united(b);
}

}  // namespace

KeptLine::KeptLine(const QPen& pen, qreal devicePixelRatio, qsizetype segmentsPerChunk)
    : pen_(pen), devicePixelRatio_(devicePixelRatio), segmentsPerChunk_(segmentsPerChunk) {}

// The new points keep a run of the old ones: either they start inside the old points (the old
// front dropped), or the old points start inside them (points added at the front).
std::optional<KeptLine::Change> KeptLine::changeTo(const std::vector<QPointF>& from, const std::vector<QPointF>& to) {
    const auto oldCount = qsizetype(from.size());
    const auto newCount = qsizetype(to.size());
    if (from.empty()) return Change{0, 0, 0, newCount};
    if (to.empty()) return Change{oldCount, 0, 0, 0};
    const auto inOld = findPoint(from, to.front());
    if (inOld != from.end()) {
        const qsizetype dropped = inOld - from.begin();
        const qsizetype run = commonRun(from, size_t(dropped), to);
        if (dropped + run == oldCount) return Change{dropped, 0, 0, newCount - run};
        if (run == newCount) return Change{dropped, oldCount - dropped - run, 0, 0};
        return std::nullopt;
    }
    const auto inNew = findPoint(to, from.front());
    if (inNew == to.end()) return std::nullopt;
    const qsizetype added = inNew - to.begin();
    const qsizetype run = commonRun(from, 0, to, size_t(added));
    if (run == oldCount) return Change{0, 0, added, newCount - added - run};
    if (added + run == newCount) return Change{0, oldCount - run, added, 0};
    return std::nullopt;
}

bool KeptLine::follows(const std::vector<QPointF>& points) const { return changeTo(points_, points).has_value(); }

KeptArea KeptLine::update(const std::vector<QPointF>& points) {
    const std::optional<Change> change = changeTo(points_, points);
    if (!change) return rebuild(points);
    KeptArea changed;
    if (change->dropFront > 0) changed.add(dropFront(change->dropFront));
    if (change->dropBack > 0) changed.add(dropBack(change->dropBack));
    if (change->addFront > 0 || change->addBack > 0) settled_ = false;
    if (change->addFront > 0) changed.add(addFront(points, change->addFront));
    if (change->addBack > 0) changed.add(addBack(points, qsizetype(points.size()) - change->addBack));
    points_ = points;
    return changed;
}

KeptArea KeptLine::rebuild(const std::vector<QPointF>& points) {
    settled_ = false;
    KeptArea changed = area();
    chunks_.clear();
    points_.clear();
    changed.add(addBack(points, 0));
    points_ = points;
    return changed;
}

void KeptLine::settle() {
    if (settled_ || chunks_.empty()) return;
    seal(chunks_.front());
    seal(chunks_.back());
    settled_ = true;
}

QRectF KeptLine::bounds() const {
    QRectF covered;
    for (const Chunk& chunk : chunks_) covered = united(covered, chunk.bounds);
    return covered;
}

KeptArea KeptLine::area() const {
    KeptArea covered;
    for (const Chunk& chunk : chunks_) covered.add(chunkArea(chunk));
    return covered;
}

qint64 KeptLine::keptPixels() const {
    qint64 pixels = 0;
    for (const Chunk& chunk : chunks_) pixels += qint64(chunk.picture.width()) * chunk.picture.height();
    return pixels;
}

// Neighbouring chunks share a point: a chunk's points before its last one are its own.
KeptArea KeptLine::dropFront(qsizetype count) {
    KeptArea changed;
    while (count > 0 && !chunks_.empty()) {
        Chunk& chunk = chunks_.front();
        const auto own = qsizetype(chunk.points.size()) - (chunks_.size() > 1 ? 1 : 0);
        if (count >= own) {
            changed.add(chunkArea(chunk));
            count -= own;
            chunks_.pop_front();
            continue;
        }
        const KeptArea lost = segmentsArea(chunk, 0, count);
        chunk.points.erase(chunk.points.begin(), chunk.points.begin() + count);
        count = 0;
        wipe(chunk, lost);
        changed.add(lost);
    }
    return changed;
}

KeptArea KeptLine::dropBack(qsizetype count) {
    KeptArea changed;
    while (count > 0 && !chunks_.empty()) {
        Chunk& chunk = chunks_.back();
        const auto own = qsizetype(chunk.points.size()) - (chunks_.size() > 1 ? 1 : 0);
        if (count >= own) {
            changed.add(chunkArea(chunk));
            count -= own;
            chunks_.pop_back();
            continue;
        }
        const auto last = qsizetype(chunk.points.size()) - 1;
        const KeptArea lost = segmentsArea(chunk, last - count, last);
        chunk.points.resize(chunk.points.size() - size_t(count));
        count = 0;
        wipe(chunk, lost);
        changed.add(lost);
    }
    return changed;
}

// The first `count` of `points` go before the line's first point, the nearest first; `added`
// counts those in the front chunk, whose segments up to the point after them are new.
KeptArea KeptLine::addFront(const std::vector<QPointF>& points, qsizetype count) {
    KeptArea changed;
    qsizetype added = 0;
    const auto strokeAdded = [this, &changed, &added] {
        Chunk& front = chunks_.front();
        changed.add(stroke(front, 0, std::min(added, qsizetype(front.points.size()) - 1)));
    };
    for (qsizetype i = count - 1; i >= 0; --i) {
        if (chunks_.empty() || qsizetype(chunks_.front().points.size()) > segmentsPerChunk_) {
            Chunk chunk;
            if (!chunks_.empty()) {
                strokeAdded();
                seal(chunks_.front());
                chunk.points.push_back(chunks_.front().points.front());
            }
            chunks_.push_front(std::move(chunk));
            added = 0;
        }
        Chunk& front = chunks_.front();
        front.points.insert(front.points.begin(), points[size_t(i)]);
        ++added;
    }
    if (!chunks_.empty()) strokeAdded();
    return changed;
}

// `points` from `from` on go after the line's last point.
KeptArea KeptLine::addBack(const std::vector<QPointF>& points, qsizetype from) {
    KeptArea changed;
    qsizetype first = chunks_.empty() ? 0 : qsizetype(chunks_.back().points.size()) - 1;
    for (size_t i = size_t(from); i < points.size(); ++i) {
        if (chunks_.empty() || qsizetype(chunks_.back().points.size()) > segmentsPerChunk_) {
            if (!chunks_.empty()) {
                Chunk& full = chunks_.back();
                changed.add(stroke(full, first, qsizetype(full.points.size()) - 1));
                seal(full);
            }
            Chunk chunk;
            if (!chunks_.empty()) chunk.points.push_back(chunks_.back().points.back());
            chunks_.push_back(std::move(chunk));
            first = 0;
        }
        chunks_.back().points.push_back(points[i]);
    }
    if (!chunks_.empty()) {
        Chunk& last = chunks_.back();
        changed.add(stroke(last, std::max<qsizetype>(first, 0), qsizetype(last.points.size()) - 1));
    }
    return changed;
}

// Square caps reach half the width past an end, a diagonal's corners half again; one more
// pixel for the antialiased edge.
QRectF KeptLine::segmentBounds(QPointF from, QPointF to) const {
    const qreal reach = std::max<qreal>(pen_.widthF(), 1) + 1;
    return QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach);
}

QRectF KeptLine::segmentsBounds(const Chunk& chunk, qsizetype first, qsizetype last) const {
    QRectF covered;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < last && size_t(i + 1) < chunk.points.size(); ++i)
        covered = united(covered, segmentBounds(chunk.points[size_t(i)], chunk.points[size_t(i + 1)]));
    return covered;
}

KeptArea KeptLine::segmentsArea(const Chunk& chunk, qsizetype first, qsizetype last) const {
    // Consecutive segments overlap, so their own areas add up to more than they cover.
    constexpr qreal looseness = 2;
    KeptArea area;
    QRectF group;
    qreal own = 0;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < last && size_t(i + 1) < chunk.points.size(); ++i) {
        const QRectF rect = segmentBounds(chunk.points[size_t(i)], chunk.points[size_t(i + 1)]);
        const qreal size = rect.width() * rect.height();
        const QRectF joined = united(group, rect);
        if (!group.isNull() && joined.width() * joined.height() > looseness * (own + size)) {
            area.add(group);
            group = rect;
            own = size;
            continue;
        }
        group = joined;
        own += size;
    }
    if (!group.isNull()) area.add(group);
    return area;
}

KeptArea KeptLine::chunkArea(const Chunk& chunk) const {
    return segmentsArea(chunk, 0, qsizetype(chunk.points.size()) - 1);
}

KeptArea KeptLine::stroke(Chunk& chunk, qsizetype first, qsizetype last) {
    const QRectF bounds = segmentsBounds(chunk, first, last);
    if (bounds.isNull()) return {};
    const KeptArea changed = segmentsArea(chunk, first, last);
    if (!chunk.bounds.contains(bounds)) {
        redraw(chunk);
        return changed;
    }
    if (chunk.picture.isNull()) return changed;
    QPainter painter(&chunk.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-chunk.bounds.topLeft());
    strokeSegments(painter, chunk, first, last);
    return changed;
}

// A new picture of the chunk's bounds (with room to grow); none when it would be too large.
QRectF KeptLine::redraw(Chunk& chunk, bool slack) {
    const QRectF covered = segmentsBounds(chunk, 0, qsizetype(chunk.points.size()) - 1);
    chunk.picture = QImage();
    chunk.bounds = QRectF();
    if (covered.isNull()) return covered;
    const qreal margin = slack ? pictureSlack : 0;
    const QRectF room = covered.adjusted(-margin, -margin, margin, margin);
    if (!fitsPicture(room, devicePixelRatio_)) {
        chunk.bounds = room;
        return room;
    }
    chunk.bounds = room.toAlignedRect();
    const QSize size = (chunk.bounds.size() * devicePixelRatio_).toSize();
    chunk.picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    chunk.picture.setDevicePixelRatio(devicePixelRatio_);
    chunk.picture.fill(Qt::transparent);
    QPainter painter(&chunk.picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-chunk.bounds.topLeft());
    strokeSegments(painter, chunk, 0, qsizetype(chunk.points.size()) - 1);
    return chunk.bounds;
}

// Whole pixels of the picture: with a fractional pixel ratio, the picture is made anew instead.
void KeptLine::wipe(Chunk& chunk, const KeptArea& places) {
    if (chunk.picture.isNull() || places.isEmpty()) return;
    if (devicePixelRatio_ != std::round(devicePixelRatio_)) {
        redraw(chunk, false);
        return;
    }
    std::vector<QRectF> segments;
    segments.reserve(chunk.points.size());
    for (size_t i = 0; i + 1 < chunk.points.size(); ++i) segments.push_back(segmentBounds(chunk.points[i], chunk.points[i + 1]));
    for (const QRectF& place : places.rects()) wipePlace(chunk, segments, place);
}

void KeptLine::wipePlace(Chunk& chunk, const std::vector<QRectF>& segments, const QRectF& place) {
    const QRect cleared = place.toAlignedRect().intersected(chunk.bounds.toAlignedRect());
    if (cleared.isEmpty()) return;
    QPainter painter(&chunk.picture);
    painter.translate(-chunk.bounds.topLeft());
    painter.setClipRect(cleared);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(cleared, Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen_);
    // In their order, so that where they cross the later one lies on top as before.
    for (size_t i = 0; i < segments.size(); ++i) {
        if (!segments[i].intersects(cleared)) continue;
        painter.drawLine(chunk.points[i], chunk.points[i + 1]);
        ++strokedSegments_;
    }
}

// The picture's transparent room is cut away, on whole pixels of the picture.
void KeptLine::seal(Chunk& chunk) {
    if (chunk.picture.isNull()) return;
    const QRect tight = segmentsBounds(chunk, 0, qsizetype(chunk.points.size()) - 1).toAlignedRect().intersected(chunk.bounds.toAlignedRect());
    const QPointF from = (QPointF(tight.topLeft()) - chunk.bounds.topLeft()) * devicePixelRatio_;
    const QSizeF size = QSizeF(tight.size()) * devicePixelRatio_;
    const auto whole = [](qreal value) { return value == std::round(value); };
    if (tight.isEmpty() || QRectF(tight) == chunk.bounds || !whole(from.x()) || !whole(from.y()) || !whole(size.width()) ||
        !whole(size.height()))
        return;
    chunk.picture = chunk.picture.copy(QRect(from.toPoint(), size.toSize()));
    chunk.picture.setDevicePixelRatio(devicePixelRatio_);
    chunk.bounds = tight;
}

// One line per segment, as the chart library strokes a solid line.
void KeptLine::strokeSegments(QPainter& painter, const Chunk& chunk, qsizetype first, qsizetype last) const {
    painter.setPen(pen_);
    for (qsizetype i = first; i < last; ++i) painter.drawLine(chunk.points[size_t(i)], chunk.points[size_t(i + 1)]);
    strokedSegments_ += std::max<qsizetype>(last - first, 0);
}

void KeptLine::paint(QPainter& painter, QPointF offset, const QRectF& exposed) const {
    for (const Chunk& chunk : chunks_) {
        if (!chunk.bounds.translated(offset).intersects(exposed)) continue;
        if (!chunk.picture.isNull()) {
            painter.drawImage(chunk.bounds.topLeft() + offset, chunk.picture);
            continue;
        }
        painter.save();
        painter.translate(offset);
        strokeSegments(painter, chunk, 0, qsizetype(chunk.points.size()) - 1);
        painter.restore();
    }
}

}  // namespace kuldar
