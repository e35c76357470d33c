#pragma once

#include "app/platform/Window.h"

namespace kuldar {

// A window laid over the whole of another one, above everything in it (its presentations
// included), for full-window screens that must cover whatever is up: the desktop keeps one
// system window, so the overlay is a window of the platform's inside it rather than a second
// one. It follows the host's size, and starts with the host's tint and interface style.
class InternalWindow : public Window {
    Q_OBJECT
public:
    explicit InternalWindow(Window& host);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kuldar
