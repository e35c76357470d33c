/*
 * Shows another screen inside a popup card and lets that screen resize and close the card. The
 * constructor builds an empty container of height 0; configureWith then puts the content in it at
 * its preferred height. Content that adopts PopupContainerProtocol gets two closures, which lead
 * back to dismissViewAnimated and resizeContent.
 */
#include "app/ui/popups/base/PopupViewControllerContainer.h"

#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/base/PopupContainerProtocol.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {
// Keeps the content clear of the card's rounded corners.
constexpr int cornerMargin = 9;
}  // namespace

PopupViewControllerContainer::PopupViewControllerContainer(QWidget* parent) : PopupViewController(parent) {
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(0, cornerMargin, 0, cornerMargin);
    // The card's size is the popup's to set, never its layout's.
    card->setSizeConstraint(QLayout::SetNoConstraint);
    card->setSpacing(0);
    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("containerView"));
    auto* fill = new QVBoxLayout(container);
    fill->setContentsMargins(0, 0, 0, 0);
    card->addWidget(container);
    card->addStretch(1);
    setContainerView(container);
    setContainerHeightConstraint(LayoutConstraint::height(container, 0));
}

void PopupViewControllerContainer::configureWith(ViewController* content, Completion completion, Completion dismiss) {
    setCompletionClosure(std::move(completion));
    setDismissClosure(std::move(dismiss));
    if (!content) return;
    content_ = content;
    // Loading comes before the preferred size is read, so a size that the content sets while
    // loading counts.
    content->loadViewIfNeeded();
    containerHeightConstraint_->setConstant(content->preferredContentSize().height());
    content->setGeometry(containerView_->rect());
    addChildViewController(content, containerView_);
    if (auto* adopter = dynamic_cast<PopupContainerProtocol*>(content)) {
        // The content may outlive the popup, so its closures hold a weak pointer and do nothing
        // once the popup is gone.
        const QPointer<PopupViewControllerContainer> self(this);
        adopter->setDismissClosure([self] {
            if (!self) return;
            self->dismissViewAnimated(true, [self] {
                if (self && self->dismissClosure_) {
                    // A copy runs, so the closure stays alive even if it replaces dismissClosure_
                    // or deletes the popup.
                    const Completion closure = self->dismissClosure_;
                    closure();
                }
            });
        });
        adopter->setResizeClosure([self](double height) {
            if (self) self->resizeContent(height);
        });
    }
    if (layout()) layout()->activate();
}

// The card grows or shrinks by the difference and keeps its vertical centre.
void PopupViewControllerContainer::resizeContent(double height) {
    const QRect area = containerView_->geometry();
    const QRect card = geometry();
    containerHeightConstraint_->setConstant(height);
    // Going from 200 to 300 gives a change of 100 and a shift of 50: the card's top moves up 50
    // and its bottom down 50. A smaller height makes both negative.
    const double change = height - area.height();
    const int shift = static_cast<int>(std::lround(change / 2));
    containerView_->setGeometry(area.x(), area.y() - shift, area.width(), static_cast<int>(std::lround(height)));
    setGeometry(card.x(), card.y() - shift, card.width(), card.height() + static_cast<int>(std::lround(change)));
    if (layout()) layout()->activate();
}

double PopupViewControllerContainer::preferredHeight() const {
    const Window* key = Macros::keyWindow();
    // Without a key window the limit is 0; with one 800 high it is 720.
    return std::min(fittedHeight(), key ? 0.9 * key->height() : 0.0);
}

double PopupViewControllerContainer::preferredWidth() const {
    const double width = PopupViewController::preferredWidth();
    const int asked = content_ ? content_->preferredContentSize().width() : 0;
    // A base width of 400 becomes 320 for content asking 320, and stays 400 for content asking 500
    // or naming no width.
    return asked > 0 ? std::min(width, double(asked)) : width;
}

void PopupViewControllerContainer::viewWillAppear(bool animated) {
    PopupViewController::viewWillAppear(animated);
    calculatePreferredContentSize();
}

}  // namespace kuldar
