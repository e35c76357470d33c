#pragma once

class QWidget;

namespace kuldar {

// The view that takes the keys now: the application's focus widget, none when no view has the
// focus. (The sign-up screen asks it which field to keep above the keyboard.)
class ResponderFirstResponder {
public:
    static QWidget* currentFirstResponder();
};

}  // namespace kuldar
