/*
 * Lays a window over its host as a child widget, copying the host's tint and style once at
 * construction and following only its size afterwards.
 */
#include "app/ui/screens/InternalWindow.h"

#include <QEvent>

namespace kuldar {

InternalWindow::InternalWindow(Window& host) : Window(&host) {
    setGeometry(host.rect());
    QPalette tint = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::Link})
        tint.setColor(role, host.palette().color(role));
    setPalette(tint);
    setOverrideUserInterfaceStyle(host.overrideUserInterfaceStyle());
    // Later resizes of the host reach this window only through the filter.
    host.installEventFilter(this);
}

bool InternalWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return Window::eventFilter(watched, event);
}

}  // namespace kuldar
