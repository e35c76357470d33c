/*
 * Lays widgets over one another, each filling the container less its own insets. pin records the
 * insets beside the layout item that Qt creates for the widget; setGeometry and the size hints
 * read them back from the same list.
 */
#include "app/ui/kit/views/PinLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {
QMargins wholeMargins(const EdgeInsets& insets) {
    const auto round = [](double value) { return static_cast<int>(std::lround(value)); };
    return QMargins(round(insets.left), round(insets.top), round(insets.right), round(insets.bottom));
}
}  // namespace

PinLayout* PinLayout::of(QWidget* container) {
    if (!container->layout()) return new PinLayout(container);
    // Null when the container has a layout of another kind, so callers must check.
    return qobject_cast<PinLayout*>(container->layout());
}

// Qt's style would otherwise supply default margins, which the size hints here don't count.
PinLayout::PinLayout(QWidget* container) : QLayout(container) { setContentsMargins(0, 0, 0, 0); }

PinLayout::~PinLayout() {
    // The layout owns its items but not the widgets in them, which belong to the container.
    for (const Pinned& pinned : items_) delete pinned.item;
}

void PinLayout::pin(QWidget* child, const EdgeInsets& insets) {
    for (Pinned& pinned : items_) {
        if (pinned.item->widget() == child) {
            pinned.insets = insets;
            invalidate();
            return;
        }
    }
    addWidget(child);
    // addWidget calls addItem, which appends the new item with zero insets, so the last entry is
    // this child's.
    items_.back().insets = insets;
    invalidate();
}

EdgeInsets PinLayout::insetsOf(const QWidget* child) const {
    for (const Pinned& pinned : items_)
        if (pinned.item->widget() == child) return pinned.insets;
    return {};
}

void PinLayout::addItem(QLayoutItem* item) { items_.append(Pinned{item, EdgeInsets{}}); }

QLayoutItem* PinLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_[index].item : nullptr;
}

QLayoutItem* PinLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    // Ownership of the item passes to the caller.
    return items_.takeAt(index).item;
}

void PinLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    // In a rect 100 wide, insets of 10 left and 20 right leave the widget 70.
    for (const Pinned& pinned : items_) pinned.item->setGeometry(rect.marginsRemoved(wholeMargins(pinned.insets)));
}

QSize PinLayout::combined(QSize (QLayoutItem::*measure)() const) const {
    QSize size(0, 0);
    for (const Pinned& pinned : items_) {
        // Hidden widgets report themselves as empty and take no room.
        if (pinned.item->isEmpty()) continue;
        const QMargins margins = wholeMargins(pinned.insets);
        const QSize own = (pinned.item->*measure)();
        // Width and height grow separately: children needing 100 by 20 and 60 by 50 give 100 by
        // 50. A widget without a preferred size reports -1, which is raised to 0 before the
        // margins are added.
        size = size.expandedTo(QSize(std::max(0, own.width()) + margins.left() + margins.right(),
                                     std::max(0, own.height()) + margins.top() + margins.bottom()));
    }
    return size;
}

QSize PinLayout::sizeHint() const { return combined(&QLayoutItem::sizeHint); }
QSize PinLayout::minimumSize() const { return combined(&QLayoutItem::minimumSize); }

Qt::Orientations PinLayout::expandingDirections() const {
    Qt::Orientations directions;
    for (const Pinned& pinned : items_) directions |= pinned.item->expandingDirections();
    return directions;
}

}  // namespace kuldar
