/*
 * Turns a list of sections into fixed frames in one walk along the scrolling direction, which the
 * lookups then read without changing. The running position_ carries the end of one part to the
 * start of the next, so sections must be laid in order. Lines are worked out as spans along and
 * across the scrolling direction, which lets vertical and horizontal grids share the same
 * arithmetic until toRect swaps the axes. Mirroring for right-to-left comes last, because it needs
 * the finished content width.
 */
#include "app/ui/kit/cells/FlowLayoutPass.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {
// Widths worked out as fractions (a third of the room) must still fit their lines.
constexpr double tolerance = 1e-6;

// Section insets renamed by axis: along is the scrolling direction, across the direction in which
// a line fills.
struct AxisInsets {
    double alongStart, alongEnd, acrossStart, acrossEnd;
};

AxisInsets axisInsets(const EdgeInsets& inset, CollectionViewFlowLayout::ScrollDirection direction) {
    if (direction == CollectionViewFlowLayout::ScrollDirection::Vertical)
        return {inset.top, inset.bottom, inset.left, inset.right};
    return {inset.left, inset.right, inset.top, inset.bottom};
}
}  // namespace

FlowLayoutPass::FlowLayoutPass(const QList<FlowSection>& sections, ScrollDirection direction, double extent, bool rightToLeft)
    : direction_(direction), extent_(extent) {
    for (const FlowSection& section : sections) laySection(section);
    // After the last section position_ is the full content length, so the size can't be taken any
    // earlier.
    contentSize_ = direction_ == ScrollDirection::Vertical ? QSizeF(extent_, position_) : QSizeF(position_, extent_);
    if (rightToLeft) mirror();
}

double FlowLayoutPass::alongOf(const QSizeF& size) const {
    return direction_ == ScrollDirection::Vertical ? size.height() : size.width();
}

double FlowLayoutPass::acrossOf(const QSizeF& size) const {
    return direction_ == ScrollDirection::Vertical ? size.width() : size.height();
}

QRectF FlowLayoutPass::toRect(const Span& span) const {
    if (direction_ == ScrollDirection::Vertical) return {span.across, span.along, span.acrossLength, span.alongLength};
    return {span.along, span.across, span.alongLength, span.acrossLength};
}

void FlowLayoutPass::laySection(const FlowSection& section) {
    const double header = std::max(0.0, alongOf(section.headerSize));
    // A section without a header still appends an empty frame, so that the list index stays the
    // section number. Footers and item lists do the same.
    headers_.append(header > 0 ? toRect({position_, 0, header, extent_}) : QRectF());
    position_ += header;

    QList<QSizeF> sizes;
    for (int item = 0; item < section.count; ++item) sizes.append(section.itemSize ? section.itemSize(item) : QSizeF());
    // For an empty section all_of returns true without running the test, so first() isn't called
    // on an empty list.
    const bool uniform = std::all_of(sizes.cbegin(), sizes.cend(), [&](const QSizeF& size) { return size == sizes.first(); });
    QList<QRectF> frames;
    if (!sizes.isEmpty()) {
        const AxisInsets inset = axisInsets(section.inset, direction_);
        position_ += inset.alongStart;
        const QList<Span> spans = uniform ? uniformLines(section, sizes) : mixedLines(section, sizes);
        // The furthest end is looked for over all spans, since items of mixed sizes are centred in
        // their line. In a last line with heights 60 and 20 the second item ends at 40, but the
        // line ends at 60.
        double end = position_;
        for (const Span& span : spans) {
            frames.append(toRect(span));
            end = std::max(end, span.along + span.alongLength);
        }
        position_ = end + inset.alongEnd;
    }
    items_.append(frames);

    const double footer = std::max(0.0, alongOf(section.footerSize));
    footers_.append(footer > 0 ? toRect({position_, 0, footer, extent_}) : QRectF());
    position_ += footer;
}

