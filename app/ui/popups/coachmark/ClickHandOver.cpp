/*
 * Lets a widget finish a click by grabbing the mouse for it, watching its events and ending the
 * grab on the last release.
 */
#include "app/ui/popups/coachmark/ClickHandOver.h"

#include <QMouseEvent>
#include <QWidget>

namespace kuldar {

void ClickHandOver::give(QWidget* receiver) {
    if (receiver->findChild<ClickHandOver*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new ClickHandOver(receiver);
}

ClickHandOver::ClickHandOver(QWidget* receiver) : QObject(receiver) {
    receiver->installEventFilter(this);
    receiver->grabMouse();
}

bool ClickHandOver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
        static_cast<QWidget*>(watched)->releaseMouse();
        watched->removeEventFilter(this);
        // Deletion waits because this object's own filter is still running; the release still goes
        // on to the widget.
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kuldar
