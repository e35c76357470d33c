/*
 * Places one or two alert buttons by hand, without a Qt layout. arrange() records the buttons, the
 * arrangement and each title's own size, and place() sets the geometry from them, again on every
 * resize. Each placing first restores the titles' own sizes and matches them last, so shrinking
 * does not build up over several resizes.
 */
#include "app/ui/alerts/GenericAlertButtonContainer.h"

#include "app/ui/kit/views/Button.h"

#include <algorithm>

namespace kuldar {

namespace {

double titlePointSize(QWidget* widget) {
    // A null widget or one that is no kit button gives 0, which setTitlePointSize() takes as
    // nothing to set.
    auto* button = qobject_cast<Button*>(widget);
    return button ? button->titleFont().pointSizeF() : 0;
}

void setTitlePointSize(QWidget* widget, double size) {
    auto* button = qobject_cast<Button*>(widget);
    if (!button || size <= 0 || button->titleFont().pointSizeF() == size) return;
    QFont font = button->titleFont();
    font.setPointSizeF(size);
    button->setTitleFont(font);
}

}  // namespace

GenericAlertButtonContainer::GenericAlertButtonContainer(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GenericAlertButtonContainer::arrange(QWidget* first, QWidget* second, Arrangement arrangement) {
    first_ = first;
    second_ = second;
    // Without a first button the arrangement is None, even when a second one is given.
    arrangement_ = !first ? Arrangement::None : (second ? arrangement : Arrangement::Single);
    firstTitleSize_ = titlePointSize(first);
    secondTitleSize_ = titlePointSize(second);
    for (QWidget* button : {first, second}) {
        if (!button) continue;
        // setParent() hides a widget, hence the show() after it.
        button->setParent(this);
        button->show();
    }
    updateGeometry();
    // The container may already have its final size, and then no resize event would come to place
    // the new buttons.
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
    // Widths follow the titles at their own size (a stacked primary is as wide as its title).
    setTitlePointSize(first_, firstTitleSize_);
    setTitlePointSize(second_, secondTitleSize_);
    const int w = width();
    switch (arrangement_) {
    case Arrangement::None: return;
    case Arrangement::SideBySide: {
        // A row 260 wide gives (260 - 12) / 2 = 124 each: the second button spans 0 to 124, the
        // first 136 to 260.
        const int each = std::max(0, (w - gap) / 2);
        second_->setGeometry(0, 0, each, buttonHeight);
        first_->setGeometry(w - each, 0, each, buttonHeight);
        break;
    }
    case Arrangement::Stacked: {
        const int firstWidth = capped(first_);
        first_->setGeometry((w - firstWidth) / 2, 0, firstWidth, buttonHeight);
        const int top = buttonHeight + gap;
        // A row lower than 47 would give a negative height here, so it is held at 0.
        second_->setGeometry(0, top, w, std::max(0, height() - top));
        break;
    }
    case Arrangement::Single: {
        const int firstWidth = capped(first_);
        first_->setGeometry((w - firstWidth) / 2, 0, firstWidth, buttonHeight);
        break;
    }
    }
    // Last, because the fitted title sizes depend on the widths just set.
    matchTitleSizes();
}

// Each title's size once shrunk to its own button; both then take the smaller one.
void GenericAlertButtonContainer::matchTitleSizes() {
    auto* first = qobject_cast<Button*>(first_.data());
    auto* second = qobject_cast<Button*>(second_.data());
    if (!first || !second || first->currentTitle().isEmpty() || second->currentTitle().isEmpty()) return;
    const double shared = std::min(first->displayedTitlePointSize(), second->displayedTitlePointSize());
    setTitlePointSize(first, shared);
    setTitlePointSize(second, shared);
}

}  // namespace kuldar
