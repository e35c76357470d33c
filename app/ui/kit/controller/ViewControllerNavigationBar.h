#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <QString>

#include <optional>

class QColor;

namespace kuldar {

class Label;
class ViewController;

// The navigation bar every screen shows: what a screen calls on itself (`setupNavigationBar(*this)`)
// when its view loads, and its containers when the interface style changes. Each works on the
// bar of the screen's navigation stack and does nothing for a screen outside one; only the title
// goes on the screen's own navigation item, stack or not.

// The opaque bar in the colour of colorForNavigationBar.
void setupNavigationBar(ViewController& screen);
// An opaque bar in `color`, its title in white Montserrat Bold 17, its items and back button white.
void setupNavigationBarWith(ViewController& screen, const QColor& color);
// Dark grey in the dark style whoever is signed in; otherwise the accent of the login type
// (purple for a class-code student, light blue for everyone else).
TrovColor colorForNavigationBar(const ViewController& screen);
// Recolours the bar for the current style and login type; title and tint stay as they are.
void updateNavigationBarBackgroundColor(ViewController& screen);
void updateNavigationBarBackgroundColorWith(ViewController& screen, const QColor& color);
// A bar without background, its title and items white (the sign-in screens' look).
void hideNavigationControllerBackground(ViewController& screen);
// A white one-line title in Montserrat Bold 20 that shrinks to fit the bar, centred, as the
// screen's title view; without a title the label is installed empty. Returns the label.
Label* setNavigationBarTitle(ViewController& screen, const std::optional<QString>& title);

}  // namespace kuldar
