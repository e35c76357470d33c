#pragma once

#include <QRectF>

#include <vector>

namespace kuldar {

// Parts of a picture space that changed, kept apart: a line changed at both its ends changes
// two small places, whose bounding rectangle may hold most of the chart.
class KeptArea {
public:
    KeptArea() = default;
    KeptArea(const QRectF& rect) { add(rect); }  // NOLINT(google-explicit-constructor): one place is an area

    void add(const QRectF& rect);
    void add(const KeptArea& other);
    bool isEmpty() const { return rects_.empty(); }
    bool contains(QPointF point) const;
    const std::vector<QRectF>& rects() const { return rects_; }

private:
    std::vector<QRectF> rects_;
};

}  // namespace kuldar
