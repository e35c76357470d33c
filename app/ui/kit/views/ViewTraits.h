#pragma once

#include "app/platform/TraitCollection.h"

class QEvent;
class QWidget;

namespace kuldar {

// The traits of a plain view (not a screen): those of the window it is in, or of the key window
// while it is in none, with the view's own layout direction.
class ViewTraits {
public:
    static TraitCollection of(const QWidget* view);
    static bool isDark(const QWidget* view) { return of(view).userInterfaceStyle == InterfaceStyle::Dark; }
    // True for the event a window sends its widgets when its traits change.
    static bool isTraitChange(const QEvent* event);
};

}  // namespace kuldar
