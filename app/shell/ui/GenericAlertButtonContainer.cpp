/*
 * Lays out up to two alert buttons by hand, without a Qt layout. arrange() adopts the buttons and
 * settles the arrangement; sizeHint() reports the height it needs, and place() sets the geometry,
 * both then and on each resize.
 */
#include "app/shell/ui/GenericAlertButtonContainer.h"

#include <algorithm>

namespace kuldar {

GenericAlertButtonContainer::GenericAlertButtonContainer(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GenericAlertButtonContainer::arrange(QWidget* first, QWidget* second, Arrangement arrangement) {
    first_ = first;
    second_ = second;
    // The buttons given overrule the wish: without a first button nothing is arranged, and a first
    // one alone is Single even if Stacked was asked for.
    arrangement_ = !first ? Arrangement::None : (second ? arrangement : Arrangement::Single);
    for (QWidget* button : {first, second}) {
        if (!button) continue;
        button->setParent(this);
        // setParent() hides a widget, so it has to be shown again.
        button->show();
    }
    updateGeometry();
    // If the container's size does not change, no resize event follows, so the buttons are placed
    // here as well.
    place();
}

QSize GenericAlertButtonContainer::sizeHint() const {
    switch (arrangement_) {
    case Arrangement::None: return {0, 0};
    case Arrangement::SideBySide:
    case Arrangement::Single: return {maximumWidth, buttonHeight};
    case Arrangement::Stacked: return {maximumWidth, buttonHeight + gap + (second_ ? second_->sizeHint().height() : 0)};
    }
    return {};
}

void GenericAlertButtonContainer::resizeEvent(QResizeEvent*) { place(); }

int GenericAlertButtonContainer::capped(const QWidget* button) const {
    return std::min({button->sizeHint().width(), maximumWidth, width()});
}

void GenericAlertButtonContainer::place() {
    if (!first_) return;
    const int w = width();
    switch (arrangement_) {
    case Arrangement::None: return;
    case Arrangement::SideBySide: {
        // Rounding down leaves an odd pixel in the middle: with a gap of 10 and a width of 291
        // each button gets 140, and the first, on the right, starts at 151 and ends flush with the
        // edge.
        const int each = std::max(0, (w - gap) / 2);
        second_->setGeometry(0, 0, each, buttonHeight);
        first_->setGeometry(w - each, 0, each, buttonHeight);
        return;
    }
    case Arrangement::Stacked: {
        const int firstWidth = capped(first_);
        first_->setGeometry((w - firstWidth) / 2, 0, firstWidth, buttonHeight);
        const int top = buttonHeight + gap;
        // The second widget takes the full width and whatever height is left, clamped to 0 when
        // the container is shorter than the first row.
        second_->setGeometry(0, top, w, std::max(0, height() - top));
        return;
    }
    case Arrangement::Single: {
        const int firstWidth = capped(first_);
        first_->setGeometry((w - firstWidth) / 2, 0, firstWidth, buttonHeight);
        return;
    }
    }
}

}  // namespace kuldar
