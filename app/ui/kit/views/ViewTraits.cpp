#include "app/ui/kit/views/ViewTraits.h"

#include "app/platform/Window.h"

#include <QEvent>
#include <QWidget>

namespace kuldar {

TraitCollection ViewTraits::of(const QWidget* view) {
    TraitCollection traits;
    const auto* window = view ? qobject_cast<const Window*>(view->window()) : nullptr;
    if (!window) window = Window::keyWindow();
    if (window) traits = window->traitCollection();
    else traits.userInterfaceStyle = Window::systemUserInterfaceStyle();
    if (view) traits.layoutDirection = view->layoutDirection();
    return traits;
}

bool ViewTraits::isTraitChange(const QEvent* event) { return event->type() == traitChangeEventType(); }

}  // namespace kuldar
