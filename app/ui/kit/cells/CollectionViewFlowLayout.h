#pragma once

#include "app/ui/kit/views/EdgeInsets.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <utility>

namespace kuldar {

// The grid's layout: items of one size in rows across the width, inside the section's insets.
// As many items fit in a row as leave at least the inter-item spacing between them; the room
// left over is shared between the gaps, so full rows reach both sides. Rows are the line
// spacing apart. Right-to-left grids fill rows from the right.
//
// The values here are the defaults of every section; a CollectionViewDelegateFlowLayout answers
// them per section (and sizes per item), and FlowLayoutPass lays out all sections. A horizontal
// grid fills columns down the height instead and scrolls sideways.
class CollectionViewFlowLayout {
public:
    enum class ScrollDirection { Vertical, Horizontal };

    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);
    QSizeF headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(const QSizeF& size);
    QSizeF footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(const QSizeF& size);

    QSizeF itemSize() const { return itemSize_; }
    void setItemSize(const QSizeF& size);
    double minimumInteritemSpacing() const { return interitemSpacing_; }
    void setMinimumInteritemSpacing(double spacing);
    double minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(double spacing);
    EdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(const EdgeInsets& inset);

    // Items in one row of a grid `width` wide (at least 1).
    int columns(double width) const;
    QRectF frameForItem(int item, double width, bool rightToLeft = false) const;
    double contentHeight(int count, double width) const;
    // The items whose frames meet the band from `top` to `bottom`: first and last, or (0, -1).
    std::pair<int, int> itemsBetween(double top, double bottom, int count, double width) const;

    // The grid lays itself out again after every change.
    void setInvalidation(std::function<void()> invalidate) { invalidate_ = std::move(invalidate); }

private:
    void invalidate() const;
    double gap(int columns, double width) const;

    QSizeF itemSize_{50, 50};
    double interitemSpacing_ = 10;
    double lineSpacing_ = 10;
    EdgeInsets sectionInset_;
    ScrollDirection scrollDirection_ = ScrollDirection::Vertical;
    QSizeF headerReferenceSize_{0, 0};
    QSizeF footerReferenceSize_{0, 0};
    std::function<void()> invalidate_;
};

}  // namespace kuldar
