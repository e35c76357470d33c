/*
 * Keeps the values a flow layout starts from and works out the geometry of one section of equal
 * items in rows across a given width. Each setter stores its value first and then runs the
 * invalidation callback, so a layout started from the callback already reads the new value. The
 * row length comes from columns, which item frames, content height and band lookup share, so they
 * agree on where each row breaks.
 */
#include "app/ui/kit/cells/CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {
// Widths worked out as fractions (a third of the room) must still fit their rows.
constexpr double tolerance = 1e-6;
}  // namespace

void CollectionViewFlowLayout::setItemSize(const QSizeF& size) {
    itemSize_ = size;
    invalidate();
}

void CollectionViewFlowLayout::setMinimumInteritemSpacing(double spacing) {
    interitemSpacing_ = spacing;
    invalidate();
}

void CollectionViewFlowLayout::setMinimumLineSpacing(double spacing) {
    lineSpacing_ = spacing;
    invalidate();
}

void CollectionViewFlowLayout::setSectionInset(const EdgeInsets& inset) {
    sectionInset_ = inset;
    invalidate();
}

void CollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    scrollDirection_ = direction;
    invalidate();
}

void CollectionViewFlowLayout::setHeaderReferenceSize(const QSizeF& size) {
    headerReferenceSize_ = size;
    invalidate();
}

void CollectionViewFlowLayout::setFooterReferenceSize(const QSizeF& size) {
    footerReferenceSize_ = size;
    invalidate();
}

void CollectionViewFlowLayout::invalidate() const {
    // The callback is optional; calling an empty std::function would throw.
    if (invalidate_) invalidate_();
}

int CollectionViewFlowLayout::columns(double width) const {
    const double room = width - sectionInset_.left - sectionInset_.right;
    const double step = itemSize_.width() + interitemSpacing_;
    if (!(step > 0)) return 1;
    // n items need n widths but n - 1 spacings, so one spacing is added to the room before
    // dividing. Items 50 wide, 10 apart, in a room of 320 give 330 / 60, so 5 columns.
    return std::max(1, static_cast<int>(std::floor((room + interitemSpacing_ + tolerance) / step)));
}

double CollectionViewFlowLayout::gap(int columns, double width) const {
    if (columns < 2) return 0;
    const double room = width - sectionInset_.left - sectionInset_.right;
    // With 5 items of 50 in a room of 320, the 70 left over makes four gaps of 17.5.
    return std::max(interitemSpacing_, (room - columns * itemSize_.width()) / (columns - 1));
}

QRectF CollectionViewFlowLayout::frameForItem(int item, double width, bool rightToLeft) const {
    const int perRow = columns(width);
    const int row = item / perRow;
    const int column = item % perRow;
    const double x = sectionInset_.left + column * (itemSize_.width() + gap(perRow, width));
    const double y = sectionInset_.top + row * (itemSize_.height() + lineSpacing_);
    QRectF frame(QPointF(x, y), itemSize_);
    // An item at 0 and 50 wide in a width of 320 moves to 270.
    if (rightToLeft) frame.moveLeft(width - frame.right());
    return frame;
}

double CollectionViewFlowLayout::contentHeight(int count, double width) const {
    // Rounds up so that a part-filled row counts: 11 items in rows of 5 take 3 rows.
    const int rows = count > 0 ? (count + columns(width) - 1) / columns(width) : 0;
    const double items = rows > 0 ? rows * itemSize_.height() + (rows - 1) * lineSpacing_ : 0;
    return sectionInset_.top + items + sectionInset_.bottom;
}

std::pair<int, int> CollectionViewFlowLayout::itemsBetween(double top, double bottom, int count, double width) const {
    const double rowStep = itemSize_.height() + lineSpacing_;
    if (count <= 0 || !(rowStep > 0)) return {0, -1};
    const int perRow = columns(width);
    // Clamped so that a band starting in or above the top inset begins at row 0.
    const int firstRow = std::max(0, static_cast<int>(std::floor((top - sectionInset_.top) / rowStep)));
    const int lastRow = std::max(0, static_cast<int>(std::floor((bottom - sectionInset_.top) / rowStep)));
    const int first = firstRow * perRow;
    const int last = std::min(count - 1, (lastRow + 1) * perRow - 1);
    if (first > last) return {0, -1};
    return {first, last};
}

}  // namespace kuldar
