/*
 * Lays out the views of a StackView in one row or column. Each view is kept with its size rules in
 * an entry, in the order of adding, and a change to the entries, rules or distribution invalidates
 * the layout so that Qt runs a new pass. setGeometry places the views by their rules, size hints
 * or equal shares, while measure adds up the preferred size from rules and hints without placing
 * anything. A rule for a view that is not held is dropped, so the view has to be added first.
 */
#include "app/ui/kit/bars/StackLayout.h"

#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

int along(QSize size, StackView::Dimension dimension) {
    return dimension == StackView::Dimension::Width ? size.width() : size.height();
}

}  // namespace

StackLayout::StackLayout(StackView::Axis axis, QWidget* stack) : QLayout(stack), axis_(axis) {
    // Without these two calls the margins and spacing would come from the widget style and show as
    // gaps.
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// takeAt hands over the item, so it is deleted here. The widgets are not deleted with their items;
// they belong to their parent.
StackLayout::~StackLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void StackLayout::setDistribution(StackView::Distribution distribution) {
    distribution_ = distribution;
    invalidate();
}

void StackLayout::addView(QWidget* view) {
    // isHidden is also true for a child that has never been shown; the attribute tells a
    // deliberate hide or show apart. Both are read before the view is adopted, which can change
    // its state.
    const bool hiddenOnPurpose = view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide);
    addChildWidget(view);
    addItem(new QWidgetItem(view));
    // Shown at once (not on Qt's next turn), so a layout pass before the stack is on screen
    // counts it too.
    if (!hiddenOnPurpose) view->show();
}

void StackLayout::removeView(QWidget* view) {
    const int index = indexOf(view);
    if (index < 0) return;
    // Deletes only the layout item, not the widget; the view's rules went with its entry.
    delete takeAt(index);
}

QList<QWidget*> StackLayout::views() const {
    QList<QWidget*> views;
    for (const Entry& entry : entries_)
        if (QWidget* view = entry.item->widget()) views.append(view);
    return views;
}

void StackLayout::addRule(QWidget* view, const StackView::SizeRule& rule) {
    const int index = indexOf(view);
    if (index < 0) return;
    entries_[index].rules.append(rule);
    invalidate();
}

QList<StackView::SizeRule> StackLayout::rulesOf(const QWidget* view) const {
    const int index = indexOf(view);
    return index < 0 ? QList<StackView::SizeRule>{} : entries_[index].rules;
}

void StackLayout::addItem(QLayoutItem* item) {
    entries_.append(Entry{item, {}});
    invalidate();
}

