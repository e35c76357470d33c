/*
 * Turns positions into line segments that a chart can draw, and works out the area to show them
 * in. A position that differs from the last one joins the newest segment, or opens another when x
 * turns back, since entries are kept in x order. The area follows the drawn extent, is fitted to
 * the plot's aspect ratio, and leaves chartData as an invisible data set ahead of the segments.
 * setUp resets the state, startFollowing rebuilds the path from stored positions and
 * addLivePosition extends it; after clear, live positions are ignored until positions are set
 * again.
 */
#include "app/drive/charts/LocationPath.h"

#include "app/ui/kit/base/TrovColor.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// The area shown on one axis: the drawn extent, or `least` centred on it when that is longer.
std::pair<double, double> areaOnAxis(double drawnMin, double drawnMax, double least) {
    const double extent = drawnMax - drawnMin;
    if (extent >= least) return {drawnMin, drawnMax};
    // The missing length is split evenly between both sides. Drawn from 0 to 30 with a least of
    // 100, the extent is 30, upper becomes 30 + 35 = 65 and the area runs from -35 to 65.
    const double upper = drawnMax + (least - extent) / 2;
    return {upper - least, upper};
}

}  // namespace

SensorLineDataSet LocationPath::newLineChartDataSet() {
    SensorLineDataSet segment = SensorLineDataSet::styledLineDataSet();
    segment.color = TrovColor::quevBlue().toQColor();
    segment.style.lineWidth = 2;
    return segment;
}

void LocationPath::setUp(bool live) {
    live_ = live;
    hasData_ = false;
    segments_.clear();
    lastX_ = lastY_ = 0;
    // Zero means not known yet: updateMinMaxPoints leaves the area alone until setAspectRatio
    // brings a positive ratio.
    aspectRatio_ = 0;
    minDrawn_ = maxDrawn_ = currentMin_ = currentMax_ = spacingMin_ = spacingMax_ = QPointF();
    oldestVisibleDatasetXPosition_ = 0;
    drawDirection_ = true;
    areaChosen_ = false;
}

bool LocationPath::setAspectRatio(double ratio) {
    // Written as !(ratio > 0) so that NaN is turned down as well. False tells the caller that
    // nothing changed.
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio == aspectRatio_) return false;
    aspectRatio_ = ratio;
    updateMinMaxPoints();
    return true;
}

QPointF LocationPath::calculatedMinPoint() const { return {-m(), -m()}; }
QPointF LocationPath::calculatedMaxPoint() const { return {m(), m()}; }

void LocationPath::setPositions(const std::vector<QPointF>& positions) {
    setSpacing(calculatedMinPoint(), calculatedMaxPoint());
    std::vector<SensorLineDataSet> built{newLineChartDataSet()};
    const auto count = qint64(positions.size());
    // A live path takes only the newest livePositionLimit positions; with three more than that
    // stored, the first three are skipped.
    const qint64 first = live_ && count > livePositionLimit ? count - livePositionLimit : 0;
    // Points are compared with lastX_ and lastY_, which are not reset here; startFollowing does
    // that beforehand.
    for (qint64 i = first; i < count; ++i) addPositionEntry(positions[size_t(i)], built, true);
    segments_ = std::move(built);
    hasData_ = true;
    updateMinMaxPoints();
}

void LocationPath::restartFromOrigin() {
    lastX_ = lastY_ = 0;
    minDrawn_ = maxDrawn_ = QPointF();
    areaChosen_ = false;
}

void LocationPath::startFollowing(const std::vector<QPointF>& positions) {
    // The restart has to precede setPositions, which measures its first step from the last point,
    // and the search for the oldest x needs the finished segments.
    restartFromOrigin();
    setPositions(positions);
    findOldestVisibleX();
}

// Where the oldest segment begins: of its two ends, the one nearer the origin in x, where a live
// path starts.
void LocationPath::findOldestVisibleX() {
    const auto oldest = std::find_if(segments_.begin(), segments_.end(),
                                     [](const SensorLineDataSet& segment) { return !segment.entries.empty(); });
    if (oldest == segments_.end()) return;
    const double first = oldest->entries.front().x;
    const double last = oldest->entries.back().x;
    // A segment from 2 to 30 gives 2, and one from -30 to -2 gives -2.
    oldestVisibleDatasetXPosition_ = std::abs(first) <= std::abs(last) ? first : last;
}

void LocationPath::addLivePosition(QPointF position, qint64 storedCount) {
    // A cleared chart draws nothing until it follows the store again.
    if (!hasData_) return;
    // One old point goes for each new one once the store is over the limit, and it goes before the
    // new point is added.
    if (storedCount > livePositionLimit && !segments_.empty()) trimOldestSegment();
    addPositionEntry(position, segments_, false);
}

// The old end is the one nearer in x to where the segment began; a segment's last point tells
// where the next segment, which begins with that point, begins.
void LocationPath::trimOldestSegment() {
    std::vector<SensorChartEntry>& entries = segments_.front().entries;
    if (entries.size() == 1) {
        oldestVisibleDatasetXPosition_ = entries.front().x;
        entries.clear();
    } else if (entries.size() >= 2) {
        const double start = oldestVisibleDatasetXPosition_;
        // A segment drawn leftwards from 20 to 15 is stored as 15, 20. With a start of 20 the
        // front is 5 away and the back 0, so the back is the old end and is removed.
        if (std::abs(entries.front().x - start) <= std::abs(entries.back().x - start)) entries.erase(entries.begin());
        else entries.pop_back();
    }
    if (entries.empty()) segments_.erase(segments_.begin());
}

