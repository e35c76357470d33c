#include "app/ui/kit/views/ViewTraits.h"

#include "app/platform/Window.h"

#include <QEvent>
#include <QWidget>

namespace kuldar {

TraitCollection ViewTraits::of(const QWidget* view) {
    TraitCollection traits;
    // The nearest window: one laid inside another (a full-window overlay) has traits of its own.
    const Window* window = nullptr;
    for (const QWidget* widget = view; widget && !window; widget = widget->parentWidget())
        window = qobject_cast<const Window*>(widget);
    if (!window) window = Window::keyWindow();
    if (window) traits = window->traitCollection();
    else traits.userInterfaceStyle = Window::systemUserInterfaceStyle();
    if (view) traits.layoutDirection = view->layoutDirection();
    return traits;
}

bool ViewTraits::isTraitChange(const QEvent* event) { return event->type() == traitChangeEventType(); }

}  // namespace kuldar
