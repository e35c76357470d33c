/*
 * Filters a popup's events and, at its first hide after a show, runs the callback and schedules
 * the popup's deletion.
 */
#include "app/shell/navigation/PopupClosedWatcher.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace kuldar {

PopupClosedWatcher::PopupClosedWatcher(QWidget* popup, std::function<void()> closed)
    : QObject(popup), closed_(std::move(closed)) {
    popup->installEventFilter(this);
}

void PopupClosedWatcher::deleteWhenClosed(QWidget* popup) { new PopupClosedWatcher(popup, nullptr); }

bool PopupClosedWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) shown_ = true;
    // A hide before the first show doesn't count, and done_ keeps later hides from closing twice.
    if (event->type() != QEvent::Hide || !shown_ || done_) return false;
    done_ = true;
    if (const std::function<void()> closed = std::exchange(closed_, nullptr)) closed();
    watched->deleteLater();
    return false;
}

}  // namespace kuldar
