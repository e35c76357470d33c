#pragma once

#include "app/ui/kit/cells/CollectionViewFlowLayout.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/views/EdgeInsets.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <functional>

namespace kuldar {

// One section as the flow layout sees it.
struct FlowSection {
    int count = 0;
    std::function<QSizeF(int item)> itemSize;
    EdgeInsets inset;
    double lineSpacing = 10;
    double interitemSpacing = 10;
    QSizeF headerSize;
    QSizeF footerSize;
};

// The frames of every item, header and footer of a sectioned flow layout, in content
// coordinates. Sections follow each other along the scrolling direction: the header, the
// section's inset, its lines of items, the inset's far side, the footer. An empty section takes
// only its header and footer. Items of one size stand in columns whose gaps share the room left
// over (full lines reach both sides); items of mixed sizes fill lines one after another, every
// line but the last spread over the room, each item centred across its line. Right-to-left
// layouts are mirrored.
class FlowLayoutPass {
public:
    using ScrollDirection = CollectionViewFlowLayout::ScrollDirection;

    FlowLayoutPass() = default;
    // `extent` is the room across the scrolling direction: the width of a vertical grid, the
    // height of a horizontal one.
    FlowLayoutPass(const QList<FlowSection>& sections, ScrollDirection direction, double extent, bool rightToLeft);

    QSizeF contentSize() const { return contentSize_; }
    // Empty for an item outside the layout.
    QRectF frameForItem(const IndexPath& indexPath) const;
    // Empty when the section has none.
    QRectF headerFrame(int section) const { return headers_.value(section); }
    QRectF footerFrame(int section) const { return footers_.value(section); }

    QList<IndexPath> itemsIn(const QRectF& rect) const;
    QList<int> headersIn(const QRectF& rect) const { return sectionsIn(headers_, rect); }
    QList<int> footersIn(const QRectF& rect) const { return sectionsIn(footers_, rect); }

private:
    // Frames are built along (scrolling direction) and across, then turned into the view's axes.
    struct Span {
        double along = 0;
        double across = 0;
        double alongLength = 0;
        double acrossLength = 0;
    };
    void laySection(const FlowSection& section);
    QList<Span> uniformLines(const FlowSection& section, const QList<QSizeF>& sizes);
    QList<Span> mixedLines(const FlowSection& section, const QList<QSizeF>& sizes);
    double alongOf(const QSizeF& size) const;
    double acrossOf(const QSizeF& size) const;
    QRectF toRect(const Span& span) const;
    void mirror();
    static QList<int> sectionsIn(const QList<QRectF>& frames, const QRectF& rect);

    ScrollDirection direction_ = ScrollDirection::Vertical;
    double extent_ = 0;
    double position_ = 0;
    QList<QList<QRectF>> items_;
    QList<QRectF> headers_;
    QList<QRectF> footers_;
    QSizeF contentSize_;
};

}  // namespace kuldar
