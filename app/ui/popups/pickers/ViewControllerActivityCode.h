#pragma once

namespace kuldar {

class Button;
class ViewController;

// The activity-code entry of the sign-in screens: what a screen calls on itself
// (`showPopupActivityCode(*this)`).

// The activity-code button's look: its image aspect-fit, image and title on the trailing edge,
// the image moved 15 points off the leading side (left-to-right: the left inset; right-to-left:
// the right one, as the screen lays itself out).
void setupActivityCodeButton(ViewController& screen, Button& button);

// Pops the activity-code popup out over the screen's stack (or the screen outside one). Once a
// code has led to its activity, the main screen ("Main" / "NewMain") is pushed onto the screen's
// stack, and after the push it opens the activity's details (segue "navContainerActivityDetails"
// with the activity; without one, with none). A screen that has gone, or is in no stack, by
// then opens nothing.
void showPopupActivityCode(ViewController& screen);

}  // namespace kuldar
