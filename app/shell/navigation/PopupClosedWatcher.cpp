#include "app/shell/navigation/PopupClosedWatcher.h"

#include <QEvent>
#include <QWidget>

namespace kuldar {

PopupClosedWatcher::PopupClosedWatcher(QWidget* popup, std::function<void()> closed)
    : QObject(popup), closed_(std::move(closed)) {
    popup->installEventFilter(this);
}

bool PopupClosedWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) shown_ = true;
    if (event->type() == QEvent::Hide && shown_ && closed_) {
        auto closed = std::move(closed_);
        closed_ = nullptr;
        closed();
        watched->deleteLater();
    }
    return false;
}

}  // namespace kuldar
