#pragma once

#include <QImage>
#include <QRectF>

#include <optional>

class QPainter;

namespace kuldar {

// What draws the highlight of a coach mark (CoachMarkView) around its region, the target's
// rectangle grown by the margin. A highlighter either answers a picture for the region, which the
// coach mark lays centred on the region after cutting the region's rectangle out of its
// darkening, or answers none and is asked to draw into the darkening itself: what it clears there
// (QPainter::CompositionMode_Clear) is the window through which the target shows.
class CoachMarkHighlighter {
public:
    virtual ~CoachMarkHighlighter() = default;

    virtual std::optional<QImage> layerForRegion(const QRectF& region) const = 0;
    // `painter` draws on the darkening, in the coach mark's coordinates.
    virtual void draw(QPainter& painter, const QRectF& rect) const = 0;
};

}  // namespace kuldar