void LocationPath::addPositionEntry(QPointF position, std::vector<SensorLineDataSet>& segments, bool building) {
    const auto x = float(position.x());
    const auto y = float(position.y());
    // A repeated position adds nothing. After a restart the last point is the origin, so a first
    // position at the origin is skipped too.
    if (x == lastX_ && y == lastY_) return;
    const float dx = x - lastX_;
    const SensorChartEntry entry{x, y};
    // Trimming may have taken every segment: the path goes on in a new one.
    if (segments.empty()) segments.push_back(newLineChartDataSet());
    // A step with dx of 0 suits either direction, so a path going straight up or down stays in its
    // segment.
    if ((dx >= 0 && drawDirection_) || (dx <= 0 && !drawDirection_)) {
        insertInXOrder(segments.back(), entry, drawDirection_);
    } else {
        // While building, a first step against the current direction finds only the empty starting
        // segment. It is dropped, and the new one gets no joining point, so a rebuilt path begins
        // at its first position.
        if (building && segments.back().entries.empty()) segments.pop_back();
        SensorLineDataSet next = newLineChartDataSet();
        // Repeating the last point joins the two segments without a gap. For x going 10, 20, 15
        // the first segment holds 10, 20 and the next one 15, 20.
        if (!building || !segments.empty()) next.entries.push_back({lastX_, lastY_});
        drawDirection_ = !drawDirection_;
        insertInXOrder(next, entry, drawDirection_);
        segments.push_back(std::move(next));
    }
    chooseArea(QPointF(x, y));
    updateMinMaxPoints();
    lastX_ = x;
    lastY_ = y;
}

// In x order; among equal x the new point goes to the end the segment grows at, so the line
// follows the path.
void LocationPath::insertInXOrder(SensorLineDataSet& segment, const SensorChartEntry& entry, bool towardLargerX) const {
    auto& entries = segment.entries;
    const auto byX = [](const SensorChartEntry& a, const SensorChartEntry& b) { return a.x < b.x; };
    const auto at = towardLargerX ? std::upper_bound(entries.begin(), entries.end(), entry, byX)
                                  : std::lower_bound(entries.begin(), entries.end(), entry, byX);
    entries.insert(at, entry);
}

void LocationPath::chooseArea(QPointF position) {
    // The extent starts at the origin and only grows here, so the origin stays inside it and
    // trimming old points does not shrink the area.
    minDrawn_ = QPointF(std::min(minDrawn_.x(), position.x()), std::min(minDrawn_.y(), position.y()));
    maxDrawn_ = QPointF(std::max(maxDrawn_.x(), position.x()), std::max(maxDrawn_.y(), position.y()));
    const auto [left, right] = areaOnAxis(minDrawn_.x(), maxDrawn_.x(), 2 * m());
    const auto [bottom, top] = areaOnAxis(minDrawn_.y(), maxDrawn_.y(), 2 * m());
    currentMin_ = QPointF(left, bottom);
    currentMax_ = QPointF(right, top);
    areaChosen_ = true;
    setSpacing(currentMin_, currentMax_);
}

void LocationPath::updateMinMaxPoints() {
    const double a = aspectRatio_;
    if (!(a > 0)) return;
    // Live, until a position chooses the area, the smallest live area shows the origin.
    QPointF min = live_ ? (areaChosen_ ? currentMin_ : calculatedMinPoint()) : minDrawn_;
    QPointF max = live_ ? (areaChosen_ ? currentMax_ : calculatedMaxPoint()) : maxDrawn_;
    const double width = max.x() - min.x();
    const double height = max.y() - min.y();
    // With a ratio of 2, an area 100 wide and 20 high needs a height of 50, so y runs 25 either
    // way from its middle. An area of 100 by 100 takes the other branch and becomes 200 wide.
    if (width > height && width / a > height) {
        const double middle = (min.y() + max.y()) / 2;
        min.setY(middle - width / (2 * a));
        max.setY(middle + width / (2 * a));
    } else {
        const double middle = (min.x() + max.x()) / 2;
        min.setX(middle - height * a / 2);
        max.setX(middle + height * a / 2);
    }
    // The fitted area goes to the spacing only. The next call starts again from the unfitted one,
    // so repeated fitting does not add up.
    setSpacing(min, max);
}

void LocationPath::setSpacing(QPointF min, QPointF max) {
    spacingMin_ = min;
    spacingMax_ = max;
}

// The spacing and the aspect ratio stay, so chartData still gives the last area with no path in
// it.
void LocationPath::clear() {
    hasData_ = false;
    segments_.clear();
    restartFromOrigin();
    oldestVisibleDatasetXPosition_ = 0;
}

SensorLineChartData LocationPath::chartData() const {
    SensorLineChartData data;
    SensorLineDataSet spacing;
    // Two opposite corners are enough to mark the area out, and being hidden they draw no line.
    spacing.entries = {{spacingMin_.x(), spacingMin_.y()}, {spacingMax_.x(), spacingMax_.y()}};
    spacing.visible = false;
    data.dataSets.push_back(std::move(spacing));
    data.dataSets.insert(data.dataSets.end(), segments_.begin(), segments_.end());
    return data;
}

}  // namespace kuldar
