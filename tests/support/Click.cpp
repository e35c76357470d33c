/*
 * Builds a left-button press and release and sends each synchronously to the native window behind
 * the widget, which must exist by then.
 */
#include "tests/support/Click.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace kuldar::test {

void clickAt(QWidget& window, QPoint at) {
    QWindow* handle = window.windowHandle();
    const QPointF local(at);
    const QPointF global = window.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &press);
    // The buttons argument is the state after the event, so nothing is held here.
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}

}  // namespace kuldar::test
