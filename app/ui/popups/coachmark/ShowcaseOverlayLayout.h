#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>

namespace kuldar {

// The layout "ShowcaseOverlayView": a white title and text in a box beside the highlighted
// region, and a round close button in the top right corner.
class ShowcaseOverlayLayout {
public:
    static constexpr int edgeMargin = 24;
    static constexpr int maximumTextWidth = 480;
    static constexpr int regionGap = 16;
    static constexpr int closeButtonSize = 44;

    // Registers the layout under ShowcaseOverlayView::nibName (start-up; again replaces it).
    static void registerNib();

    static QRect closeButtonFrame(const QRect& bounds);
    static int textWidth(const QRect& bounds);
    // Below the region when there is at least as much room below it as above, else above it;
    // centred on the region and kept inside the bounds' margins. Without a region, centred.
    static QRect textFrame(const QRect& bounds, const QRectF& region, const QSize& size);
};

}  // namespace kuldar
