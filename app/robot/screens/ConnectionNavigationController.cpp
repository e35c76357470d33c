/*
 * Sets up the card that holds the connection screens: its size, its custom presentation and a
 * dismiss block that leads to dimmingTapped(), where a callback, if set, takes the place of the
 * plain close.
 */
#include "app/robot/screens/ConnectionNavigationController.h"

#include "app/platform/Window.h"

#include <QPointer>

namespace kuldar {

ConnectionNavigationController::ConnectionNavigationController(ViewController* root, QWidget* parent)
    : NavigationController(root, parent) {
    setObjectName(sceneIdentifier);
    // The card keeps clear of the edges of a small window.
    QSize size = cardSize;
    // Width and height are limited separately: a 1000 by 700 window gives a card of 560 by 630.
    if (const Window* window = Window::keyWindow()) size = size.boundedTo(window->size() * windowShare);
    setPreferredContentSize(size);
    QPointer<ConnectionNavigationController> self(this);
    transitions_.dismissBlock = [self] {
        if (self) self->dimmingTapped();
    };
    setModalPresentationStyle(PresentationStyle::Custom);
    setTransitioningDelegate(&transitions_);
}

void ConnectionNavigationController::dimmingTapped() {
    if (dismissCallback_) {
        const std::function<void()> callback = dismissCallback_;  // it may clear itself
        callback();
        return;
    }
    dismiss(true);
}

}  // namespace kuldar