// Qt walks a layout by raising the index until it gets null, so an index past the end has to give
// null.
QLayoutItem* StackLayout::itemAt(int index) const {
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* StackLayout::takeAt(int index) {
    if (index < 0 || index >= entries_.size()) return nullptr;
    QLayoutItem* item = entries_.takeAt(index).item;
    invalidate();
    return item;
}

std::optional<int> StackLayout::ruled(const Entry& entry, StackView::Dimension dimension, QSize stackSize) {
    std::optional<int> length;
    for (const StackView::SizeRule& rule : entry.rules) {
        if (rule.dimension != dimension) continue;
        const double base = rule.stackDimension ? along(stackSize, *rule.stackDimension) : 0.0;
        // Overwrites an earlier result, so the last matching rule wins. A base of 300 with
        // multiplier 0.5 and constant -10 gives 140; a negative result becomes 0.
        length = std::max(0, static_cast<int>(std::lround(base * rule.multiplier + rule.constant)));
    }
    return length;
}

StackView::Dimension StackLayout::mainDimension() const {
    return axis_ == StackView::Axis::Horizontal ? StackView::Dimension::Width : StackView::Dimension::Height;
}

StackView::Dimension StackLayout::crossDimension() const {
    return axis_ == StackView::Axis::Horizontal ? StackView::Dimension::Height : StackView::Dimension::Width;
}

int StackLayout::lengthAlong(const Entry& entry, QSize stackSize) const {
    if (const std::optional<int> length = ruled(entry, mainDimension(), stackSize)) return *length;
    return along(entry.item->sizeHint(), mainDimension());
}

void StackLayout::setGeometry(const QRect& rect) {
    // Stores the rectangle that sizeHint and heightForWidth later read through geometry().
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Hidden views report themselves empty and are left out, so they take neither a length nor a
    // gap.
    QList<const Entry*> shown;
    for (const Entry& entry : entries_)
        if (!entry.item->isEmpty()) shown.append(&entry);
    if (shown.isEmpty()) return;

    // Views without a rule along the stack share what the ruled ones and the gaps leave.
    int ruledTotal = spacing() * static_cast<int>(shown.size() - 1);
    int unruled = 0;
    for (const Entry* entry : shown) {
        if (const std::optional<int> length = ruled(*entry, mainDimension(), area.size())) ruledTotal += *length;
        else ++unruled;
    }
    // In a strip 320 wide without spacing, one view ruled to 80 leaves two unruled views (320 -
    // 80) / 2 = 120 each. Pixels lost in the division stay free at the end, and ruled views that
    // already overfill the area leave a share of 0.
    const int share = unruled ? std::max(0, along(area.size(), mainDimension()) - ruledTotal) / unruled : 0;

    int offset = 0;
    for (const Entry* entry : shown) {
        int length = lengthAlong(*entry, area.size());
        // The share replaces the size hint only under FillEqually; a ruled length holds under
        // either distribution.
        if (!ruled(*entry, mainDimension(), area.size()) && distribution_ == StackView::Distribution::FillEqually) length = share;
        const int across = ruled(*entry, crossDimension(), area.size()).value_or(along(area.size(), crossDimension()));
        QRect frame = axis_ == StackView::Axis::Horizontal ? QRect(area.left() + offset, area.top(), length, across)
                                                           : QRect(area.left(), area.top() + offset, across, length);
        // Offsets count from the left, so a right-to-left layout mirrors the finished frame: in an
        // area 300 wide, a first view of 100 moves from 0 to 200.
        if (axis_ == StackView::Axis::Horizontal) frame = QStyle::visualRect(parentWidget()->layoutDirection(), area, frame);
        // Straight to the view: a view item would keep a fixed-height button (Qt's default) at its
        // size hint inside the frame.
        if (QWidget* view = entry->item->widget()) view->setGeometry(frame);
        else entry->item->setGeometry(frame);
        offset += length + spacing();
    }
}

// Sums the lengths along the stack and takes the largest across it. Rules tied to the stack are
// worked out against the size passed in.
QSize StackLayout::measure(QSize stackSize) const {
    int total = 0;
    int across = 0;
    int shown = 0;
    for (const Entry& entry : entries_) {
        if (entry.item->isEmpty()) continue;
        ++shown;
        total += lengthAlong(entry, stackSize);
        across = std::max(across, ruled(entry, crossDimension(), stackSize)
                                      .value_or(along(entry.item->sizeHint(), crossDimension())));
    }
    if (shown > 1) total += spacing() * (shown - 1);
    const QMargins margins = contentsMargins();
    const QSize size = axis_ == StackView::Axis::Horizontal ? QSize(total, across) : QSize(across, total);
    return size.grownBy(margins);
}

// Before the first layout pass the geometry is empty, so a rule tied to the stack counts with its
// constant alone.
QSize StackLayout::sizeHint() const { return measure(geometry().size()); }

// Views tied to the stack's size may overflow a smaller stack; the stack never asks for room.
QSize StackLayout::minimumSize() const { return {0, 0}; }

Qt::Orientations StackLayout::expandingDirections() const { return {}; }

bool StackLayout::hasHeightForWidth() const { return axis_ == StackView::Axis::Vertical; }

// Only the width is replaced; rules tied to the stack's height still use the height of the last
// pass.
int StackLayout::heightForWidth(int width) const {
    return measure(QSize(width, geometry().height())).height();
}

// Gives -1 for a view not held here, which addRule and removeView take as nothing to do.
int StackLayout::indexOf(const QWidget* view) const {
    for (int index = 0; index < entries_.size(); ++index)
        if (entries_[index].item->widget() == view) return index;
    return -1;
}

}  // namespace kuldar