// Needs at least one size, as the first stands for all. Every line uses the same gap, so a
// part-filled last line keeps its items under the columns above.
QList<FlowLayoutPass::Span> FlowLayoutPass::uniformLines(const FlowSection& section, const QList<QSizeF>& sizes) {
    const AxisInsets inset = axisInsets(section.inset, direction_);
    const double room = extent_ - inset.acrossStart - inset.acrossEnd;
    const double across = acrossOf(sizes.first());
    const double along = alongOf(sizes.first());
    const double step = across + section.interitemSpacing;
    const int columns = step > 0 ? std::max(1, int(std::floor((room + section.interitemSpacing + tolerance) / step))) : 1;
    const double gap = columns < 2 ? 0 : std::max(section.interitemSpacing, (room - columns * across) / (columns - 1));
    QList<Span> spans;
    for (int item = 0; item < sizes.size(); ++item) {
        const int line = item / columns;
        const int column = item % columns;
        spans.append({position_ + line * (along + section.lineSpacing), inset.acrossStart + column * (across + gap), along, across});
    }
    return spans;
}

// Fills lines greedily. With a room of 300, spacing 10 and widths 100, 120 and 80, the first two
// use 230; the third would make 320 and starts a new line.
QList<FlowLayoutPass::Span> FlowLayoutPass::mixedLines(const FlowSection& section, const QList<QSizeF>& sizes) {
    const AxisInsets inset = axisInsets(section.inset, direction_);
    const double room = extent_ - inset.acrossStart - inset.acrossEnd;
    QList<Span> spans;
    double lineStart = position_;
    int first = 0;
    while (first < sizes.size()) {
        // The first item is taken without a check, so an item wider than the room gets a line to
        // itself and the loop still moves on.
        int last = first;
        double used = acrossOf(sizes[first]);
        while (last + 1 < sizes.size() && used + section.interitemSpacing + acrossOf(sizes[last + 1]) <= room + tolerance) {
            ++last;
            used += section.interitemSpacing + acrossOf(sizes[last]);
        }
        double thickness = 0;
        for (int item = first; item <= last; ++item) thickness = std::max(thickness, alongOf(sizes[item]));
        const int count = last - first + 1;
        const bool spread = last + 1 < sizes.size() && count > 1;
        // The minimum spacings are taken back out of used before the room is shared. In the
        // example above, 230 - 10 leaves 220 of items, so the single gap is 80 and the second item
        // starts at 180. The last line keeps the minimum spacing, and a line of one item has no
        // gap to divide by.
        const double gap = spread ? std::max(section.interitemSpacing, (room - (used - (count - 1) * section.interitemSpacing)) / (count - 1))
                                  : section.interitemSpacing;
        double across = inset.acrossStart;
        for (int item = first; item <= last; ++item) {
            const double along = alongOf(sizes[item]);
            spans.append({lineStart + (thickness - along) / 2, across, along, acrossOf(sizes[item])});
            across += acrossOf(sizes[item]) + gap;
        }
        lineStart += thickness + section.lineSpacing;
        first = last + 1;
    }
    return spans;
}

void FlowLayoutPass::mirror() {
    // In a horizontal grid this is the whole scrolled length, so the first section ends up at the
    // far right.
    const double width = contentSize_.width();
    auto flip = [width](QRectF& frame) {
        if (!frame.isNull()) frame.moveLeft(width - frame.right());
    };
    for (QList<QRectF>& section : items_)
        for (QRectF& frame : section) flip(frame);
    for (QRectF& frame : headers_) flip(frame);
    for (QRectF& frame : footers_) flip(frame);
}

QRectF FlowLayoutPass::frameForItem(const IndexPath& indexPath) const {
    if (indexPath.section < 0 || indexPath.section >= items_.size()) return {};
    // The section is checked above because operator[] needs a valid index; value() answers a row
    // out of range with an empty frame.
    return items_[indexPath.section].value(indexPath.row);
}

QList<IndexPath> FlowLayoutPass::itemsIn(const QRectF& rect) const {
    QList<IndexPath> paths;
    // Looks at every item, and the loop order gives the paths sorted by section and then row. A
    // frame that merely touches the edge of rect doesn't intersect it.
    for (int section = 0; section < items_.size(); ++section)
        for (int row = 0; row < items_[section].size(); ++row)
            if (items_[section][row].intersects(rect)) paths.append({section, row});
    return paths;
}

QList<int> FlowLayoutPass::sectionsIn(const QList<QRectF>& frames, const QRectF& rect) {
    QList<int> sections;
    for (int section = 0; section < frames.size(); ++section)
        if (!frames[section].isNull() && frames[section].intersects(rect)) sections.append(section);
    return sections;
}

}  // namespace kuldar
